/*
 * Builds frames that tie a texture rectangle to an on-screen size. Each frame holds its texture,
 * which therefore lives at least as long as the frame.
 */
#include "engine/core/SpriteFrame.h"

namespace reef {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels,
                                 const Size& originalSize) {
    if (!texture) {
        return nullptr;
    }
    auto* frame = new SpriteFrame();
    frame->texture = texture;
    frame->rect = rectInPixels;
    frame->originalSize = originalSize;
    return autoreleased(frame);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (!texture) {
        return nullptr;
    }
    Size pixels = texture->getContentSizeInPixels();
    return create(texture, Rect(Vec2(), pixels), pixels);
}

// The copy is a new frame with its own rectangle and size, but it shares the texture.
SpriteFrame* SpriteFrame::clone() const {
    return create(texture.get(), rect, originalSize);
}

}  // namespace reef
