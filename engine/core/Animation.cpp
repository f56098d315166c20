/*
 * Builds frame lists that share one delay and a loop count. Frames given as pointers or by name
 * both go through addSpriteFrame, which drops nulls, so the list holds none and its size counts
 * only real frames.
 */
#include "engine/core/Animation.h"

#include "engine/core/SpriteFrameCache.h"

namespace reef {

Animation* Animation::create() {
    auto* animation = new Animation();
    return autoreleased(animation);
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned int loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->delayPerUnit = delayPerUnit;
    animation->loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) {
        frames.emplace_back(frame);
    }
}

void Animation::addSpriteFrameWithName(const std::string& frameName) {
    addSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

float Animation::getDuration() const {
    return static_cast<float>(frames.size()) * delayPerUnit;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    // Copies the references, so both animations share the frames but each keeps its own list.
    copy->frames = frames;
    copy->delayPerUnit = delayPerUnit;
    copy->loops = loops;
    copy->restoreOriginalFrame = restoreOriginalFrame;
    return copy;
}

}  // namespace reef
