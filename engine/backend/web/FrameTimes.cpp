/*
 * Keeps the latest frame durations in a ring and exports them to the page through C functions.
 */
#include "engine/backend/web/FrameTimes.h"

#include <emscripten/emscripten.h>

namespace reef {

FrameTimes& FrameTimes::shared() {
    static FrameTimes times;
    return times;
}

double FrameTimes::nowMs() {
    return emscripten_get_now();
}

void FrameTimes::markFirstFrame() {
    EM_ASM(Module.firstFrameMs = performance.now();
           if (Module.onFirstFrame) Module.onFirstFrame(););
}

void FrameTimes::add(double milliseconds) {
    times[recorded % KEPT] = static_cast<float>(milliseconds);
    ++recorded;
}

// Index 0 is the oldest kept time. Were KEPT 4 with 6 recorded, first would be 2: at(0) reads slot
// 2, and at(3) reads slot 1, the newest.
double FrameTimes::at(std::size_t i) const {
    const std::size_t first = recorded > KEPT ? recorded - KEPT : 0;
    return times[(first + i) % KEPT];
}

}  // namespace reef

extern "C" {

EMSCRIPTEN_KEEPALIVE int reef_web_frame_count() {
    const std::size_t count = reef::FrameTimes::shared().count();
    return static_cast<int>(count < reef::FrameTimes::KEPT ? count : reef::FrameTimes::KEPT);
}

EMSCRIPTEN_KEEPALIVE double reef_web_frame_ms(int i) {
    return reef::FrameTimes::shared().at(static_cast<std::size_t>(i));
}

EMSCRIPTEN_KEEPALIVE void reef_web_frame_clear() {
    reef::FrameTimes::shared().clear();
}
}
