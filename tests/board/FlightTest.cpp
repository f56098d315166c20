/*
 * Checks a bubble in flight: how far a step moves it, how walls, ceiling and creatures turn or
 * mark it, and when it touches another bubble. Each shot is made by the factory, launched by its
 * ratio and then stepped by hand with a time, a board offset and a board. Steps are direct calls,
 * so the outcome does not depend on real frame timing.
 */
#include <cmath>

#include "engine/core/CallFunc.h"
#include "game/board/Animal.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/present/SpriteFactory.h"
#include "tests/board/SceneTestBase.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class FlightTest : public SceneTestBase {
protected:
    // Launches upward: a ratio of 0 goes straight up, and a test that needs a falling bubble
    // reverses the vertical speed itself.
    reef::RefPtr<Bubble> shot(float x, float y, float ratio) {
        reef::RefPtr<Bubble> b(SpriteFactory::product(COLOR_A, x, y));
        b->setRatio(ratio);
        return b;
    }

    reef::RefPtr<Animal> creature(AnimalTypes type, int x, int y) {
        reef::RefPtr<Animal> animal(Animal::make());
        animal->setType(type);
        animal->setX(x);
        animal->setY(y);
        // The factory is handed the animal, so type and position are set before this call.
        animal->setSprite(SpriteFactory::productAnimal(animal.get()));
        scene->addChild(animal->getSprite(), 4);
        return animal;
    }
};

TEST_F(FlightTest, StepIntegratesAtMostTheLongestInterval) {
    reef::RefPtr<BubbleGrid> board(BubbleGrid::create());
    reef::RefPtr<Bubble> b = shot(320, 200, 0);
    b->update(FRAME, 0, board.get());
    EXPECT_NEAR(b->getPositionY(), 200 + Layout::BUBBLE_VELOCITY * FRAME, 0.01);
    EXPECT_EQ(b->getSprite()->getPosition(), b->getPosition());
    // A step of 0.2 s counts as only 0.05 s, so after both steps the bubble has flown for 1/60 +
    // 0.05 s. The limit keeps one slow frame from carrying it far in a single move.
    b->update(0.2f, 0, board.get());
    EXPECT_NEAR(b->getPositionY(), 200 + Layout::BUBBLE_VELOCITY * (FRAME + 0.05f), 0.01);
    EXPECT_FALSE(b->isBounced());
}

TEST_F(FlightTest, WallsReverseTheHorizontalSpeed) {
    reef::RefPtr<BubbleGrid> board(BubbleGrid::create());
    reef::RefPtr<Bubble> b = shot(200, 300, -0.8f);
    int step = 0;
    float previousX = b->getPositionX();
    // The step limit ends the loop if the bubble never turns, so the test fails instead of
    // hanging.
    while (b->getVelocityX() < 0 && step < 100) {
        previousX = b->getPositionX();
        b->update(FRAME, 0, board.get());
        ++step;
    }
    ASSERT_LT(step, 100);
    EXPECT_TRUE(b->isBounced());
    EXPECT_LE(static_cast<int>(b->getPositionX()) - Layout::BUBBLE_R, Layout::BOUND_X_MIN);
    EXPECT_GT(static_cast<int>(previousX) - Layout::BUBBLE_R, Layout::BOUND_X_MIN)
        << "reversed in the step that reached the wall";
    // The bubble may still be at the wall here; the speed must not be reversed a second time.
    b->update(FRAME, 0, board.get());
    EXPECT_GT(b->getVelocityX(), 0) << "and moves back out";
}

// At the ceiling the bubble is marked as bounced and snapped to row 0 but keeps its upward speed,
// unlike at a side wall.
TEST_F(FlightTest, CeilingMarksTheBounceWithoutTurning) {
    reef::RefPtr<BubbleGrid> board(BubbleGrid::create());
    reef::RefPtr<Bubble> b = shot(320, 1000, 0);
    b->update(FRAME, 0, board.get());
    EXPECT_TRUE(b->isBounced());
    EXPECT_GT(b->getVelocityY(), 0);
    EXPECT_EQ(b->getRow(), 0);
    reef::RefPtr<Bubble> shifted = shot(320, 1000, 0);
    shifted->update(FRAME, 100, board.get());
    EXPECT_FALSE(shifted->isBounced()) << "the ceiling moves with the board offset";
}

TEST_F(FlightTest, StepSnapsToTheCellOfTheBoardMode) {
    reef::RefPtr<BubbleGrid> board(BubbleGrid::create());
    // With a short row on top, row 0 has 7 cells, so column 6 is its last one.
    board->setGridMode(GRID_SHORT_TOP);
    reef::RefPtr<Bubble> b = shot(575, 960, 0);
    b->update(FRAME, 0, board.get());
    EXPECT_EQ(b->getColumn(), 6);
    EXPECT_EQ(b->getRow(), 0);
}

TEST_F(FlightTest, BubbleWithoutSpriteDoesNotMove) {
    reef::RefPtr<BubbleGrid> board(BubbleGrid::create());
    reef::RefPtr<Bubble> b(Bubble::createBySprite(nullptr, reef::Vec2(100, 100), COLOR_A));
    b->setRatio(0);
    b->update(FRAME, 0, board.get());
    EXPECT_FLOAT_EQ(b->getPositionY(), 100);
    // Both bubbles stand at (100, 100), so only the missing sprite can rule out the contact.
    EXPECT_FALSE(b->isCollide(shot(100, 100, 0).get()));
}

