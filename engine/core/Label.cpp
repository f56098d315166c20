/*
 * Turns a string into placed glyph quads and draws them from the font's page texture. Creation
 * loads the font and its picture; layout() then splits the text into lines and rebuilds the quads
 * and the content size. It runs again when the text or alignment changes, while draw() only reads
 * the stored result.
 */
#include "engine/core/Label.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Renderer.h"
#include "engine/core/TextureCache.h"

namespace reef {

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text) {
    auto* label = new Label();
    label->init();
    label->fontFile = fntFile;
    label->font = BMFont::load(fntFile);
    if (label->font != nullptr) {
        label->texture =
            RefPtr<Texture2D>(TextureCache::getInstance().addImage(label->font->getPagePath()));
    } else {
        logWarning("Label: no font %s, the text \"%s\" is not shown", fntFile.c_str(),
                   text.c_str());
    }
    label->text = text;
    label->layout();
    return autoreleased(label);
}

void Label::setString(const std::string& newText) {
    // The same text again costs nothing: the quads already match it.
    if (newText == text) {
        return;
    }
    text = newText;
    layout();
}

void Label::setAlignment(TextHAlignment newAlignment) {
    alignment = newAlignment;
    layout();
}

float Label::lineWidth(const std::vector<const BMFont::Glyph*>& line) {
    float width = 0.0f;
    for (const BMFont::Glyph* glyph : line) {
        width += glyph->xAdvance;
    }
    return width;
}

void Label::layout() {
    placed.clear();
    // The old quads are already gone here, so an empty text or a missing font leaves nothing to
    // draw and no size.
    if (font == nullptr || text.empty()) {
        setContentSize(Size::ZERO);
        return;
    }
    // Each glyph is looked up once; a resolution makes a score label for every removed bubble.
    std::vector<std::vector<const BMFont::Glyph*>> lines(1);
    // The byte count is an upper bound for the glyphs, as UTF-8 takes at least one byte per
    // character.
    lines.back().reserve(text.size());
    for (uint32_t point : BMFont::decodeUtf8(text)) {
        if (point == '\n') {
            // A newline at the end opens an empty last line, which still adds its height.
            lines.emplace_back();
        } else if (point != '\r') {
            if (const BMFont::Glyph* glyph = font->findGlyph(point)) lines.back().push_back(glyph);
        }
    }
    float widest = 0.0f;
    for (const auto& line : lines) {
        widest = std::max(widest, lineWidth(line));
    }
    float lineHeight = font->getLineHeight();
    float height = lineHeight * static_cast<float>(lines.size());
    // Glyph positions are divided by the page size. The font's own figures come first, then the
    // texture's pixels, and 1 stands in when there is neither.
    float pageW = font->getPageWidth() > 0.0f ? font->getPageWidth()
                  : texture                   ? static_cast<float>(texture->getPixelsWide())
                                              : 1.0f;
    float pageH = font->getPageHeight() > 0.0f ? font->getPageHeight()
                  : texture                    ? static_cast<float>(texture->getPixelsHigh())
                                               : 1.0f;
    placed.reserve(text.size());
    for (size_t row = 0; row < lines.size(); ++row) {
        // With a widest line of 100 and this one 60, spare is 40: a centred line starts at 20, a
        // right-aligned one at 40.
        float spare = widest - lineWidth(lines[row]);
        float penX = alignment == TextHAlignment::LEFT    ? 0.0f
                     : alignment == TextHAlignment::RIGHT ? spare
                                                          : spare * 0.5f;
        // Local y points up, so the first row hangs from the full height: two lines of 20 have
        // their tops at 40 and 20.
        float top = height - lineHeight * static_cast<float>(row);
        for (const BMFont::Glyph* glyph : lines[row]) {
            // A glyph without a picture gets no quad, but it still moves the pen on below.
            if (glyph->width > 0.0f && glyph->height > 0.0f) {
                // yOffset is measured down from the line's top, while the rectangle starts at its
                // bottom edge, hence the subtraction of both offset and height.
                Rect local(penX + glyph->xOffset, top - glyph->yOffset - glyph->height,
                           glyph->width, glyph->height);
                Rect uv(glyph->x / pageW, glyph->y / pageH, glyph->width / pageW,
                        glyph->height / pageH);
                placed.push_back({local, uv});
            }
            penX += glyph->xAdvance;
        }
    }
    setContentSize(Size(widest, height));
}

void Label::draw(Renderer& renderer, const Mat3& worldTransform, float displayOpacity,
                 Color3B displayColor) {
    if (!texture || placed.empty()) {
        return;
    }
    Color4B color = Renderer::vertexColor(displayColor, displayOpacity);
    for (const PlacedGlyph& glyph : placed) {
        renderer.drawQuad(texture->getHandle(), BlendMode::NORMAL, worldTransform, glyph.local,
                          glyph.uv, color);
    }
}

}  // namespace reef
