#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace reef {

// A bitmap font in the AngelCode BMFont text format (one page, design pixels). Fonts are
// parsed once per file name and kept for the rest of the run.
class BMFont {
public:
    struct Glyph {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        float xOffset = 0.0f;
        float yOffset = 0.0f;
        float xAdvance = 0.0f;
    };

    // The font of `fntFile` (a name found through the search paths); null and a log line if it
    // is missing or has no common line.
    static const BMFont* load(const std::string& fntFile);
    // Parses font text; `fntFile` names the file the page picture is beside. False if the text
    // is not a usable font.
    bool parse(const std::string& text, const std::string& fntFile);
    static void purgeCache();

    // Null for a character the font lacks.
    const Glyph* findGlyph(uint32_t codePoint) const;
    float getLineHeight() const { return lineHeight; }
    float getBase() const { return base; }
    float getPageWidth() const { return pageWidth; }
    float getPageHeight() const { return pageHeight; }
    // The page picture's name through the search paths ("fonts/score_0.png").
    const std::string& getPagePath() const { return pagePath; }

    // The code points of UTF-8 text; broken bytes are skipped.
    static std::vector<uint32_t> decodeUtf8(const std::string& text);

private:
    void parseLine(const std::string& line, const std::string& fntFile, bool& sawCommon);

    std::map<uint32_t, Glyph> glyphs;
    float lineHeight = 0.0f;
    float base = 0.0f;
    float pageWidth = 0.0f;
    float pageHeight = 0.0f;
    std::string pagePath;
};

}  // namespace reef
