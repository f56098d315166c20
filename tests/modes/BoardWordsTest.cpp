/*
 * Fires two clearing shots and checks the words that the second one leaves on the board: pop-ups,
 * combo label and praise. The first shot clears a single row and brings the combo count to one.
 * The board is then rebuilt so that one shot up the gun's column brings nearly all of it down. The
 * numbers shown are summed against the score gained, and frame by frame the words' boxes are
 * tested against the board's bounds and each other. Order matters: the first shot's words must be
 * gone before the second is fired, and the sum is taken while the new words still show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/modes/GameLayer.h"
#include "game/play/BubbleLayer.h"
#include "game/present/VisibleBounds.h"
#include "tests/modes/ModesTestBase.h"

namespace {

// Words are told from the board's other children by z order alone, so a child on one of these
// three levels counts whatever its class.
bool isBoardWord(const reef::Node* node) {
    const int z = node->getLocalZOrder();
    return z == BubbleLayer::Z_SCORE || z == BubbleLayer::Z_COMBO || z == BubbleLayer::Z_PRAISE;
}

// The last number in a label's text: the points of a pop-up, the bonus of the combo label.
unsigned lastNumber(const std::string& text) {
    const size_t end = text.find_last_of("0123456789");
    // A text without a digit gives 0, so it adds nothing to a sum.
    if (end == std::string::npos) {
        return 0;
    }
    // Walks back from the last digit to the start of its run: "x2 150" gives 150, the 2 being cut
    // off by the space. The cast is needed because isdigit is undefined for negative char values.
    size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(text[begin - 1]))) {
        --begin;
    }
    return static_cast<unsigned>(std::stoul(text.substr(begin, end - begin + 1)));
}

}  // namespace

class BoardWordsTest : public ModesTestBase, public ::testing::WithParamInterface<GameModes> {
protected:
    static constexpr int DEPTH = 8;
    // The whole board down to its lowest row in the current bubble's colour A and another colour
    // B: the top row and a column under the gun are A, everything else B. One shot up the
    // column removes every A, and every B falls: a resolution of many pop-ups at once.
    void buildBigResolution() {
        const BubbleTypes a = game()->getCurrentBubble()->getType();
        const BubbleTypes b = a == COLOR_A ? COLOR_B : COLOR_A;
        // Rows 0 to 8 are filled at the least, and more when the grid already reaches lower.
        const int lowest = std::max(grid()->getRealRow(), DEPTH);
        // The old bubbles leave both the batch node and the grid before new ones are put in their
        // cells.
        for (const reef::RefPtr<Bubble>& bubble : grid()->getAllBubbles()) {
            bubble->removeFromNode(board()->getBubbleBatch(), true);
            grid()->remove(bubble.get(), true);
        }
        const float gunX = game()->gunPosition().x;
        for (int row = 0; row <= lowest; ++row) {
            const int columns = Bubble::isLongRow(row, grid()->getGridMode())
                                    ? Layout::LONG_COL_NUM
                                    : Layout::SHORT_COL_NUM;
            for (int column = 0; column < columns; ++column) {
                const float x = Bubble::gridCenter(column, row, grid()->getGridMode()).x;
                // The comparison is strict: a centre half a diameter from the gun's x is in the
                // column, one exactly a full diameter away is not.
                const bool inColumn = std::abs(x - gunX) < static_cast<float>(Layout::BUBBLE_D);
                ASSERT_NE(putBubble(row == 0 || inColumn ? a : b, column, row), nullptr);
            }
        }
        grid()->refreshBubbleColors();
    }
    std::vector<reef::Node*> boardWords() const {
        std::vector<reef::Node*> words;
        for (reef::Node* child : board()->getChildren()) {
            if (isBoardWord(child) && child->isVisible()) {
                words.push_back(child);
            }
        }
        return words;
    }
};

TEST_P(BoardWordsTest, TheWordsOfABigResolutionStayWholeInsideTheBoardAndApart) {
    storeCurrentLevel(GetParam(), 1);
    open(GetParam());
    // With a target this high the score of two shots does not end the level halfway through the
    // test.
    grid()->setLevelScore(100000000);
    // A first clearing shot, so that the big one pays a combo bonus.
    leaveOneRowForTheShot(game()->getCurrentBubble()->getType() == COLOR_C ? COLOR_D : COLOR_C);
    tap(straightUp());
    untilResolved();
    // Gives the first shot's words time to disappear; otherwise they would be counted with those
    // of the second.
    seconds(2.5f);
    ASSERT_EQ(board()->getCombCount(), 1);
    ASSERT_TRUE(boardWords().empty());

    buildBigResolution();
    const int bubbles = static_cast<int>(grid()->getAllBubbles().size());
    ASSERT_GT(bubbles, 40);
    // Read before the shot, so that the later difference holds the points of this resolution only.
    const unsigned before = game()->getScore();
    tap(straightUp());
    untilResolved();
    // Fewer than a quarter may remain, so of 100 bubbles at most 24. A smaller fall would not
    // crowd the words enough to prove anything.
    ASSERT_LT(static_cast<int>(grid()->getAllBubbles().size()), bubbles / 4);

    // What the pop-ups show adds up to the points of the resolution; the combo label shows the
    // bonus.
    unsigned shown = 0;
    unsigned bonus = 0;
    int popUps = 0;
    bool praise = false;
    for (reef::Node* word : boardWords()) {
        // The conditional picks which variable is added to: the combo label goes to the bonus,
        // other labels to the points. A word that is no label is skipped here but can still count
        // as the praise below.
        if (auto* label = dynamic_cast<reef::Label*>(word)) {
            (word->getLocalZOrder() == BubbleLayer::Z_COMBO ? bonus : shown) +=
                lastNumber(label->getString());
            popUps += word->getLocalZOrder() == BubbleLayer::Z_SCORE ? 1 : 0;
        }
        praise = praise || word->getLocalZOrder() == BubbleLayer::Z_PRAISE;
    }
    EXPECT_TRUE(praise);
    EXPECT_GT(bonus, 0u);
    EXPECT_GE(popUps, 3);
    EXPECT_EQ(shown + bonus, game()->getScore() - before);

    const reef::Rect inside(static_cast<float>(Layout::BOUND_X_MIN),
                            static_cast<float>(Layout::BOUND_Y_MIN),
                            static_cast<float>(Layout::BOUND_X_MAX - Layout::BOUND_X_MIN),
                            static_cast<float>(Layout::BOUND_Y_MAX - Layout::BOUND_Y_MIN));
    // Through their whole life, swelling and rising, every word is whole and alone.
    for (int frame = 0; frame < 125; ++frame) {
        // Collected afresh for each frame, since words vanish along the way and a list kept from
        // before could name nodes that are gone.
        const std::vector<reef::Node*> words = boardWords();
        std::vector<reef::Rect> boxes;
        for (reef::Node* word : words) {
            boxes.push_back(VisibleBounds::inWorld(word));
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(frame) + ", word " + std::to_string(i));
            EXPECT_GE(boxes[i].getMinX(), inside.getMinX());
            EXPECT_LE(boxes[i].getMaxX(), inside.getMaxX());
            EXPECT_GE(boxes[i].getMinY(), inside.getMinY());
            EXPECT_LE(boxes[i].getMaxY(), inside.getMaxY());
            // Starting at i + 1 compares each pair once and no word with itself; four words make
            // six pairs.
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const reef::Rect& a = boxes[i];
                const reef::Rect& b = boxes[j];
                // Two boxes are apart when one ends before the other begins on either axis.
                // Touching edges pass: x from 10 to 50 and from 50 to 90 do not overlap.
                const bool apart = a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX() ||
                                   a.getMaxY() <= b.getMinY() || b.getMaxY() <= a.getMinY();
                EXPECT_TRUE(apart) << "word " << i << " covers word " << j;
            }
        }
        frames(1);
    }
    // After 125 frames no word may be left, which also bounds how long they stay.
    EXPECT_TRUE(boardWords().empty()) << "the words keep their two seconds";
}

INSTANTIATE_TEST_SUITE_P(Modes, BoardWordsTest,
                         ::testing::Values(MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE),
                         [](const ::testing::TestParamInfo<GameModes>& info) {
                             return std::string(info.param == MODE_CLASSICAL ? "Classical"
                                                : info.param == MODE_PUZZLE  ? "Puzzle"
                                                                             : "Arcade");
                         });
