/*
 * Turns images, named frames and frame objects into sprites and draws them as textured quads. The
 * creation paths end in a Node that holds a SpriteFrame, which in turn holds the texture.
 * setSpriteFrame is where the frame and the content size change together, and draw reads both
 * back. A sprite without a frame is valid and draws nothing.
 */
#include "engine/core/Sprite.h"

#include "engine/core/Log.h"
#include "engine/core/Renderer.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"

namespace reef {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return initialised(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& imageFile) {
    Texture2D* texture = TextureCache::getInstance().addImage(imageFile);
    if (!texture) {
        return nullptr;
    }
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

// The null check has to be here: initWithSpriteFrame reports success even for a null frame,
// because setSpriteFrame ignores it, and the caller would get an empty sprite.
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return nullptr;
    }
    auto* sprite = new Sprite();
    return initialised(sprite, sprite->initWithSpriteFrame(frame));
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::initWithSpriteFrame(SpriteFrame* newFrame) {
    if (!init()) {
        return false;
    }
    // This call is virtual, so a subclass's override already runs during initialisation.
    setSpriteFrame(newFrame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* newFrame) {
    if (!newFrame) {
        return;
    }
    frame = newFrame;
    setContentSize(newFrame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* found = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (found) {
        setSpriteFrame(found);
    }
}

Texture2D* Sprite::getTexture() const {
    return frame ? frame->getTexture() : nullptr;
}

void Sprite::draw(Renderer& renderer, const Mat3& worldTransform, float displayOpacity,
                  Color3B displayColor) {
    Texture2D* texture = getTexture();
    // Rules out a missing frame, which getTexture reports as null, and the divisions by zero
    // below.
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        return;
    }
    const Rect& px = frame->getRectInPixels();
    float w = static_cast<float>(texture->getPixelsWide());
    float h = static_cast<float>(texture->getPixelsHigh());
    // Texture pixels become fractions of the texture. In a 100 x 50 texture, a frame at (20, 10)
    // of size 40 x 20 gives left 0.2, right 0.6, top 0.2 and bottom 0.6.
    float left = px.getMinX() / w;
    float right = px.getMaxX() / w;
    float top = px.getMinY() / h;
    float bottom = px.getMaxY() / h;
    // A flip swaps texture coordinates and leaves the quad and the transform alone, so the content
    // box stays where it was.
    if (flippedX) {
        std::swap(left, right);
    }
    if (flippedY) {
        std::swap(top, bottom);
    }
    const Size& size = getContentSize();
    renderer.drawQuadUV(texture->getHandle(),
                        blendAdditive ? BlendMode::ADDITIVE : BlendMode::NORMAL, worldTransform,
                        Rect(0, 0, size.width, size.height), Vec2(left, bottom),
                        Vec2(right, bottom), Vec2(right, top), Vec2(left, top),
                        Renderer::vertexColor(displayColor, displayOpacity));
}

}  // namespace reef
