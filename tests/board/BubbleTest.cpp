/*
 * Checks a single bubble, first by itself and then as the sprite factory makes it. The first tests
 * use bare sprites and follow position, speed, parent node and reference counts through the bubble
 * and its prop sprite. The factory tests register frames first, except the one that checks what
 * happens without them. Expected reference counts depend on when the pool is drained, so the order
 * of retain, drain and release matters.
 */
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/board/Bubble.h"
#include "game/board/Layout.h"
#include "game/present/SpriteFactory.h"
#include "tests/board/BoardTestBase.h"
#include "tests/board/TestFrames.h"

namespace {

class BubbleTest : public BoardTestBase {};

TEST_F(BubbleTest, NewBubbleTakesTheSpritePositionAndHasNoFlags) {
    reef::Sprite* sprite = reef::Sprite::create();
    sprite->setPosition(150, 300);
    Bubble* b = Bubble::createBySprite(sprite, COLOR_C);
    EXPECT_EQ(b->getSprite(), sprite);
    EXPECT_FLOAT_EQ(b->getPositionX(), 150);
    EXPECT_FLOAT_EQ(b->getPositionY(), 300);
    EXPECT_EQ(b->getType(), COLOR_C);
    EXPECT_EQ(b->getProps(), PROPS_NONE);
    EXPECT_EQ(b->getPropsSprite(), nullptr);
    EXPECT_EQ(b->getColumn(), 0);
    EXPECT_EQ(b->getRow(), 0);
    EXPECT_EQ(b->getLastColumn(), 0);
    EXPECT_EQ(b->getLastRow(), 0);
    EXPECT_FALSE(b->isJumpVisited() || b->isLanded() || b->isRemoved() || b->isBounced() ||
                 b->isHitAnimal() || b->isBlackened());
    // The bubble holds the sprite: it survives the pool with the bubble.
    b->retain();
    // The drain drops the pool's references. The bubble lives on through the retain above, and the
    // single count left on the sprite is the bubble's own.
    drain();
    EXPECT_EQ(sprite->getReferenceCount(), 1u);
    b->release();
}

// With a position passed in, the bubble stores that one and the sprite stays where it was: 200
// against 10.
TEST_F(BubbleTest, ExplicitPositionDoesNotMoveTheSprite) {
    reef::Sprite* sprite = reef::Sprite::create();
    sprite->setPosition(10, 20);
    Bubble* b = Bubble::createBySprite(sprite, reef::Vec2(200, 400), COLOR_A);
    EXPECT_FLOAT_EQ(b->getPositionX(), 200);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 10);
}

// The ratio is the horizontal share of a fixed speed, and the vertical part is what keeps the
// total at v: 0.6 gives 0.8, as 0.36 + 0.64 = 1. A negative ratio turns only the horizontal part.
TEST_F(BubbleTest, RatioGivesFullSpeed) {
    Bubble* b = BoardText::makeBubble(COLOR_A, 0, 0);
    const float v = Layout::BUBBLE_VELOCITY;
    const struct {
        float ratio;
        float vx;
        float vy;
    } rows[] = {
        {0.0f, 0.0f, v},
        {1.0f, v, 0.0f},
        {-1.0f, -v, 0.0f},
        {0.6f, 0.6f * v, 0.8f * v},
        {-0.6f, -0.6f * v, 0.8f * v},
    };
    for (const auto& row : rows) {
        // One bubble serves all the rows, so each call has to replace both speed components left
        // by the row before.
        b->setRatio(row.ratio);
        EXPECT_NEAR(b->getVelocityX(), row.vx, 0.01f) << row.ratio;
        EXPECT_NEAR(b->getVelocityY(), row.vy, 0.05f) << row.ratio;
        EXPECT_NEAR(std::hypot(b->getVelocityX(), b->getVelocityY()), v, 0.05f);
    }
}

TEST_F(BubbleTest, PositionMovesBubbleAndPropButLazyPositionMovesNeither) {
    Bubble* b = BoardText::makeBubble(COLOR_A, 0, 0);
    reef::Sprite* prop = reef::Sprite::create();
    // The prop sprite is moved to the bubble's sprite as soon as it is set, before any call to
    // setPosition.
    b->setProps(PROPS_THUNDER, prop);
    EXPECT_EQ(prop->getPosition(), b->getSprite()->getPosition());
    b->setPosition(300, 500);
    EXPECT_EQ(b->getSprite()->getPosition(), reef::Vec2(300, 500));
    EXPECT_EQ(prop->getPosition(), reef::Vec2(300, 500));
    // Only the stored coordinates change here, so from this call on the bubble's position and its
    // sprites' positions differ until the next setPosition.
    b->setLazyPosition(reef::Vec2(100, 100));
    EXPECT_FLOAT_EQ(b->getPositionX(), 100);
    EXPECT_EQ(b->getSprite()->getPosition(), reef::Vec2(300, 500));
    EXPECT_EQ(prop->getPosition(), reef::Vec2(300, 500));
}

