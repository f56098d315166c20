/*
 * Checks how touches become aim, shots and swaps of the two queued bubbles, and how the queue and
 * the score label follow. The fixture opens level 1 of the mode given as parameter, so each test
 * starts with a gun at rest, a current bubble and a next one. Tests send touches through the
 * base's helpers or straight to the backend, let frames run, and then compare the gun's rotation,
 * the shot count and the queue. The queue replacement test has a suite of its own, because it runs
 * in two of the three modes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Label.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Sprite.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/board/StatisticsData.h"
#include "game/modes/GameLayer.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/play/BubbleLayer.h"
#include "tests/ModeName.h"
#include "tests/modes/ModesTestBase.h"

namespace {}  // namespace

// The shooter behaves alike in the three modes.
class ShooterTest : public ModesTestBase, public ::testing::WithParamInterface<GameModes> {
protected:
    // The base must be set up first; the level is stored before open() so that the screen starts
    // on it.
    void SetUp() override {
        ModesTestBase::SetUp();
        storeCurrentLevel(GetParam(), 1);
        open(GetParam());
    }
    // Read from the grid's statistics, so it counts shots over the whole level and not only those
    // in flight.
    int shots() const { return grid()->getStatisticsData()->getShootBubbleCount(); }
    float deadLine() const { return static_cast<float>(Layout::MIN_SHOOTER_LINE_Y); }
};

TEST_P(ShooterTest, NothingOnOrBelowTheDeadLineTurnsTheGunOrFires) {
    const float x = game()->gunPosition().x + 100.0f;
    // The release lies exactly on the line, which shows that the line itself still belongs to the
    // dead zone. One unit higher, further down, the same drag fires.
    drag(reef::Vec2(x, deadLine() - 50.0f), reef::Vec2(x, deadLine()));
    EXPECT_FLOAT_EQ(game()->getGun()->getRotation(), 0.0f);
    EXPECT_EQ(board()->getFlyingCount(), 0u);
    EXPECT_EQ(shots(), 0);

    // Just above it the same drag aims and fires.
    drag(reef::Vec2(x, deadLine() - 50.0f), reef::Vec2(x, deadLine() + 1.0f));
    EXPECT_GT(game()->getGun()->getRotation(), 0.0f);
    EXPECT_EQ(shots(), 1);
}

TEST_P(ShooterTest, BeyondAWallTheGunStaysButTheReleaseStillFires) {
    const float beyond = static_cast<float>(Layout::BOUND_X_MAX) + 20.0f;
    // The touch is sent step by step instead of through drag(), so the gun can be read between the
    // move and the release.
    backend.touchDown(beyond, 300.0f);
    frames(1);
    backend.touchMove(beyond, 400.0f);
    frames(1);
    EXPECT_FLOAT_EQ(game()->getGun()->getRotation(), 0.0f);
    backend.touchUp(beyond, 400.0f);
    frames(1);
    // The release turns the gun even though the move did not, so the shot goes towards the release
    // point.
    EXPECT_GT(game()->getGun()->getRotation(), 0.0f);
    EXPECT_EQ(shots(), 1);
}

TEST_P(ShooterTest, AReleaseStraightAboveFiresVerticallyAndTheQueueMovesOn) {
    // The references keep both bubbles alive while the queue moves on, so they can still be
    // compared and read afterwards.
    reef::RefPtr<Bubble> first = game()->getCurrentBubble();
    reef::RefPtr<Bubble> second = game()->getNextBubble();
    ASSERT_TRUE(first && second);
    // The drag begins to the upper left and ends straight above, so a rotation of 0 proves that
    // the release point decides the direction.
    drag(game()->gunPosition() + reef::Vec2(-80.0f, 300.0f), straightUp());

    EXPECT_FLOAT_EQ(game()->getGun()->getRotation(), 0.0f);
    EXPECT_TRUE(board()->isShooting());
    EXPECT_FLOAT_EQ(first->getVelocityX(), 0.0f);
    EXPECT_GT(first->getVelocityY(), 0.0f);
    EXPECT_EQ(game()->getCurrentBubble(), second.get());
    EXPECT_NE(game()->getNextBubble(), nullptr);
    EXPECT_NE(game()->getNextBubble(), second.get());
    EXPECT_EQ(shots(), 1);
    seconds(0.1f);
    // The next bubble has hopped into the gun at full size.
    EXPECT_EQ(second->getSprite()->getPosition(), game()->gunPosition());
    EXPECT_FLOAT_EQ(second->getSprite()->getScale(), 1.0f);
    EXPECT_FALSE(game()->isSwitching());
}

TEST_P(ShooterTest, ASecondShotWaitsUntilTheFirstIsResolved) {
    tap(straightUp());
    tap(straightUp());
    // Aimed to the side, to show that a different target does not get past the wait either.
    tap(straightUp() + reef::Vec2(50.0f, 0.0f));
    EXPECT_EQ(board()->getFlyingCount(), 1u);
    EXPECT_EQ(shots(), 1);
    untilResolved();
    seconds(0.1f);
    tap(straightUp());
    EXPECT_EQ(shots(), 2);
}

TEST_P(ShooterTest, TwoQuickTapsOnTheSlotSwapOnce) {
    reef::RefPtr<Bubble> first = game()->getCurrentBubble();
    reef::RefPtr<Bubble> second = game()->getNextBubble();
    const reef::Vec2 slot = game()->getShooterBottom()->getPosition();
    // A second swap would restore the first order, so finding the bubbles exchanged after two taps
    // proves that one tap was ignored.
    tap(slot);
    tap(slot);
    EXPECT_EQ(game()->getCurrentBubble(), second.get());
    EXPECT_EQ(game()->getNextBubble(), first.get());
    seconds(0.1f);
    EXPECT_FALSE(game()->isSwitching());
    EXPECT_EQ(second->getSprite()->getPosition(), game()->gunPosition());
    EXPECT_EQ(first->getSprite()->getPosition(), game()->slotPosition());
    EXPECT_FLOAT_EQ(first->getSprite()->getScale(), GameLayer::NEXT_SCALE);
    // Taps on the slot must not count as shots.
    EXPECT_EQ(shots(), 0);

    // Once the hop is over the slot swaps back.
    tap(slot);
    EXPECT_EQ(game()->getCurrentBubble(), first.get());
}

TEST_P(ShooterTest, ATapBesideTheSlotDoesNotSwap) {
    reef::RefPtr<Bubble> first = game()->getCurrentBubble();
    const reef::Vec2 slot = game()->getShooterBottom()->getPosition();
    // Two units more than a bubble's radius from the slot's centre, just outside the area that
    // swaps.
    tap(slot + reef::Vec2(static_cast<float>(Layout::BUBBLE_R) + 2.0f, 0.0f));
    EXPECT_EQ(game()->getCurrentBubble(), first.get());
}

TEST_P(ShooterTest, ATouchWithoutDirectionIsIgnored) {
    // Where the current bubble would stand above the dead line (on a screen whose gun is
    // higher), a touch exactly on it gives no direction.
    Bubble* current = game()->getCurrentBubble();
    const reef::Vec2 above(game()->gunPosition().x, deadLine() + 40.0f);
    current->setPosition(above);
    // An odd angle serves as a marker: had the gun been aimed anew, it would hardly still stand at
    // 12.
    game()->getGun()->setRotation(12.0f);
    // Both ends lie within half a unit of the bubble's centre on each axis, too near to give a
    // direction.
    drag(above + reef::Vec2(0.4f, 0.4f), above + reef::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(game()->getGun()->getRotation(), 12.0f);
    EXPECT_EQ(game()->getCurrentBubble(), current);
    EXPECT_EQ(shots(), 0);
    // Dividing a zero offset by its zero length would give NaN, which would then spread into the
    // bubble's position.
    EXPECT_FALSE(std::isnan(current->getVelocityX()));
    EXPECT_FALSE(board()->isShooting());
}

TEST_P(ShooterTest, TheScoreLabelEndsOnTheExactScoreWhateverItShowed) {
    // The arcade run multiplies the points by its factor.
    const unsigned factor = GetParam() == MODE_ARCADE ? 3 : 1;
    ArcadeSessionManager::sharedArcadeSessionManager()->setScoreFactor(factor);
    const unsigned start = game()->getScore();
    game()->addScore(100);
    // The second addition comes only five frames after the first, so the label has to reach the
    // sum of both and not stop at the first total.
    frames(5);
    game()->addScore(50);
    seconds(0.6f);
    EXPECT_EQ(game()->getScore(), start + 150 * factor);
    EXPECT_EQ(game()->getScoreLabel()->getString(), std::to_string(game()->getScore()));
}

// TEST_P tests belong to the suite they name and are not inherited, so this class reuses the
// fixture without running the ShooterTest tests again.
class QueueCheckTest : public ShooterTest {};

TEST_P(QueueCheckTest, AQueuedBubbleOfAColourThatLeftTheBoardIsReplaced) {
    const BubbleTypes gone = game()->getCurrentBubble()->getType();
    // Any colour but the current bubble's will do: COLOR_B if that one is COLOR_A, otherwise
    // COLOR_A.
    const BubbleTypes remaining = gone == COLOR_A ? COLOR_B : COLOR_A;
    leaveOneRowForTheShot(remaining);
    // The board layer removes the lowest row, then checks the queue.
    const int row = grid()->getRealRow();
    for (const reef::RefPtr<Bubble>& bubble : grid()->getAllBubbles()) {
        if (bubble->getRow() == row) {
            bubble->removeFromNode(board()->getBubbleBatch(), true);
            grid()->remove(bubble.get(), true);
        }
    }
    // The grid's colours are recounted once the row is gone and before the queue is checked;
    // otherwise the check would work with the colours of the old board.
    grid()->refreshBubbleColors();
    // This reference keeps the replaced bubble alive, so its sprite can be asked for its parent
    // below.
    reef::RefPtr<Bubble> old = game()->getCurrentBubble();
    game()->checkCurAndNextBubble();

    ASSERT_NE(game()->getCurrentBubble(), nullptr);
    EXPECT_NE(game()->getCurrentBubble(), old.get());
    EXPECT_EQ(game()->getCurrentBubble()->getType(), remaining);
    EXPECT_EQ(game()->getNextBubble()->getType(), remaining);
    EXPECT_EQ(old->getSprite()->getParent(), nullptr);
    EXPECT_EQ(game()->getCurrentBubble()->getSprite()->getParent(), game());
    EXPECT_EQ(game()->getCurrentBubble()->getSprite()->getPosition(), game()->gunPosition());

    // The replacement is shot like any other.
    tap(straightUp());
    untilResolved();
    EXPECT_EQ(shots(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, QueueCheckTest, ::testing::Values(MODE_CLASSICAL, MODE_PUZZLE),
                         ModeName());

INSTANTIATE_TEST_SUITE_P(Modes, ShooterTest,
                         ::testing::Values(MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE), ModeName());
