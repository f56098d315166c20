/*
 * Reads and parses the level JSON files of the three modes, then shares the one list with every
 * caller. The first call to all() does the work; ofMode() filters that list and hands out pointers
 * into it. They stay valid because the list is static and const.
 */
#include "tests/levels/LevelFiles.h"

#include <json/reader.h>

#include <fstream>
#include <memory>
#include <sstream>

// The flag tells a file that cannot be opened from an empty one, since both give an empty string.
std::string LevelFiles::readFile(const std::string& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool LevelFiles::parse(const std::string& text, Json::Value& root) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
}

const std::vector<LevelFile>& LevelFiles::all() {
    static const std::vector<LevelFile> files = [] {
        std::vector<LevelFile> result;
        const std::pair<const char*, int> modes[] = {
            {"classical", SEASONS * SEASON_LEVELS},
            {"puzzle", SEASONS * SEASON_LEVELS},
            {"arcade", ARCADE_LEVELS},
        };
        for (const auto& [mode, count] : modes) {
            for (int number = 1; number <= count; ++number) {
                LevelFile file;
                file.mode = mode;
                file.number = number;
                file.path =
                    std::string(MC_LEVELS_DIR) + "/" + mode + "/" + std::to_string(number) + ".txt";
                bool found = false;
                const std::string text = readFile(file.path, found);
                // A missing or malformed file stays in the list with parsed false, so there are
                // 820 entries, 400 + 400 + 20, whatever is on disk.
                file.parsed = found && parse(text, file.root) && file.root.isObject();
                result.push_back(std::move(file));
            }
        }
        return result;
    }();
    return files;
}

std::vector<const LevelFile*> LevelFiles::ofMode(const std::string& mode) {
    std::vector<const LevelFile*> result;
    for (const LevelFile& file : all()) {
        if (file.mode == mode) {
            result.push_back(&file);
        }
    }
    return result;
}
