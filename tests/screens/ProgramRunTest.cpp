// The game as a player starts it: whole marble-cove processes in headless mode, each with a
// fresh data folder, driven by input scripts. Where a script needs the place of a picture, the
// same screen is first built in this process and asked.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "game/board/Layout.h"
#include "game/screens/MenuScene.h"
#include "tests/screens/ScreensTestBase.h"
#include "tests/screens/SelectTestHelpers.h"

namespace fs = std::filesystem;

namespace {

// One finished child process as the tests see it. status is -1 when the command did not exit
// normally, so that cannot be mistaken for a clean 0.
struct ProgramRun {
    int status = -1;
    std::vector<std::string> lines;  // what the game logged, in order, without the levels

    // Matches whole lines and gives the first one, or -1 when there is none. The order checks use
    // the index as a place in time.
    int indexOf(const std::string& line) const {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == line) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's log lines start with their level ("debug: MenuScene init").
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline makes no extra empty entry for the newline at the end of the text, so the last entry
    // is the last line printed. One level prefix is cut at the start of a line; other output is
    // kept whole.
    for (std::string line; std::getline(in, line);) {
        for (const char* level : {"debug: ", "info: ", "warning: "}) {
            if (line.rfind(level, 0) == 0) {
                line.erase(0, std::string(level).size());
                break;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// Writes a place the way the input scripts take it, as two whole numbers with the fraction cut
// off: (320.7, 456.2) becomes "320 456".
std::string point(reef::Vec2 at) {
    return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
}

// Colour of one pixel of a screenshot, in design coordinates (y up).
SDL_Color pixelOf(const std::string& png, reef::Vec2 at) {
    SDL_Color color{0, 0, 0, 0};
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (loaded == nullptr) {
        return color;
    }
    // RGBA32 fixes the byte order in memory to red, green, blue, alpha, whatever the picture or
    // the machine uses, so p[0] to p[3] can be read directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    const int x = static_cast<int>(at.x);
    // Surface rows count from the top: in a picture 1136 high, design y 20 is row 1115. The point
    // must lie inside the picture, and one design unit must be one pixel.
    const int y = rgba->h - 1 - static_cast<int>(at.y);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    color = SDL_Color{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return color;
}

int brightness(SDL_Color c) {
    return c.r + c.g + c.b;
}

// The share of pixels of a screen rectangle (design coordinates, y up) that differ between
// two screenshots; 1 when either cannot be read.
double differingShare(const std::string& a, const std::string& b, const reef::Rect& area) {
    SDL_Surface* first = IMG_Load(a.c_str());
    SDL_Surface* second = IMG_Load(b.c_str());
    double share = 1.0;
    if (first != nullptr && second != nullptr) {
        SDL_Surface* p = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* q = SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_RGBA32, 0);
        int differing = 0;
        int total = 0;
        // The maximum edges are left out: a left edge of 64 and a width of 512 give x from 64 to
        // 575. The rectangle has to lie inside both pictures.
        for (int y = static_cast<int>(area.getMinY()); y < static_cast<int>(area.getMaxY()); ++y) {
            for (int x = static_cast<int>(area.getMinX()); x < static_cast<int>(area.getMaxX());
                 ++x) {
                // The row comes from the first picture's height and serves both, so the two must
                // have the same size.
                const int row = p->h - 1 - y;
                const auto* u = static_cast<const uint8_t*>(p->pixels) + row * p->pitch + x * 4;
                const auto* v = static_cast<const uint8_t*>(q->pixels) + row * q->pitch + x * 4;
                // Sums the differences of the three colours and ignores alpha. Being 8 off in each
                // gives 24 and still counts as equal; 9 in each gives 27 and counts as differing.
                const int distance =
                    std::abs(u[0] - v[0]) + std::abs(u[1] - v[1]) + std::abs(u[2] - v[2]);
                differing += distance > 24 ? 1 : 0;
                ++total;
            }
        }
        // An empty rectangle counts as wholly different instead of dividing by zero.
        share = total > 0 ? double(differing) / total : 1.0;
        SDL_FreeSurface(p);
        SDL_FreeSurface(q);
    }
    // SDL_FreeSurface accepts null, so this also covers the case where just one picture loaded.
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    return share;
}

}  // namespace

// Runs the program as child processes next to a game launched in this process. The two keep
// separate settings files: this process has its own in the temporary folder, the children use one
// in the data subfolder. Runs within one test share that subfolder, so progress carries over from
// one process to the next.
class ProgramRunTest : public ScreensTestBase {
protected:
    // The game started in this process too: its metrics and screens say where things are.
    void SetUp() override {
        ScreensTestBase::SetUp();
        launch();
        frames(1);
    }

    // Runs a program with the machine's own display and sound settings out of the way, logging
    // its debug lines too.
    ProgramRun run(const std::string& program, const std::string& args) {
        const fs::path out = fs::path(dir.file("stdout.txt"));
        // timeout ends a stuck run after 120 seconds with a non-zero status, which fails the
        // caller's status check. Errors go to the same file as normal output, so lines holds both.
        // Paths are quoted to allow spaces.
        const std::string command = "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER timeout 120 '" +
                                    program + "' --headless --verbose --data '" + dataDir() + "' " +
                                    args + " >'" + out.string() + "' 2>&1";
        const int raw = std::system(command.c_str());
        ProgramRun result;
        // system() returns a wait status, not the exit code, so it has to be unpacked first.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.lines = splitLines(readFile(out));
        return result;
    }
    ProgramRun runGame(const std::string& args) { return run(MC_GAME_PROGRAM, args); }

    std::string dataDir() const { return dir.file("data"); }
    std::string script(const std::string& text) {
        // The file name is the same for each script, so a second script in a test replaces the
        // first and must wait until the first run is over.
        dir.write("input.txt", text);
        return dir.file("input.txt");
    }
    // What the program left in its settings file.
    std::string storedText() const { return readFile(fs::path(dataDir()) / "settings.xml"); }
    // UserDefault is one instance tied to one file, so it is dropped, pointed at the child's file,
    // written, and pointed back. Without the last two lines, later settings of this process would
    // land in the child's file. The folder is made here because the program may not have run yet.
    void storeBeforeRun(const std::string& key, int value) {
        reef::UserDefault::destroyInstance();
        reef::UserDefault::setFilePath(dataDir() + "/settings.xml");
        fs::create_directories(dataDir());
        storeInt(key, value);
        reef::UserDefault::destroyInstance();
        reef::UserDefault::setFilePath(dir.file("settings.xml"));
    }

    // The design point of the exit dialog's item showing frame, once the dialog has opened.
    reef::Vec2 exitItemPoint(const std::string& frame) {
        // Opens the dialog in this process and lets it grow for 36 frames, since a place taken
        // while it is still scaling would be off. The dialog stays open afterwards.
        back();
        seconds(0.6f);
        MenuScene* menu = shown<MenuScene>();
        for (reef::Node* child : menu->getExitLayer()->getChildren()) {
            for (reef::Node* node : child->getChildren()) {
                auto* item = dynamic_cast<reef::MenuItemSprite*>(node);
                if (item != nullptr && select_test::showsFrame(item->getNormalImage(), frame)) {
                    return item->getParent()->convertToWorldSpace(item->getPosition());
                }
            }
        }
        ADD_FAILURE() << "no exit dialog item " << frame;
        return reef::Vec2(-1, -1);
    }
    reef::Vec2 continuePoint() const {
        return reef::Vec2(Layout::MENU_BUTTON_TOP_X, Layout::MENU_BUTTON_TOP_Y);
    }
};

TEST_F(ProgramRunTest, StartUpLogsItsLinesInOrderAndShowsTheMenu) {
    const std::string shot = dir.file("menu.png");
    const ProgramRun result = runGame("--frames 90 --screenshot '" + shot + "'");
    ASSERT_EQ(result.status, 0);
    int previous = -1;
    for (const char* line :
         {"[GameModule] Language: English", "[GameModule] View width,height: 640, 1136", "count:0",
          "MenuScene init", "MenuScene onEnter", "MenuScene: transition did finish",
          "MenuScene onExit", "MenuScene deconstructor end"}) {
        // A missing line gives -1, which is not above previous, so one check covers both absence
        // and wrong order.
        const int at = result.indexOf(line);
        ASSERT_GT(at, previous) << line;
        previous = at;
    }
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 1136);
    SDL_FreeSurface(picture);
}

TEST_F(ProgramRunTest, BackKeyTogglesTheExitDialogAndItsYesItemEndsTheProcessCleanly) {
    const reef::Vec2 yes = exitItemPoint("yes_normal.png");
    const std::string open = dir.file("open.png");
    const std::string closed = dir.file("closed.png");
    // Each line starts with the frame at which it acts: the dialog opens at 100, closes at 160 and
    // opens again at 220 for the tap at 280. The pictures are taken at 150 and 210, 50 frames
    // after a key press, when the dialog has settled.
    const std::string input = script(
        "100 back\n"
        "160 back\n"
        "220 back\n"
        "280 tap " +
        point(yes) + "\n");
    // No --frames: only the yes item ends this run.
    const ProgramRun result = runGame("--input '" + input + "' --screenshot '" + open +
                                      "@150' --screenshot '" + closed + "@210'");
    ASSERT_EQ(result.status, 0);
    const reef::Vec2 corner(20, 20);
    EXPECT_LT(brightness(pixelOf(open, corner)), brightness(pixelOf(closed, corner)))
        << "the dim layer covers the menu while the dialog shows";
    const int menuGone = result.indexOf("MenuScene deconstructor end");
    ASSERT_GE(menuGone, 0);
    // Error output is in the same list, so a message of either kind after the menu's destruction
    // would break this.
    EXPECT_EQ(menuGone, static_cast<int>(result.lines.size()) - 1) << "the last line of the run";
    EXPECT_GT(result.indexOf("MenuScene onExit"),
              result.indexOf("MenuScene: transition did finish"));
}

TEST_F(ProgramRunTest, ClosingTheWindowDuringAGameKeepsItsShotsAndEarlierProgress) {
    storeBeforeRun("max_classical_level_1", 7);
    storeBeforeRun("best_comb_count", 4);
    // No mode is stored, so the continue tap leads to the puzzle game. Two drags follow, one up to
    // the left and one up to the right; they are the 2 shots expected in the settings.
    const std::string input = script("60 tap " + point(continuePoint()) +
                                     "\n"
                                     "200 down 320 700\n202 move 250 800\n204 up 250 800\n"
                                     "300 down 320 700\n302 move 390 800\n304 up 390 800\n"
                                     "400 quit\n");
    const ProgramRun result = runGame("--seed 7 --input '" + input + "'");
    ASSERT_EQ(result.status, 0);
    EXPECT_GE(result.indexOf("PuzzleScene deconstructor end"), 0);
    const std::string stored = storedText();
    EXPECT_NE(stored.find(R"(<entry key="shoot_bubble_count" type="int">2</entry>)"),
              std::string::npos)
        << stored;
    EXPECT_NE(stored.find(R"(<entry key="max_classical_level_1" type="int">7</entry>)"),
              std::string::npos);
    EXPECT_NE(stored.find(R"(<entry key="best_comb_count" type="int">4</entry>)"),
              std::string::npos);
    EXPECT_NE(stored.find(R"(<entry key="game_mode" type="int">1</entry>)"), std::string::npos);
}

TEST_F(ProgramRunTest, InstalledProgramFindsItsAssetsAndLevelsWithoutOptions) {
    const fs::path prefix = dir.file("prefix");
    const std::string install = "'" MC_CMAKE_COMMAND "' --install '" MC_BINARY_DIR "' --prefix '" +
                                prefix.string() + "' >'" + dir.file("install.txt") + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << readFile(dir.file("install.txt"));
    for (const char* file :
         {"bin/marble-cove", "share/applications/marble-cove.desktop",
          "share/icons/hicolor/48x48/apps/marble-cove.png",
          "share/icons/hicolor/64x64/apps/marble-cove.png",
          "share/icons/hicolor/128x128/apps/marble-cove.png",
          "share/icons/hicolor/256x256/apps/marble-cove.png",
          "share/icons/hicolor/scalable/apps/marble-cove.svg",
          "share/metainfo/org.marblecove.marble_cove.metainfo.xml", "share/man/man6/marble-cove.6",
          "share/marble-cove/assets/images/menu.plist",
          "share/marble-cove/assets/levels/classical/1.txt"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    // The level bot's report and the icon theme tree are not the game's assets.
    for (const char* folder :
         {"share/marble-cove/assets/levels/report", "share/marble-cove/assets/icons"}) {
        EXPECT_FALSE(fs::exists(prefix / folder)) << folder;
    }
    const std::string desktop = readFile(prefix / "share/applications/marble-cove.desktop");
    // The line breaks on both sides make this match a whole line, so an added argument or path
    // would not pass.
    EXPECT_NE(desktop.find("\nExec=marble-cove\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nIcon=marble-cove\n"), std::string::npos);

    // A classical level from the installed copy: the menu's sheets and a level file load.
    storeBeforeRun("game_mode", MODE_CLASSICAL);
    const std::string input = script("60 tap " + point(continuePoint()) + "\n");
    // run() adds no option for assets, so the copy has to find them from where it is installed.
    const ProgramRun result =
        run((prefix / "bin/marble-cove").string(), "--seed 7 --frames 150 --input '" + input + "'");
    ASSERT_EQ(result.status, 0);
    EXPECT_GE(result.indexOf("MenuScene init"), 0);
    EXPECT_GE(result.indexOf("level read json file end"), 0);
    for (const std::string& line : result.lines) {
        EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
    }
}

TEST_F(ProgramRunTest, AnArcadeRunLeftThroughHomeGoesOnInTheNextProcess) {
    // The first process: arcade from the menu, two shots, pause, home, then the window closes.
    const reef::Vec2 arcade =
        shown<MenuScene>()->getMainMenu()->getChildByTag(MenuScene::TAG_ARCADE)->getPosition();
    const std::string played = dir.file("played.png");
    // The picture is taken at frame 490, after both shots and before the pause tap at 500 can
    // cover the board.
    const std::string first = script("60 tap " + point(arcade) +
                                     "\n"
                                     "250 down 320 700\n252 move 250 800\n254 up 250 800\n"
                                     "350 down 320 700\n352 move 390 800\n354 up 390 800\n"
                                     "500 tap " +
                                     point(reef::Vec2(Layout::MENU_PAUSE_X, Layout::MENU_PAUSE_Y)) +
                                     "\n"
                                     "560 tap 440 456\n"
                                     "700 quit\n");
    ASSERT_EQ(runGame("--seed 7 --input '" + first + "' --screenshot '" + played + "@490'").status,
              0);
    ASSERT_NE(storedText().find(R"(key="arcade_session")"), std::string::npos) << storedText();

    // The second process continues it; a fresh install with the same seed starts another board.
    const std::string resumed = dir.file("resumed.png");
    // Goes into the same file as the first script, whose run is over. Seed 99 differs from the
    // first run's 7, so a matching board has to come from the saved session and not from the seed.
    const std::string second = script("60 tap " + point(continuePoint()) + "\n200 quit\n");
    ASSERT_EQ(
        runGame("--seed 99 --input '" + second + "' --screenshot '" + resumed + "@190'").status, 0);
    // Removes the saved session with the other settings, so the same tap with the same seed now
    // starts from nothing.
    fs::remove_all(dataDir());
    const std::string fresh = dir.file("fresh.png");
    ASSERT_EQ(runGame("--seed 99 --input '" + second + "' --screenshot '" + fresh + "@190'").status,
              0);

    // The region is 512 by 340, or 174080 pixels. Under 1 percent allows at most 1740 of them to
    // differ; over 5 percent needs more than 8704.
    const reef::Rect board(64, 660, 512, 340);
    EXPECT_LT(differingShare(played, resumed, board), 0.01);
    EXPECT_GT(differingShare(played, fresh, board), 0.05);
}

TEST_F(ProgramRunTest, ClassicalThroughSeasonAndLevelSelectToAGameWithShots) {
    // The item's position is used as a screen point without conversion, which relies on the main
    // menu lying at the origin.
    const reef::Vec2 classical =
        shown<MenuScene>()->getMainMenu()->getChildByTag(MenuScene::TAG_CLASSICAL)->getPosition();
    // The taps are 90 frames apart to give the next screen time to open: the mode item at 60, the
    // season in the middle at 150, the upper left level at 240. The three drags from 400 on are
    // the 3 shots expected at the end.
    const std::string input = script("60 tap " + point(classical) +
                                     "\n"
                                     "150 tap " +
                                     point(reef::Vec2(Layout::HALF_WIDTH, Layout::HALF_HEIGHT)) +
                                     "\n"
                                     "240 tap " +
                                     point(reef::Vec2(Layout::LEVEL_MIN_X, Layout::LEVEL_MAX_Y)) +
                                     "\n"
                                     "400 down 320 700\n402 move 220 820\n404 up 220 820\n"
                                     "480 down 320 700\n482 move 400 850\n484 up 400 850\n"
                                     "560 down 320 700\n562 move 300 900\n564 up 300 900\n"
                                     "660 quit\n");
    const ProgramRun result = runGame("--seed 7 --input '" + input + "'");
    ASSERT_EQ(result.status, 0);
    int previous = -1;
    // The game scene is built while the loading screen is still up, so LoadingScene's exit line
    // must come after ClassicalScene's init.
    for (const char* line : {"MenuScene onExit", "WorldSelectScene: transition did finish",
                             "LevelScene: transition did finish", "LoadingScene onEnter",
                             "ClassicalScene init...", "LoadingScene onExit",
                             "ClassicalScene: transition did finish", "ClassicalScene onExit"}) {
        const int at = result.indexOf(line);
        ASSERT_GT(at, previous) << line;
        previous = at;
    }
    const std::string stored = storedText();
    EXPECT_NE(stored.find(R"(<entry key="classical_current_level" type="int">1</entry>)"),
              std::string::npos)
        << stored;
    EXPECT_NE(stored.find(R"(<entry key="shoot_bubble_count" type="int">3</entry>)"),
              std::string::npos)
        << stored;
}
