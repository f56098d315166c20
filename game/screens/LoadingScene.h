#pragma once

#include <functional>
#include <map>

#include "engine/core/Layer.h"
#include "game/board/GameEnums.h"

namespace reef {
class Scene;
}

// The screen between a game scene and the rest of the game: it shows the loading picture,
// lets go of every sprite frame and texture nothing uses any more, and only then creates the
// next scene, so the sheets of the screen that was left are gone before the next one loads.
class LoadingScene : public reef::Layer {
public:
    using SceneMaker = std::function<reef::Scene*()>;

    static constexpr float FADE_SECONDS = 0.1f;

    static reef::Scene* scene(TargetScenes target);
    static LoadingScene* create(TargetScenes target);
    // Replaces the running scene with the loading screen for target, through the short fade.
    static void show(TargetScenes target);

    // How a game scene is made for its target. The game scenes live above the screens, so they
    // are handed in at start-up; a target without a maker is invalid.
    static void setGameSceneMaker(TargetScenes target, SceneMaker maker);
    static void clearGameSceneMakers();
    // The scene of a target (autoreleased), or null for an invalid one.
    static reef::Scene* makeTargetScene(TargetScenes target);

    TargetScenes getTarget() const { return target; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

private:
    explicit LoadingScene(TargetScenes target) : target(target) {}

    static std::map<TargetScenes, SceneMaker>& gameSceneMakers();
    static void purgeUnused();

    TargetScenes target;
};
