/*
 * Switches the running scene, either to a named target or to one already built. A target is turned
 * into a scene by the installed maker or, without one, by building the game screen directly.
 */
#include "game/modes/SceneRouter.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/TransitionFade.h"
#include "game/modes/ArcadeScene.h"
#include "game/modes/ClassicalScene.h"
#include "game/modes/PuzzleScene.h"

SceneRouter::SceneMaker& SceneRouter::maker() {
    // A function-local static is created on first use, so a maker can be installed from other
    // static initialisers too.
    static SceneMaker installed;
    return installed;
}

void SceneRouter::setLoadingSceneMaker(SceneMaker newMaker) {
    maker() = std::move(newMaker);
}

reef::Scene* SceneRouter::loadingScene(TargetScenes target) {
    // An empty std::function tests false, so the fallback serves until a maker is set.
    if (maker()) {
        return maker()(target);
    }
    return fallbackScene(target);
}

reef::Scene* SceneRouter::fallbackScene(TargetScenes target) {
    switch (target) {
        case TARGET_CLASSICAL:
            return ClassicalScene::scene();
        case TARGET_PUZZLE:
            return PuzzleScene::scene();
        case TARGET_ARCADE:
            return ArcadeScene::scene();
        default:
            reef::logWarning("no loading screen for target %d", static_cast<int>(target));
            return nullptr;
    }
}

void SceneRouter::goTo(TargetScenes target, float fadeSeconds) {
    replace(loadingScene(target), fadeSeconds);
}

void SceneRouter::replace(reef::Scene* scene, float fadeSeconds) {
    // A target without a scene ends here and the current screen stays.
    if (scene == nullptr) {
        return;
    }
    reef::Director& director = reef::Director::getInstance();
    if (fadeSeconds > 0) {
        director.replaceScene(reef::TransitionFade::create(fadeSeconds, scene));
    } else {
        director.replaceScene(scene);
    }
}
