#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Texture2D.h"

namespace reef {

/// A node whose sprite children all use one texture, so they draw as one batch.
/// Anchored at its bottom-left like a layer; it has no picture of its own.
class SpriteBatchNode : public Node {
public:
    /// Null if the texture does not load.
    static SpriteBatchNode* create(const std::string& textureFile);
    static SpriteBatchNode* createWithTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture.get(); }

protected:
    SpriteBatchNode() = default;

private:
    RefPtr<Texture2D> texture;
};

}  // namespace reef
