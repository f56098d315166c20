// A bitmap-font file, and text drawn with the font it gives.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/BMFont.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::start(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    reef::BMFont font;
    // The input serves twice, as the font file and as the text to look up, so a font that parses
    // is asked for the characters of its own source.
    if (font.parse(text, "fonts/fuzz.fnt")) {
        for (uint32_t codePoint : reef::BMFont::decodeUtf8(text)) {
            (void)font.findGlyph(codePoint);
        }
    }
    return 0;
}
