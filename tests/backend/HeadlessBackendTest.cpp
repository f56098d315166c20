/*
 * Drives the headless backend through its public calls and reads back what it recorded: the time,
 * the input events and the sounds played. Injected input waits until pollEvents hands it over, and
 * a click given in window pixels passes through the letterbox mapping to become a touch in design
 * coordinates. Every test builds its own backend, so no backend state passes between tests. The
 * sound test also needs real files, which it writes to a scratch folder and removes at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backend/headless/HeadlessBackend.h"

using reef::DrawList;
using reef::HeadlessBackend;
using reef::InputEvent;
using reef::KeyCode;
using reef::Size;
using reef::Vec2;

namespace {

using Type = InputEvent::Type;

// Time here follows the number of rendered frames, not the wall clock: after 90 calls to render it
// reads 1.5 seconds, after all 600 it reads 10.
TEST(HeadlessBackend, ClockAdvancesExactlyOneSixtiethPerFrame) {
    HeadlessBackend backend;
    EXPECT_EQ(backend.now(), 0.0);
    const DrawList empty;
    for (int frame = 1; frame <= 600; ++frame) {
        backend.render(empty);
        // Checking against frame / 60.0 at every step catches a clock that adds a rounded 1/60
        // each time and slowly gathers error.
        ASSERT_DOUBLE_EQ(backend.now(), frame / 60.0) << "frame " << frame;
    }
    EXPECT_EQ(backend.getPresentedFrames(), 600u);
    // Asking the time does not move it.
    EXPECT_EQ(backend.now(), backend.now());
}

TEST(HeadlessBackend, InjectedInputArrivesOnceInOrderInDesignCoordinates) {
    HeadlessBackend backend;
    backend.touchDown(100.0f, 200.0f);
    backend.touchMove(110.5f, 220.0f);
    backend.touchUp(120.0f, 240.0f);
    backend.touchDown(5.0f, 6.0f, 3);
    backend.touchCancel(7.0f, 8.0f, 3);
    // A tap makes a began and an ended event at one point, and pressKey a pressed and a released
    // one, so these eight calls yield ten events.
    backend.tap(9.0f, 10.0f, 1);
    backend.pressKey(KeyCode::KEY_BACK);
    backend.requestQuit();
    std::vector<InputEvent> events;
    backend.pollEvents(events);
    struct Expected {
        Type type;
        int id;
        Vec2 at;
        KeyCode key;
    };
    const Expected expected[] = {
        {Type::TOUCH_BEGAN, 0, Vec2(100, 200), KeyCode::KEY_NONE},
        {Type::TOUCH_MOVED, 0, Vec2(110.5f, 220), KeyCode::KEY_NONE},
        {Type::TOUCH_ENDED, 0, Vec2(120, 240), KeyCode::KEY_NONE},
        {Type::TOUCH_BEGAN, 3, Vec2(5, 6), KeyCode::KEY_NONE},
        {Type::TOUCH_CANCELLED, 3, Vec2(7, 8), KeyCode::KEY_NONE},
        {Type::TOUCH_BEGAN, 1, Vec2(9, 10), KeyCode::KEY_NONE},
        {Type::TOUCH_ENDED, 1, Vec2(9, 10), KeyCode::KEY_NONE},
        {Type::KEY_PRESSED, 0, Vec2(), KeyCode::KEY_BACK},
        {Type::KEY_RELEASED, 0, Vec2(), KeyCode::KEY_BACK},
        {Type::QUIT, 0, Vec2(), KeyCode::KEY_NONE},
    };
    // The sizes must agree before the loop, which uses one index for both arrays.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].type, expected[i].type) << i;
        EXPECT_EQ(events[i].touchId, expected[i].id) << i;
        EXPECT_EQ(events[i].location, expected[i].at) << i;
        EXPECT_EQ(events[i].key, expected[i].key) << i;
    }
    // Emptied first, so anything found after the second poll would be an event delivered twice.
    events.clear();
    backend.pollEvents(events);
    EXPECT_TRUE(events.empty());
}

struct WindowClick {
    const char* name;
    Size frame;
    Vec2 window;
    Vec2 design;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WindowClick.
void PrintTo(const WindowClick& c, std::ostream* os) {
    *os << c.name;
}

class HeadlessWindowClick : public testing::TestWithParam<WindowClick> {};

TEST_P(HeadlessWindowClick, ClickThroughTheLetterboxLandsOnTheDesignPoint) {
    const WindowClick& c = GetParam();
    HeadlessBackend backend(c.frame);
    backend.clickWindow(c.window.x, c.window.y);
    std::vector<InputEvent> events;
    backend.pollEvents(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::TOUCH_BEGAN);
    EXPECT_EQ(events[1].type, Type::TOUCH_ENDED);
    for (const InputEvent& event : events) {
        EXPECT_NEAR(event.location.x, c.design.x, 1e-3);
        EXPECT_NEAR(event.location.y, c.design.y, 1e-3);
    }
}

// For "wide" the scale is 1 and each side bar is (1280 - 640) / 2 = 320, so x 420 becomes 100 and
// y 1036 becomes 1136 - 1036 = 100. For "double" the scale is 2, so (640, 1136) becomes (320,
// 568).
INSTANTIATE_TEST_SUITE_P(
    Windows, HeadlessWindowClick,
    testing::Values(WindowClick{"exact", Size(640, 1136), Vec2(100, 136), Vec2(100, 1000)},
                    WindowClick{"tall", Size(640, 2000), Vec2(320, 432), Vec2(320, 1136)},
                    WindowClick{"wide", Size(1280, 1136), Vec2(420, 1036), Vec2(100, 100)},
                    WindowClick{"square", Size(1136, 1136), Vec2(248, 1136), Vec2(0, 0)},
                    WindowClick{"double", Size(1280, 2272), Vec2(640, 1136), Vec2(320, 568)}),
    [](const testing::TestParamInfo<WindowClick>& info) { return std::string(info.param.name); });

TEST(HeadlessBackend, PlayedSoundsAreRecordedByFile) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) /
                                      ("headless_sound_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string bomb = (dir / "bomb.ogg").string();
    const std::string win = (dir / "win.ogg").string();
    // The temporary stream closes at the end of the statement, so the file is complete before
    // loadSound looks for it.
    std::ofstream(bomb) << "ogg";
    std::ofstream(win) << "ogg";

    HeadlessBackend backend;
    const reef::SoundHandle bombSound = backend.loadSound(bomb);
    const reef::SoundHandle winSound = backend.loadSound(win);
    ASSERT_NE(bombSound, 0u);
    ASSERT_NE(winSound, 0u);
    EXPECT_NE(bombSound, winSound);
    EXPECT_EQ(backend.loadSound((dir / "missing.ogg").string()), 0u);

    backend.playSound(bombSound);
    backend.playSound(winSound);
    backend.playSound(bombSound);
    // Handle 0 is what a failed load returns; playing it must leave no record.
    backend.playSound(0);
    EXPECT_EQ(backend.getPlayedSounds(), (std::vector<std::string>{bomb, win, bomb}));

    backend.releaseSound(bombSound);
    backend.clearPlayedSounds();
    // The released handle adds nothing to the list, and stopAllSounds is counted without erasing
    // what was already recorded, so only win remains.
    backend.playSound(bombSound);
    backend.playSound(winSound);
    backend.stopAllSounds();
    EXPECT_EQ(backend.getPlayedSounds(), (std::vector<std::string>{win}));
    EXPECT_EQ(backend.getStopAllSoundsCalls(), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
