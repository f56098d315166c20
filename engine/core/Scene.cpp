#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace reef {

Scene* Scene::create() {
    Scene* scene = new Scene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    setContentSize(Director::getInstance().getWinSize());
    return Node::init();
}

}  // namespace reef
