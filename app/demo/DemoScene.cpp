/*
 * Builds the whole demo in init() and then leaves it to the engine's actions and menu callback.
 * The sprite sheets go into the shared frame cache first, because the bubbles and the menu look
 * their frames up by name. A sprite, label or effect that cannot be created is left out, so
 * create() answers null only when the base scene fails to initialise. The title is kept in a
 * member because the menu callback changes its text.
 */
#include "app/demo/DemoScene.h"

#include <array>
#include <cmath>

#include "engine/core/Callback.h"
#include "engine/core/DrawNode.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateBy.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"

using reef::Vec2;

namespace {

constexpr float TURN_SECONDS = 6.0f;
constexpr float ORBIT_RADIUS = 110.0f;
constexpr std::array<const char*, 6> BUBBLE_FRAMES = {"a.png", "b.png", "c.png",
                                                      "d.png", "e.png", "f.png"};

}  // namespace

DemoScene* DemoScene::create() {
    auto* scene = new DemoScene();
    if (!scene->init()) {
        // The scene is not in the autorelease pool yet, so a plain delete is right here; after
        // autorelease() it would be released twice.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool DemoScene::init() {
    if (!Scene::init()) return false;
    addChild(reef::LayerColor::create(reef::Color4B(18, 52, 96, 255)), -1);
    reef::SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/bubbles.plist");
    reef::SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/menu_common.plist");
    addBubbles();
    addTitle();
    addMenu();
    addEffectAndLine();
    return true;
}

void DemoScene::addBubbles() {
    // The bubbles ride on one turning node: the parent's rotation carries every child.
    reef::Node* wheel = reef::Node::create();
    wheel->setPosition(320.0f, 740.0f);
    addChild(wheel);
    for (size_t i = 0; i < BUBBLE_FRAMES.size(); ++i) {
        reef::Sprite* bubble = reef::Sprite::createWithSpriteFrameName(BUBBLE_FRAMES[i]);
        // A missing frame leaves a gap: the other bubbles keep their places, since the angle
        // depends on i alone.
        if (bubble == nullptr) continue;
        // Six frames stand 60 degrees apart; for i = 1 the offset from the wheel's centre is about
        // (55, 95).
        const float angle = static_cast<float>(i) * 2.0f * static_cast<float>(M_PI) /
                            static_cast<float>(BUBBLE_FRAMES.size());
        bubble->setPosition(Vec2(std::cos(angle), std::sin(angle)) * ORBIT_RADIUS);
        wheel->addChild(bubble);
    }
    // A full turn ends at the angle it began with, so the repeat shows no jump.
    wheel->runAction(reef::RepeatForever::create(reef::RotateBy::create(TURN_SECONDS, 360.0f)));
}

void DemoScene::addTitle() {
    title = reef::Label::createWithBMFont("fonts/default.fnt", "Marble Cove");
    if (!title) return;
    title->setPosition(320.0f, 1000.0f);
    addChild(title.get());
}

void DemoScene::addMenu() {
    reef::Sprite* normal = reef::Sprite::createWithSpriteFrameName("classical_normal.png");
    reef::Sprite* selected = reef::Sprite::createWithSpriteFrameName("classical_selected.png");
    // The item needs both pictures; without either one the scene has no menu.
    if (normal == nullptr || selected == nullptr) return;
    reef::MenuItemSprite* item = reef::MenuItemSprite::create(
        normal, selected, reef::bindMember(this, &DemoScene::onItemPressed));
    item->setPosition(ITEM_X, ITEM_Y);
    addChild(reef::Menu::create(item, nullptr));
}

void DemoScene::addEffectAndLine() {
    reef::ParticleSystem* effect = reef::ParticleSystem::create("effects/track.plist");
    if (effect != nullptr) {
        effect->setPosition(320.0f, 250.0f);
        addChild(effect);
    }
    reef::DrawNode* line = reef::DrawNode::create();
    line->drawSegment(Vec2(80.0f, 150.0f), Vec2(560.0f, 150.0f), 2.0f,
                      reef::Color4F(1.0f, 0.85f, 0.2f, 0.8f));
    addChild(line);
}

void DemoScene::onItemPressed(reef::Ref*) {
    reef::log("[demo] menu item pressed");
    // The menu works even when the font did not load, so the title may be empty here.
    if (title) title->setString(PRESSED_TEXT);
}
