/*
 * Drives the real Launcher headless and checks what the scene heard, which pictures were written
 * and what status came back. A run test fills in options, calls start(), puts a scene on the
 * Director, lets run() draw the frames and reads the exit status from finish(). The Director,
 * FileUtils and UserDefault are shared by the whole process, so the fixture resets the Director
 * around each test and gives each one its own folder. One test also starts a second process to
 * check that a data folder has a single user. The closing test checks ScriptedBackend on its own.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/Launcher.h"
#include "app/ScriptedBackend.h"
#include "engine/backend/common/SdlDrawListRenderer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerController.h"
#include "engine/core/EventListenerFocus.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/FileUtils.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/core/UserDefault.h"

namespace fs = std::filesystem;
using reef::Color4B;
using reef::Director;

namespace {

// One input as the scene heard it. Frames count from 1, as in the scripts, and `at` keeps its
// default for the back key, which has no position.
struct Seen {
    unsigned long frame;
    std::string what;
    reef::Vec2 at;
};

// Runs the launcher headless over a scene that remembers the input it gets, frame by frame.
class LauncherRun : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together make the folder private. Tests running side by side
        // would otherwise meet on one data folder, which a second launcher is refused.
        dir = fs::path(testing::TempDir()) /
              ("launcher_run_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // The tests expect their first frame to be number 1, whatever ran earlier in the same
        // process.
        Director::getInstance().reset();
    }
    void TearDown() override {
        Director::getInstance().reset();
        fs::remove_all(dir);
    }

    // The stream is a temporary that closes within its own statement, so the file is complete when
    // the path is returned.
    std::string write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }

    // The frame limit makes run() return even when no script asks to quit. The data folder is only
    // named here; start() creates it.
    LauncherOptions headless(int frames) {
        LauncherOptions options;
        options.headless = true;
        options.frames = frames;
        options.dataDir = (dir / "data").string();
        return options;
    }

    // To be called between start() and run(): the listeners fill `seen` while run() draws the
    // frames.
    void showRecordingScene(Color4B colour) {
        reef::Scene* scene = reef::Scene::create();
        scene->addChild(reef::LayerColor::create(colour));
        auto* touches = reef::EventListenerTouchOneByOne::create();
        // Input arrives before the frame in progress is added to getTotalFrames(), hence the + 1.
        // For `2 down`, one frame has been counted when the touch comes in, and it is noted as
        // frame 2.
        auto note = [this](const char* what, reef::Touch* touch) {
            seen.push_back(
                {Director::getInstance().getTotalFrames() + 1, what, touch->getLocation()});
        };
        // The answer true takes the touch, as this scene also wants to hear its moves and its end.
        touches->onTouchBegan = [note](reef::Touch* t, reef::Event*) {
            note("began", t);
            return true;
        };
        touches->onTouchMoved = [note](reef::Touch* t, reef::Event*) { note("moved", t); };
        touches->onTouchEnded = [note](reef::Touch* t, reef::Event*) { note("ended", t); };
        auto* keys = reef::EventListenerKeyboard::create();
        // The script's `back` event reaches the scene as a press of KEY_BACK; other keys are not
        // recorded.
        keys->onKeyPressed = [this](reef::KeyCode key, reef::Event*) {
            if (key == reef::KeyCode::KEY_BACK) {
                seen.push_back({Director::getInstance().getTotalFrames() + 1, "back", {}});
            }
        };
        auto& dispatcher = Director::getInstance().getEventDispatcher();
        dispatcher.addEventListenerWithSceneGraphPriority(touches, scene);
        dispatcher.addEventListenerWithSceneGraphPriority(keys, scene);
        Director::getInstance().runWithScene(scene);
    }

    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, whatever format
    // the file was loaded in. Rows are `pitch` bytes apart, which can be more than the width times
    // 4. The pixel at 320,568 thus starts 568 * pitch + 1280 bytes into the data.
    static Color4B pixelOf(const std::string& png, int x, int y) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        // The callers expect opaque colours, so a picture that is missing or unreadable fails
        // their comparison instead of crashing here.
        if (loaded == nullptr) return Color4B::TRANSPARENT_BLACK;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        // The bytes are copied before the surfaces are freed, because `p` points into the pixels
        // of `rgba`.
        const Color4B colour(p[0], p[1], p[2], p[3]);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        return colour;
    }

    fs::path dir;
    std::vector<Seen> seen;
};

TEST_F(LauncherRun, ScriptedInputReachesTheSceneOnItsFrames) {
    LauncherOptions options = headless(10);
    options.inputFile = write("taps.txt",
                              "2 down 100 200\n"
                              "3 move 150 250\n"
                              "4 up 150 250\n"
                              "6 tap 320 568\n"
                              "9 back\n");
    Launcher launcher(options);
    std::string error;
    ASSERT_EQ(launcher.start(error), Launcher::EXIT_OK) << error;
    showRecordingScene(Color4B(0, 0, 0, 255));
    launcher.run();
    // The script's last event is on frame 9, yet the run goes on to 10: running out of events does
    // not end it.
    EXPECT_EQ(Director::getInstance().getTotalFrames(), 10u);
    EXPECT_EQ(launcher.finish(), Launcher::EXIT_OK);
    struct Expected {
        unsigned long frame;
        const char* what;
        reef::Vec2 at;
    };
    // The tap of frame 6 is heard as two entries, its end arriving one frame later at the same
    // point.
    const Expected expected[] = {
        {2, "began", {100, 200}}, {3, "moved", {150, 250}}, {4, "ended", {150, 250}},
        {6, "began", {320, 568}}, {7, "ended", {320, 568}}, {9, "back", {}},
    };
    // The loop indexes both lists by the size of `seen`, so the sizes must agree before it starts.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].frame, expected[i].frame) << i;
        EXPECT_EQ(seen[i].what, expected[i].what) << i;
        EXPECT_EQ(seen[i].at, expected[i].at) << i;
    }
}

// The listeners record presses, not releases, so the release half of each `key` and `pad` line
// leaves no entry.
TEST_F(LauncherRun, ScriptedKeysPadsAndFocusReachTheScene) {
    LauncherOptions options = headless(8);
    options.inputFile = write("keys.txt",
                              "2 key shift+left\n"
                              "3 pad x\n"
                              "4 pad a\n"
                              "5 stick 0.75\n"
                              "6 focus lost\n"
                              "7 focus gained\n");
    Launcher launcher(options);
    std::string error;
    ASSERT_EQ(launcher.start(error), Launcher::EXIT_OK) << error;
    std::vector<std::string> heard;
    // The callbacks copy `note`, but it refers to the local `heard`, which therefore has to live
    // until run() has returned.
    auto note = [&heard](const std::string& what) {
        heard.push_back(std::to_string(Director::getInstance().getTotalFrames() + 1) + " " + what);
    };
    reef::Scene* scene = reef::Scene::create();
    auto* keys = reef::EventListenerKeyboard::create();
    keys->onKeyPressed = [note](reef::KeyCode key, reef::Event* event) {
        note("key " + std::to_string(static_cast<int>(key)) + " " +
             std::to_string(event->getModifiers()));
    };
    auto* pads = reef::EventListenerController::create();
    pads->onButtonPressed = [note](reef::ControllerButtons button, reef::Event* event) {
        note("pad " + std::to_string(static_cast<int>(button)));
        // X is the scene's own; A goes on as Enter.
        if (button == reef::ControllerButtons::X) event->stopPropagation();
    };
    pads->onAxisMoved = [note](reef::ControllerAxes, float value, reef::Event*) {
        note("stick " + std::to_string(value));
    };
    auto* focus = reef::EventListenerFocus::create();
    focus->onFocusLost = [note](reef::Event*) { note("lost"); };
    focus->onFocusGained = [note](reef::Event*) { note("gained"); };
    auto& dispatcher = Director::getInstance().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(keys, scene);
    dispatcher.addEventListenerWithSceneGraphPriority(pads, scene);
    dispatcher.addEventListenerWithSceneGraphPriority(focus, scene);
    Director::getInstance().runWithScene(scene);
    launcher.run();
    EXPECT_EQ(launcher.finish(), Launcher::EXIT_OK);
    const auto key = [](reef::KeyCode code, int32_t modifiers) {
        return "key " + std::to_string(static_cast<int>(code)) + " " + std::to_string(modifiers);
    };
    // The order within a frame matters too: on frame 4 the pad listener hears A first, then the
    // keyboard listener hears Enter without modifiers. X on frame 3 has no such second entry,
    // because its listener stops the event.
    const std::vector<std::string> expected{
        "2 " + key(reef::KeyCode::KEY_LEFT_ARROW, reef::MODIFIER_SHIFT),
        "3 pad " + std::to_string(static_cast<int>(reef::ControllerButtons::X)),
        "4 pad " + std::to_string(static_cast<int>(reef::ControllerButtons::A)),
        "4 " + key(reef::KeyCode::KEY_ENTER, reef::MODIFIER_NONE),
        "5 stick " + std::to_string(0.75f),
        "6 lost",
        "7 gained",
    };
    EXPECT_EQ(heard, expected);
}

TEST_F(LauncherRun, ScreenshotsOfAChosenFrameAndOfTheLast) {
    LauncherOptions options = headless(5);
    const std::string early = (dir / "early.png").string();
    const std::string last = (dir / "last.png").string();
    // The same run has to serve a numbered frame and LAST_FRAME, here frame 5.
    options.screenshots = {{early, 2}, {last, LauncherOptions::LAST_FRAME}};
    Launcher launcher(options);
    std::string error;
    ASSERT_EQ(launcher.start(error), Launcher::EXIT_OK) << error;
    reef::Scene* scene = reef::Scene::create();
    // At 60 steps a second, two steps make about 0.033 s and three make 0.05 s. The delay of 2.5 /
    // 60, about 0.042 s, lies midway, so rounding in the summed time cannot move the change to the
    // second frame.
    reef::LayerColor* layer = reef::LayerColor::create(Color4B(255, 0, 0, 255));
    scene->addChild(layer);
    // The layer turns blue after the second frame: the early picture is red, the last blue.
    scene->scheduleOnce([layer](float) { layer->setColor(reef::Color3B(0, 0, 255)); }, 2.5f / 60.0f,
                        "turn_blue");
    Director::getInstance().runWithScene(scene);
    launcher.run();
    EXPECT_EQ(launcher.finish(), Launcher::EXIT_OK);
    EXPECT_EQ(pixelOf(early, 320, 568), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelOf(last, 320, 568), Color4B(0, 0, 255, 255));
    SDL_Surface* picture = IMG_Load(last.c_str());
    ASSERT_NE(picture, nullptr);
    // The picture has the size of the coordinate range that input scripts accept, 640 by 1136.
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 1136);
    SDL_FreeSurface(picture);
}

// Catches a picture taken one frame early or late. Frames 3 and 4 are wanted in direct succession,
// so each must get its own contents and not its neighbour's.
TEST_F(LauncherRun, EachScreenshotShowsItsOwnFrameOfAMovingScene) {
    constexpr int FRAMES = 12;
    constexpr float STRIDE = 40.0f;  // the square moves this far every frame
    // The square sits at y 90 and is 20 high, so its middle is at y 100 counted from the bottom.
    // Picture rows count from the top, which gives 1136 - 100 = 1036.
    constexpr int ROW = 1136 - 100;  // window row of the square's middle
    LauncherOptions options = headless(FRAMES);
    const int chosen[] = {1, 3, 4, 7};
    for (int frame : chosen) {
        options.screenshots.push_back(
            {(dir / ("frame" + std::to_string(frame) + ".png")).string(), frame});
    }
    options.screenshots.push_back({(dir / "last.png").string(), LauncherOptions::LAST_FRAME});
    Launcher launcher(options);
    std::string error;
    ASSERT_EQ(launcher.start(error), Launcher::EXIT_OK) << error;
    reef::Scene* scene = reef::Scene::create();
    reef::LayerColor* square = reef::LayerColor::create(Color4B(255, 0, 0, 255), 20, 20);
    scene->addChild(square);
    // Frame N is drawn after the Nth step: it shows the square at N strides.
    int steps = 0;
    // `steps` is captured by reference and must outlive run(). It is increased before use, so the
    // square stands at x 40 on frame 1 and at 280 on frame 7. On the last frame it covers 480 to
    // 500, still inside the 640 pixel width.
    scene->schedule([square, &steps](float) { square->setPosition(STRIDE * ++steps, 90); }, "move");
    Director::getInstance().runWithScene(scene);
    launcher.run();
    EXPECT_EQ(launcher.finish(), Launcher::EXIT_OK);
    // Returns the number of strides at which the picture shows the square, which equals the frame
    // it was taken on. The result is -1 if no square is found and -2 if the picture cannot be
    // loaded; neither can pass for a frame, as frames start at 1.
    auto squareAt = [&](const std::string& png) {
        reef::SurfacePtr loaded(IMG_Load(png.c_str()));
        if (!loaded) return -2;
        reef::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + ROW * rgba->pitch;
        int found = -1;
        // Samples one pixel per stride, 10 to the right of the square's left edge: for n = 7 that
        // is x 290, or byte 1160 of the row. The square is 20 wide and the samples are 40 apart,
        // so it can cover only one. The range reaches one stride past either end, so a picture
        // that is off by a frame is reported by number and not as -1.
        for (int n = 0; n <= FRAMES + 1; ++n) {
            const uint8_t* p = row + (int(STRIDE * n) + 10) * 4;
            if (p[0] == 255 && p[1] == 0 && p[2] == 0) {
                EXPECT_EQ(found, -1) << png << " shows the square twice";
                found = n;
            }
        }
        return found;
    };
    for (int frame : chosen) {
        EXPECT_EQ(squareAt((dir / ("frame" + std::to_string(frame) + ".png")).string()), frame);
    }
    EXPECT_EQ(squareAt((dir / "last.png").string()), FRAMES);
}

// No frame limit is set, so the script's quit alone ends the run. Of the three pictures, one is
// due on a frame that never comes, one goes into a folder that does not exist, and one can be
// written.
TEST_F(LauncherRun, QuitInTheScriptEndsTheRunAndOwedScreenshotsAreReported) {
    LauncherOptions options;
    options.headless = true;
    options.dataDir = (dir / "data").string();
    options.inputFile = write("quit.txt", "3 quit\n");
    options.screenshots = {{(dir / "late.png").string(), 8},
                           {(dir / "last.png").string(), LauncherOptions::LAST_FRAME},
                           {(dir / "no" / "folder.png").string(), 1}};
    Launcher launcher(options);
    std::string error;
    ASSERT_EQ(launcher.start(error), Launcher::EXIT_OK) << error;
    showRecordingScene(Color4B(0, 255, 0, 255));
    launcher.run();
    EXPECT_TRUE(Director::getInstance().isEnded());
    EXPECT_EQ(launcher.finish(), Launcher::EXIT_FAILED);
    // Problems are listed in the order they arise, not in the order of the options. The write into
    // the missing folder fails first, although it was asked for last, and the picture of frame 8
    // comes after it. The count is checked first because both entries are indexed below.
    ASSERT_EQ(launcher.problems().size(), 2u);
    EXPECT_NE(launcher.problems()[0].find("folder.png"), std::string::npos);
    EXPECT_NE(launcher.problems()[1].find("late.png of frame 8 was never drawn"), std::string::npos)
        << launcher.problems()[1];
    // The last frame drawn before the quit is still pictured.
    EXPECT_EQ(pixelOf((dir / "last.png").string(), 10, 10), Color4B(0, 255, 0, 255));
}

TEST_F(LauncherRun, SettingsLiveInTheDataFolderWhichIsCreated) {
    LauncherOptions options = headless(1);
    // Neither `deep` nor `data` exists yet, so start() has to create more than one level. It does
    // so without a run().
    options.dataDir = (dir / "deep" / "data").string();
    Launcher launcher(options);
    std::string error;
    ASSERT_EQ(launcher.start(error), Launcher::EXIT_OK) << error;
    EXPECT_TRUE(fs::is_directory(options.dataDir));
    EXPECT_EQ(reef::UserDefault::getFilePath(),
              (fs::path(options.dataDir) / Launcher::SETTINGS_FILE).string());
    EXPECT_EQ(launcher.finish(), Launcher::EXIT_OK);
}

TEST_F(LauncherRun, BadFoldersAndScriptsStopTheStartWithUsageStatus) {
    const std::string aFile = write("plain.txt", "not a folder");
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything; the file's path
        // is handed to them as an argument instead.
        void (*change)(LauncherOptions&, const std::string&);
        const char* reason;
    };
    const Case cases[] = {
        {"data is a file", [](LauncherOptions& o, const std::string& f) { o.dataDir = f; },
         "--data"},
        {"data under a file",
         [](LauncherOptions& o, const std::string& f) { o.dataDir = f + "/inside"; }, "--data"},
        {"assets missing",
         [](LauncherOptions& o, const std::string& f) { o.assetsDir = f + ".none"; }, "--assets"},
        {"input missing",
         [](LauncherOptions& o, const std::string& f) { o.inputFile = f + ".none"; },
         "cannot read"},
        {"input bad", [](LauncherOptions& o, const std::string& f) { o.inputFile = f; },
         "plain.txt:1:"},
        {"input endless", [](LauncherOptions& o, const std::string&) { o.inputFile = "/dev/zero"; },
         "larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        // Built afresh for each case, so that one bad setting does not carry over into the next.
        LauncherOptions options = headless(1);
        c.change(options, aFile);
        Launcher launcher(options);
        std::string error;
        EXPECT_EQ(launcher.start(error), Launcher::EXIT_USAGE) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
}

// A second copy of the game on the same data folder stops at once with a plain reason, and the
// first copy goes on saving to a file no one else writes.
TEST_F(LauncherRun, ASecondCopyOnTheSameDataFolderDoesNotStart) {
    // `first` lives until the end of the test and holds the data folder during both attempts to
    // start a second copy.
    Launcher first(headless(1));
    std::string error;
    ASSERT_EQ(first.start(error), Launcher::EXIT_OK) << error;
    reef::UserDefault::getInstance().setIntegerForKey("max_puzzle_level_1", 10);
    // Written to disk at once, so that the value can be read back from the file after the second
    // copies have been refused.
    ASSERT_TRUE(reef::UserDefault::getInstance().flush());
    const std::string settings = reef::UserDefault::getFilePath();

    // Another process: the launcher around the engine's demo, on the same folder.
    const std::string err = (dir / "second.err").string();
    // MC_DEMO_PROGRAM is a string literal joined to its neighbours. `timeout` ends a demo that
    // hangs, so the test cannot wait for ever, and the error output goes to a file where the
    // reason can be read.
    const std::string command = "timeout 60 '" MC_DEMO_PROGRAM "' --headless --frames 5 --data '" +
                                (dir / "data").string() + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    // system() returns a wait status, not an exit code; WEXITSTATUS has a meaning only after
    // WIFEXITED has confirmed a normal exit.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), Launcher::EXIT_FAILED);
    std::ifstream reason(err);
    const std::string said((std::istreambuf_iterator<char>(reason)), {});
    EXPECT_NE(said.find("the game is already running with the data folder"), std::string::npos)
        << said;

    // In this process too, a second launcher is refused before it touches the settings.
    Launcher second(headless(1));
    EXPECT_EQ(second.start(error), Launcher::EXIT_FAILED);
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    // The settings path is shared by the whole process, so an unchanged path shows that the
    // refused launcher did not point it elsewhere.
    EXPECT_EQ(reef::UserDefault::getFilePath(), settings);
    // Dropping the instance makes the next getInstance() build a new one, so the 10 below comes
    // from the file and not from memory.
    reef::UserDefault::destroyInstance();
    EXPECT_EQ(reef::UserDefault::getInstance().getIntegerForKey("max_puzzle_level_1"), 10);
    reef::UserDefault::destroyInstance();
    EXPECT_EQ(first.finish(), Launcher::EXIT_OK);
}

TEST_F(LauncherRun, TheDataFolderIsFreeAgainWhenACopyEnds) {
    std::string error;
    {
        // finish() is not called on purpose: leaving the block destroys `first`, and that alone
        // has to release the folder for `next`.
        Launcher first(headless(1));
        ASSERT_EQ(first.start(error), Launcher::EXIT_OK) << error;
    }
    Launcher next(headless(1));
    EXPECT_EQ(next.start(error), Launcher::EXIT_OK) << error;
    EXPECT_EQ(next.finish(), Launcher::EXIT_OK);
}

TEST_F(LauncherRun, AssetSearchPathsPreferTheOptionThenTheInstalledCopy) {
    const fs::path option = dir / "mine";
    const fs::path installed = dir / "share" / "marble-cove" / "assets";
    const fs::path built = dir / "build" / "assets";
    const fs::path source = dir / "src" / "assets";
    // The folders must really exist, because assetSearchPaths leaves out those that do not.
    for (const fs::path& p : {option, installed, built, source}) fs::create_directories(p);
    const std::string missing = (dir / "gone").string();
    using Paths = std::vector<std::string>;
    // With an installed copy present, the build and source folders are not searched; the option's
    // folder comes first.
    EXPECT_EQ(Launcher::assetSearchPaths(option.string(), installed.string(),
                                         {built.string(), source.string()}),
              (Paths{option.string(), installed.string()}));
    // Without an option or an installed copy, the candidates are used in the order given, and the
    // one that does not exist is dropped.
    EXPECT_EQ(Launcher::assetSearchPaths("", missing, {built.string(), missing, source.string()}),
              (Paths{built.string(), source.string()}));
    // A folder named by the option that is also a candidate appears once, in the option's place at
    // the front.
    EXPECT_EQ(
        Launcher::assetSearchPaths(built.string(), missing, {built.string(), source.string()}),
        (Paths{built.string(), source.string()}));
}

TEST_F(LauncherRun, LauncherFindsTheBuildsAssetsAndTheLevelsWithoutOptions) {
    LauncherOptions options = headless(1);
    Launcher launcher(options);
    std::string error;
    ASSERT_EQ(launcher.start(error), Launcher::EXIT_OK) << error;
    const std::vector<std::string> paths = reef::FileUtils::getInstance().getSearchPaths();
    // fs::equivalent compares the folders themselves and not their spelling, so a path written
    // with `..` or through a link still matches.
    const auto has = [&paths](const std::string& dir) {
        for (const std::string& p : paths) {
            if (fs::equivalent(p, dir)) return true;
        }
        return false;
    };
    // The expected answer depends on whether the folder exists, so the test also holds in a tree
    // where one of them is absent: such a folder must not be among the search paths.
    for (const std::string folder : {MC_ASSETS_DIR, MC_SOURCE_DIR "/assets"}) {
        EXPECT_EQ(has(folder), fs::is_directory(folder)) << folder;
    }
    EXPECT_EQ(launcher.finish(), Launcher::EXIT_OK);
}

}  // namespace

namespace {

// A window drawn in software places the creeping board on whole pixels; the launcher stands
// between it and the Director, so what the window asks for must reach the Director.
class GriddedBackend : public reef::HeadlessBackend {
public:
    float pixelGrid() const override { return 1.25f; }
};

TEST(ScriptedRun, PassesOnThePixelGridTheWindowAsksFor) {
    GriddedBackend window;
    // No Launcher and no run are needed here. The wrapper is built straight over the window, which
    // is declared first and so outlives it, and the 1.25 has to come from the window's override.
    ScriptedBackend scripted(window, InputScript{}, 1, {});
    EXPECT_FLOAT_EQ(scripted.pixelGrid(), 1.25f);
}

}  // namespace
