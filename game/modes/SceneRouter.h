#pragma once

#include <functional>

#include "game/board/GameEnums.h"

namespace reef {
class Scene;
}

// Where the game scenes go when the player leaves them for the menu or the season selection:
// through the loading screen, which the screens part of the game provides. Until it has
// installed its maker, a mode target opens the mode's scene directly and the other targets
// are refused (logged), so a game can still be played from start to result.
class SceneRouter {
public:
    using SceneMaker = std::function<reef::Scene*(TargetScenes)>;

    // The screens install LoadingScene::scene here; nullptr puts the fallback back.
    static void setLoadingSceneMaker(SceneMaker maker);
    // The loading screen towards a target, or null when there is none for it.
    static reef::Scene* loadingScene(TargetScenes target);
    // Replaces the running scene with the loading screen towards the target, through a fade.
    static void goTo(TargetScenes target, float fadeSeconds);
    // Replaces the running scene through a fade of the given length; a zero length cuts at once.
    static void replace(reef::Scene* scene, float fadeSeconds);

private:
    static SceneMaker& maker();
    static reef::Scene* fallbackScene(TargetScenes target);
};
