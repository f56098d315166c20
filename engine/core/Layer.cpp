#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace reef {

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    setContentSize(Director::getInstance().getWinSize());
    return Node::init();
}

}  // namespace reef
