#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Texture2D.h"

namespace reef {

/// A node whose sprite children all use one texture, so they draw as one batch.
/// It has no picture and no size of its own.
class SpriteBatchNode : public Node {
public:
    /// Null if the texture does not load.
    static SpriteBatchNode* create(const std::string& textureFile);
    /// `capacity` is how many sprites the caller expects; the batch grows past it as needed.
    static SpriteBatchNode* create(const std::string& textureFile, int capacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture.get(); }

protected:
    SpriteBatchNode() = default;

private:
    RefPtr<Texture2D> texture;
};

}  // namespace reef
