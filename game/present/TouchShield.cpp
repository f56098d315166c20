#include "game/present/TouchShield.h"

#include "engine/core/Director.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Node.h"

void TouchShield::cover(reef::Node* node) {
    reef::EventListenerTouchOneByOne* shield = reef::EventListenerTouchOneByOne::create();
    shield->setSwallowTouches(true);
    // The dispatcher drops the shield with its node, so the node need not be held.
    shield->onTouchBegan = [node](reef::Touch*, reef::Event*) { return isShown(node); };
    reef::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        shield, node);
}

bool TouchShield::isShown(const reef::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}
