#pragma once

#include "engine/core/LayerColor.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

namespace reef {

/// Replaces the running scene through a colour (black by default): the old scene fades out over
/// the first half, the new one fades in over the second. The old scene's onExit runs before the
/// new scene's onEnterTransitionDidFinish. Touches are not delivered during the fade.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* next);
    static TransitionFade* create(float duration, Scene* next, const Color3B& color);

    Scene* getInScene() const { return inScene.get(); }
    float getDuration() const { return duration; }
    bool isFinished() const { return finished; }
    /// Set by the Director just before the fade starts: the scene the fade replaces.
    void setOutScene(Scene* scene) { outScene = scene; }
    /// Jumps to the end: the old scene has exited and the new one runs and has finished entering.
    void finishNow();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Mat3& parentTransform, float parentOpacity,
               Color3B parentColor) override;

protected:
    TransitionFade() = default;

private:
    void showInScene();
    void finish();

    RefPtr<Scene> inScene;
    RefPtr<Scene> outScene;
    RefPtr<LayerColor> curtain;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool inSceneShown = false;
    bool finished = false;
};

}  // namespace reef
