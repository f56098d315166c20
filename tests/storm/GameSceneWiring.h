#pragma once

#include "game/modes/ArcadeScene.h"
#include "game/modes/ClassicalScene.h"
#include "game/modes/PuzzleScene.h"
#include "game/modes/SceneRouter.h"
#include "game/screens/LoadingScene.h"

// The loading screen's way into the three game scenes and the game scenes' way back out
// through it, as the launcher's start-up will set them once the menu is wired to the games.
inline void wireGameScenes() {
    LoadingScene::setGameSceneMaker(TARGET_CLASSICAL, [] { return ClassicalScene::scene(); });
    LoadingScene::setGameSceneMaker(TARGET_PUZZLE, [] { return PuzzleScene::scene(); });
    LoadingScene::setGameSceneMaker(TARGET_ARCADE, [] { return ArcadeScene::scene(); });
    SceneRouter::setLoadingSceneMaker([](TargetScenes target) { return LoadingScene::scene(target); });
}

inline void unwireGameScenes() {
    LoadingScene::clearGameSceneMakers();
    SceneRouter::setLoadingSceneMaker(nullptr);
}
