/*
 * Reads a bitmap font description into glyph metrics, and turns UTF-8 text into the code points by
 * which glyphs are found. load asks a process-wide cache first; on a miss it reads the file, and
 * parse passes each line to parseLine, which splits it with readPairs and fills in the font. The
 * cache owns its fonts, so a pointer from load is valid only until purgeCache.
 */
#include "engine/core/BMFont.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace reef {

namespace {

std::map<std::string, std::unique_ptr<BMFont>>& fontCache() {
    static std::map<std::string, std::unique_ptr<BMFont>> cache;
    return cache;
}

// The key=value pairs of one line after its first word; values may be quoted.
std::map<std::string, std::string> readPairs(const std::string& line, std::string& word) {
    // For example, "char id=65 x=2" sets word to "char" and gives the pairs id "65" and x "2". A
    // key that appears twice keeps its last value.
    std::map<std::string, std::string> pairs;
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    word = line.substr(start, i - start);
    while (i < line.size()) {
        skipSpace();
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        // A word without '=' is dropped. The index already stands behind it, so the loop still
        // moves forward.
        if (i >= line.size() || line[i] != '=') {
            continue;
        }
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // A quoted value may hold spaces; without a closing quote it takes the rest of the
            // line, and the index then ends past the line, which stops the loop.
            close = close == std::string::npos ? line.size() : close;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        pairs[key] = value;
    }
    return pairs;
}

float number(const std::map<std::string, std::string>& pairs, const std::string& key) {
    auto it = pairs.find(key);
    // A missing key and text that is not a number both read as 0, so callers cannot tell them from
    // a real 0.
    return it == pairs.end() ? 0.0f : std::strtof(it->second.c_str(), nullptr);
}

}  // namespace

const BMFont* BMFont::load(const std::string& fntFile) {
    auto& cache = fontCache();
    auto found = cache.find(fntFile);
    if (found != cache.end()) {
        return found->second.get();
    }
    std::string text = FileUtils::getInstance().getStringFromFile(fntFile);
    auto font = std::make_unique<BMFont>();
    // A failed font is not cached, so the next call for it reads the file again.
    if (text.empty() || !font->parse(text, fntFile)) {
        logWarning("BMFont: cannot read font %s", fntFile.c_str());
        return nullptr;
    }
    // Taken before the move empties the unique_ptr; the font itself stays at the same address.
    const BMFont* result = font.get();
    cache[fntFile] = std::move(font);
    return result;
}

bool BMFont::parse(const std::string& text, const std::string& fntFile) {
    std::istringstream lines(text);
    std::string line;
    bool sawCommon = false;
    while (std::getline(lines, line)) {
        parseLine(line, fntFile, sawCommon);
    }
    // A common line without a positive lineHeight also fails, since an absent value reads as 0.
    return sawCommon && lineHeight > 0.0f;
}

void BMFont::parseLine(const std::string& line, const std::string& fntFile, bool& sawCommon) {
    std::string word;
    auto pairs = readPairs(line, word);
    if (word == "common") {
        sawCommon = true;
        lineHeight = number(pairs, "lineHeight");
        base = number(pairs, "base");
        pageWidth = number(pairs, "scaleW");
        pageHeight = number(pairs, "scaleH");
    } else if (word == "page" && pairs.count("file") != 0 && number(pairs, "id") == 0.0f) {
        // Only page 0 supplies the picture; a page line without an id reads as 0 and so counts
        // too.
        pagePath = FileUtils::assetNamedIn(fntFile, FileUtils::directoryOf(fntFile), pairs["file"]);
    } else if (word == "char" && pairs.count("id") != 0) {
        Glyph glyph;
        glyph.x = number(pairs, "x");
        glyph.y = number(pairs, "y");
        glyph.width = number(pairs, "width");
        glyph.height = number(pairs, "height");
        glyph.xOffset = number(pairs, "xoffset");
        glyph.yOffset = number(pairs, "yoffset");
        glyph.xAdvance = number(pairs, "xadvance");
        // A later char line with the same id replaces the earlier glyph.
        glyphs[static_cast<uint32_t>(std::strtoul(pairs["id"].c_str(), nullptr, 10))] = glyph;
    }
}

void BMFont::purgeCache() {
    fontCache().clear();
}

const BMFont::Glyph* BMFont::findGlyph(uint32_t codePoint) const {
    auto it = glyphs.find(codePoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

std::vector<uint32_t> BMFont::decodeUtf8(const std::string& text) {
    std::vector<uint32_t> points;
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The number of bytes that follow the lead byte, or -1 for a byte that cannot start a
        // character, such as a stray continuation byte.
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        // Also catches a sequence cut off by the end of the text, before the loop below could read
        // past it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
        // bytes. For C3 A9, C3 leaves 3, and (3 << 6) | 0x29 gives 233, which is U+00E9.
        uint32_t point = extra == 0 ? lead : lead & (0x3Fu >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            point = (point << 6) | (next & 0x3Fu);
        }
        // After a bad sequence only the lead byte is skipped, so in C3 41 the 'A' is still
        // decoded.
        i += valid ? static_cast<size_t>(extra) + 1 : 1;
        if (valid) {
            points.push_back(point);
        }
    }
    return points;
}

}  // namespace reef
