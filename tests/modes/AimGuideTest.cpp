#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/UserDefault.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/modes/GameLayer.h"
#include "game/persist/Config.h"
#include "game/play/AimGuide.h"
#include "game/play/BubbleLayer.h"
#include "tests/modes/ModesTestBase.h"

namespace {

struct SweepCase {
    std::string name;
    GameModes mode;
    int level;
    // Shots whose guide and landing must have been compared, and of them banked off a wall.
    int minCompared;
    int minBanked;
};

void PrintTo(const SweepCase& c, std::ostream* out) {
    *out << c.name;
}

// What the guide showed just before a shot, and what the shot then did.
struct Shot {
    bool marked = false;
    int column = -1;
    int row = -1;
    bool guideAtCreature = false;
    bool bankShot = false;
    bool landed = false;
    int landedColumn = -1;
    int landedRow = -1;
    bool hitCreature = false;
    bool onCreatureBoard = false;
};

constexpr int REST_WAIT_FRAMES = 90;
constexpr int BOARD_STEP_NEVER = 1000;
constexpr int SWEEP_COLUMNS = 12;
constexpr float LOW_AIM_ABOVE_LINE = 30.0f;
constexpr float HIGH_AIM_ABOVE_GUN = 600.0f;

}  // namespace

class AimGuideTest : public ModesTestBase {
protected:
    AimGuide* guide() const { return game()->getAimGuide(); }

    bool playing() const {
        return screen() != nullptr && screen()->getState() == GameScene::STATE_PLAYING &&
               !game()->isLevelCleared() && !game()->isLevelFailed() &&
               game()->getCurrentBubble() != nullptr;
    }

    // Across the field between the walls: flat aims just above the dead line, which bank off
    // the walls, alternating with steep ones.
    std::vector<reef::Vec2> sweep() const {
        std::vector<reef::Vec2> aims;
        const float left = static_cast<float>(Layout::BOUND_X_MIN) + 4.0f;
        const float right = static_cast<float>(Layout::BOUND_X_MAX) - 4.0f;
        const float low = static_cast<float>(Layout::MIN_SHOOTER_LINE_Y) + LOW_AIM_ABOVE_LINE;
        const float high = game()->gunPosition().y + HIGH_AIM_ABOVE_GUN;
        for (int i = 0; i < SWEEP_COLUMNS; ++i) {
            const float x = left + (right - left) * static_cast<float>(i) / (SWEEP_COLUMNS - 1);
            aims.emplace_back(x, low);
            aims.emplace_back(right + left - x, high);
        }
        return aims;
    }

    // Aims with a held finger, reads the guide once the board is at rest, releases to fire,
    // and follows the fired bubble until its shot is resolved. False when the guide never
    // showed or the game stopped taking shots.
    bool aimAndFire(reef::Vec2 at, Shot& shot) {
        backend.touchDown(at.x, at.y);
        frames(1);
        backend.touchMove(at.x, at.y);
        frames(1);
        for (int i = 0; i < REST_WAIT_FRAMES && !guide()->isVisible(); ++i) {
            frames(1);
        }
        if (!guide()->isVisible() || !playing()) {
            backend.touchUp(at.x, at.y);
            frames(1);
            return false;
        }
        shot.marked = guide()->getMarkedCell(shot.column, shot.row);
        shot.guideAtCreature = guide()->endsAtCreature();
        shot.bankShot = guide()->getPath().route.size() > 2;
        shot.onCreatureBoard = !grid()->getAnimals().empty();
        const reef::RefPtr<Bubble> fired(game()->getCurrentBubble());
        backend.touchUp(at.x, at.y);
        frames(1);
        EXPECT_NE(game()->getCurrentBubble(), fired.get()) << "the release fired";
        untilResolved();
        shot.landed = fired->isLanded();
        shot.landedColumn = fired->getColumn();
        shot.landedRow = fired->getRow();
        shot.hitCreature = fired->isHitAnimal();
        return true;
    }
};

class AimGuideSweepTest : public AimGuideTest, public ::testing::WithParamInterface<SweepCase> {};

