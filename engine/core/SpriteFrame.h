#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Texture2D.h"
#include "engine/core/Types.h"

namespace reef {

/// A rectangle of a texture (texture pixels, from the top-left) and the size it has on screen
/// (design pixels).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels,
                               const Size& originalSize);
    /// The whole texture, drawn at one design pixel per texture pixel.
    static SpriteFrame* createWithTexture(Texture2D* texture);

    Texture2D* getTexture() const { return texture.get(); }
    const Rect& getRectInPixels() const { return rect; }
    const Rect& getRect() const { return rect; }
    const Size& getOriginalSize() const { return originalSize; }
    SpriteFrame* clone() const;

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture;
    Rect rect;
    Size originalSize;
};

}  // namespace reef
