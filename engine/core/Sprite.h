#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SpriteFrame.h"

namespace reef {

/// A picture: a sprite frame drawn as a textured quad over the content box.
class Sprite : public Node {
public:
    /// An empty sprite (draws nothing until it gets a frame).
    static Sprite* create();
    /// The whole picture `imageFile`; content size = its pixel size. Null if it does not load.
    static Sprite* create(const std::string& imageFile);
    /// Null if no frame has that name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    /// Null if `frame` is null.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    bool init() override;
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    /// Shows `frame`; the content size becomes the frame's design size. Null is ignored.
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// A missing name logs a line and keeps the current frame.
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame.get(); }
    bool isFrameDisplayed(const SpriteFrame* other) const { return frame.get() == other; }
    Texture2D* getTexture() const;

    /// Mirrors the picture only; children are not mirrored.
    void setFlippedX(bool flipped) { flippedX = flipped; }
    bool isFlippedX() const { return flippedX; }
    void setFlippedY(bool flipped) { flippedY = flipped; }
    bool isFlippedY() const { return flippedY; }
    /// Additive blending (glow) instead of normal alpha blending.
    void setBlendAdditive(bool additive) { blendAdditive = additive; }
    bool isBlendAdditive() const { return blendAdditive; }

    void draw(Renderer& renderer, const Mat3& worldTransform, float displayOpacity,
              Color3B displayColor) override;

protected:
    Sprite() = default;

private:
    RefPtr<SpriteFrame> frame;
    bool flippedX = false;
    bool flippedY = false;
    bool blendAdditive = false;
};

}  // namespace reef
