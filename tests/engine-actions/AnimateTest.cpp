/*
 * Runs frame animations on a sprite in fixed steps and checks which picture shows after each
 * stretch. The fixture cuts one texture into four frames, animationOf builds an animation from
 * indices into them, and shown turns the sprite's current frame back into an index. Sixty steps
 * make one second, so a delay of 0.1 s lasts six steps. Unless a test changes it, the sprite's own
 * picture is frame 0, which is what a restored sprite shows.
 */
#include <string>
#include <vector>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Animation.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/Texture2D.h"
#include "tests/engine-actions/EngineFixture.h"

using namespace reef;

class AnimateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        texture = RefPtr<Texture2D>(Texture2D::create(&backend, 7, 256, 64, "frames.png"));
        for (int i = 0; i < 4; ++i) {
            // Four 64 by 64 squares side by side, with left edges at 0, 64, 128 and 192.
            frames.emplace_back(SpriteFrame::create(
                texture.get(), Rect(64.0f * static_cast<float>(i), 0.0f, 64.0f, 64.0f),
                Size(32.0f, 32.0f)));
        }
        sprite = Sprite::createWithSpriteFrame(frames[0].get());
        // The scene keeps the sprite alive; the fixture has only a plain pointer, which must not
        // be used once a test has removed the sprite.
        scene->addChild(sprite);
    }

    void TearDown() override {
        // The frames and the texture made on the backend are let go before the base class takes
        // the engine down.
        frames.clear();
        texture.reset();
        EngineFixture::TearDown();
    }

    // Which of the four frames the sprite shows (-1: another one).
    int shown() const {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (sprite->getSpriteFrame() == frames[i].get()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // The order holds indices from 0 and may repeat a frame or be empty.
    Animation* animationOf(const std::vector<int>& order, float delay, unsigned loops = 1) {
        std::vector<SpriteFrame*> list;
        for (int i : order) {
            list.push_back(frames[static_cast<size_t>(i)].get());
        }
        return Animation::create(list, delay, loops);
    }

    RefPtr<Texture2D> texture;
    std::vector<RefPtr<SpriteFrame>> frames;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndRestoresTheFirstPicture) {
    // The explosion: frames 1..3 at 0.1 s each, then the sprite's own picture again.
    sprite->setSpriteFrame(frames[3].get());
    auto* animate = Animate::create(animationOf({0, 1, 2}, 0.1f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    sprite->runAction(animate);
    std::vector<int> seen;
    for (int step = 0; step < 18; ++step) {
        steps(1);
        seen.push_back(shown());
    }
    // Frame 0 is seen only five times because the sixth step lands on 0.1 s, which already belongs
    // to the next frame. Step 18 reaches 0.3 s, so the animation is over and the sprite's own
    // frame 3 is back.
    std::vector<int> expected = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, KeepsTheLastFrameWhenTheAnimationSaysSo) {
    Animation* animation = animationOf({1, 2}, 0.1f);
    animation->setRestoreOriginalFrame(false);
    sprite->runAction(Animate::create(animation));
    // Twelve steps are the full 0.2 s, so a restoring animation would show frame 0 here.
    steps(12);
    EXPECT_EQ(shown(), 2);
}

TEST_F(AnimateTest, PingPongCycleRepeatedForeverKeepsItsRhythm) {
    // The ink bubble: 1, 2, 3, 3, 2, 1 at 0.2 s each, forever (1.2 s a cycle).
    sprite->runAction(
        RepeatForever::create(Animate::create(animationOf({0, 1, 2, 2, 1, 0}, 0.2f))));
    std::vector<int> perFrameOfAnimation;
    for (int step = 1; step <= 144; ++step) {
        steps(1);
        // Looks one step after each change of picture (steps 1, 13, 25 and so on), where rounding
        // at the boundary cannot matter. The 144 steps cover two cycles of 72, so the second half
        // of the list shows whether the rhythm shifts.
        if (step % 12 == 1) {
            perFrameOfAnimation.push_back(shown());
        }
    }
    EXPECT_EQ(perFrameOfAnimation, std::vector<int>({0, 1, 2, 2, 1, 0, 0, 1, 2, 2, 1, 0}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimateTest, LoopsOfTheAnimationMultiplyItsDuration) {
    auto* animate = Animate::create(animationOf({0, 1}, 0.1f, 3));
    // Two frames of 0.1 s, three times over.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    sprite->runAction(animate);
    steps(13);
    EXPECT_EQ(shown(), 0) << "third time round";
    steps(6);
    EXPECT_EQ(shown(), 1);
}

TEST_F(AnimateTest, ReverseShowsTheFramesBackwards) {
    Animation* animation = animationOf({1, 2, 3}, 0.1f);
    // The reversed action has to carry this setting along: after 18 steps it has ended, and with
    // the restore it would show frame 0 instead of 1.
    animation->setRestoreOriginalFrame(false);
    sprite->runAction(Animate::create(animation)->reverse());
    steps(1);
    EXPECT_EQ(shown(), 3);
    steps(17);
    EXPECT_EQ(shown(), 1);
}

TEST_F(AnimateTest, AnimationThenCallbackRemovesTheSpriteAfterTheLastFrame) {
    // A removed bubble: explode, then the sprite is taken away.
    sprite->runAction(Sequence::create(Animate::create(animationOf({1, 2}, 0.05f)),
                                       RemoveSelf::create(), nullptr));
    // Each frame lasts three steps. Step 5 is inside the second one, and step 6 completes the
    // animation and removes the sprite in the same step.
    steps(5);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    steps(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(AnimateTest, StoppedAnimationGivesBackTheOriginalPicture) {
    sprite->runAction(Animate::create(animationOf({1, 2, 3}, 0.5f)));
    // A frame lasts 30 steps here, so step 40 is inside the second one, and stopping has to
    // restore the picture halfway through.
    steps(40);
    EXPECT_EQ(shown(), 2);
    sprite->stopAllActions();
    EXPECT_EQ(shown(), 0);
}

TEST_F(AnimateTest, EmptyAnimationOrPlainNodeChangesNothing) {
    sprite->runAction(Animate::create(animationOf({}, 0.1f)));
    Node* plain = Node::create();
    scene->addChild(plain);
    // A plain node has no picture to change; the action still has to run out and be dropped, which
    // takes 12 of the 20 steps.
    plain->runAction(Animate::create(animationOf({1, 2}, 0.1f)));
    steps(20);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, FlipXMirrorsTheSpriteAndItsReverseUndoes) {
    auto* flip = FlipX::create(true);
    // The delay is 30 steps, so the first flip shows after step 1 and the reverse has run by step
    // 31.
    sprite->runAction(Sequence::create(flip, DelayTime::create(0.5f), flip->reverse(), nullptr));
    steps(1);
    EXPECT_TRUE(sprite->isFlippedX());
    steps(30);
    EXPECT_FALSE(sprite->isFlippedX());
}
