/*
 * Sets up single creatures and checks their stored values, how an egg counts hits, and how a
 * walker moves between the walls. Sprites join the scene of the base fixture, and steps advances
 * that scene, so positions and callbacks are read only after enough steps have run. At 60 pixels
 * per second a walker covers one pixel per step, which lets expected positions be counted directly
 * in steps.
 */
#include <climits>
#include <string>
#include <vector>

#include "engine/core/CallFunc.h"
#include "engine/core/Log.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/board/Animal.h"
#include "game/board/Layout.h"
#include "game/present/SpriteFactory.h"
#include "tests/board/SceneTestBase.h"

namespace {

class AnimalTest : public SceneTestBase {
protected:
    // The log sink may hold a lambda that refers to a vector local to a test, so it is replaced
    // before anything else can log. The creatures are let go before the base class tears down.
    void TearDown() override {
        reef::resetLogSink();
        kept.clear();
        SceneTestBase::TearDown();
    }

    // Type and place are set before the sprite is made, because productAnimal takes the frame and
    // position from the animal at that moment.
    Animal* placed(AnimalTypes type, int x, int speedClass) {
        Animal* animal = Animal::make();
        animal->setType(type);
        animal->setX(x);
        animal->setY(600);
        animal->setVelocity(Animal::loadVelocity(speedClass));
        reef::Sprite* sprite = SpriteFactory::productAnimal(animal);
        animal->setSprite(sprite);
        scene->addChild(sprite, 4);
        // The scene is given only the sprite, so the animal needs a reference of its own to last
        // through the steps.
        kept.emplace_back(animal);
        return animal;
    }

