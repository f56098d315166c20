/*
 * Shows a loading picture for a moment and then replaces itself with the scene of its target.
 * show() fades this screen in; when that fade has finished the layer schedules update(), which
 * runs once, purges unused frames and textures, builds the target's scene and fades to it. Menu
 * and world select are built directly, while the puzzle, arcade and classical targets go through a
 * table of makers that has to be filled before one of them is loaded.
 */
#include "game/screens/LoadingScene.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/core/TransitionFade.h"
#include "game/board/Layout.h"
#include "game/present/AssetsHelper.h"
#include "game/screens/MenuScene.h"
#include "game/screens/WorldSelectScene.h"

reef::Scene* LoadingScene::scene(TargetScenes target) {
    reef::Scene* scene = reef::Scene::create();
    LoadingScene* layer = create(target);
    if (layer != nullptr) {
        scene->addChild(layer);
    }
    return scene;
}

LoadingScene* LoadingScene::create(TargetScenes target) {
    LoadingScene* layer = reef::initialised(new LoadingScene(target));
    if (layer == nullptr) {
        return nullptr;
    }
    // Sheets of screens left behind earlier would otherwise still be held while the loading
    // picture and then the next screen's sheets are made: the highest memory of a session.
    // Only what no node holds goes, so the screen fading out keeps its pictures.
    purgeUnused();
    if (reef::Sprite* picture = AssetsHelper::getLoadingSprite()) {
        picture->setPosition(Layout::HALF_WIDTH, Layout::HALF_HEIGHT);
        layer->addChild(picture);
    }
    return layer;
}

// Frames go before textures, so a texture held only by a dropped frame can be released in the same
// pass.
void LoadingScene::purgeUnused() {
    reef::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    reef::TextureCache::getInstance().removeUnusedTextures();
}

void LoadingScene::show(TargetScenes target) {
    reef::Director::getInstance().replaceScene(
        reef::TransitionFade::create(FADE_SECONDS, scene(target)));
}

// A function-local static is built on first use, so a maker can be registered at any point of
// start-up, whatever the order of static initialisation.
std::map<TargetScenes, LoadingScene::SceneMaker>& LoadingScene::gameSceneMakers() {
    static std::map<TargetScenes, SceneMaker> makers;
    return makers;
}

void LoadingScene::setGameSceneMaker(TargetScenes target, SceneMaker maker) {
    gameSceneMakers()[target] = std::move(maker);
}

void LoadingScene::clearGameSceneMakers() {
    gameSceneMakers().clear();
}

reef::Scene* LoadingScene::makeTargetScene(TargetScenes target) {
    switch (target) {
        case TARGET_MENU:
            return MenuScene::scene();
        case TARGET_WORLD_SELECT:
            return WorldSelectScene::scene();
        case TARGET_PUZZLE:
        case TARGET_ARCADE:
        case TARGET_CLASSICAL: {
            auto found = gameSceneMakers().find(target);
            // An empty std::function counts as no maker, since calling one would throw.
            return found != gameSceneMakers().end() && found->second ? found->second() : nullptr;
        }
    }
    return nullptr;
}

void LoadingScene::onEnter() {
    reef::Layer::onEnter();
    reef::logDebug("LoadingScene onEnter");
}

void LoadingScene::onEnterTransitionDidFinish() {
    reef::Layer::onEnterTransitionDidFinish();
    reef::logDebug("LoadingScene: transition did finish");
    scheduleUpdate();
}

void LoadingScene::onExit() {
    reef::logDebug("LoadingScene onExit");
    reef::Layer::onExit();
}

void LoadingScene::update(float) {
    // Unscheduling first makes this a one-shot: the layer lives on through the next fade, and
    // another tick would build a second scene.
    unscheduleUpdate();
    purgeUnused();
    reef::Scene* next = makeTargetScene(target);
    if (next == nullptr) {
        reef::logWarning("Can't load next invalid scene.");
        return;
    }
    reef::Director::getInstance().replaceScene(reef::TransitionFade::create(FADE_SECONDS, next));
}
