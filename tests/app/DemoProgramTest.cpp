// The launcher as a player or a script starts it: whole processes of reef-demo, which is the
// launcher around the engine's demo scene (a menu item at (320, 420) that logs when pressed).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/demo/DemoScene.h"
#include "tests/app/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

class DemoProgram : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(testing::TempDir()) /
              ("demo_program_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program with a clean sound and video setting, so the machine's own has no say.
    ProgramRun run(const std::string& args, const std::string& wrapper = "") {
        return runProgram("env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER timeout 120 " + wrapper +
                              " '" MC_DEMO_PROGRAM "' --data '" + (dir / "data").string() + "' " +
                              args,
                          dir.string());
    }

    std::string path(const std::string& name) { return (dir / name).string(); }

    std::string script(const std::string& text) {
        std::ofstream(dir / "input.txt") << text;
        return path("input.txt");
    }

    fs::path dir;
};

// The window's ways of drawing: the one the game picks on this display (under Xvfb, software
// into the window's own pixels, since its OpenGL is drawn by the CPU) and OpenGL.
#if defined(__SANITIZE_ADDRESS__)
// Mesa's GL driver, which SDL unloads with the window, leaves allocations behind that
// LeakSanitizer can no longer pin on any library; sanitized runs draw in software only, so a
// leak it reports is one of ours or a named library's.
const std::vector<std::string> WINDOW_RENDERERS{"SDL_RENDER_DRIVER=software "};
#else
const std::vector<std::string> WINDOW_RENDERERS{"", "SDL_RENDER_DRIVER=opengl "};
#endif

std::string itemTap(int frame) {
    return std::to_string(frame) + " tap " + std::to_string(int(DemoScene::ITEM_X)) + " " +
           std::to_string(int(DemoScene::ITEM_Y)) + "\n";
}

TEST_F(DemoProgram, HeadlessRunWritesTheSceneAsADesignSizedPng) {
    const ProgramRun result = run("--headless --frames 120 --screenshot '" + path("out.png") + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    SDL_Surface* loaded = IMG_Load(path("out.png").c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 640);
    EXPECT_EQ(loaded->h, 1136);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    auto pixel = [rgba](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Background in a corner, something else where the menu item is drawn.
    EXPECT_EQ(pixel(5, 5), (std::array<int, 3>{18, 52, 96}));
    EXPECT_NE(pixel(int(DemoScene::ITEM_X), 1136 - int(DemoScene::ITEM_Y)), pixel(5, 5));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST_F(DemoProgram, ScriptedTapPressesTheMenuItemAndATapBesideItDoesNot) {
    const ProgramRun pressed = run("--headless --frames 30 --input '" + script(itemTap(10)) + "'");
    ASSERT_EQ(pressed.status, 0) << pressed.err;
    EXPECT_NE(pressed.err.find("info: [demo] menu item pressed\n"), std::string::npos)
        << pressed.err;
    EXPECT_EQ(pressed.out, "");

    const ProgramRun beside =
        run("--headless --frames 30 --input '" + script("10 tap 40 40\n") + "'");
    ASSERT_EQ(beside.status, 0) << beside.err;
    EXPECT_EQ(beside.err.find("[demo] menu item pressed"), std::string::npos) << beside.err;
}

TEST_F(DemoProgram, BadCommandLinesAndScriptsGiveOneLineAndStatusTwo) {
    const std::string badScript = script("1 down 10 10\n2 wiggle\n");
    const std::string cases[] = {
        "--headless --frames none",
        "--headless --colour blue",
        "--headless extra",
        "--headless=yes",
        "--headless --input '" + path("missing.txt") + "'",
        "--headless --input '" + badScript + "'",
    };
    for (const std::string& args : cases) {
        const ProgramRun result = run(args);
        EXPECT_EQ(result.status, 2) << args;
        EXPECT_EQ(result.err.rfind("reef-demo: ", 0), 0u) << args << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    EXPECT_NE(run("--headless --input '" + badScript + "'").err.find("input.txt:2:"),
              std::string::npos);
}

TEST_F(DemoProgram, HelpListsTheOptions) {
    const ProgramRun result = run("--help");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("Usage: reef-demo ", 0), 0u) << result.out;
    for (const char* option : {"--assets", "--data", "--headless", "--frames", "--screenshot",
                               "--input", "--seed", "--verbose", "--version"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
}

TEST_F(DemoProgram, WindowUnderXvfbShowsTheSceneAndTakesScriptedTaps) {
    // Parallel test runs each start their own X server: the display number comes from the pid.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    for (const std::string& renderer : WINDOW_RENDERERS) {
        SCOPED_TRACE("renderer: " +
                     (renderer.empty() ? std::string("the game's choice") : renderer));
        const ProgramRun result = run("--frames 60 --input '" + script(itemTap(20)) +
                                          "' --screenshot '" + path("window.png") + "'",
                                      "xvfb-run -a -n " + std::to_string(100 + ::getpid() % 400) +
                                          " -s '-screen 0 1280x1024x24' env " + renderer);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.err.find("[demo] menu item pressed"), std::string::npos) << result.err;
        SDL_Surface* loaded = IMG_Load(path("window.png").c_str());
        ASSERT_NE(loaded, nullptr);
        // The window keeps the design's shape and fits the screen.
        EXPECT_LE(loaded->h, 1024);
        EXPECT_NEAR(float(loaded->w) / float(loaded->h), 640.0f / 1136.0f, 0.01f);
        SDL_FreeSurface(loaded);
        std::filesystem::remove(path("window.png"));
    }
}

}  // namespace
