/*
 * Exercises the SDL backend through its public interface: a test draws lists, hands in SDL events
 * or plays sounds, then checks the saved picture, the translated input events or the backend's
 * counters. The fixtures set SDL's driver variables before the window is opened, since SDL reads
 * them when it starts a driver. Events reach the backend by two paths: straight into handleEvent,
 * where nothing else can mix in, or through SDL's queue and pollEvents, where waiting and pausing
 * take part. Sound and pads start only some time after the first frame, so tests that need them
 * first render two frames with a pause between. The last fixtures open backends around a placement
 * file and record the mixer's output on disk.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/backend/common/Letterbox.h"
#include "engine/backend/common/SdlDrawListRenderer.h"
#include "engine/backend/sdl/SdlBackend.h"

using reef::Color4B;
using reef::DrawList;
using reef::InputEvent;
using reef::KeyCode;
using reef::Letterbox;
using reef::SdlBackend;
using reef::Size;
using reef::Vec2;

namespace {

using Type = InputEvent::Type;

// A window on SDL's dummy video driver (no display needed; its renderer is the software one)
// and a dummy sound device unless a test asks for another one.
class SdlWindow : public testing::Test {
protected:
    // The order matters: the drivers are chosen first, then the hook runs, then the window opens.
    // A video driver already set in the environment is kept, so the tests can also run on a real
    // display, while the audio driver is always overwritten. If the window can't open, the test is
    // skipped rather than failed, and its body doesn't run.
    void SetUp() override {
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", audioDriver(), 1);
        beforeOpen();
        std::string error;
        if (!backend.open(error)) GTEST_SKIP() << "no SDL window on this machine: " << error;
    }

    // Virtual so that a derived fixture can choose another device. SetUp calls it after
    // construction is complete, so the override is the one that runs.
    virtual const char* audioDriver() const { return "dummy"; }
    virtual void beforeOpen() {}

    // The colour of the saved frame at a design point.
    Color4B shownAt(Vec2 design) {
        // The process id keeps test processes that run side by side from overwriting each other's
        // picture.
        const std::filesystem::path shot = std::filesystem::path(testing::TempDir()) /
                                           ("sdl_at_" + std::to_string(::getpid()) + ".png");
        // A failure gives alpha 0, while a colour read from the picture gets alpha 255 below, so a
        // failed screenshot can't pass for an expected opaque colour.
        if (!backend.saveScreenshot(shot.string())) return Color4B(0, 0, 0, 0);
        SDL_Surface* loaded = IMG_Load(shot.string().c_str());
        // The pixels are in memory by now, so the file can go at once, before the check for a
        // failed load returns early.
        std::filesystem::remove(shot);
        if (loaded == nullptr) return Color4B(0, 0, 0, 0);
        // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine, whatever
        // format the PNG loader chose. That is what lets the code below index px[0] to px[2].
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const Vec2 p = windowPointOf(design);
        // Rows are pitch bytes apart, which may be more than width times 4, and each pixel takes 4
        // bytes. The fractions of the window point are cut off to land on a whole pixel.
        const auto* px =
            static_cast<const uint8_t*>(rgba->pixels) + int(p.y) * rgba->pitch + int(p.x) * 4;
        const Color4B shown(px[0], px[1], px[2], 255);
        SDL_FreeSurface(rgba);
        return shown;
    }

    // The sound device opens with a frame drawn once the first has been shown for a frame.
    void showTheFirstFrames() {
        backend.render(DrawList{});
        // Two frame times, so that the first frame counts as shown for a whole frame even if the
        // clock is read a little late. At 60 frames a second this is 2000 / 60 = 33 ms in whole
        // numbers.
        SDL_Delay(2 * 1000 / SdlBackend::FRAMES_PER_SECOND);
        backend.render(DrawList{});
    }

    // The fit is computed anew from the current frame size, so the result stays right after a
    // resize. The design has its origin at the bottom left with y going up and the window at the
    // top left with y going down, so a design point near y = 0 lands near the last pixel row.
    Vec2 windowPointOf(Vec2 design) {
        // The test events carry window points; the offscreen driver has no high-DPI scaling.
        return Letterbox::fit(backend.getFrameSize(), Size(640, 1136)).designToWindow(design);
    }

    // Skips SDL's queue, so the result holds what this one event produced and tests can check
    // exact counts. State such as a held mouse button carries over in the backend from one call to
    // the next.
    std::vector<InputEvent> deliver(const SDL_Event& event) {
        std::vector<InputEvent> out;
        backend.handleEvent(event, out);
        return out;
    }

    // SDL's mouse events carry whole window points, so the fraction is cut off here. Up to one
    // window point is lost, which is why the tests compare locations with a tolerance.
    SDL_Event mouseButton(Uint32 type, Vec2 window, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.which = 0;
        event.button.x = static_cast<Sint32>(window.x);
        event.button.y = static_cast<Sint32>(window.y);
        return event;
    }

    // The device id lets a test pass SDL_TOUCH_MOUSEID, which SDL puts on mouse events it makes up
    // from a finger.
    SDL_Event mouseMotion(Vec2 window, Uint32 which = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.which = which;
        event.motion.x = static_cast<Sint32>(window.x);
        event.motion.y = static_cast<Sint32>(window.y);
        return event;
    }

    // The event starts zeroed, so it has no modifiers and is not a key repeat unless the test sets
    // these afterwards.
    SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        return event;
    }

    SDL_Event windowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    // GoogleTest builds a new fixture for each test, so every test starts with a backend that has
    // shown no frame, has no touch down and has its sound device still closed. Tests that count
    // frames from zero rely on this.
    SdlBackend backend;
};

// Like the fixture's key builder, but with the modifier state that SDL would report together with
// the key.
SDL_Event keyWith(Uint32 type, SDL_Keycode sym, Uint16 mod) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

TEST(SdlBackendSize, FirstWindowIsNinetyPercentOfTheScreenHeightAtTheDesignShape) {
    // The height is 1080 * 0.9 = 972. The width follows from the design's shape, 972 * 640 / 1136
    // = 547.6, and is cut down to whole points.
    const Size fullHd = SdlBackend::firstWindowSize(Size(1920, 1080));
    EXPECT_EQ(fullHd.height, 972.0f);
    EXPECT_EQ(fullHd.width, 547.0f);
    // A narrow portrait screen is limited by its width instead.
    const Size narrow = SdlBackend::firstWindowSize(Size(400, 1136));
    // Going by height would give 1136 * 0.9 = 1022 and a width of about 576, more than the
    // screen's 400. So the width is held to 400 * 0.9 = 360 and the height follows from it, about
    // 639.
    EXPECT_EQ(narrow.width, 360.0f);
    EXPECT_LE(narrow.height, 1136.0f * 0.9f);
}

TEST_F(SdlWindow, WindowIsResizableAndPresentsAFrameAsDrawn) {
    EXPECT_NE(SDL_GetWindowFlags(backend.getWindow()) & SDL_WINDOW_RESIZABLE, 0u);
    DrawList list;
    list.clearColor = Color4B(0, 0, 255, 255);
    // The red quad fills the lower left quarter of the 640 by 1136 design, and the clear colour
    // shows in the rest.
    list.addSolidQuad(reef::BlendMode::NORMAL, Vec2(0, 0), Vec2(320, 0), Vec2(320, 568),
                      Vec2(0, 568), Color4B(255, 0, 0, 255));
    backend.render(list);
    const std::filesystem::path shot = std::filesystem::path(testing::TempDir()) /
                                       ("sdl_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(backend.saveScreenshot(shot.string()));
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr);
    const Size frame = backend.getFrameSize();
    // The picture must have one pixel for each frame pixel, as the lookups below use window points
    // directly as pixel positions.
    EXPECT_EQ(loaded->w, static_cast<int>(frame.width));
    EXPECT_EQ(loaded->h, static_cast<int>(frame.height));
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](Vec2 design) {
        const Vec2 p = windowPointOf(design);
        const auto* px =
            static_cast<const uint8_t*>(rgba->pixels) + int(p.y) * rgba->pitch + int(p.x) * 4;
        return Color4B(px[0], px[1], px[2], 255);
    };
    // The two points are the centres of the lower left and the upper right quarter, far from any
    // edge that rounding could move. If the picture were upside down, the first would show blue.
    EXPECT_EQ(at(Vec2(160, 284)), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(Vec2(480, 852)), Color4B(0, 0, 255, 255));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(shot);
}

TEST_F(SdlWindow, AFrameLikeTheOneShownIsNeitherDrawnNorPresentedUntilTheWindowIsDamaged) {
    DrawList still;
    still.addSolidQuad(reef::BlendMode::NORMAL, Vec2(0, 0), Vec2(320, 0), Vec2(320, 568),
                       Vec2(0, 568), Color4B(255, 0, 0, 255));
    backend.render(still);
    // The second list equals the one on screen, so the count stays at 1.
    backend.render(still);
    EXPECT_EQ(backend.getPresentedFrames(), 1u);
    DrawList moved = still;
    // One vertex moved by one design unit is enough to count as a new frame: the comparison has to
    // look at the vertices, not just at the number of batches.
    moved.batches[0].vertices[0].pos.x = 1.0f;
    backend.render(moved);
    EXPECT_EQ(backend.getPresentedFrames(), 2u);
    // The list is unchanged here, so each presented frame is due to the damage alone: one for each
    // of the two events takes the count from 2 to 4.
    for (Uint8 damage : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        deliver(windowEvent(damage));
        backend.render(moved);
    }
    EXPECT_EQ(backend.getPresentedFrames(), 4u);
}

TEST_F(SdlWindow, ResizedWindowLetterboxesTheNextFrameAndItsClicks) {
    // Wider than the design: the design area shrinks to the height and bars fill the sides.
    SDL_SetWindowSize(backend.getWindow(), 900, 400);
    std::vector<InputEvent> ignored;
    // The resize reaches the backend as an event, so the queue is read before the new frame size
    // is checked.
    backend.pollEvents(ignored);
    ASSERT_EQ(backend.getFrameSize(), Size(900, 400));
    DrawList list;
    list.clearColor = Color4B(0, 0, 255, 255);
    list.addSolidQuad(reef::BlendMode::NORMAL, Vec2(0, 0), Vec2(320, 0), Vec2(320, 568),
                      Vec2(0, 568), Color4B(255, 0, 0, 255));
    backend.render(list);
    const std::filesystem::path shot = std::filesystem::path(testing::TempDir()) /
                                       ("sdl_resized_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(backend.saveScreenshot(shot.string()));
    reef::SurfacePtr loaded(IMG_Load(shot.string().c_str()));
    std::filesystem::remove(shot);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->w, 900);
    ASSERT_EQ(loaded->h, 400);
    reef::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    auto at = [&](int x, int y) {
        const auto* px = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color4B(px[0], px[1], px[2], 255);
    };
    // 400 / 1136 of the design: 225 pixels wide from x = 337.
    const float scale = 400.0f / 1136.0f;
    // The scale is 0.352, so the design is 640 * 0.352 = 225.4 wide and (900 - 225.4) / 2 = 337.3
    // is cut to 337.
    const int left = static_cast<int>((900.0f - 640.0f * scale) / 2.0f);
    // Column 334 lies in the left bar and column 566 in the right one, as the design ends near
    // 562.7. Both must be black although the clear colour is blue: the clear colour fills the
    // design area, not the bars.
    EXPECT_EQ(at(left - 3, 200), Color4B(0, 0, 0, 255));
    // Row 380 is 20 pixels above the bottom edge, about design y = 57, so it falls in the red
    // lower left quarter. Row 20 in the next check is about design y = 1079, above the quad, and
    // shows the clear colour.
    EXPECT_EQ(at(left + 20, 380), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(left + 200, 20), Color4B(0, 0, 255, 255));
    EXPECT_EQ(at(900 - left + 3, 200), Color4B(0, 0, 0, 255));
    // A click in the new window reaches the design point under it.
    auto began = deliver(mouseButton(SDL_MOUSEBUTTONDOWN, Vec2(left + 100 * scale, 200)));
    ASSERT_EQ(began.size(), 1u);
    // The click at 337 + 35.2 is sent as column 372, which maps back to about design x = 98.5. One
    // window pixel is 1 / 0.352 = 2.84 design units here, so this is within the tolerance.
    EXPECT_NEAR(began[0].location.x, 100.0f, 1.0f / scale + 0.01f);
    EXPECT_NEAR(began[0].location.y, 568.0f, 1.0f / scale + 0.01f);
}

TEST_F(SdlWindow, MouseIsTouchZeroInDesignCoordinates) {
    const Vec2 down(100, 1000);
    const Vec2 moved(300, 500);
    // The order of these deliveries is the test: the middle events arrive while the left button is
    // held, and the last motion arrives after it was lifted. The results are checked afterwards.
    auto began = deliver(mouseButton(SDL_MOUSEBUTTONDOWN, windowPointOf(down)));
    // A motion that SDL derives from a finger must give nothing even with the button down, or one
    // finger would be reported both as itself and as the mouse.
    auto hover = deliver(mouseMotion(windowPointOf(moved), SDL_TOUCH_MOUSEID));
    auto move = deliver(mouseMotion(windowPointOf(moved)));
    // The right button neither starts a second touch nor disturbs the one under way: the left
    // button's release still ends it.
    auto right = deliver(mouseButton(SDL_MOUSEBUTTONDOWN, windowPointOf(moved), SDL_BUTTON_RIGHT));
    auto ended = deliver(mouseButton(SDL_MOUSEBUTTONUP, windowPointOf(moved)));
    // With no button held, moving the mouse is not a touch and gives no event.
    auto idle = deliver(mouseMotion(windowPointOf(down)));
    // One window pixel is more than one design pixel when the window is small.
    const float pixel = 1136.0f / backend.getFrameSize().height + 0.01f;
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].type, Type::TOUCH_BEGAN);
    EXPECT_EQ(began[0].touchId, 0);
    EXPECT_NEAR(began[0].location.x, down.x, pixel);
    EXPECT_NEAR(began[0].location.y, down.y, pixel);
    EXPECT_TRUE(hover.empty());
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].type, Type::TOUCH_MOVED);
    EXPECT_NEAR(move[0].location.x, moved.x, pixel);
    EXPECT_NEAR(move[0].location.y, moved.y, pixel);
    EXPECT_TRUE(right.empty());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].type, Type::TOUCH_ENDED);
    EXPECT_TRUE(idle.empty());
}

TEST_F(SdlWindow, FingersBecomeTouchesOfTheirOwn) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // An arbitrary id for the finger. The backend may give the touch another number, so the test
    // asks for just two things: it is the same on down and up, and it differs from the mouse's.
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, not as points, so 0.5, 0.5 is the
    // middle: 320, 568 in the design.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    auto began = deliver(finger);
    finger.type = SDL_FINGERUP;
    auto ended = deliver(finger);
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(began[0].type, Type::TOUCH_BEGAN);
    EXPECT_EQ(ended[0].type, Type::TOUCH_ENDED);
    EXPECT_NE(began[0].touchId, SdlBackend::MOUSE_TOUCH_ID);
    EXPECT_EQ(began[0].touchId, ended[0].touchId);
    EXPECT_NEAR(began[0].location.x, 320.0f, 2.0f);
    EXPECT_NEAR(began[0].location.y, 568.0f, 2.0f);
}

TEST_F(SdlWindow, EscapeBackspaceAndAndroidBackAreTheBackKey) {
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        auto pressed = deliver(key(SDL_KEYDOWN, sym));
        auto released = deliver(key(SDL_KEYUP, sym));
        ASSERT_EQ(pressed.size(), 1u) << sym;
        ASSERT_EQ(released.size(), 1u) << sym;
        EXPECT_EQ(pressed[0].type, Type::KEY_PRESSED);
        EXPECT_EQ(pressed[0].key, KeyCode::KEY_BACK);
        EXPECT_EQ(released[0].type, Type::KEY_RELEASED);
        EXPECT_EQ(released[0].key, KeyCode::KEY_BACK);
    }
    SDL_Event repeat = key(SDL_KEYDOWN, SDLK_ESCAPE);
    // A held key makes SDL send further key-down events marked as repeats. They are dropped, so
    // that one press is one KEY_PRESSED.
    repeat.key.repeat = 1;
    EXPECT_TRUE(deliver(repeat).empty());
}

TEST_F(SdlWindow, ClosingTheWindowIsQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::vector<InputEvent> events;
    backend.pollEvents(events);
    ASSERT_FALSE(events.empty());
    // Opening the window may have left other events in the queue, so the test looks at the last
    // one instead of expecting a single event.
    EXPECT_EQ(events.back().type, Type::QUIT);
}

TEST_F(SdlWindow, MinimisingHoldsTheClockAndCancelsTheTouch) {
    // Puts a touch down first, since minimising has to cancel a touch that is under way.
    deliver(mouseButton(SDL_MOUSEBUTTONDOWN, windowPointOf(Vec2(320, 568))));
    auto minimised = deliver(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(backend.isPaused());
    ASSERT_EQ(minimised.size(), 1u);
    EXPECT_EQ(minimised[0].type, Type::TOUCH_CANCELLED);
    const double held = backend.now();
    SDL_Delay(5);
    // Exact equality is intended: while paused the clock stands still instead of merely running
    // slowly. After the restore it goes on from the held value and never jumps back.
    EXPECT_EQ(backend.now(), held);
    deliver(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(backend.isPaused());
    EXPECT_GE(backend.now(), held);
    // The mouse is no longer down: lifting it ends nothing.
    EXPECT_TRUE(deliver(mouseButton(SDL_MOUSEBUTTONUP, windowPointOf(Vec2(320, 568)))).empty());
}

TEST_F(SdlWindow, FrameLoopWaitsWhileMinimisedAndGoesOnWhenRestored) {
    SDL_Event minimised = windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    SDL_Event restored = windowEvent(SDL_WINDOWEVENT_RESTORED);
    SDL_Event back = key(SDL_KEYDOWN, SDLK_ESCAPE);
    // All three are queued before the call, because pollEvents doesn't return while the window is
    // minimised. Without the restore event in the queue this test would hang.
    SDL_PushEvent(&minimised);
    SDL_PushEvent(&restored);
    SDL_PushEvent(&back);
    std::vector<InputEvent> events;
    backend.pollEvents(events);  // returns: the window came back
    EXPECT_FALSE(backend.isPaused());
    // The key pressed after the restore comes out of the same call, while minimising and restoring
    // give the caller no events of their own when no touch is down.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, KeyCode::KEY_BACK);
}

// A tiny WAV file (SDL_mixer reads WAV as well as Ogg) of a short click.
std::string writeWav(const std::filesystem::path& path) {
    // At 44100 samples a second, 441 samples last 10 ms.
    const uint32_t samples = 441;
    std::ofstream out(path, std::ios::binary);
    // The numbers are written in the machine's own byte order, which is the one WAV uses on
    // little-endian machines.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // A RIFF size counts what follows the first 8 bytes: 36 more bytes of header and 2 bytes for
    // each sample, here 36 + 882 = 918.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: plain PCM, one channel, 44100 samples a second, 88200
    // bytes a second, 2 bytes for each sample frame and 16 bits for each sample.
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // A sawtooth that climbs from 0 to 49 * 200 = 9800 and starts over every 50 samples, so the
    // samples are not silence and stay well within 16 bits.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) * 200));
    // The stream closes when the function returns, so the file is complete before the caller
    // passes the path to loadSound.
    return path.string();
}

TEST_F(SdlWindow, TheSoundDeviceOpensOnceTheFirstFrameHasBeenShown) {
    EXPECT_FALSE(backend.isAudioOpen());
    backend.render(DrawList{});
    EXPECT_FALSE(backend.isAudioOpen()) << "the first frame is shown before the device opens";
    SDL_Delay(2 * 1000 / SdlBackend::FRAMES_PER_SECOND);
    backend.render(DrawList{});
    EXPECT_TRUE(backend.isAudioOpen());
}

TEST_F(SdlWindow, AnEffectPlayedBeforeTheFirstFrameIsHeard) {
    const auto wav = std::filesystem::path(testing::TempDir()) /
                     ("sdl_early_" + std::to_string(::getpid()) + ".wav");
    const reef::SoundHandle sound = backend.loadSound(writeWav(wav));
    ASSERT_NE(sound, 0u);
    // Loading a sound doesn't open the device. Playing one does, without waiting for a frame, as
    // the check after playSound shows.
    EXPECT_FALSE(backend.isAudioOpen());
    backend.playSound(sound);
    EXPECT_TRUE(backend.isAudioOpen());
    EXPECT_GE(backend.getPlayingSounds(), 1u);
    backend.releaseSound(sound);
    std::filesystem::remove(wav);
}

TEST_F(SdlWindow, SoundsLoadedBeforeTheDeviceOpensPlayOnIt) {
    const auto wav = std::filesystem::path(testing::TempDir()) /
                     ("sdl_loaded_" + std::to_string(::getpid()) + ".wav");
    const reef::SoundHandle sound = backend.loadSound(writeWav(wav));
    // The same file loaded a second time. Releasing this handle must leave the first one playable,
    // and playing it afterwards must do nothing.
    const reef::SoundHandle dropped = backend.loadSound(wav.string());
    ASSERT_NE(sound, 0u);
    ASSERT_NE(dropped, 0u);
    backend.releaseSound(dropped);
    showTheFirstFrames();
    ASSERT_TRUE(backend.isAudioOpen());
    backend.playSound(dropped);
    EXPECT_EQ(backend.getPlayingSounds(), 0u) << "an effect released before stays gone";
    backend.playSound(sound);
    EXPECT_GE(backend.getPlayingSounds(), 1u);
    backend.releaseSound(sound);
    std::filesystem::remove(wav);
}

TEST_F(SdlWindow, SoundsLoadAndPlayOnTheDevice) {
    showTheFirstFrames();
    ASSERT_TRUE(backend.isAudioOpen());
    const auto wav = std::filesystem::path(testing::TempDir()) /
                     ("sdl_sound_" + std::to_string(::getpid()) + ".wav");
    const reef::SoundHandle sound = backend.loadSound(writeWav(wav));
    ASSERT_NE(sound, 0u);
    backend.playSound(sound);
    EXPECT_GE(backend.getPlayingSounds(), 1u);
    // Stopping takes effect at once: the count is 0 right after the call, without waiting for the
    // device.
    backend.stopAllSounds();
    EXPECT_EQ(backend.getPlayingSounds(), 0u);
    backend.releaseSound(sound);
    // Zero is the handle for failure: a file that isn't there is noticed on loading, unlike one
    // with unreadable contents.
    EXPECT_EQ(backend.loadSound(wav.string() + ".missing"), 0u);
    std::filesystem::remove(wav);
}

TEST_F(SdlWindow, ASoundFileThatDoesNotDecodeIsSilent) {
    showTheFirstFrames();
    ASSERT_TRUE(backend.isAudioOpen());
    const auto broken = std::filesystem::path(testing::TempDir()) /
                        ("sdl_broken_" + std::to_string(::getpid()) + ".ogg");
    std::ofstream(broken, std::ios::binary) << "not a sound at all";
    const reef::SoundHandle sound = backend.loadSound(broken.string());
    ASSERT_NE(sound, 0u) << "the file is there; what is in it shows once it is decoded";
    // Playing a sound that failed to decode is allowed: it starts nothing and raises no error.
    backend.playSound(sound);
    EXPECT_EQ(backend.getPlayingSounds(), 0u);
    backend.releaseSound(sound);
    std::filesystem::remove(broken);
}

TEST_F(SdlWindow, EachFrameWaitsForItsTimeWhenItReadsItsInput) {
    std::vector<InputEvent> events;
    // Clears away what opening the window left in the queue, so that the clock starts from an
    // ordinary frame.
    backend.pollEvents(events);
    const Uint64 start = SDL_GetTicks64();
    // The lists are all the same, so the pace is kept even when a frame brings nothing new to
    // draw.
    for (int frame = 0; frame < 3; ++frame) {
        backend.render(DrawList{});
        backend.pollEvents(events);
    }
    // SDL_Delay counts whole milliseconds: at least 16 of each frame's 16.7.
    EXPECT_GE(SDL_GetTicks64() - start, 3u * (1000 / SdlBackend::FRAMES_PER_SECOND));
}

TEST_F(SdlWindow, AStillWindowWaitsForTheNextInputAndKeepsIt) {
    showTheFirstFrames();
    ASSERT_TRUE(backend.isAudioOpen());
    std::vector<InputEvent> events;
    backend.pollEvents(events);  // what opening the window and the device left, as a frame does
    backend.render(DrawList{});  // drawn again: the window was shown
    backend.render(DrawList{});
    // The wait is returned in seconds. Slightly less than the full 0.05 is accepted, to leave room
    // for timer rounding.
    EXPECT_GE(backend.waitForInput(0.05), 0.045) << "nothing came: the whole wait";
    SDL_Event back = key(SDL_KEYDOWN, SDLK_ESCAPE);
    SDL_PushEvent(&back);
    // The key is already queued, so the call comes back long before its limit of 30 seconds. It
    // must leave the event in the queue, as the pollEvents below still has to deliver it.
    EXPECT_LT(backend.waitForInput(30.0), 30.0) << "input ends the wait";
    events.clear();
    backend.pollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, KeyCode::KEY_BACK);
}

TEST_F(SdlWindow, AWindowWithSomethingOfItsOwnUnderWayDoesNotWait) {
    const auto wav = std::filesystem::path(testing::TempDir()) /
                     ("sdl_wait_" + std::to_string(::getpid()) + ".wav");
    // Loaded before the device opens; it stays valid and is played in the cases below.
    const reef::SoundHandle sound = backend.loadSound(writeWav(wav));
    DrawList moved;
    moved.addSolidQuad(reef::BlendMode::NORMAL, Vec2(0, 0), Vec2(320, 0), Vec2(320, 568),
                       Vec2(0, 568), Color4B(255, 0, 0, 255));
    // Each case puts the window into one state that forbids waiting, then takes it out again, so
    // the next case starts from a settled window.
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
    };
    const std::vector<Case> cases{
        {"a frame just presented", [&] { backend.render(moved); }, [&] { backend.render(moved); }},
        {"a sound playing", [&] { backend.playSound(sound); }, [&] { backend.stopAllSounds(); }},
        {"the mouse button down",
         [&] { deliver(mouseButton(SDL_MOUSEBUTTONDOWN, windowPointOf(Vec2(320, 568)))); },
         [&] { deliver(mouseButton(SDL_MOUSEBUTTONUP, windowPointOf(Vec2(320, 568)))); }},
        {"the window damaged", [&] { deliver(windowEvent(SDL_WINDOWEVENT_EXPOSED)); },
         [&] {
             // The first call draws the damaged window again and so presents a frame. The second
             // finds nothing changed, and after it the window is settled.
             backend.render(moved);
             backend.render(moved);
         }},
    };
    // Two equal frames settle the picture, but they follow each other too quickly for the sound
    // device to have been opened. Waiting now would put off its opening, so the answer must be 0.
    backend.render(DrawList{});
    backend.render(DrawList{});
    EXPECT_EQ(backend.waitForInput(1.0), 0.0) << "the sound device not yet tried";
    showTheFirstFrames();
    ASSERT_TRUE(backend.isAudioOpen());
    for (const Case& c : cases) {
        c.make();
        EXPECT_EQ(backend.waitForInput(1.0), 0.0) << c.what;
        c.undo();
        // Any positive time will do: this shows that the state just undone was the one that kept
        // the window from waiting.
        EXPECT_GT(backend.waitForInput(0.01), 0.0) << "settled again after " << c.what;
    }
    backend.releaseSound(sound);
    std::filesystem::remove(wav);
}

class SdlWindowWithoutSoundCard : public SdlWindow {
protected:
    // SDL has no driver of this name, so opening the sound device fails while the window opens as
    // usual.
    const char* audioDriver() const override { return "no_such_sound_card"; }
};

TEST_F(SdlWindowWithoutSoundCard, PlaysSilentlyWithoutErrors) {
    showTheFirstFrames();
    EXPECT_FALSE(backend.isAudioOpen());
    const auto wav = std::filesystem::path(testing::TempDir()) /
                     ("sdl_silent_" + std::to_string(::getpid()) + ".wav");
    const reef::SoundHandle sound = backend.loadSound(writeWav(wav));
    // The handle is valid even without a device, so a game can load, play, stop and release sounds
    // without asking whether there is any sound.
    EXPECT_NE(sound, 0u);
    backend.playSound(sound);
    backend.stopAllSounds();
    backend.releaseSound(sound);
    std::filesystem::remove(wav);
}

TEST_F(SdlWindow, ATextureWhosePixelsCameFromElsewhereIsDrawnAsALoadedOne) {
    // Deliberately not square, so that a swap of the width and height reported by adoptTexture
    // would show.
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(green, nullptr);
    SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
    SDL_Texture* made = SDL_CreateTextureFromSurface(backend.getRenderer(), green);
    // The texture has its own copy of the pixels, so the surface can be freed before the texture
    // is used.
    SDL_FreeSurface(green);
    ASSERT_NE(made, nullptr);
    int wide = 0;
    int high = 0;
    const reef::TextureHandle texture = backend.adoptTexture(made, "green", wide, high);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(wide, 8);
    EXPECT_EQ(high, 4);
    DrawList list;
    list.clearColor = Color4B(0, 0, 255, 255);
    const reef::Color4B white(255, 255, 255, 255);
    // Two triangles for the lower left quarter of the design. Texture v runs down the picture
    // while design y runs up, so the lower corners have v = 1. White vertices leave the texture's
    // colours unchanged.
    const reef::Vertex quad[6] = {
        {Vec2(0, 0), white, Vec2(0, 1)},     {Vec2(320, 0), white, Vec2(1, 1)},
        {Vec2(320, 568), white, Vec2(1, 0)}, {Vec2(0, 0), white, Vec2(0, 1)},
        {Vec2(320, 568), white, Vec2(1, 0)}, {Vec2(0, 568), white, Vec2(0, 0)},
    };
    list.addTriangles(texture, reef::BlendMode::NORMAL, quad, 6);
    backend.render(list);
    EXPECT_EQ(shownAt(Vec2(160, 284)), Color4B(0, 255, 0, 255));
    EXPECT_EQ(shownAt(Vec2(480, 852)), Color4B(0, 0, 255, 255));
    // The texture is given back through its handle. The test doesn't call SDL_DestroyTexture on
    // it.
    backend.releaseTexture(texture);
    int ignored = 0;
    // A null texture, such as a failed SDL call returns, gives the failure handle 0.
    EXPECT_EQ(backend.adoptTexture(nullptr, "none", ignored, ignored), 0u);
}

TEST_F(SdlWindow, KeysCarryTheirModifiers) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        KeyCode key;
        int32_t modifiers;
    };
    for (const Case& c :
         {Case{SDLK_LEFT, KMOD_NONE, KeyCode::KEY_LEFT_ARROW, reef::MODIFIER_NONE},
          Case{SDLK_RIGHT, KMOD_LSHIFT, KeyCode::KEY_RIGHT_ARROW, reef::MODIFIER_SHIFT},
          Case{SDLK_m, KMOD_RCTRL, KeyCode::KEY_M, reef::MODIFIER_CTRL},
          Case{SDLK_RETURN, KMOD_NONE, KeyCode::KEY_ENTER, reef::MODIFIER_NONE},
          Case{SDLK_KP_ENTER, KMOD_NONE, KeyCode::KEY_ENTER, reef::MODIFIER_NONE},
          Case{SDLK_TAB, KMOD_SHIFT, KeyCode::KEY_TAB, reef::MODIFIER_SHIFT}}) {
        auto pressed = deliver(keyWith(SDL_KEYDOWN, c.sym, c.mod));
        ASSERT_EQ(pressed.size(), 1u) << c.sym;
        EXPECT_EQ(pressed[0].key, c.key);
        EXPECT_EQ(pressed[0].modifiers, c.modifiers);
    }
}

TEST_F(SdlWindow, ElevenAndAltEnterSwitchFullscreenAndReachNoGame) {
    ASSERT_FALSE(backend.isFullscreen());
    EXPECT_TRUE(deliver(keyWith(SDL_KEYDOWN, SDLK_F11, KMOD_NONE)).empty());
    // The release is swallowed too, or the game would see a key go up that never went down for it.
    // It must not switch the mode back either, as the next check shows.
    EXPECT_TRUE(deliver(keyWith(SDL_KEYUP, SDLK_F11, KMOD_NONE)).empty());
    EXPECT_TRUE(backend.isFullscreen());
    EXPECT_TRUE(backend.currentPlacement().fullscreen);
    // Return without Alt is an ordinary KEY_ENTER for the game, so the modifier decides here. It
    // switches back from the mode that F11 set.
    EXPECT_TRUE(deliver(keyWith(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)).empty());
    EXPECT_FALSE(backend.isFullscreen());
}

TEST_F(SdlWindow, LosingAndRegainingFocusAreEvents) {
    // The two are delivered in the order they happen in a real window, and each gives exactly one
    // event.
    auto lost = deliver(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    auto gained = deliver(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_EQ(lost.size(), 1u);
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_EQ(lost[0].type, Type::FOCUS_LOST);
    EXPECT_EQ(gained[0].type, Type::FOCUS_GAINED);
}

TEST_F(SdlWindow, PadButtonsAndSticksBecomeTheCoresPadEvents) {
    struct Case {
        Uint8 sdl;
        reef::ControllerButtons button;
    };
    for (const Case& c :
         {Case{SDL_CONTROLLER_BUTTON_A, reef::ControllerButtons::A},
          Case{SDL_CONTROLLER_BUTTON_B, reef::ControllerButtons::B},
          Case{SDL_CONTROLLER_BUTTON_X, reef::ControllerButtons::X},
          Case{SDL_CONTROLLER_BUTTON_START, reef::ControllerButtons::START},
          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, reef::ControllerButtons::DPAD_LEFT},
          Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, reef::ControllerButtons::DPAD_DOWN}}) {
        SDL_Event down{};
        down.type = SDL_CONTROLLERBUTTONDOWN;
        // The pad's id is passed on as padId unchanged. No pad was connected in this test, so
        // button events are translated without looking the pad up.
        down.cbutton.which = 7;
        down.cbutton.button = c.sdl;
        SDL_Event up = down;
        up.type = SDL_CONTROLLERBUTTONUP;
        auto pressed = deliver(down);
        auto released = deliver(up);
        ASSERT_EQ(pressed.size(), 1u);
        ASSERT_EQ(released.size(), 1u);
        EXPECT_EQ(pressed[0].type, Type::PAD_BUTTON_PRESSED);
        EXPECT_EQ(released[0].type, Type::PAD_BUTTON_RELEASED);
        EXPECT_EQ(pressed[0].button, c.button);
        EXPECT_EQ(pressed[0].padId, 7);
    }
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.which = 7;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The range of an SDL axis is uneven, from -32768 to 32767. Dividing by 32767 would give
    // -1.00003 here, so the value must be held to -1 exactly.
    stick.caxis.value = -32768;
    auto moved = deliver(stick);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].type, Type::PAD_AXIS_MOVED);
    EXPECT_EQ(moved[0].axis, reef::ControllerAxes::LEFT_X);
    EXPECT_FLOAT_EQ(moved[0].axisValue, -1.0f);
    EXPECT_FLOAT_EQ(SdlBackend::stickValue(16384), 16384.0f / 32767.0f);
    // The triggers are not part of the game.
    stick.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    EXPECT_TRUE(deliver(stick).empty());
}

// SDL's virtual pad stands in for a real one, there from the start and then pulled out.
TEST_F(SdlWindow, APadPluggedInAndPulledOutIsConnectedAndDisconnected) {
    // The joystick part of SDL has to run before a virtual device can be attached. SDL counts
    // these calls, so the matching quit at the end doesn't stop it for others who started it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    // A pad with 6 axes, 15 buttons and no hats. The result is a device index, or negative if SDL
    // can't do this.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    if (device < 0) GTEST_SKIP() << "no virtual pads in this SDL: " << SDL_GetError();
    std::vector<InputEvent> events;
    backend.pollEvents(events);
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const InputEvent& e) {
        return e.type == Type::PAD_CONNECTED;
    })) << "the pads start once the first frame has been shown";
    showTheFirstFrames();
    backend.pollEvents(events);
    auto connected = std::find_if(events.begin(), events.end(), [](const InputEvent& e) {
        return e.type == Type::PAD_CONNECTED;
    });
    ASSERT_NE(connected, events.end());
    // Copied out because clearing the events below makes the iterator invalid.
    const int pad = connected->padId;
    // A second notice of the same pad opens nothing more.
    SDL_Event again{};
    again.type = SDL_CONTROLLERDEVICEADDED;
    // For an added device SDL puts the device index here, while the other pad events carry the id
    // of the opened pad.
    again.cdevice.which = device;
    EXPECT_TRUE(deliver(again).empty());
    SDL_JoystickDetachVirtual(device);
    events.clear();
    backend.pollEvents(events);
    // Other events may arrive in the same call, so the test searches for the disconnect. It must
    // name the pad by the id it was connected with.
    auto gone = std::find_if(events.begin(), events.end(),
                             [](const InputEvent& e) { return e.type == Type::PAD_DISCONNECTED; });
    ASSERT_NE(gone, events.end());
    EXPECT_EQ(gone->padId, pad);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

TEST_F(SdlWindow, TheIconIsTheGamesPicture) {
    EXPECT_TRUE(backend.setWindowIcon(std::string(MC_ASSETS_DIR) + "/images/icon.png"));
    // A missing picture is reported by the return value and is no reason to stop.
    EXPECT_FALSE(backend.setWindowIcon(std::string(MC_ASSETS_DIR) + "/images/no_icon.png"));
}

// The window's placement file, written by one run and read by the next.
class SdlWindowPlacement : public testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        file = std::filesystem::path(testing::TempDir()) /
               ("window_" + std::to_string(::getpid()) + ".txt");
        // Each test starts without a placement file, even if a run that broke off left one behind.
        std::filesystem::remove(file);
    }
    void TearDown() override { std::filesystem::remove(file); }

    void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string read() const {
        std::ifstream in(file, std::ios::binary);
        // A file that is missing or can't be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path file;
};

TEST_F(SdlWindowPlacement, TheNextRunOpensWithTheSizeAndFullscreenOfTheLast) {
    // The third and fourth numbers are the width and height that the window must open with.
    write("window 40 30 300 520 0\n");
    {
        SdlBackend first;
        // The file has to be named before open, because the size it holds is used to create the
        // window.
        first.setPlacementFile(file.string());
        std::string error;
        if (!first.open(error)) GTEST_SKIP() << error;
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(first.getWindow(), &w, &h);
        EXPECT_EQ(w, 300);
        EXPECT_EQ(h, 520);
        // Fullscreen must not replace the remembered size: the checks below still expect 300 by
        // 520 along with the fullscreen flag, so that leaving fullscreen in a later run has a size
        // to go back to.
        first.toggleFullscreen();
    }
    // The first backend was destroyed at the end of the block above, so the file is read as a
    // finished run leaves it, and the two windows are never open together.
    const auto saved = reef::WindowPlacement::parse(read());
    ASSERT_TRUE(saved.has_value()) << read();
    EXPECT_TRUE(saved->fullscreen);
    EXPECT_EQ(saved->area.width, 300);
    EXPECT_EQ(saved->area.height, 520);
    SdlBackend second;
    second.setPlacementFile(file.string());
    std::string error;
    ASSERT_TRUE(second.open(error)) << error;
    EXPECT_TRUE(second.isFullscreen());
}

TEST_F(SdlWindowPlacement, ADamagedFileGivesTheFirstWindowSize) {
    // With -5 and zz where the size belongs, neither the size nor fullscreen may be taken from the
    // line, and the window opens as on a first run.
    write("window 40 30 -5 zz 1\n");
    SdlBackend backend;
    backend.setPlacementFile(file.string());
    std::string error;
    if (!backend.open(error)) GTEST_SKIP() << error;
    EXPECT_FALSE(backend.isFullscreen());
    SDL_Rect usable{0, 0, 0, 0};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    // The expected size is worked out from the usable area of this machine's display, so the test
    // holds on any screen.
    const Size first = SdlBackend::firstWindowSize(
        Size(static_cast<float>(usable.w), static_cast<float>(usable.h)));
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(backend.getWindow(), &w, &h);
    EXPECT_EQ(w, static_cast<int>(first.width));
    EXPECT_EQ(h, static_cast<int>(first.height));
}

// The disk driver writes what the device would have played into a file: the real mixer's output.
class SdlWindowOnDiskAudio : public SdlWindow {
protected:
    void SetUp() override {
        // The path goes into the environment before the base SetUp, so it is in place whenever the
        // device opens. SDL's disk driver would otherwise write to a file name of its own.
        capture = std::filesystem::path(testing::TempDir()) /
                  ("sdl_disk_" + std::to_string(::getpid()) + ".raw");
        ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
        SdlWindow::SetUp();
    }
    // This runs while the backend still exists, so the device may have the file open. On POSIX
    // systems the name can be removed even then.
    void TearDown() override { std::filesystem::remove(capture); }
    const char* audioDriver() const override { return "disk"; }

    std::filesystem::path capture;
};

// The loudest moment a game can have: every effect of the game at once, the clear and landing
// sounds of several shots among them, all at full volume.
TEST_F(SdlWindowOnDiskAudio, TheLoudestMomentStaysBelowFullScale) {
    showTheFirstFrames();
    ASSERT_TRUE(backend.isAudioOpen());
    std::vector<reef::SoundHandle> sounds;
    for (const char* name :
         {"bomb", "clear_bubbles", "double", "fix_bubble", "laser", "lighting", "lose", "pressure",
          "pull_down", "push_up", "recoil", "shoot", "star", "switch_bubble", "win"}) {
        const reef::SoundHandle sound =
            backend.loadSound(std::string(MC_ASSETS_DIR) + "/sounds/" + name + ".ogg");
        ASSERT_NE(sound, 0u) << name;
        sounds.push_back(sound);
    }
    // Fifteen sounds asked for three times make 45 play calls with no pause between them, so that
    // their loud beginnings fall together.
    for (int round = 0; round < 3; ++round) {
        for (reef::SoundHandle sound : sounds) backend.playSound(sound);
    }
    // Waits until the sounds have run out, but no longer than 400 * 10 ms, about 4 seconds. The
    // check after it fails the test if something is still playing.
    for (int waited = 0; waited < 400 && backend.getPlayingSounds() > 0; ++waited) SDL_Delay(10);
    ASSERT_EQ(backend.getPlayingSounds(), 0u);
    SDL_Delay(100);  // the device's last buffer reaches the file
    std::ifstream in(capture, std::ios::binary);
    // The file is raw 16-bit samples without a header, in the machine's byte order, and the
    // channels are not separated: for the peak it doesn't matter which one a sample belongs to.
    std::vector<int16_t> samples;
    int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    // An empty or very short recording would pass the checks for loudness below, so it is ruled
    // out first.
    ASSERT_GT(samples.size(), 44100u);
    int peak = 0;
    size_t atFullScale = 0;
    for (int16_t s : samples) {
        // Widened to int, as 32768, the size of the lowest sample, doesn't fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        // A sample at either end of the range is a sign of clipping, so they are counted apart
        // from the peak.
        if (s == INT16_MAX || s == INT16_MIN) ++atFullScale;
    }
    EXPECT_EQ(atFullScale, 0u);
    // The mixer's limit as a sample value, with a little room for rounding when samples are turned
    // into whole numbers.
    EXPECT_LT(peak, static_cast<int>(reef::SoundMixer::CEILING * INT16_MAX) + 2);
    // Still a loud moment, not a quiet one.
    EXPECT_GT(peak, INT16_MAX / 2);
    // Puts the measured peak into GoogleTest's report, so that a change in loudness can be seen
    // even while the test passes.
    RecordProperty("peak", peak);
}

}  // namespace
