#pragma once

#include <string>

#include "tools/assetgen/Rgba.h"
#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

// Pictures made of big words: praise words, titles of the overlays, "Ready? Go!", "Level Up!",
// "Run Complete!".
class WordFrames {
public:
    static void addPraiseWords(SpriteSheet& sheet);
    static void addTitles(SpriteSheet& sheet);
    // Adds "<stem>.png" and "<stem>_cn.png", the same picture: the game shows English only.
    static void addWord(SpriteSheet& sheet, const std::string& stem, const std::string& words,
                        double w, double h, const Rgba& color, bool withChinese);
    static void drawWord(cairo_t* cr, double w, double h, const std::string& words,
                         const Rgba& color);
};

}  // namespace assetgen
