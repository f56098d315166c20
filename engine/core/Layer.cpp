/*
 * Gives a layer its bottom-left anchor and the director's window size before running Node's own
 * init.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace reef {

Layer* Layer::create() {
    return initialised(new Layer());
}

bool Layer::init() {
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    setContentSize(Director::getInstance().getWinSize());
    return Node::init();
}

}  // namespace reef
