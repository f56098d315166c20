#pragma once

#include <json/value.h>

#include <string>
#include <vector>

// The committed level files, read once from the source tree's levels folder.
struct LevelFile {
    std::string mode;  // "classical", "puzzle" or "arcade"
    int number = 0;
    std::string path;
    bool parsed = false;
    Json::Value root;
};

class LevelFiles {
public:
    static constexpr int SEASON_LEVELS = 100;
    static constexpr int SEASONS = 4;
    static constexpr int ARCADE_LEVELS = 20;

    static const std::vector<LevelFile>& all();
    static std::vector<const LevelFile*> ofMode(const std::string& mode);
    static bool parse(const std::string& text, Json::Value& root);
    static std::string readFile(const std::string& path, bool& found);
};
