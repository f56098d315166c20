#include "engine/core/Sprite.h"
#include "game/board/Bubble.h"
#include "game/board/Layout.h"
#include "tests/board/BoardTestBase.h"

namespace {

class SnapTest : public BoardTestBase {};

struct SnapRow {
    GridModes mode;
    float x;
    float y;
    int column;
    int row;
};

TEST_F(SnapTest, PositionsSnapToTheirCells) {
    const SnapRow rows[] = {
        {GRID_LONG_TOP, 575, 974, 7, 0},     // right wall of a long row
        {GRID_LONG_TOP, 575, 920, 6, 1},     // clamped in a short row
        {GRID_LONG_TOP, 70, 920, 0, 1},      // negative column raised to 0
        {GRID_LONG_TOP, 96, 1100, 0, 0},     // above the ceiling
        {GRID_LONG_TOP, 300, -5000, 3, 79},  // far below the board: a short row
        {GRID_LONG_TOP, 1000, 974, 7, 0},    // beyond the right wall
        {GRID_LONG_TOP, -100, 974, 0, 0},    // beyond the left wall
        {GRID_LONG_TOP, 127.9f, 974, 0, 0},  // last pixel of column 0
        {GRID_LONG_TOP, 128, 974, 1, 0},     // first pixel of column 1
        {GRID_LONG_TOP, 300, 952.1f, 3, 0},  // just inside row 0
        {GRID_LONG_TOP, 300, 952, 3, 1},     // the band of row 1 starts at 1006 - 54
        {GRID_LONG_TOP, 159.9f, 920, 0, 1},  // short row bands start half a bubble right
        {GRID_LONG_TOP, 160, 920, 1, 1},    {GRID_SHORT_TOP, 95, 974, 0, 0},
        {GRID_SHORT_TOP, 575, 974, 6, 0},   {GRID_SHORT_TOP, 575, 920, 7, 1},
        {GRID_SHORT_TOP, 300, 300, 3, 13},
    };
    for (const SnapRow& r : rows) {
        Bubble* b = BoardText::makeBubble(COLOR_A, 3, 3);
        b->setPosition(r.x, r.y);
        b->calCurrentGridPosition(r.mode);
        EXPECT_EQ(b->getColumn(), r.column) << r.x << "," << r.y << " mode " << r.mode;
        EXPECT_EQ(b->getRow(), r.row) << r.x << "," << r.y << " mode " << r.mode;
    }
}

TEST_F(SnapTest, LastCellNamesTheCellBeforeTheLatestChange) {
    Bubble* b = BoardText::makeBubble(COLOR_A, 0, 0);
    b->setPosition(200, 974);
    b->calCurrentGridPosition(GRID_LONG_TOP);
    EXPECT_EQ(b->getColumn(), 2);
    EXPECT_EQ(b->getLastColumn(), 0);
    EXPECT_EQ(b->getLastRow(), 0);
    b->setPosition(330, 920);
    b->calCurrentGridPosition(GRID_LONG_TOP);
    EXPECT_EQ(b->getColumn(), 3);
    EXPECT_EQ(b->getRow(), 1);
    EXPECT_EQ(b->getLastColumn(), 2);
    EXPECT_EQ(b->getLastRow(), 0);
    // Moving inside the same cell keeps the last cell.
    b->setPosition(340, 910);
    b->calCurrentGridPosition(GRID_LONG_TOP);
    EXPECT_EQ(b->getLastColumn(), 2);
    EXPECT_EQ(b->getLastRow(), 0);
}

TEST_F(SnapTest, MoveToGridPlacesOnTheCellCentre) {
    const struct {
        GridModes mode;
        int column;
        int row;
        float x;
        float y;
    } rows[] = {
        {GRID_LONG_TOP, 0, 0, 96, 974},   {GRID_LONG_TOP, 7, 0, 544, 974},
        {GRID_LONG_TOP, 0, 1, 128, 920},  {GRID_LONG_TOP, 6, 1, 512, 920},
        {GRID_SHORT_TOP, 0, 0, 128, 974}, {GRID_SHORT_TOP, 7, 1, 544, 920},
        {GRID_LONG_TOP, 3, 14, 288, 218},
    };
    for (const auto& r : rows) {
        Bubble* b = BoardText::makeBubble(COLOR_A, 0, 0);
        b->setProps(PROPS_STAR, reef::Sprite::create());
        b->setCell(r.column, r.row);
        b->moveToGrid(r.mode);
        EXPECT_EQ(b->getPosition(), reef::Vec2(r.x, r.y));
        EXPECT_EQ(b->getSprite()->getPosition(), reef::Vec2(r.x, r.y));
        EXPECT_EQ(b->getPropsSprite()->getPosition(), reef::Vec2(r.x, r.y));
        // A bubble on its centre snaps to its own cell.
        b->calCurrentGridPosition(r.mode);
        EXPECT_EQ(b->getColumn(), r.column);
        EXPECT_EQ(b->getRow(), r.row);
    }
}

}  // namespace
