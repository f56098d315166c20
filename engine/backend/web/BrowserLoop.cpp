/*
 * Drives the Director from the browser's animation frames. The loop callback is a plain function
 * without arguments, so run() leaves its three handlers in statics where frame() finds them. Each
 * frame first waits for the start, then runs and times the Director, and shuts the loop down once
 * the Director has ended.
 */
#include "engine/backend/web/BrowserLoop.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "engine/backend/web/FrameTimes.h"
#include "engine/core/Director.h"
#include "engine/core/InputEvent.h"
#include "engine/core/Log.h"

namespace reef {

namespace {

BrowserLoop::EndHandler& endHandler() {
    static BrowserLoop::EndHandler handler;
    return handler;
}

BrowserLoop::Readiness& readiness() {
    static BrowserLoop::Readiness ready;
    return ready;
}

BrowserLoop::StartHandler& startHandler() {
    static BrowserLoop::StartHandler handler;
    return handler;
}

bool drewFirstFrame = false;

}  // namespace

void BrowserLoop::run(Readiness ready, StartHandler start, EndHandler onEnd) {
    readiness() = std::move(ready);
    startHandler() = std::move(start);
    endHandler() = std::move(onEnd);
    // Ready already, the start need not wait for an animation frame.
    if (readiness()()) std::exchange(startHandler(), nullptr)();
    // 0 frames per second: the browser's own animation frames, paused while the tab is hidden.
    emscripten_set_main_loop(&BrowserLoop::frame, 0, true);
}

void BrowserLoop::frame() {
    if (startHandler()) {
        if (!readiness()()) return;
        std::exchange(startHandler(), nullptr)();
    }
    Director& director = Director::getInstance();
    const double start = FrameTimes::nowMs();
    director.runRealTimeFrame();
    FrameTimes::shared().add(FrameTimes::nowMs() - start);
    if (!drewFirstFrame && !director.isEnded()) {
        drewFirstFrame = true;
        FrameTimes::markFirstFrame();
        log("[web] first frame drawn");
    }
    if (!director.isEnded()) return;
    emscripten_cancel_main_loop();
    // Taken out before it is called, the handler cannot run twice; an empty one is skipped.
    if (EndHandler handler = std::exchange(endHandler(), nullptr)) handler();
    log("[web] the game has ended");
    EM_ASM(if (Module.onGameEnded) Module.onGameEnded(););
}

void BrowserLoop::pressBack() {
    Director& director = Director::getInstance();
    director.queueInput(InputEvent::keyEvent(InputEvent::Type::KEY_PRESSED, KeyCode::KEY_BACK));
    // The release is queued along with the press, so the key does not stay held.
    director.queueInput(InputEvent::keyEvent(InputEvent::Type::KEY_RELEASED, KeyCode::KEY_BACK));
}

}  // namespace reef

extern "C" EMSCRIPTEN_KEEPALIVE void reef_web_back() {
    reef::BrowserLoop::pressBack();
}
