#include "engine/core/Director.h"

#include <cmath>
#include <utility>

#include "engine/core/Action.h"
#include "engine/core/AnimationCache.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Renderer.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "engine/core/TransitionFade.h"

namespace reef {

namespace {
// Slack when comparing real time with the step, so a backend whose clock advances exactly
// 1/60 s per frame gets exactly one step per frame.
constexpr double STEP_TOLERANCE = 1e-9;
}  // namespace

Director& Director::getInstance() {
    // Never destroyed: nodes alive at exit may still reach the Director from their destructors.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler(std::make_unique<Scheduler>()),
      actionManager(std::make_unique<ActionManager>()),
      eventDispatcher(std::make_unique<EventDispatcher>()),
      menuFocus(std::make_unique<MenuFocus>()) {
    eventDispatcher->setMenuFocus(menuFocus.get());
}

Director::~Director() = default;

void Director::setBackend(Backend* newBackend) {
    if (backend && backend != newBackend) {
        TextureCache::getInstance().removeAllTextures();
        Texture2D::forgetBackendEverywhere(backend);
        // Sound handles belong to the old backend too; a new backend may even be built where
        // the old one stood, so they must not be reused.
        AudioEngine::getInstance().forgetBackend();
    }
    backend = newBackend;
}

Size Director::getFrameSize() const {
    return backend ? backend->getFrameSize() : getWinSize();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (runningScene) {
        replaceScene(scene);
        return;
    }
    RefPtr<Scene> keep(scene);
    runningScene = scene;
    scene->onEnter();
    if (runningScene == keep) {
        scene->onEnterTransitionDidFinish();
    }
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (!runningScene) {
        runWithScene(scene);
        return;
    }
    if (nextScene && nextScene.get() != scene) {
        // The first change asked for in a step wins: a second tap of an item in the same frame
        // must not swap the scene under it. The refused scene was built all the same, and its
        // callbacks hold it until it is cleaned up.
        logDebug("a second scene change in one step is refused");
        RefPtr<Scene> refused(scene);
        refused->cleanup();
        return;
    }
    nextScene = scene;
    if (!inStep) {
        applyNextScene();
    }
}

void Director::applyNextScene() {
    // A scene's enter hooks may ask for yet another scene; take them one after another.
    while (nextScene) {
        RefPtr<Scene> incoming = std::move(nextScene);
        nextScene = nullptr;
        auto* fadingOut = dynamic_cast<TransitionFade*>(runningScene.get());
        if (fadingOut && !fadingOut->isFinished()) {
            // A fade interrupted by another change ends at once, so every scene it touched
            // gets its whole lifecycle.
            fadingOut->finishNow();
        }
        RefPtr<Scene> outgoing = runningScene;
        eventDispatcher->cancelAllTouches(outgoing.get());
        auto* fadingIn = dynamic_cast<TransitionFade*>(incoming.get());
        if (fadingIn) {
            // A transition takes care of the scene it replaces.
            fadingIn->setOutScene(outgoing.get());
        } else if (outgoing) {
            outgoing->onExitTransitionDidStart();
            outgoing->onExit();
            outgoing->cleanup();
        }
        runningScene = incoming;
        incoming->onEnter();
        if (runningScene == incoming) {
            incoming->onEnterTransitionDidFinish();
        }
    }
}

void Director::setRunningSceneWithoutEnter(Scene* scene) {
    RefPtr<Scene> keep(scene);
    RefPtr<Scene> outgoing = runningScene;
    runningScene = scene;
    if (outgoing && outgoing != keep) {
        outgoing->onExit();
        outgoing->cleanup();
    }
}

void Director::queueInput(const InputEvent& input) {
    pendingInput.push_back(input);
}

void Director::readBackendInput() {
    if (backend) {
        backend->pollEvents(backendInput);
    }
}

void Director::handleInput() {
    // A real-time frame has read them already, before its clock; reading them again in each of
    // its steps would only ask the window system once more for nothing.
    if (!inRealTimeFrame) {
        readBackendInput();
    }
    std::vector<InputEvent> events = std::exchange(backendInput, {});
    events.insert(events.end(), pendingInput.begin(), pendingInput.end());
    pendingInput.clear();
    for (const InputEvent& input : events) {
        if (input.type == InputEvent::Type::QUIT) {
            end();
            continue;
        }
        RefPtr<Scene> scene = runningScene;
        eventDispatcher->dispatch(input, scene.get());
    }
}

void Director::stepFrame() {
    inStep = true;
    const float dt = getAnimationInterval();
    handleInput();
    scheduler->update(dt);
    actionManager->update(dt);
    inStep = false;
    applyNextScene();
    ++totalFrames;
    AutoreleasePool::getInstance().drain();
}

void Director::drawFrame() {
    DrawList drawList;
    drawList.clearColor = clearColor;
    Renderer renderer(drawList, backend ? backend->pixelGrid() : 0.0f);
    RefPtr<Scene> scene = runningScene;
    renderer.visit(scene.get());
    if (backend) {
        backend->render(drawList);
    }
    lastDrawList = std::move(drawList);
    AutoreleasePool::getInstance().drain();
}

void Director::mainLoop() {
    if (!backend) {
        return;
    }
    realTimeLast = backend->now();
    realTimeBacklog = 0.0;
    while (!ended) {
        runRealTimeFrame();
        waitWhileIdle();
    }
}

void Director::runRealTimeFrame() {
    if (!backend || ended) {
        return;
    }
    // Read before the clock: a clock held by a hidden window runs no step, and a host that
    // cannot wait for the window to come back (a browser tab) tells it only through an event.
    readBackendInput();
    const double step = getAnimationInterval();
    const double now = backend->now();
    realTimeBacklog += now - realTimeLast;
    realTimeLast = now;
    int steps = 0;
    inRealTimeFrame = true;
    while (realTimeBacklog + STEP_TOLERANCE >= step && steps < MAX_STEPS_PER_FRAME && !ended) {
        stepFrame();
        realTimeBacklog -= step;
        ++steps;
    }
    inRealTimeFrame = false;
    if (steps == MAX_STEPS_PER_FRAME && realTimeBacklog >= step) {
        // A long stall: drop the backlog instead of spiralling.
        realTimeBacklog = 0.0;
    }
    if (!ended) {
        drawFrame();
    }
}

bool Director::isIdle() const {
    return runningScene && !nextScene && backendInput.empty() && pendingInput.empty() &&
           scheduler->isEmpty() && actionManager->isEmpty() &&
           !eventDispatcher->hasTouchInProgress();
}

void Director::waitWhileIdle() {
    if (!backend || ended || !isIdle()) {
        return;
    }
    if (backend->waitForInput(IDLE_WAIT_SECONDS) <= 0.0) {
        return;
    }
    const double now = backend->now();
    realTimeBacklog += now - realTimeLast;
    realTimeLast = now;
    const double step = getAnimationInterval();
    const double idleSteps = std::floor((realTimeBacklog + STEP_TOLERANCE) / step);
    totalFrames += static_cast<unsigned long>(idleSteps);
    realTimeBacklog -= idleSteps * step;
}

void Director::reset() {
    nextScene = nullptr;
    backendInput.clear();
    pendingInput.clear();
    realTimeLast = 0.0;
    realTimeBacklog = 0.0;
    if (runningScene) {
        RefPtr<Scene> outgoing = std::move(runningScene);
        runningScene = nullptr;
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
    }
    menuFocus->clear();
    eventDispatcher->removeAllEventListeners();
    scheduler->unscheduleAll();
    actionManager->removeAllActions();
    scheduler->setTimeScale(1.0f);
    AnimationCache::getInstance().removeAllAnimations();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    AutoreleasePool::getInstance().drain();
    TextureCache::getInstance().removeAllTextures();
    AutoreleasePool::getInstance().drain();
    eventDispatcher->setEnabled(true);
    lastDrawList = DrawList();
    clearColor = Color4B::BLACK;
    totalFrames = 0;
    ended = false;
    inStep = false;
}

}  // namespace reef
