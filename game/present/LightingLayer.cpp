/*
 * Adds one bolt per target point as a child, each with its own action that shows it, fades it and
 * then has it removed through spriteMoveFinished. A separate action on the layer waits the same
 * STRIKE_TIME before the callback, so it is scheduled once per strike, even when there are no
 * points.
 */
#include "game/present/LightingLayer.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Callback.h"
#include "game/present/Lighting.h"

LightingLayer* LightingLayer::create() {
    return reef::initialised(new LightingLayer());
}

bool LightingLayer::init() {
    return reef::Layer::init();
}

void LightingLayer::strike(reef::Vec2 from, const std::vector<reef::Vec2>& points,
                           std::function<void(reef::Node*)> callback) {
    for (const reef::Vec2& point : points) {
        glowkit::Lighting* bolt = glowkit::Lighting::lightningWithStrikePoint(from);
        // The bolt runs between strikePoint and strikePoint3; strikePoint2 serves only a split
        // bolt, which this is not.
        bolt->setStrikePoint3(point);
        bolt->setLighteningWidth(BOLT_WIDTH);
        bolt->setOpacity(BOLT_OPACITY);
        bolt->setVisible(false);
        addChild(bolt);
        bolt->runAction(reef::Sequence::create(
            reef::Show::create(), reef::FadeOut::create(STRIKE_TIME),
            reef::CallFuncN::create(reef::bindMember(this, &LightingLayer::spriteMoveFinished)),
            nullptr));
    }
    runAction(reef::Sequence::create(reef::DelayTime::create(STRIKE_TIME),
                                     reef::CallFuncN::create(std::move(callback)), nullptr));
}

void LightingLayer::spriteMoveFinished(reef::Node* node) {
    removeChild(node, true);
}
