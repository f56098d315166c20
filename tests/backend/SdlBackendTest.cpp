#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
    void SetUp() override {
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", audioDriver(), 1);
        std::string error;
        if (!backend.open(error)) GTEST_SKIP() << "no SDL window on this machine: " << error;
    }

    virtual const char* audioDriver() const { return "dummy"; }

    Vec2 windowPointOf(Vec2 design) {
        // The test events carry window points; the offscreen driver has no high-DPI scaling.
        return Letterbox::fit(backend.getFrameSize(), Size(640, 1136)).designToWindow(design);
    }

    std::vector<InputEvent> deliver(const SDL_Event& event) {
        std::vector<InputEvent> out;
        backend.handleEvent(event, out);
        return out;
    }

    SDL_Event mouseButton(Uint32 type, Vec2 window, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.which = 0;
        event.button.x = static_cast<Sint32>(window.x);
        event.button.y = static_cast<Sint32>(window.y);
        return event;
    }

    SDL_Event mouseMotion(Vec2 window, Uint32 which = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.which = which;
        event.motion.x = static_cast<Sint32>(window.x);
        event.motion.y = static_cast<Sint32>(window.y);
        return event;
    }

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

    SdlBackend backend;
};

TEST(SdlBackendSize, FirstWindowIsNinetyPercentOfTheScreenHeightAtTheDesignShape) {
    const Size fullHd = SdlBackend::firstWindowSize(Size(1920, 1080));
    EXPECT_EQ(fullHd.height, 972.0f);
    EXPECT_EQ(fullHd.width, 547.0f);
    // A narrow portrait screen is limited by its width instead.
    const Size narrow = SdlBackend::firstWindowSize(Size(400, 1136));
    EXPECT_EQ(narrow.width, 360.0f);
    EXPECT_LE(narrow.height, 1136.0f * 0.9f);
}

TEST_F(SdlWindow, WindowIsResizableAndPresentsAFrameAsDrawn) {
    EXPECT_NE(SDL_GetWindowFlags(backend.getWindow()) & SDL_WINDOW_RESIZABLE, 0u);
    DrawList list;
    list.clearColor = Color4B(0, 0, 255, 255);
    list.addSolidQuad(reef::BlendMode::NORMAL, Vec2(0, 0), Vec2(320, 0), Vec2(320, 568),
                      Vec2(0, 568), Color4B(255, 0, 0, 255));
    backend.render(list);
    const std::filesystem::path shot = std::filesystem::path(testing::TempDir()) /
                                       ("sdl_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(backend.saveScreenshot(shot.string()));
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr);
    const Size frame = backend.getFrameSize();
    EXPECT_EQ(loaded->w, static_cast<int>(frame.width));
    EXPECT_EQ(loaded->h, static_cast<int>(frame.height));
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](Vec2 design) {
        const Vec2 p = windowPointOf(design);
        const auto* px =
            static_cast<const uint8_t*>(rgba->pixels) + int(p.y) * rgba->pitch + int(p.x) * 4;
        return Color4B(px[0], px[1], px[2], 255);
    };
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
    backend.render(still);
    EXPECT_EQ(backend.getPresentedFrames(), 1u);
    DrawList moved = still;
    moved.batches[0].vertices[0].pos.x = 1.0f;
    backend.render(moved);
    EXPECT_EQ(backend.getPresentedFrames(), 2u);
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
    const int left = static_cast<int>((900.0f - 640.0f * scale) / 2.0f);
    EXPECT_EQ(at(left - 3, 200), Color4B(0, 0, 0, 255));
    EXPECT_EQ(at(left + 20, 380), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(left + 200, 20), Color4B(0, 0, 255, 255));
    EXPECT_EQ(at(900 - left + 3, 200), Color4B(0, 0, 0, 255));
    // A click in the new window reaches the design point under it.
    auto began = deliver(mouseButton(SDL_MOUSEBUTTONDOWN, Vec2(left + 100 * scale, 200)));
    ASSERT_EQ(began.size(), 1u);
    EXPECT_NEAR(began[0].location.x, 100.0f, 1.0f / scale + 0.01f);
    EXPECT_NEAR(began[0].location.y, 568.0f, 1.0f / scale + 0.01f);
}

