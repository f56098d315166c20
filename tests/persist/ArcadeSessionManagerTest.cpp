/*
 * Checks that an arcade run, with its board, counters and two queued bubbles, survives being saved
 * as one JSON text and loaded again, and what becomes of texts that are damaged or name a level
 * that cannot be loaded. The fixture starts a headless engine and loads the real assets, since
 * bubbles and level files are needed. Most tests store or save a text, load a grid through the
 * shared session manager, and compare boards as lists of cells. A text is restored, or else kept
 * under a second key while a new run starts at level 1. The table at the end lists texts of both
 * kinds.
 */
#include <filesystem>
#include <optional>
#include <ostream>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/EngineSession.h"
#include "engine/core/FileUtils.h"
#include "game/board/BubbleGrid.h"
#include "game/levels/Level.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/persist/Config.h"
#include "game/persist/GameConfig.h"
#include "game/present/AssetsHelper.h"
#include "game/present/SpriteFactory.h"
#include "tests/persist/PersistTestBase.h"

namespace {

// What a saved cell holds, in the form the tests compare.
struct Cell {
    // Cells are numbered row by row with eight to a row, so index 9 is row 1, column 1.
    int index;
    BubbleTypes type;
    PropsTypes props;
    // GoogleTest needs this to compare whole vectors of cells.
    bool operator==(const Cell& o) const {
        return index == o.index && type == o.type && props == o.props;
    }
};

// Without this a failed comparison would print the raw bytes of each cell.
void PrintTo(const Cell& c, std::ostream* out) {
    *out << "cell " << c.index << " type " << c.type << " props " << c.props;
}

// Copies values out of the grid, so two grids can be compared after one is released and although
// their bubbles are different objects. Empty cells are left out, and the result is in index order.
std::vector<Cell> cellsOf(const BubbleGrid* grid) {
    std::vector<Cell> cells;
    for (int index = 0; index < BubbleGrid::CELL_COUNT; ++index) {
        if (const Bubble* bubble = grid->get(index)) {
            cells.push_back(Cell{index, bubble->getType(), bubble->getProps()});
        }
    }
    return cells;
}

class ArcadeSessionManagerTest : public PersistTestBase {
protected:
    void SetUp() override {
        PersistTestBase::SetUp();
        // Taken before the paths are replaced, so TearDown can give the next test the same ones
        // back.
        savedPaths = reef::FileUtils::getInstance().getSearchPaths();
        reef::FileUtils::getInstance().setSearchPaths(
            {MC_ASSETS_DIR, std::string(MC_SOURCE_DIR) + "/assets"});
        // The engine session starts after the search paths are set and before the assets are
        // loaded.
        engine.emplace(backend, settingsPath());
        AssetsHelper::init();
        AssetsHelper::loadGameScene();
    }
    void TearDown() override {
        // The base is taken down while the engine still runs; the engine goes next, and the search
        // paths come back last.
        PersistTestBase::TearDown();
        engine.reset();
        reef::FileUtils::getInstance().setSearchPaths(savedPaths);
    }
    static ArcadeSessionManager* session() {
        return ArcadeSessionManager::sharedArcadeSessionManager();
    }
    // A later visit: a new manager reading the settings file, as after a restart.
    reef::RefPtr<BubbleGrid> reload() {
        // The game scene's assets are loaded again after the restart and before the run, because
        // restoring it creates bubbles.
        restart();
        AssetsHelper::loadGameScene();
        return session()->loadBubbleGrid();
    }
    // The expected board of a fresh level, read from its file without the session manager.
    static std::vector<Cell> levelCells(int level) {
        reef::RefPtr<BubbleGrid> grid = Level().loadLevel(MODE_ARCADE, level);
        return cellsOf(grid.get());
    }
    // No reference is held here; callers hand the bubble straight to a grid or to the session.
    static Bubble* bubble(BubbleTypes type, PropsTypes props = PROPS_NONE) {
        Bubble* made = SpriteFactory::product(type, 0, 0);
        SpriteFactory::addProps(made, props);
        return made;
    }

