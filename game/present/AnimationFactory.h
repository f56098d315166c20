#pragma once

namespace reef {
class Animation;
}

// Builds the game's frame animations from numbered frame names in the sprite-frame cache.
class AnimationFactory {
public:
    // Frames format(first) .. format(last), then back down to first when pingPong; autoreleased.
    // A frame missing from the cache is left out.
    static reef::Animation* create(const char* format, int first, int last, float delay,
                                   bool pingPong);

    static reef::Animation* createBubbleExplode();
    static reef::Animation* createBubbleFixed();
    static reef::Animation* createBubbleBlink();
    static reef::Animation* createInkBubble();
    static reef::Animation* createInkBubbleExplode();
    static reef::Animation* createDeadline();
    static reef::Animation* createLevelFailedTortoise();
    static reef::Animation* createTortoise();
    static reef::Animation* createSleepTortoise();
    static reef::Animation* createTortoiseEggBreak();
    static reef::Animation* create2004Ani();
    static reef::Animation* create2008Ani();
    static reef::Animation* create2010Ani();
    static reef::Animation* create2020Ani();
};
