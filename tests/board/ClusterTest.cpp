/*
 * Checks the two searches that decide which bubbles leave a board: the cluster around a landed
 * bubble, and the bubbles no longer connected to row 0. Boards come from text, a helper runs the
 * search, and the resulting set is compared as sorted "column,row" strings. The searches leave
 * marks on the bubbles, so the table tests also check that none remain afterwards.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "tests/board/BoardTestBase.h"

namespace {

class ClusterTest : public BoardTestBase {
protected:
    // The cluster search as the board layers run it, from the bubble in (c, r).
    std::vector<std::string> cluster(BubbleGrid* board, int c, int r, bool colorRule = false) {
        // The cell named by the caller must hold a bubble, since the lines below use the pointer
        // even when the expectation fails.
        Bubble* start = board->get(Bubble::gridIndex(c, r));
        EXPECT_NE(start, nullptr);
        BubbleSet set;
        // The start is marked by the caller, not by the search, although the search does put it in
        // the result. The reset afterwards clears the marks, so that a later search on the same
        // board can visit these bubbles again.
        start->setJumpVisited(true);
        if (colorRule) {
            board->checkJumpByColorBubble(start, set);
        } else {
            board->checkJump(start, set);
        }
        board->resetCheckJumpBubbles();
        return sorted(BoardText::cellsOf(set));
    }

    std::vector<std::string> falls(BubbleGrid* board) {
        BubbleSet set;
        board->checkFallBubbles(set);
        return sorted(BoardText::cellsOf(set));
    }

    // Sorts as text, column first, so "0,1" comes before "1,0" although row 0 was created earlier.
    // Expected lists must be written in this order.
    static std::vector<std::string> sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    static bool anyFlagSet(const BubbleGrid* board) {
        const BubbleList all = board->getAllBubbles();
        return std::any_of(all.begin(), all.end(),
                           [](const reef::RefPtr<Bubble>& b) { return b->isJumpVisited(); });
    }
};

using Cells = std::vector<std::string>;

// One search: the board, the start cell, which of the two searches to run, and the cells it should
// collect in text order.
struct ClusterRow {
    const char* what;
    std::vector<std::string> board;
    int column;
    int row;
    bool colorRule;
    Cells expected;
};

// In these boards row 1 is short and sits half a cell to the right, so cell (0,1) touches (0,0)
// and (1,0) above and (0,2) and (1,2) below. That is how the diagonal chain runs from 0,0 over 0,1
// to 1,2. In the whole-cluster row the bubble W at 2,0 touches a at 1,0 and b at 3,0 and takes
// both groups to their ends, while the c group does not touch it and stays.
TEST_F(ClusterTest, ClustersCollectConnectedBubblesOfTheLandedType) {
    const ClusterRow rows[] = {
        {"alone", {"abab....", "bab...."}, 0, 0, false, {"0,0"}},
        {"joined only through the landed bubble",
         {"aaaaa...", "......."},
         2,
         0,
         false,
         {"0,0", "1,0", "2,0", "3,0", "4,0"}},
        {"down a diagonal chain",
         {"a.......", "a......", ".a......", "b......"},
         0,
         0,
         false,
         {"0,0", "0,1", "1,2"}},
        {"other colours stop the search",
         {"aab.....", "ba.....", "..a....."},
         0,
         0,
         false,
         {"0,0", "1,0", "1,1", "2,2"}},
        {"specials match only their own type",
         {"kkB.....", "k......"},
         0,
         0,
         false,
         {"0,0", "0,1", "1,0"}},
        {"a colour bubble alone matches nothing by type",
         {"aaWbb...", "......."},
         2,
         0,
         false,
         {"2,0"}},
        {"colour bubble takes both neighbouring pairs",
         {"aaWbb...", "......."},
         2,
         0,
         true,
         {"0,0", "1,0", "2,0", "3,0", "4,0"}},
        {"colour bubble takes whole clusters of each neighbour",
         {"aaWb....", "c..b...", "cc.b...."},
         2,
         0,
         true,
         {"0,0", "1,0", "2,0", "3,0", "3,1", "3,2"}},
        {"colour rule from a plain bubble is a plain cluster",
         {"aaWbb...", "a......"},
         0,
         0,
         true,
         {"0,0", "0,1", "1,0"}},
    };
    for (const ClusterRow& r : rows) {
        BubbleGrid* board = BoardText::makeBoard(r.board);
        EXPECT_EQ(cluster(board, r.column, r.row, r.colorRule), r.expected) << r.what;
        EXPECT_FALSE(anyFlagSet(board)) << r.what;
    }
}

TEST_F(ClusterTest, ClusterSetIsOrderedByCreation) {
    BubbleGrid* board = BoardText::makeBoard({"aaaaa...", "aaa...."});
    // Starting at the end of row 0 makes the search meet bubbles in another order than makeBoard
    // created them, which is row by row from the left. The set must still come out by rising
    // serial.
    Bubble* start = board->get(Bubble::gridIndex(4, 0));
    BubbleSet set;
    start->setJumpVisited(true);
    board->checkJump(start, set);
    board->resetCheckJumpBubbles();
    ASSERT_EQ(set.size(), 8u);
    uint64_t previous = 0;
    bool first = true;
    for (const auto& b : set) {
        if (!first) {
            EXPECT_LT(previous, b->getSerial());
        }
        previous = b->getSerial();
        first = false;
    }
}

// A board, the cells taken out before the search, and the cells that should then fall.
struct FallRow {
    const char* what;
    std::vector<std::string> board;
    Cells removed;
    Cells expected;
};

// Colour plays no part in what holds a bubble. With 0,0 gone, 0,1 has no neighbour left above it,
// so it falls with the c bubbles under it. In the next row the same removal changes nothing,
// because 0,1 also touches 1,0. The island falls without any removal, since it never had a path to
// row 0.
TEST_F(ClusterTest, FallsAreWhatNoLongerHangsFromRowZero) {
    const FallRow rows[] = {
        {"empty board", {}, {}, {}},
        {"everything hangs", {"abcdefgh", "abcdefg", "a......."}, {}, {}},
        {"a group that hung from a removed bubble falls whole",
         {"a...b...", "a...b..", "cc......", "c......"},
         {"0,0"},
         {"0,1", "0,2", "0,3", "1,2"}},
        {"a bubble held from another root stays", {"aa......", "a......", "c......."}, {"0,0"}, {}},
        {"cut in the middle",
         {"a.......", "a......", "b.......", "b......"},
         {"0,1"},
         {"0,2", "0,3"}},
        {"an island below the board", {"a.......", ".......", "....bb.."}, {}, {"4,2", "5,2"}},
    };
    for (const FallRow& r : rows) {
        BubbleGrid* board = BoardText::makeBoard(r.board);
        for (const std::string& cell : r.removed) {
            // Reads "c,r" by position, which works only while column and row have one digit each.
            const int c = cell[0] - '0';
            const int row = cell[2] - '0';
            board->remove(board->get(Bubble::gridIndex(c, row)), true);
        }
        EXPECT_EQ(falls(board), r.expected) << r.what;
        EXPECT_FALSE(anyFlagSet(board)) << r.what;
    }
}

// Bubbles in row 0 hold themselves, even with empty cells on both sides. Both grid modes are tried
// because row 0 has 8 cells in one and 7 in the other.
TEST_F(ClusterTest, RowZeroNeverFalls) {
    BubbleGrid* board = BoardText::makeBoard({"a.b.c.d.", "......."}, GRID_LONG_TOP);
    EXPECT_TRUE(falls(board).empty());
    BubbleGrid* shortTop = BoardText::makeBoard({".b.c.d.", "........"}, GRID_SHORT_TOP);
    EXPECT_TRUE(falls(shortTop).empty());
}

// Connection is not required: 4,2 is collected although it touches no other bubble of its colour.
TEST_F(ClusterTest, FindBubblesByTypeCollectsOneColour) {
    BubbleGrid* board = BoardText::makeBoard({"abab....", "b.b....", "....a..."});
    BubbleSet set;
    board->findBubblesByType(COLOR_A, set);
    EXPECT_EQ(sorted(BoardText::cellsOf(set)), (Cells{"0,0", "2,0", "4,2"}));
}

}  // namespace
