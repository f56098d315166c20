#pragma once

#include <memory>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/Backend.h"
#include "engine/core/DrawList.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/MenuFocus.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Types.h"

namespace reef {

/// Owns the frame: input, timers, actions, scene changes, drawing and the autorelease drain.
/// Game logic advances only in fixed steps of 1/60 s.
class Director {
public:
    static constexpr float DESIGN_WIDTH = 640.0f;
    static constexpr float DESIGN_HEIGHT = 1136.0f;
    static constexpr int MAX_STEPS_PER_FRAME = 4;
    // The longest the real-time loop waits for input while nothing runs: the window system
    // wakes it for every input sooner.
    static constexpr double IDLE_WAIT_SECONDS = 0.25;

    static Director& getInstance();

    /// Borrowed; it must outlive its use (call setBackend(nullptr) or reset() before it dies).
    void setBackend(Backend* backend);
    Backend* getBackend() const { return backend; }

    Size getWinSize() const { return Size(DESIGN_WIDTH, DESIGN_HEIGHT); }
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    /// Window pixels (the design size when no backend is set).
    Size getFrameSize() const;

    /// Shows `scene` at once (enter hooks run now). Later calls behave like replaceScene.
    void runWithScene(Scene* scene);
    /// Shows `scene` at the end of the current step (or at once if not inside a step). A second
    /// scene asked for while one is waiting is refused (and cleaned up): the first one wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene.get(); }
    /// The scene waiting to replace the running one at the end of this step, if any.
    Scene* getNextScene() const { return nextScene.get(); }
    void end() { ended = true; }
    bool isEnded() const { return ended; }

    /// One fixed logic step of 1/60 s: pending input, timers and updates, actions, the scene
    /// change asked for during the step, then the autorelease drain.
    void stepFrame();
    /// Input handled at the start of the next step, after what the backend reports.
    void queueInput(const InputEvent& input);
    /// Builds this frame's DrawList and hands it to the backend.
    void drawFrame();
    /// Real-time loop until end(): up to MAX_STEPS_PER_FRAME steps per drawn frame.
    void mainLoop();
    /// One drawn frame of that loop, for hosts that own the loop themselves (a browser calls
    /// it once per animation frame): the backend's events read, the fixed steps due since the
    /// last call, then the drawing.
    void runRealTimeFrame();
    /// Nothing running, scheduled, held or waiting to be handled: a step would change nothing.
    bool isIdle() const;
    /// What the real-time loop does between two frames while idle: the backend waits for the
    /// next input, and the steps due while it waited, which would have run nothing, are counted
    /// instead of run (so the input is handled in the step after them, as without the wait).
    void waitWhileIdle();

    Scheduler& getScheduler() { return *scheduler; }
    ActionManager& getActionManager() { return *actionManager; }
    EventDispatcher& getEventDispatcher() { return *eventDispatcher; }
    MenuFocus& getMenuFocus() { return *menuFocus; }
    float getAnimationInterval() const { return 1.0f / 60.0f; }
    /// Fixed steps run since start or reset.
    unsigned long getTotalFrames() const { return totalFrames; }
    /// Seconds of game time run (steps / 60).
    double getTotalTime() const { return totalFrames / 60.0; }
    void setClearColor(Color4B color) { clearColor = color; }
    /// The last DrawList built by drawFrame (tests read it).
    const DrawList& getLastDrawList() const { return lastDrawList; }

    /// Drops scenes, timers, actions, listeners, caches and the real-time loop's time base and
    /// drains the pool, so tests start from nothing.
    void reset();

    /// Used by transitions: makes `scene` running without calling its enter hooks again.
    void setRunningSceneWithoutEnter(Scene* scene);

private:
    Director();
    ~Director();
    void applyNextScene();
    void readBackendInput();
    void handleInput();

    Backend* backend = nullptr;
    RefPtr<Scene> runningScene;
    RefPtr<Scene> nextScene;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<ActionManager> actionManager;
    std::unique_ptr<EventDispatcher> eventDispatcher;
    std::unique_ptr<MenuFocus> menuFocus;
    std::vector<InputEvent> backendInput;  // read from the backend, not yet handled
    std::vector<InputEvent> pendingInput;
    DrawList lastDrawList;
    Color4B clearColor = Color4B::BLACK;
    unsigned long totalFrames = 0;
    double realTimeLast = 0.0;
    double realTimeBacklog = 0.0;
    bool ended = false;
    bool inStep = false;
    bool inRealTimeFrame = false;
};

}  // namespace reef
