#include "game/board/Bubble.h"
#include "game/board/Layout.h"
#include "game/play/BubbleLayer.h"
#include "game/present/SpriteFactory.h"
#include "tests/play/PlayFixture.h"

namespace {

struct CellCase {
    const char* name;
    std::vector<std::string> board;
    std::string landing;  // "c,r" where the shot is stored
};

class LandingCellTest : public PlayFixture, public ::testing::WithParamInterface<CellCase> {};

}  // namespace

// The shot came from (3, 0) and is now inside (3, 1), touching (4, 0). Its own cell is taken:
// it goes back to (3, 0) when that is free, else to the free cell nearest to it.
TEST_P(LandingCellTest, AShotWhoseCellIsTakenLandsInTheCellItCameFromOrTheNearestFreeOne) {
    play(MODE_PUZZLE, makeBoard(GetParam().board));
    BubbleGrid* board = driver->getLayer()->getGrid();
    const size_t before = board->getAllBubbles().size();
    Bubble* shot = SpriteFactory::product(COLOR_H, 300.0f, 990.0f);
    ASSERT_NE(shot, nullptr);
    shot->calCurrentGridPosition(board->getGridMode());
    shot->setPosition(330.0f, 925.0f);
    shot->calCurrentGridPosition(board->getGridMode());
    ASSERT_EQ(shot->getColumn(), 3);
    ASSERT_EQ(shot->getRow(), 1);
    shot->setVelocityX(0);
    shot->setVelocityY(0);
    driver->getLayer()->shoot(shot);
    driver->stepFrames(1);

    ASSERT_TRUE(shot->isLanded());
    EXPECT_EQ(std::to_string(shot->getColumn()) + "," + std::to_string(shot->getRow()),
              GetParam().landing);
    EXPECT_EQ(board->get(shot->getGridIndex()), shot);
    EXPECT_EQ(board->getAllBubbles().size(), before + 1) << "no bubble was stored over another";
}

INSTANTIATE_TEST_SUITE_P(
    Cells, LandingCellTest,
    ::testing::Values(CellCase{"previous cell free", {"a b c . d e f g", "b c d e f g a"}, "3,0"},
                      CellCase{"previous cell taken", {"a b c d e f g a", "b c d e f g a"}, "4,2"},
                      // The only free cell of the rows around it is far along row 2; one row
                      // further down lies nearer.
                      CellCase{"nearest free cell a row further",
                               {"a b c d e f g a", "b c d e f g a", ". d e f g a b c"},
                               "3,3"}),
    [](const ::testing::TestParamInfo<CellCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            c = c == ' ' ? '_' : c;
        }
        return name;
    });

namespace {
class LandingAfterBoardStepTest : public PlayFixture {};
}  // namespace

// An arcade shot passes the empty long row 2 at its last column; an egg hit steps the board
// while it flies, so that row 2 is now a short row of seven cells. The shot then lands inside a
// taken cell: the cell it came from is not on the board any more, and it goes to a free one.
TEST_F(LandingAfterBoardStepTest, AShotWhosePreviousCellLeftTheBoardLandsInARealFreeCell) {
    play(MODE_ARCADE, makeBoard({"a b c d e f g a", "b c d e f g a"}));
    BubbleLayer* layer = driver->getLayer();
    BubbleGrid* board = layer->getGrid();
    const GridModes before = board->getGridMode();
    Bubble* shot = SpriteFactory::product(COLOR_H, 0.0f, 0.0f);
    ASSERT_NE(shot, nullptr);
    shot->setPosition(Bubble::gridCenter(Layout::LONG_COL_NUM - 1, 2, before));
    shot->calCurrentGridPosition(before);
    ASSERT_EQ(shot->getColumn(), Layout::LONG_COL_NUM - 1);
    ASSERT_EQ(shot->getRow(), 2);

    layer->goDown();
    const GridModes after = board->getGridMode();
    ASSERT_FALSE(Bubble::isLongRow(2, after));
    ASSERT_NE(board->get(Bubble::gridIndex(Layout::SHORT_COL_NUM - 1, 2)), nullptr);
    // Into the taken last cell of row 2, close enough to the row above to touch it.
    const reef::Vec2 inside = Bubble::gridCenter(Layout::SHORT_COL_NUM - 1, 2, after);
    shot->setPosition(inside.x, inside.y + 0.4f * static_cast<float>(Layout::ROW_GAP));
    shot->calCurrentGridPosition(after);
    ASSERT_EQ(shot->getColumn(), Layout::SHORT_COL_NUM - 1);
    ASSERT_EQ(shot->getLastColumn(), Layout::LONG_COL_NUM - 1);
    const size_t stored = board->getAllBubbles().size();
    shot->setVelocityX(0);
    shot->setVelocityY(0);
    layer->shoot(shot);
    driver->stepFrames(1);

    ASSERT_TRUE(shot->isLanded());
    const int columns =
        Bubble::isLongRow(shot->getRow(), after) ? Layout::LONG_COL_NUM : Layout::SHORT_COL_NUM;
    EXPECT_LT(shot->getColumn(), columns) << "stored in a cell that is not on the board";
    EXPECT_EQ(board->get(shot->getGridIndex()), shot);
    EXPECT_EQ(board->getAllBubbles().size(), stored + 1);
    EXPECT_LT(shot->getPositionX(), static_cast<float>(Layout::BOUND_X_MAX));
}
