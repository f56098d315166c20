/*
 * Makes nodes that hold one texture; file names go through the TextureCache, so batches of the
 * same file share it.
 */
#include "engine/core/SpriteBatchNode.h"

#include "engine/core/TextureCache.h"

namespace reef {

SpriteBatchNode* SpriteBatchNode::create(const std::string& textureFile) {
    return createWithTexture(TextureCache::getInstance().addImage(textureFile));
}

// The capacity is ignored, so both overloads give the same result.
SpriteBatchNode* SpriteBatchNode::create(const std::string& textureFile, int) {
    return create(textureFile);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture) {
    if (!texture) {
        return nullptr;
    }
    auto* batch = new SpriteBatchNode();
    batch->init();
    batch->texture = texture;
    return autoreleased(batch);
}

}  // namespace reef