TEST_F(SdlWindow, MouseIsTouchZeroInDesignCoordinates) {
    const Vec2 down(100, 1000);
    const Vec2 moved(300, 500);
    auto began = deliver(mouseButton(SDL_MOUSEBUTTONDOWN, windowPointOf(down)));
    auto hover = deliver(mouseMotion(windowPointOf(moved), SDL_TOUCH_MOUSEID));
    auto move = deliver(mouseMotion(windowPointOf(moved)));
    auto right = deliver(mouseButton(SDL_MOUSEBUTTONDOWN, windowPointOf(moved), SDL_BUTTON_RIGHT));
    auto ended = deliver(mouseButton(SDL_MOUSEBUTTONUP, windowPointOf(moved)));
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
    finger.tfinger.fingerId = 77;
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
    EXPECT_EQ(events.back().type, Type::QUIT);
}

TEST_F(SdlWindow, MinimisingHoldsTheClockAndCancelsTheTouch) {
    deliver(mouseButton(SDL_MOUSEBUTTONDOWN, windowPointOf(Vec2(320, 568))));
    auto minimised = deliver(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(backend.isPaused());
    ASSERT_EQ(minimised.size(), 1u);
    EXPECT_EQ(minimised[0].type, Type::TOUCH_CANCELLED);
    const double held = backend.now();
    SDL_Delay(5);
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
    SDL_PushEvent(&minimised);
    SDL_PushEvent(&restored);
    SDL_PushEvent(&back);
    std::vector<InputEvent> events;
    backend.pollEvents(events);  // returns: the window came back
    EXPECT_FALSE(backend.isPaused());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, KeyCode::KEY_BACK);
}

// A tiny WAV file (SDL_mixer reads WAV as well as Ogg) of a short click.
std::string writeWav(const std::filesystem::path& path) {
    const uint32_t samples = 441;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) * 200));
    return path.string();
}

TEST_F(SdlWindow, SoundsLoadAndPlayOnTheDevice) {
    ASSERT_TRUE(backend.isAudioOpen());
    const auto wav = std::filesystem::path(testing::TempDir()) /
                     ("sdl_sound_" + std::to_string(::getpid()) + ".wav");
    const reef::SoundHandle sound = backend.loadSound(writeWav(wav));
    ASSERT_NE(sound, 0u);
    backend.playSound(sound);
    EXPECT_GE(Mix_Playing(-1), 1);
    backend.stopAllSounds();
    EXPECT_EQ(Mix_Playing(-1), 0);
    backend.releaseSound(sound);
    EXPECT_EQ(backend.loadSound(wav.string() + ".missing"), 0u);
    std::filesystem::remove(wav);
}

TEST_F(SdlWindow, ASoundFileThatDoesNotDecodeIsSilent) {
    ASSERT_TRUE(backend.isAudioOpen());
    const auto broken = std::filesystem::path(testing::TempDir()) /
                        ("sdl_broken_" + std::to_string(::getpid()) + ".ogg");
    std::ofstream(broken, std::ios::binary) << "not a sound at all";
    const reef::SoundHandle sound = backend.loadSound(broken.string());
    ASSERT_NE(sound, 0u) << "the file is there; what is in it shows once it is decoded";
    backend.playSound(sound);
    EXPECT_EQ(Mix_Playing(-1), 0);
    backend.releaseSound(sound);
    std::filesystem::remove(broken);
}

class SdlWindowWithoutSoundCard : public SdlWindow {
protected:
    const char* audioDriver() const override { return "no_such_sound_card"; }
};

TEST_F(SdlWindowWithoutSoundCard, PlaysSilentlyWithoutErrors) {
    EXPECT_FALSE(backend.isAudioOpen());
    const auto wav = std::filesystem::path(testing::TempDir()) /
                     ("sdl_silent_" + std::to_string(::getpid()) + ".wav");
    const reef::SoundHandle sound = backend.loadSound(writeWav(wav));
    EXPECT_NE(sound, 0u);
    backend.playSound(sound);
    backend.stopAllSounds();
    backend.releaseSound(sound);
    std::filesystem::remove(wav);
}

}  // namespace