TEST_F(BubbleTest, AttachPutsPropAboveBubbleAndRemoveTakesBoth) {
    reef::Node* parent = reef::Node::create();
    Bubble* plain = BoardText::makeBubble(COLOR_A, 0, 0);
    Bubble* carrying = BoardText::makeBubble(COLOR_B, 1, 0);
    carrying->setProps(PROPS_STAR, reef::Sprite::create());
    plain->attachToNode(parent, 1);
    carrying->attachToNode(parent, 1);
    // One sprite from the plain bubble and two from the carrying one. The prop gets the z-order
    // passed in plus one, so 2 here, which draws it over its own bubble.
    ASSERT_EQ(parent->getChildrenCount(), 3u);
    EXPECT_EQ(plain->getSprite()->getParent(), parent);
    EXPECT_EQ(plain->getSprite()->getLocalZOrder(), 1);
    EXPECT_EQ(carrying->getSprite()->getLocalZOrder(), 1);
    EXPECT_EQ(carrying->getPropsSprite()->getLocalZOrder(), 2);
    EXPECT_EQ(carrying->getPropsSprite()->getParent(), parent);
    carrying->removeFromNode(parent, true);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    // Removal detaches the prop sprite from the node but not from the bubble, which still returns
    // it.
    EXPECT_EQ(carrying->getPropsSprite()->getParent(), nullptr);
    plain->removeFromNode(parent, true);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(BubbleTest, SetPropsReplacesAndReleasesTheOldPropSprite) {
    // Held by a RefPtr because the drain below would otherwise free the bubble while the test
    // still uses it.
    reef::RefPtr<Bubble> b(BoardText::makeBubble(COLOR_A, 0, 0));
    reef::Sprite* first = reef::Sprite::create();
    first->retain();
    b->setProps(PROPS_THUNDER, first);
    drain();
    // The count goes from 1 at creation to 2 with the retain and 3 with setProps; the drain takes
    // the pool's share and leaves 2. Replacing the prop then drops the bubble's share, so the
    // test's own reference is the last.
    EXPECT_EQ(first->getReferenceCount(), 2u);
    b->setProps(PROPS_PUSH_UP, reef::Sprite::create());
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(b->getProps(), PROPS_PUSH_UP);
    EXPECT_NE(b->getPropsSprite(), first);
    first->release();
}

TEST_F(BubbleTest, FactoryMakesEveryKindAndRefusesUnknownOnes) {
    TestFrames::registerAll();
    for (int t = COLOR_A; t <= BUBBLE_COLOR; ++t) {
        Bubble* b = SpriteFactory::product(static_cast<BubbleTypes>(t), 160, 700);
        ASSERT_NE(b, nullptr) << t;
        EXPECT_EQ(b->getType(), t);
        EXPECT_EQ(b->getSprite()->getPosition(), reef::Vec2(160, 700));
        EXPECT_FLOAT_EQ(b->getPositionX(), 160);
        // Ink is the one kind that starts with an action already running on its sprite.
        EXPECT_EQ(b->getSprite()->getNumberOfRunningActions(), t == BUBBLE_INK ? 1u : 0u);
    }
    EXPECT_EQ(SpriteFactory::product(BUBBLE_NONE, 0, 0), nullptr);
    // 13 is one past BUBBLE_COLOR, the last kind, and -1 lies below BUBBLE_NONE; both give null.
    EXPECT_EQ(SpriteFactory::product(static_cast<BubbleTypes>(13), 0, 0), nullptr);
    EXPECT_EQ(SpriteFactory::product(static_cast<BubbleTypes>(-1), 0, 0), nullptr);
}

// Depends on no frames being registered when it starts. makeBubble needs none, so the failed prop
// can be checked on a bubble that does exist: it keeps PROPS_NONE.
TEST_F(BubbleTest, FactoryGivesNothingWithoutFrames) {
    EXPECT_EQ(SpriteFactory::product(COLOR_A, 0, 0), nullptr);
    Bubble* b = BoardText::makeBubble(COLOR_A, 0, 0);
    SpriteFactory::addProps(b, PROPS_STAR);
    EXPECT_EQ(b->getProps(), PROPS_NONE);
}

TEST_F(BubbleTest, AddPropsUsesTheFrameOfTheProp) {
    TestFrames::registerAll();
    const struct {
        PropsTypes props;
        const char* frame;
    } rows[] = {{PROPS_STAR, "star.png"},
                {PROPS_THUNDER, "thunder.png"},
                {PROPS_PUSH_UP, "push_up.png"},
                {PROPS_DOUBLE_SCORE, "double_score.png"},
                {PROPS_PULL_DOWN, "pull_down.png"}};
    for (const auto& row : rows) {
        Bubble* b = SpriteFactory::product(COLOR_A, 10, 20);
        SpriteFactory::addProps(b, row.props);
        EXPECT_EQ(b->getProps(), row.props);
        ASSERT_NE(b->getPropsSprite(), nullptr);
        // Compares frame pointers, so the prop must show the very frame held in the cache under
        // that name.
        EXPECT_EQ(b->getPropsSprite()->getSpriteFrame(),
                  reef::SpriteFrameCache::getInstance().findSpriteFrame(row.frame));
        EXPECT_EQ(b->getPropsSprite()->getPosition(), reef::Vec2(10, 20));
    }
    // Values outside the known props change neither the prop type nor the prop sprite.
    for (int bad : {0, 6, -3}) {
        Bubble* b = SpriteFactory::product(COLOR_A, 10, 20);
        SpriteFactory::addProps(b, static_cast<PropsTypes>(bad));
        EXPECT_EQ(b->getProps(), PROPS_NONE);
        EXPECT_EQ(b->getPropsSprite(), nullptr);
    }
    // Nothing to compare: the call passes if it returns on a null bubble.
    SpriteFactory::addProps(nullptr, PROPS_STAR);
}

}  // namespace