    reef::HeadlessBackend backend;
    // Optional, so that the session can be built in SetUp, after the paths are set, and ended at a
    // chosen point in TearDown.
    std::optional<reef::EngineSession> engine;
    std::vector<std::string> savedPaths;
};

TEST_F(ArcadeSessionManagerTest, ANewManagerHoldsTheStartOfARun) {
    EXPECT_EQ(session()->getScoreFactor(), 1u);
    EXPECT_EQ(session()->getLevelId(), 1);
    EXPECT_EQ(session()->getGridMode(), GRID_LONG_TOP);
    EXPECT_EQ(session()->getScore(), 0u);
    EXPECT_EQ(session()->getShootCount(), 0);
    EXPECT_EQ(session()->getCombCount(), 0);
    EXPECT_EQ(session()->getCurrentBubble(), nullptr);
    EXPECT_EQ(session()->getNextBubble(), nullptr);
}

TEST_F(ArcadeSessionManagerTest, AnEmptyStoreStartsAtArcadeLevelOneFromItsFile) {
    reef::RefPtr<BubbleGrid> grid = session()->loadBubbleGrid();
    reef::RefPtr<BubbleGrid> level = Level().loadLevel(MODE_ARCADE, 1);
    EXPECT_FALSE(cellsOf(grid.get()).empty());
    // Two separate loads of the same level must give the same cells; the bubbles themselves are
    // different objects.
    EXPECT_EQ(cellsOf(grid.get()), cellsOf(level.get()));
    EXPECT_EQ(grid->getLevelNumber(), 1);
    EXPECT_EQ(grid->getLevelScore(), level->getLevelScore());
    EXPECT_EQ(grid->getDownCount(), level->getDownCount());
    EXPECT_EQ(session()->getScore(), 0u);
    EXPECT_EQ(session()->getLevelId(), 1);
    EXPECT_FALSE(grid->getColors().empty());
}

TEST_F(ArcadeSessionManagerTest, ASavedRunComesBackWhole) {
    reef::RefPtr<BubbleGrid> grid = session()->loadBubbleGrid();
    const std::vector<Cell> before = cellsOf(grid.get());
    ASSERT_GE(before.size(), 3u);
    // Two props on different cells show that each one returns to its own place.
    SpriteFactory::addProps(grid->get(before[0].index), PROPS_THUNDER);
    SpriteFactory::addProps(grid->get(before[2].index), PROPS_DOUBLE_SCORE);
    // The level number is set on the grid, not on the session; save() takes it from there, and the
    // session reports 3 after loading.
    grid->setLevelNumber(3);
    grid->setGridMode(GRID_SHORT_TOP);
    // Above the signed 32-bit range, so a score that passed through an int on the way would come
    // back wrong.
    session()->setScore(3000000000u);
    session()->setShootCount(5);
    session()->setCombCount(2);
    session()->setScoreFactor(2);
    session()->setCurrentBubble(bubble(COLOR_C, PROPS_PULL_DOWN));
    session()->setNextBubble(bubble(BUBBLE_BOMB));
    session()->save(grid.get());
    // Taken after the props were added, so this is the state the text must reproduce, not the one
    // in before.
    const std::vector<Cell> saved = cellsOf(grid.get());
    // The old grid is let go first, so the loaded one can come only from the stored text.
    grid = nullptr;

    reef::RefPtr<BubbleGrid> loaded = reload();
    EXPECT_EQ(cellsOf(loaded.get()), saved);
    EXPECT_EQ(saved[0].props, PROPS_THUNDER);
    EXPECT_EQ(loaded->getLevelNumber(), 3);
    EXPECT_EQ(loaded->getGridMode(), GRID_SHORT_TOP);
    // The level score is not part of the saved text, so it has to come from the file of level 3.
    reef::RefPtr<BubbleGrid> level3 = Level().loadLevel(MODE_ARCADE, 3);
    EXPECT_EQ(loaded->getLevelScore(), level3->getLevelScore());
    EXPECT_EQ(session()->getLevelId(), 3);
    EXPECT_EQ(session()->getScore(), 3000000000u);
    EXPECT_EQ(session()->getShootCount(), 5);
    EXPECT_EQ(session()->getCombCount(), 2);
    // The factor was 2 when the run was saved, but it is not part of the text, so a new manager
    // starts with 1 again.
    EXPECT_EQ(session()->getScoreFactor(), 1u);
    ASSERT_NE(session()->getCurrentBubble(), nullptr);
    EXPECT_EQ(session()->getCurrentBubble()->getType(), COLOR_C);
    EXPECT_EQ(session()->getCurrentBubble()->getProps(), PROPS_PULL_DOWN);
    ASSERT_NE(session()->getNextBubble(), nullptr);
    EXPECT_EQ(session()->getNextBubble()->getType(), BUBBLE_BOMB);
    for (const Cell& cell : saved) {
        const Bubble* b = loaded->get(cell.index);
        // Each bubble must know the cell it stands in, not merely be found there.
        EXPECT_EQ(b->getGridIndex(), cell.index);
    }
}

TEST_F(ArcadeSessionManagerTest, TheSavedTextIsTheCompactFormWithEveryCell) {
    reef::RefPtr<BubbleGrid> grid = BubbleGrid::create();
    Bubble* first = bubble(COLOR_A, PROPS_STAR);
    first->setCell(0, 0);
    grid->add(first);
    Bubble* tenth = bubble(BUBBLE_LASER);
    // Row 1 begins at index 8, so column 1 of that row is index 9, the one special case in the
    // loop below.
    tenth->setCell(1, 1);
    grid->add(tenth);
    grid->setLevelNumber(2);
    session()->setScore(12);
    session()->setShootCount(3);
    session()->setCombCount(1);
    session()->setNextBubble(bubble(COLOR_H, PROPS_PUSH_UP));
    session()->save(grid.get());

    std::string cells = "{\"props_type\":1,\"type\":1}";
    // Empty cells are written out too, as type 0, because a cell's index is its place in the list
    // and is not stored.
    for (int index = 1; index < BubbleGrid::CELL_COUNT; ++index) {
        cells += index == 9 ? ",{\"props_type\":0,\"type\":11}" : ",{\"props_type\":0,\"type\":0}";
    }
    // Members come in alphabetical order with no spaces and one closing line break. No current
    // bubble was set, so it is written as type 0 with no props.
    EXPECT_EQ(GameConfig::getArcadeSession(),
              "{\"bubbles\":[" + cells +
                  "],\"comb_count\":1,\"current_bubble\":{\"props_type\":0,\"type\":0},"
                  "\"grid_mode\":0,\"level_id\":2,\"next_bubble\":{\"props_type\":3,\"type\":8},"
                  "\"score\":12,\"shoot_count\":3}\n");
}

TEST_F(ArcadeSessionManagerTest, EmptyCellsAreSkippedWhileTheWalkMovesOn) {
    // Element n belongs to cell n whether it holds a bubble or not. The five empty objects fill
    // cells 3 to 7, so type 3 lands in cell 8. The last element has props but type 0 and gives no
    // bubble.
    GameConfig::setArcadeSession(
        "{\"level_id\":2,\"bubbles\":[{\"type\":1},{\"type\":0},{\"type\":2},"
        "{},{},{},{},{},{\"type\":3,\"props_type\":4},{\"type\":0,\"props_type\":2}]}");
    reef::RefPtr<BubbleGrid> grid = session()->loadBubbleGrid();
    EXPECT_EQ(cellsOf(grid.get()), (std::vector<Cell>{{0, COLOR_A, PROPS_NONE},
                                                      {2, COLOR_B, PROPS_NONE},
                                                      {8, COLOR_C, PROPS_DOUBLE_SCORE}}));
    EXPECT_EQ(grid->get(8)->getRow(), 1);
    EXPECT_EQ(grid->get(8)->getColumn(), 0);
}

// The x of the first bubble in rows 0 and 1 for one grid mode. The two modes use the same pair of
// values in opposite order.
struct RowStart {
    GridModes mode;
    int row0X;
    int row1X;
};

TEST_F(ArcadeSessionManagerTest, TheGridModeDecidesWhereEachRowStarts) {
    const RowStart cases[] = {{GRID_LONG_TOP, Layout::COL_ODD_MIN_X, Layout::COL_EVEN_MIN_X},
                              {GRID_SHORT_TOP, Layout::COL_EVEN_MIN_X, Layout::COL_ODD_MIN_X}};
    for (const RowStart& c : cases) {
        SCOPED_TRACE(c.mode);
        // Cells 0 and 1 show where row 0 starts and how far apart its bubbles stand. The loop
        // below pads cells 2 to 7, so the last element opens row 1 at index 8.
        std::string cells = "{\"type\":1},{\"type\":2}";
        for (int i = 2; i < 8; ++i) {
            cells += ",{}";
        }
        cells += ",{\"type\":3}";
        // The number of the mode is written into the text, as save() would do it.
        GameConfig::setArcadeSession("{\"grid_mode\":" + std::to_string(c.mode) + ",\"bubbles\":[" +
                                     cells + "]}");
        // Each pass restarts, so no grid mode is left over in the manager from the pass before.
        reef::RefPtr<BubbleGrid> grid = reload();
        ASSERT_NE(grid->get(0), nullptr);
        EXPECT_EQ(grid->get(0)->getPositionX(), c.row0X);
        EXPECT_EQ(grid->get(1)->getPositionX(), c.row0X + Layout::BUBBLE_D);
        EXPECT_EQ(grid->get(0)->getPositionY(), Layout::ROW_MAX_Y);
        EXPECT_EQ(grid->get(8)->getPositionX(), c.row1X);
        // Rows run downwards, so y falls by one row gap.
        EXPECT_EQ(grid->get(8)->getPositionY(), Layout::ROW_MAX_Y - Layout::ROW_GAP);
    }
}

TEST_F(ArcadeSessionManagerTest, AfterClearTheNextVisitStartsANewRun) {
    reef::RefPtr<BubbleGrid> grid = session()->loadBubbleGrid();
    grid->setLevelNumber(6);
    session()->setScore(4500);
    session()->save(grid.get());
    session()->clear();
    EXPECT_EQ(GameConfig::getArcadeSession(), "");
    // clear() empties the store but leaves the manager's own values, so the score can still be
    // read once the run is over.
    EXPECT_EQ(session()->getScore(), 4500u);

    grid = session()->loadBubbleGrid();
    // It is the next load that puts the values back to the start of a run.
    EXPECT_EQ(session()->getScore(), 0u);
    EXPECT_EQ(session()->getLevelId(), 1);
    EXPECT_EQ(cellsOf(grid.get()), levelCells(1));
    // An empty text means that there is no run, not a damaged one, so nothing is kept aside.
    EXPECT_EQ(Config::getStringForKey("arcade_session_broken", ""), "");
}

TEST_F(ArcadeSessionManagerTest, AnEmptyShooterInTheTextKeepsTheBubblesHeld) {
    session()->setCurrentBubble(bubble(COLOR_D));
    GameConfig::setArcadeSession(
        "{\"current_bubble\":{\"type\":0,\"props_type\":0},\"next_bubble\":{\"type\":5}}");
    reef::RefPtr<BubbleGrid> grid = session()->loadBubbleGrid();
    ASSERT_NE(session()->getCurrentBubble(), nullptr);
    EXPECT_EQ(session()->getCurrentBubble()->getType(), COLOR_D);
    ASSERT_NE(session()->getNextBubble(), nullptr);
    EXPECT_EQ(session()->getNextBubble()->getType(), COLOR_E);

    // After a reset nothing is held, so the same empty entry now leaves the place null.
    session()->reset();
    EXPECT_EQ(session()->getCurrentBubble(), nullptr);
    EXPECT_EQ(session()->getNextBubble(), nullptr);
    GameConfig::setArcadeSession("{\"current_bubble\":{\"type\":0}}");
    grid = session()->loadBubbleGrid();
    EXPECT_EQ(session()->getCurrentBubble(), nullptr);
}

// A run saved on a level whose file has gone cannot go on: it is kept aside and a new run
// starts, without a best from the level it named.
TEST_F(ArcadeSessionManagerTest, ARunOnALevelWithoutAFileStartsANewRun) {
    // A folder with the file of level 1 only: level 5 cannot be loaded from it, yet a new run
    // still can.
    const std::string levels = dir.file("levels/arcade");
    std::filesystem::create_directories(levels);
    std::filesystem::copy_file(std::string(MC_SOURCE_DIR) + "/assets/levels/arcade/1.txt",
                               levels + "/1.txt");
    // The source assets are left out of the paths, or level 5 would be found there. TearDown
    // restores the paths.
    reef::FileUtils::getInstance().setSearchPaths({MC_ASSETS_DIR, dir.path});
    const std::string text = "{\"level_id\":5,\"score\":900,\"bubbles\":[{\"type\":3}]}";
    GameConfig::setArcadeSession(text);

    reef::RefPtr<BubbleGrid> grid = session()->loadBubbleGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(session()->getLevelId(), 1);
    EXPECT_EQ(session()->getScore(), 0u);
    EXPECT_EQ(grid->getLevelNumber(), 1);
    EXPECT_EQ(Config::getStringForKey("arcade_session_broken", ""), text);
    // The best level follows the new run and is 1, not the 5 named in the text.
    EXPECT_EQ(GameConfig::getArcadeBestLevel(), 1);
}

// Damaged saved runs: no crash, no other key touched; a text that does not read starts a new
// run and is kept aside, a text that reads gives what its valid parts say.
struct StoredRun {
    const char* name;
    std::string text;
    // True where the text is given up: level 1 starts from its file and the text is kept aside.
    // False where the run is restored, even if it yields no bubble.
    bool newRun;
    size_t bubbles;  // bubbles on the restored board when it is not a new run
    // The level the session reports after loading. It is 1 for each new run.
    int levelId;
};

void PrintTo(const StoredRun& c, std::ostream* out) {
    *out << c.name;
}

// A count of 3 with the cell "7" gives the list 7,7,7. The level is set to 2, so a restored run
// can be told from a new one at level 1.
std::string manyCells(int count, const std::string& cell) {
    std::string cells;
    for (int i = 0; i < count; ++i) {
        cells += (i == 0 ? "" : ",") + cell;
    }
    return "{\"level_id\":2,\"bubbles\":[" + cells + "]}";
}

class ArcadeStoredRunTest : public ArcadeSessionManagerTest,
                            public ::testing::WithParamInterface<StoredRun> {};

TEST_P(ArcadeStoredRunTest, LoadsSafelyWithoutTouchingOtherProgress) {
    const StoredRun& c = GetParam();
    GameConfig::setArcadeSession(c.text);
    // Best level 9 lies below the 21 and 999 in the table, so a load that took its best from such
    // a text would raise it.
    GameConfig::setArcadeBestScore(777, 9);
    GameConfig::setClassicalAchivement("[{\"id\":1,\"score\":5,\"stars\":2}]\n");

    reef::RefPtr<BubbleGrid> grid = session()->loadBubbleGrid();
    ASSERT_TRUE(grid);
    if (c.newRun) {
        // The whole board is compared, so a bubble left over from the given-up text would show.
        EXPECT_EQ(cellsOf(grid.get()), levelCells(1));
        EXPECT_EQ(session()->getScore(), 0u);
        EXPECT_EQ(Config::getStringForKey("arcade_session_broken", ""), c.text);
    } else {
        EXPECT_EQ(cellsOf(grid.get()).size(), c.bubbles);
        EXPECT_EQ(Config::getStringForKey("arcade_session_broken", ""), "");
    }
    EXPECT_EQ(session()->getLevelId(), c.levelId);
    // Negative counters and ones at the int limit are both in the table; whatever the text says,
    // the result must lie between 0 and MAX_COUNTER.
    EXPECT_GE(session()->getShootCount(), 0);
    EXPECT_LE(session()->getShootCount(), ArcadeSessionManager::MAX_COUNTER);
    EXPECT_GE(session()->getCombCount(), 0);
    EXPECT_LE(session()->getCombCount(), ArcadeSessionManager::MAX_COUNTER);
    EXPECT_EQ(GameConfig::getArcadeBestScore(), 777u);
    EXPECT_EQ(GameConfig::getArcadeBestLevel(), 9);
    EXPECT_EQ(GameConfig::getClassicalAchivement(), "[{\"id\":1,\"score\":5,\"stars\":2}]\n");

    // The run can be saved and loaded again whatever it was restored from.
    session()->save(grid.get());
    grid = reload();
    EXPECT_EQ(session()->getLevelId(), c.levelId);
}

// Truncated is cut inside its fourth cell. EmptyObject is restored at level 1 with an empty board,
// but a level_id that is a string starts a new run. Of the seven cells in UnknownTypes, types 2
// and 12 remain despite their unknown props, while 99, -1, 13, 1.5 and true give no bubble. The
// 5000 cells of TooManyCells stop at CELL_COUNT. Levels 0, -7 and 21 lie outside the levels that
// can be loaded.
INSTANTIATE_TEST_SUITE_P(
    Texts, ArcadeStoredRunTest,
    ::testing::Values(
        StoredRun{"NotJson", "level 3, score 900", true, 0, 1},
        StoredRun{"Truncated", manyCells(20, "{\"type\":1}").substr(0, 60), true, 0, 1},
        StoredRun{"AnArray", "[1,2,3]", true, 0, 1}, StoredRun{"AString", "\"run\"", true, 0, 1},
        StoredRun{"TooDeep", std::string(50000, '[') + std::string(50000, ']'), true, 0, 1},
        StoredRun{"EmptyObject", "{}", false, 0, 1},
        StoredRun{"LevelNotANumber", "{\"level_id\":\"4\",\"bubbles\":[{\"type\":3}]}", true, 0, 1},
        StoredRun{"WrongTypes",
                  "{\"level_id\":4,\"grid_mode\":[],\"score\":-3,\"shoot_count\":\"x\","
                  "\"comb_count\":{},\"current_bubble\":5,\"next_bubble\":[],\"bubbles\":{}}",
                  false, 0, 4},
        StoredRun{"OutOfRange",
                  "{\"level_id\":3,\"grid_mode\":9,\"score\":1e40,\"shoot_count\":-100,"
                  "\"comb_count\":-1,\"bubbles\":[{\"type\":1}]}",
                  false, 1, 3},
        StoredRun{"CountersAtTheirLimit",
                  "{\"level_id\":3,\"shoot_count\":2147483647,\"comb_count\":2147483647}", false, 0,
                  3},
        StoredRun{"UnknownTypes",
                  "{\"level_id\":2,\"bubbles\":[{\"type\":99},{\"type\":-1},{\"type\":13},"
                  "{\"type\":2,\"props_type\":77},{\"type\":12,\"props_type\":-2},"
                  "{\"type\":1.5},{\"type\":true}],\"current_bubble\":{\"type\":40}}",
                  false, 2, 2},
        StoredRun{"TooManyCells", manyCells(5000, "{\"type\":1}"), false, BubbleGrid::CELL_COUNT,
                  2},
        StoredRun{"ElementsNotObjects", manyCells(10, "7"), false, 0, 2},
        StoredRun{"LevelBeforeTheFirst", "{\"level_id\":-7,\"bubbles\":[{\"type\":3}]}", true, 0,
                  1},
        StoredRun{"LevelZero", "{\"level_id\":0,\"bubbles\":[{\"type\":3}]}", true, 0, 1},
        StoredRun{"LevelAfterTheLast", "{\"level_id\":21,\"score\":50}", true, 0, 1},
        StoredRun{"LevelFarPastTheLast", "{\"level_id\":999,\"bubbles\":[{\"type\":3}]}", true, 0,
                  1},
        StoredRun{"LevelAtTheLimit", "{\"level_id\":2147483647}", true, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
