/*
 * Gives a node the Director's window size and a bottom-left anchor before Node::init runs.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace reef {

Scene* Scene::create() {
    return initialised(new Scene());
}

bool Scene::init() {
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    setContentSize(Director::getInstance().getWinSize());
    return Node::init();
}

}  // namespace reef