    // The board keeps its creatures in play; here the test does.
    std::vector<reef::RefPtr<Animal>> kept;
};

TEST_F(AnimalTest, MadeWithTheInitialValues) {
    Animal* animal = Animal::make();
    EXPECT_EQ(animal->getType(), ANIMAL_NONE);
    EXPECT_EQ(animal->getX(), 0);
    EXPECT_EQ(animal->getY(), 0);
    EXPECT_FLOAT_EQ(animal->getVelocity(), 0);
    EXPECT_EQ(animal->getHitsLeft(), -1);
    EXPECT_EQ(animal->getSprite(), nullptr);
    animal->setType(ANIMAL_TORTOISE);
    EXPECT_EQ(animal->getHitsLeft(), -1);
    animal->setType(ANIMAL_TORTOISE_EGG);
    EXPECT_EQ(animal->getHitsLeft(), 3);
}

TEST_F(AnimalTest, PlacesAndSpeedsComeFromDesignPixels) {
    // X is clamped to 64 to 576, so -50 becomes 64 and 9999 becomes 576, while 300 is kept. Y,
    // checked further down, takes even INT_MAX as it is.
    const int xs[][2] = {{-50, 64},   {64, 64},      {300, 300},    {576, 576},
                         {9999, 576}, {INT_MIN, 64}, {INT_MAX, 576}};
    for (const auto& row : xs) {
        Animal* animal = Animal::make();
        animal->setX(row[0]);
        EXPECT_EQ(animal->getX(), row[1]) << row[0];
    }
    Animal* animal = Animal::make();
    animal->setY(600);
    EXPECT_EQ(animal->getY(), 600);
    animal->setY(INT_MAX);
    EXPECT_EQ(animal->getY(), INT_MAX);
    // Classes 1 to 4 give 30 pixels per second each, so class 3 gives 90; a class outside that
    // range gives 0.
    const int speeds[][2] = {{1, 30}, {2, 60}, {3, 90}, {4, 120}, {0, 0}, {5, 0}, {-1, 0}};
    for (const auto& row : speeds) {
        EXPECT_FLOAT_EQ(Animal::loadVelocity(row[0]), static_cast<float>(row[1])) << row[0];
    }
}

TEST_F(AnimalTest, EggTakesTwoHitsAndBreaksOnTheThird) {
    std::vector<std::string> lines;
    reef::setLogSink([&](const std::string& line) { lines.push_back(line); });
    Animal* egg = placed(ANIMAL_TORTOISE_EGG, 300, 0);
    int hits = 0;
    int breaks = 0;
    // The two callbacks never share a hit: this one runs for the hits the egg survives, the other
    // for the hit that breaks it.
    egg->setOtherCallback(reef::CallFunc::create([&] { ++hits; }));
    egg->setCallback(reef::CallFunc::create([&] { ++breaks; }));
    reef::Sprite* sprite = egg->getSprite();
    const reef::Vec2 home = sprite->getPosition();
    reef::SpriteFrame* cracked =
        reef::SpriteFrameCache::getInstance().findSpriteFrame("tortoise_egg_002.png");

    EXPECT_FALSE(egg->collision());
    EXPECT_EQ(sprite->getSpriteFrame(), cracked);
    steps(3);
    EXPECT_LT(sprite->getPositionX(), home.x) << "the egg shakes";
    // Together with the 3 steps before, 33 steps make 0.55 s, past the end of the shake.
    steps(30);
    EXPECT_EQ(sprite->getPosition(), home) << "and comes back after 0.4 s";
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(egg->getHitsLeft(), 2);

    EXPECT_FALSE(egg->collision());
    steps(30);
    EXPECT_EQ(sprite->getSpriteFrame(), cracked);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(breaks, 0);

    EXPECT_TRUE(egg->collision());
    // The callback runs as an action, so the scene gets a step before the counters are read.
    steps(1);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(egg->getHitsLeft(), 0);

    // A broken egg takes no further hit: the result is false and neither counter moves. The call
    // is still logged, which is why four lines are expected below.
    EXPECT_FALSE(egg->collision());
    steps(1);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(lines, std::vector<std::string>(4, "Animal collision"));
}

TEST_F(AnimalTest, OtherCreaturesIgnoreHits) {
    for (AnimalTypes type : {ANIMAL_TORTOISE, ANIMAL_SLEEP_TORTOISE, ANIMAL_2004, ANIMAL_2020}) {
        Animal* animal = placed(type, 300, 1);
        const reef::SpriteFrame* before = animal->getSprite()->getSpriteFrame();
        EXPECT_FALSE(animal->collision());
        EXPECT_EQ(animal->getHitsLeft(), -1);
        EXPECT_EQ(animal->getSprite()->getSpriteFrame(), before);
    }
}

TEST_F(AnimalTest, WalkerGoesToTheLeftWallThenRightAndHome) {
    // Speed class 2 is 60 pixels per second. The left wall at 64 is 136 steps away, so 68 steps
    // lead to 132.
    Animal* tortoise = placed(ANIMAL_TORTOISE, 200, 2);
    tortoise->startWalking();
    reef::Sprite* sprite = tortoise->getSprite();
    // 60 pixels per second, one pixel per step.
    steps(68);
    EXPECT_NEAR(sprite->getPositionX(), 132, 1.5);
    EXPECT_FALSE(sprite->isFlippedX());
    // The first 68 steps reach the wall at 64, and 256 more to the right lead to 320.
    steps(68 + 256);
    EXPECT_NEAR(sprite->getPositionX(), 320, 1.5);
    EXPECT_TRUE(sprite->isFlippedX());
    steps(256 + 10);
    EXPECT_NEAR(sprite->getPositionX(), 566, 1.5);
    EXPECT_FALSE(sprite->isFlippedX());
    // A full round is twice the 512 pixels between the walls, 1024 steps; taking away those
    // already walked leaves the way home to 200.
    steps(1024 - 68 - 68 - 256 - 256 - 10);
    EXPECT_NEAR(sprite->getPositionX(), 200, 1.5);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), 600);
    steps(68);
    EXPECT_NEAR(sprite->getPositionX(), 132, 1.5) << "the cycle repeats";
}

TEST_F(AnimalTest, WalkerAtTheLeftWallStartsWalkingRight) {
    // The given 0 is clamped to the wall at 64. Class 1 then covers 60 pixels in 120 steps.
    Animal* tortoise = placed(ANIMAL_TORTOISE, 0, 1);
    ASSERT_EQ(tortoise->getX(), Layout::BOUND_X_MIN);
    tortoise->startWalking();
    steps(120);
    EXPECT_NEAR(tortoise->getSprite()->getPositionX(), 64 + 60, 1.5);
    EXPECT_TRUE(tortoise->getSprite()->isFlippedX());
}

TEST_F(AnimalTest, CreatureWithoutSpeedStandsStill) {
    Animal* sleeper = placed(ANIMAL_SLEEP_TORTOISE, 300, 0);
    EXPECT_EQ(sleeper->createWalkAction(), nullptr);
    sleeper->startWalking();
    steps(120);
    EXPECT_FLOAT_EQ(sleeper->getSprite()->getPositionX(), 300);
    EXPECT_EQ(sleeper->getSprite()->getNumberOfRunningActions(), 1u) << "only its animation";
    Animal* slow = Animal::make();
    // A speed above zero isn't enough: at 1 pixel per second there is still no walk action.
    slow->setVelocity(1.0f);
    EXPECT_EQ(slow->createWalkAction(), nullptr);
}

}  // namespace
