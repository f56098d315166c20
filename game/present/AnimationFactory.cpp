/*
 * Builds animations by printing each number of a range into a name pattern, looking that name up
 * in the sprite-frame cache and appending the frame found. The named creators differ only in
 * pattern, range, delay and direction, and all hand over to create. The sheets holding the frames
 * must be in the cache before a creator is called: a missing frame raises no error, so the
 * animation just comes out shorter, or empty.
 */
#include "game/present/AnimationFactory.h"

#include <cstdio>

#include "engine/core/Animation.h"
#include "engine/core/SpriteFrameCache.h"

namespace {

// The format must hold one integer conversion. A name longer than 63 characters is cut by snprintf
// and then looked up in its cut form.
void addFrame(reef::Animation* animation, const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    if (reef::SpriteFrame* frame =
            reef::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        animation->addSpriteFrame(frame);
    }
}

}  // namespace

reef::Animation* AnimationFactory::create(const char* format, int first, int last, float delay,
                                          bool pingPong) {
    reef::Animation* animation = reef::Animation::create();
    for (int n = first; n <= last; ++n) {
        addFrame(animation, format, n);
    }
    if (pingPong) {
        // The way back starts at last again, so both ends of the range are kept: 1 to 3 gives 1,
        // 2, 3, 3, 2, 1, which at 0.2 per frame runs 1.2 seconds.
        for (int n = last; n >= first; --n) {
            addFrame(animation, format, n);
        }
    }
    animation->setDelayPerUnit(delay);
    return animation;
}

reef::Animation* AnimationFactory::createBubbleExplode() {
    return create("explode_%03d.png", 1, 5, 0.07f, false);
}

reef::Animation* AnimationFactory::createBubbleFixed() {
    return create("bubble_fixed_%03d.png", 1, 5, 0.08f, false);
}

reef::Animation* AnimationFactory::createBubbleBlink() {
    return create("bubble_blink_%03d.png", 1, 5, 0.05f, false);
}

reef::Animation* AnimationFactory::createInkBubble() {
    return create("ink_%03d.png", 1, 3, 0.2f, true);
}

reef::Animation* AnimationFactory::createInkBubbleExplode() {
    return create("ink_explode_%03d.png", 1, 5, 0.05f, false);
}

reef::Animation* AnimationFactory::createDeadline() {
    return create("deadline_%03d.png", 1, 10, 0.2f, false);
}

reef::Animation* AnimationFactory::createLevelFailedTortoise() {
    return create("level_failed_tortoise_%03d.png", 1, 2, 0.2f, false);
}

reef::Animation* AnimationFactory::createTortoise() {
    return create("tortoise_%03d.png", 1, 3, 0.5f, false);
}

reef::Animation* AnimationFactory::createSleepTortoise() {
    return create("sleep_tortoise_%03d.png", 1, 4, 0.5f, false);
}

// The range starts at 3, so only the frames 003 and 004 are used.
reef::Animation* AnimationFactory::createTortoiseEggBreak() {
    return create("tortoise_egg_%03d.png", 3, 4, 0.5f, false);
}

reef::Animation* AnimationFactory::create2004Ani() {
    return create("200004_moveright_%03d.png", 1, 9, 0.1f, false);
}

reef::Animation* AnimationFactory::create2008Ani() {
    return create("200008_moveright_%03d.png", 1, 9, 0.1f, false);
}

reef::Animation* AnimationFactory::create2010Ani() {
    return create("200010_moveright_%03d.png", 1, 9, 0.1f, false);
}

reef::Animation* AnimationFactory::create2020Ani() {
    return create("200020_moveright_%03d.png", 1, 7, 0.1f, false);
}
