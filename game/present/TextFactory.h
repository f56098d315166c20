#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"

// The table of the game's texts, read once from the text file of the device language.
class TextFactory : public reef::Ref {
public:
    static TextFactory* sharedInstance();
    static void purge();

    bool init();
    // The text stored under key, or "Undefined". The text belongs to the table and stays
    // valid while the table lives.
    const char* get(const char* key) const;
    const char* get(const std::string& key) const;

    static constexpr const char* UNDEFINED = "Undefined";
    static constexpr const char* TEXT_FILE = "fonts/text_en.plist";
    static constexpr const char* TEXT_FILE_CN = "fonts/text_cn.plist";

private:
    TextFactory() = default;
    std::map<std::string, std::string> texts;
};
