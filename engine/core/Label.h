#pragma once

#include <string>
#include <vector>

#include "engine/core/BMFont.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Texture2D.h"

namespace reef {

enum class TextHAlignment { LEFT, CENTER, RIGHT };

// Text in a bitmap font. The content size is the extent of the text: the widest line by the
// height of all lines. Lines (split at '\n') are centred on the label by default; characters
// the font lacks are skipped. A font that cannot be read gives a label without glyphs.
class Label : public Node {
public:
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text);

    void setString(const std::string& text);
    const std::string& getString() const { return text; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return alignment; }
    const std::string& getFontFile() const { return fontFile; }
    // The font page picture; null when the font or its picture could not be read.
    Texture2D* getTexture() const { return texture.get(); }

    // One glyph placed in the label's local space, with its texture rectangle (0..1, v down).
    struct PlacedGlyph {
        Rect local;
        Rect uv;
    };
    const std::vector<PlacedGlyph>& getPlacedGlyphs() const { return placed; }

    void draw(Renderer& renderer, const Mat3& worldTransform, float displayOpacity,
              Color3B displayColor) override;

protected:
    Label() = default;

private:
    void layout();
    static float lineWidth(const std::vector<const BMFont::Glyph*>& line);

    std::string fontFile;
    std::string text;
    const BMFont* font = nullptr;
    RefPtr<Texture2D> texture;
    TextHAlignment alignment = TextHAlignment::CENTER;
    std::vector<PlacedGlyph> placed;
};

}  // namespace reef