// A sweep of aims over a real level: before every shot the guide marks a cell, and the shot
// lands in that cell, every time, as long as no creature turns it aside; without creatures on
// the board that is every shot.
TEST_P(AimGuideSweepTest, TheMarkedCellIsTheCellTheShotLandsIn) {
    Config::setAimGuide(true);
    storeCurrentLevel(GetParam().mode, GetParam().level);
    open(GetParam().mode);
    if (GetParam().mode == MODE_ARCADE) {
        // An arcade board step right after a landing moves every bubble, the new one too, a row
        // down, which would hide the cell it landed in.
        grid()->setDownCount(BOARD_STEP_NEVER);
    }
    int compared = 0;
    int banked = 0;
    int guideAtCreature = 0;
    int creatureAsShown = 0;
    int creatureUnforeseen = 0;
    for (const reef::Vec2& at : sweep()) {
        if (!playing()) {
            break;
        }
        Shot shot;
        if (!aimAndFire(at, shot)) {
            continue;
        }
        const std::string where =
            "aim (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
        guideAtCreature += shot.guideAtCreature ? 1 : 0;
        creatureAsShown += shot.guideAtCreature && shot.hitCreature ? 1 : 0;
        creatureUnforeseen += !shot.guideAtCreature && shot.hitCreature ? 1 : 0;
        if (!shot.onCreatureBoard) {
            EXPECT_FALSE(shot.guideAtCreature) << where;
            EXPECT_FALSE(shot.hitCreature) << where;
        }
        if (shot.hitCreature || shot.guideAtCreature) {
            continue;
        }
        ++compared;
        banked += shot.bankShot ? 1 : 0;
        EXPECT_EQ(shot.marked, shot.landed) << where;
        if (shot.marked && shot.landed) {
            EXPECT_EQ(shot.column, shot.landedColumn) << where;
            EXPECT_EQ(shot.row, shot.landedRow) << where;
        }
    }
    std::printf(
        "%s: %d shots compared (%d off a wall); the guide stopped at a creature %d times "
        "(the shot met one %d times); a creature the guide did not show met %d shots\n",
        GetParam().name.c_str(), compared, banked, guideAtCreature, creatureAsShown,
        creatureUnforeseen);
    EXPECT_GE(compared, GetParam().minCompared);
    EXPECT_GE(banked, GetParam().minBanked) << "the sweep banks shots off the walls";
}

namespace {
constexpr int LEVELS_PER_MODE = 400;

bool hasCreatures(const std::string& file) {
    std::ifstream in(file);
    Json::Value root;
    return !Json::parseFromStream(Json::CharReaderBuilder(), in, &root, nullptr) ||
           !root["animals"].empty();
}

// Every classical and puzzle level without creatures, the first arcade level (the only one
// without), and a classical and a puzzle level with walking creatures.
std::vector<SweepCase> sweepCases() {
    std::vector<SweepCase> cases;
    for (const auto& [mode, folder] :
         {std::pair{MODE_CLASSICAL, "classical"}, std::pair{MODE_PUZZLE, "puzzle"}}) {
        for (int level = 1; level <= LEVELS_PER_MODE; ++level) {
            const std::string file =
                std::string(MC_LEVELS_DIR) + "/" + folder + "/" + std::to_string(level) + ".txt";
            if (!hasCreatures(file)) {
                cases.push_back({std::string(folder) + std::to_string(level), mode, level, 3, 0});
            }
        }
    }
    cases.push_back({"arcade1", MODE_ARCADE, 1, 12, 4});
    cases.push_back({"classical250WithCreatures", MODE_CLASSICAL, 250, 6, 2});
    cases.push_back({"puzzle250WithCreatures", MODE_PUZZLE, 250, 6, 2});
    return cases;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(RealLevels, AimGuideSweepTest, ::testing::ValuesIn(sweepCases()),
                         [](const auto& info) { return info.param.name; });

class AimGuideSwitchTest : public AimGuideTest, public ::testing::WithParamInterface<GameModes> {};

// Off for a new player; the pause overlay's switch turns it on and off, its picture says which,
// and the choice is kept in the settings file for the next game.
TEST_P(AimGuideSwitchTest, ThePauseOverlaySwitchesItAndTheSettingsKeepIt) {
    storeCurrentLevel(GetParam(), 1);
    open(GetParam());
    frames(2);
    EXPECT_FALSE(Config::isAimGuideOn());
    EXPECT_FALSE(guide()->isVisible());

    tap(pauseButton());
    seconds(0.6f);
    ASSERT_TRUE(pressItem(screen()->getPauseLayer(), "aim_guide_disable.png"));
    EXPECT_TRUE(Config::isAimGuideOn());
    EXPECT_TRUE(hasItem(screen()->getPauseLayer(), "aim_guide_normal.png"));
    ASSERT_TRUE(pressItem(screen()->getPauseLayer(), "play_normal.png"));
    seconds(0.6f);
    EXPECT_TRUE(guide()->isVisible());
    EXPECT_FALSE(guide()->getDots().empty());
    EXPECT_NE(dir.read("settings.xml").find(Config::KEY_AIM_GUIDE), std::string::npos);

    // A new game reads the switch back from the file.
    reef::UserDefault::destroyInstance();
    open(GetParam());
    frames(2);
    EXPECT_TRUE(guide()->isVisible());
    EXPECT_TRUE(hasItem(screen()->getPauseLayer(), "aim_guide_normal.png"));

    tap(pauseButton());
    seconds(0.6f);
    ASSERT_TRUE(pressItem(screen()->getPauseLayer(), "aim_guide_normal.png"));
    EXPECT_FALSE(Config::isAimGuideOn());
    frames(1);
    EXPECT_FALSE(guide()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Modes, AimGuideSwitchTest,
                         ::testing::Values(MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE));

// While a shot flies the guide is gone; it comes back for the next bubble.
TEST_F(AimGuideTest, ItGivesWayToTheShotInFlight) {
    Config::setAimGuide(true);
    storeCurrentLevel(MODE_CLASSICAL, 1);
    open(MODE_CLASSICAL);
    frames(2);
    ASSERT_TRUE(guide()->isVisible());
    tap(straightUp());
    frames(1);
    ASSERT_TRUE(board()->isShooting());
    EXPECT_FALSE(guide()->isVisible());
    untilResolved();
    seconds(1.0f);
    EXPECT_TRUE(guide()->isVisible());
}
