#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// The text tables "fonts/text_en.plist" and "fonts/text_cn.plist" (the game shows English
// whatever the language, so the second is the same table).
class TextTable {
public:
    static const std::vector<std::pair<std::string, std::string>>& english();
    static bool write(const std::filesystem::path& fontsDir);
};

}  // namespace assetgen
