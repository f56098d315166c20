/*
 * Checks the short sway that runs through nearby bubbles when one lands. Bubbles are attached to
 * the running scene, a strike starts actions on their sprites, and fixed frame steps carry these
 * to the far end and back. Only the sprites move, while the logical position of a bubble stays on
 * its cell. The last fixture covers a prop sprite, which must sway along with its bubble.
 */
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/BubbleUtils.h"
#include "tests/board/SceneTestBase.h"

namespace {

class StrikeTest : public SceneTestBase {
protected:
    reef::RefPtr<BubbleGrid> onScene(const std::vector<std::string>& rows) {
        reef::RefPtr<BubbleGrid> board(BoardText::makeBoard(rows));
        for (const auto& b : board->getAllBubbles()) {
            // The sprites must hang under the running scene for steps() to move their actions on.
            b->attachToNode(scene, 1);
        }
        return board;
    }

    // Valid only for boards whose top row is long, because the mode is fixed here.
    static reef::Vec2 centre(const Bubble* b) {
        return Bubble::gridCenter(b->getColumn(), b->getRow(), GRID_LONG_TOP);
    }
};

TEST_F(StrikeTest, NudgeVectorsFollowTheDirections) {
    // Diagonals take the full distance on both axes, so they are not scaled down to a length of
    // 10.
    const struct {
        Directions dir;
        reef::Vec2 v;
    } rows[] = {{DIR_TOP_LEFT, {-10, 10}},     {DIR_TOP_RIGHT, {10, 10}},
                {DIR_LEFT, {-10, 0}},          {DIR_RIGHT, {10, 0}},
                {DIR_BOTTOM_LEFT, {-10, -10}}, {DIR_BOTTOM_RIGHT, {10, -10}}};
    for (const auto& row : rows) {
        EXPECT_EQ(BubbleUtils::strikeVector(row.dir, 10), row.v) << row.dir;
    }
}

TEST_F(StrikeTest, ShockWaveSwaysNeighboursAndReturnsThem) {
    reef::RefPtr<BubbleGrid> board = onScene({"aa......", "......."});
    Bubble* landed = board->get(1);
    Bubble* left = board->get(0);
    landed->setProps(PROPS_STAR, reef::Sprite::create());
    // onScene() attached the bubbles before this prop existed, so the prop sprite is added to the
    // scene by hand.
    scene->addChild(landed->getPropsSprite(), 2);
    landed->strikeNeighborBubbles(board.get());
    steps(12);  // 0.2 s: the far end of the sway
    // The left neighbour sways left by MOVE_DELTA; the landed bubble, a neighbour of that
    // neighbour, sways right by SECOND_LEVEL_MOVE_DELTA.
    EXPECT_NEAR(left->getSprite()->getPositionX(), centre(left).x - 10, 0.5);
    EXPECT_NEAR(left->getSprite()->getPositionY(), centre(left).y, 0.5);
    // Column 1 is centred at x = 160, so the landed bubble and its prop should be near 166, and
    // the left one, centred at 96, near 86.
    EXPECT_NEAR(landed->getSprite()->getPositionX(), centre(landed).x + 6, 0.5);
    EXPECT_NEAR(landed->getPropsSprite()->getPositionX(), centre(landed).x + 6, 0.5);
    EXPECT_EQ(left->getPosition(), centre(left)) << "the logical position stays";
    // Twelve steps led out and twelve lead back; the 25th makes sure that the action has ended.
    steps(13);
    for (const auto& b : board->getAllBubbles()) {
        EXPECT_EQ(b->getSprite()->getPosition(), centre(b.get()));
    }
    EXPECT_EQ(landed->getPropsSprite()->getPosition(), centre(landed));
}

TEST_F(StrikeTest, SecondWaveAddsUpOnSharedNeighbours) {
    reef::RefPtr<BubbleGrid> board = onScene({"aaa.....", "aa.....", "........"});
    // The landed bubble at 0,1 touches 0,0, 1,0 and 1,1. The bubble at 2,0 borders both 1,0 and
    // 1,1, so second-level nudges can reach it from two sides, and together they must still bring
    // it back exactly to its centre.
    Bubble* landed = board->get(Bubble::gridIndex(0, 1));
    landed->strikeNeighborBubbles(board.get());
    steps(25);
    for (const auto& b : board->getAllBubbles()) {
        EXPECT_EQ(b->getSprite()->getPosition(), centre(b.get()))
            << b->getColumn() << "," << b->getRow();
    }
}

TEST_F(StrikeTest, EmptyAndMissingBubblesAreSkipped) {
    NeighborMap map;
    // Null stands for an empty cell inside the board, just as the map form of getNeighborBubbles
    // reports it.
    map[DIR_LEFT] = nullptr;
    BubbleUtils::strikeBubbles(map);
    BubbleUtils::strikeBubbleHandle(nullptr, DIR_LEFT, 10);
    BubbleUtils::shake(scene, 4, 20);
    reef::RefPtr<BubbleGrid> board = onScene({"a......."});
    board->get(0)->strikeNeighborBubbles(board.get());
    // A bubble sways only in answer to a neighbour, so a lone one starts no action even on itself.
    EXPECT_EQ(board->get(0)->getSprite()->getNumberOfRunningActions(), 0u);
}

}  // namespace

namespace {

class ActionsAndPropsTest : public SceneTestBase {};

TEST_F(ActionsAndPropsTest, PropSpriteRunsItsOwnCopyOfTheBubbleAction) {
    reef::RefPtr<Bubble> plain(BoardText::makeBubble(COLOR_A, 0, 0));
    reef::RefPtr<Bubble> carrying(BoardText::makeBubble(COLOR_B, 2, 0));
    // The prop is set before attachToNode here, so no separate addChild is needed.
    carrying->setProps(PROPS_THUNDER, reef::Sprite::create());
    plain->attachToNode(scene, 1);
    carrying->attachToNode(scene, 1);
    BubbleUtils::strikeBubbleHandle(plain.get(), DIR_RIGHT, 10);
    BubbleUtils::strikeBubbleHandle(carrying.get(), DIR_RIGHT, 10);
    EXPECT_EQ(plain->getSprite()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(carrying->getSprite()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(carrying->getPropsSprite()->getNumberOfRunningActions(), 1u);
    steps(12);
    const float home = Bubble::gridCenter(2, 0, GRID_LONG_TOP).x;
    // Column 2 is centred at x = 224, so both sprites should be near 234 at the far end.
    EXPECT_NEAR(carrying->getSprite()->getPositionX(), home + 10, 0.5);
    EXPECT_NEAR(carrying->getPropsSprite()->getPositionX(), home + 10, 0.5);
    steps(13);
    EXPECT_FLOAT_EQ(carrying->getPropsSprite()->getPositionX(), home);
    EXPECT_EQ(carrying->getPropsSprite()->getNumberOfRunningActions(), 0u);
}

}  // namespace
