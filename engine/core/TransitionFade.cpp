/*
 * Runs a fade as a scene of its own that holds the old and the new scene. setOutScene must come
 * before onEnter. update then adds up time: at the halfway point showInScene exits the old scene
 * and enters the new one, and at the end finish hands the new scene to the Director. visit draws
 * whichever scene is current under a coloured curtain.
 */
#include "engine/core/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"

namespace reef {

namespace {
// Absorbs rounding in the summed frame times: with a duration of 1, the switch already happens at
// 0.499995 instead of one frame later.
constexpr float FADE_EPSILON = 1e-5f;
}

TransitionFade* TransitionFade::create(float duration, Scene* next) {
    return create(duration, next, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* next, const Color3B& color) {
    if (!next) {
        return nullptr;
    }
    auto* transition = new TransitionFade();
    transition->init();
    transition->inScene = next;
    transition->duration = std::max(0.0f, duration);
    transition->curtain = LayerColor::create(Color4B(color, 0));
    return autoreleased(transition);
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    if (outScene) {
        outScene->onExitTransitionDidStart();
    }
    scheduleUpdate();
    // With no duration both thresholds are met at once, so this single call does the whole change.
    if (duration <= 0.0f) {
        update(0.0f);
    }
}

void TransitionFade::update(float dt) {
    if (finished) {
        return;
    }
    // One long step may cross both thresholds; the new scene is still entered before the fade
    // finishes.
    elapsed += dt;
    const float half = duration * 0.5f;
    if (!inSceneShown && elapsed + FADE_EPSILON >= half) {
        showInScene();
    }
    if (elapsed + FADE_EPSILON >= duration) {
        finish();
    }
}

void TransitionFade::showInScene() {
    inSceneShown = true;
    if (outScene) {
        // The local reference keeps the old scene alive through its own callbacks, and the cleared
        // member stops onExit from exiting it a second time.
        RefPtr<Scene> out = std::move(outScene);
        outScene = nullptr;
        out->onExit();
        out->cleanup();
    }
    inScene->onEnter();
}

void TransitionFade::finishNow() {
    if (finished) {
        return;
    }
    elapsed = duration;
    if (!inSceneShown) {
        showInScene();
    }
    finish();
}

void TransitionFade::finish() {
    finished = true;
    // The Director may let go of this transition during the hand-over, and cleanup clears inScene,
    // so both are held locally until the last call returns.
    RefPtr<TransitionFade> keep(this);
    RefPtr<Scene> in = inScene;
    Director::getInstance().setRunningSceneWithoutEnter(in.get());
    in->onEnterTransitionDidFinish();
}

void TransitionFade::onExit() {
    Scene::onExit();
    if (finished) {
        return;
    }
    // Replaced or dropped halfway: leave no scene entered behind.
    if (outScene) {
        RefPtr<Scene> out = std::move(outScene);
        outScene = nullptr;
        out->onExit();
        out->cleanup();
    }
    if (inSceneShown && inScene && inScene->isRunning()) {
        inScene->onExit();
        inScene->cleanup();
    }
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    // A scene dropped before its turn to show was still built, and its callbacks hold it.
    if (inScene && !inSceneShown) {
        inScene->cleanup();
    }
    outScene = nullptr;
    inScene = nullptr;
}

void TransitionFade::visit(Renderer& renderer, const Mat3& parentTransform, float parentOpacity,
                           Color3B parentColor) {
    Scene* shown = inSceneShown ? inScene.get() : outScene.get();
    if (shown) {
        shown->visit(renderer, parentTransform, parentOpacity, parentColor);
    }
    const float half = duration * 0.5f;
    float cover = 1.0f;
    if (half > 0.0f) {
        // Cover rises to 1 in the first half and falls back in the second. With a duration of 2,
        // both 0.5 and 1.5 seconds give 0.5, which rounds to opacity 128.
        cover = inSceneShown ? 1.0f - (elapsed - half) / half : elapsed / half;
    }
    // Time can overshoot the end, and the opacity must fit in a byte.
    cover = std::clamp(cover, 0.0f, 1.0f);
    curtain->setOpacity(static_cast<uint8_t>(std::lround(cover * 255.0f)));
    curtain->visit(renderer, parentTransform, parentOpacity, parentColor);
}

}  // namespace reef
