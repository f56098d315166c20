#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/Rgba.h"

namespace assetgen {

// Bakes the bitmap fonts: every printable ASCII character of "DejaVu Sans Bold", filled with a
// gradient and outlined, on one page, described in the BMFont text format.
class FontBaker {
public:
    struct Style {
        std::string name;  // "score" gives "fonts/score.fnt" and "fonts/score_0.png"
        double size = 32.0;
        Rgba top;
        Rgba bottom;
        Rgba outline;
        double outlineWidth = 2.0;
    };

    static constexpr int FIRST_CHAR = 32;
    static constexpr int LAST_CHAR = 126;

    static const std::vector<Style>& styles();
    static bool bake(const Style& style, const std::filesystem::path& fontsDir);
};

}  // namespace assetgen