// One approach to the creature. down reverses the launch speed, and xReversed tells which
// component turns; it is read only when hit is true.
struct ReflectRow {
    const char* what;
    float x;
    float y;
    float ratio;
    bool down;
    int offset;
    bool hit;
    bool xReversed;
};

// Direction counts as well as place: at (300, 540) a rising bubble hits and a falling one does
// not. The offset row repeats the first row higher up, since 640 against 600 + 100 leaves the same
// 60 between the centres as 540 against 600. A hit reverses one component and leaves the other as
// it was.
TEST_F(FlightTest, CreatureBoxTurnsTheBubble) {
    // Creature at (300, 600), 64 x 64: narrowed box x 278..322, y 568..632.
    const ReflectRow rows[] = {
        {"rising into the lower left corner", 300, 540, 0, false, 0, true, false},
        {"moving right into the lower left corner", 250, 600, 0.6f, false, 0, true, true},
        {"moving left into the lower right corner", 350, 600, -0.6f, false, 0, true, true},
        {"falling onto the top", 300, 660, 0, true, 0, true, false},
        {"falling past the lower corner", 300, 540, 0, true, 0, false, false},
        {"far away", 100, 300, 0, false, 0, false, false},
        {"the creature shifted by the board offset", 300, 640, 0, false, 100, true, false},
        {"unshifted creature below the bubble", 300, 640, 0, false, 0, false, false},
    };
    reef::RefPtr<Animal> animal = creature(ANIMAL_SLEEP_TORTOISE, 300, 600);
    for (const ReflectRow& r : rows) {
        reef::RefPtr<Bubble> b = shot(r.x, r.y, r.ratio);
        if (r.down) {
            b->setVelocityY(-b->getVelocityY());
        }
        // Saved first, because reflectBubble changes the speed of the bubble it is called on.
        const float vx = b->getVelocityX();
        const float vy = b->getVelocityY();
        EXPECT_EQ(b->reflectBubble(animal->getSprite(), r.offset), r.hit) << r.what;
        if (r.hit) {
            EXPECT_FLOAT_EQ(b->getVelocityX(), r.xReversed ? -vx : vx) << r.what;
            EXPECT_FLOAT_EQ(b->getVelocityY(), r.xReversed ? vy : -vy) << r.what;
        } else {
            EXPECT_FLOAT_EQ(b->getVelocityX(), vx) << r.what;
            EXPECT_FLOAT_EQ(b->getVelocityY(), vy) << r.what;
        }
    }
}

// The egg takes three hits: the first two run the other callback, and the third removes it from
// the board. Each flight needs a new bubble, as the mark for a hit creature stays on the bubble.
TEST_F(FlightTest, OnlyTheFirstCreatureOfAFlightIsAskedToBreak) {
    reef::RefPtr<BubbleGrid> board(BubbleGrid::create());
    reef::RefPtr<Animal> egg = creature(ANIMAL_TORTOISE_EGG, 300, 600);
    int hits = 0;
    egg->setOtherCallback(reef::CallFunc::create([&] { ++hits; }));
    egg->setCallback(reef::CallFunc::create([] {}));
    board->addAnimal(egg.get());
    for (int flight = 0; flight < 3; ++flight) {
        // The creature test uses where the sprite stood before the step.
        reef::RefPtr<Bubble> b = shot(300, 540, 0);
        b->update(FRAME, 0, board.get());
        EXPECT_TRUE(b->isHitAnimal()) << flight;
        EXPECT_TRUE(b->isBounced());
        EXPECT_LT(b->getVelocityY(), 0);
        // A second touch in the same flight is not a second hit.
        b->setVelocityY(-b->getVelocityY());
        // A step of zero time repeats the contact without moving the bubble. If this touch counted
        // too, the egg would break in the second flight and the third would find nothing to hit.
        b->update(0, 0, board.get());
        steps(1);
    }
    EXPECT_EQ(hits, 2);
    EXPECT_TRUE(board->getAnimals().empty()) << "the third hit broke the egg";
    EXPECT_EQ(egg->getHitsLeft(), 0);
}

// A distance of exactly 54 is no contact. On the diagonal, 38.2 both ways gives about 54.02 and
// misses, while 38.1 gives about 53.88 and touches.
TEST_F(FlightTest, ContactIsStrictlyInsideTheDistance) {
    reef::RefPtr<Bubble> a = shot(300, 500, 0);
    const struct {
        float dx;
        float dy;
        bool touch;
    } rows[] = {{54, 0, false},    {53.9f, 0, true},      {0, 54, false},
                {0, -53.5f, true}, {38.2f, 38.2f, false}, {38.1f, 38.1f, true}};
    for (const auto& r : rows) {
        reef::RefPtr<Bubble> b = shot(300 + r.dx, 500 + r.dy, 0);
        EXPECT_EQ(a->isCollide(b.get()), r.touch) << r.dx << "," << r.dy;
        EXPECT_EQ(a->checkCollision({b}), r.touch);
    }
    // Placed exactly on the other bubble, so again the missing sprite alone decides.
    reef::RefPtr<Bubble> spriteless(Bubble::createBySprite(nullptr, reef::Vec2(300, 500), COLOR_A));
    EXPECT_FALSE(a->checkCollision({spriteless}));
    EXPECT_FALSE(a->checkCollision({}));
    EXPECT_FALSE(a->isCollide(nullptr));
}

}  // namespace
