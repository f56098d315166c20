/*
 * Turns progress into a frame index counted across all loops, and touches the sprite only when
 * that index changes. The duration is set at creation from the animation's own duration times its
 * loops. The frame shown at the start is held until stop(), which may put it back. A target that
 * is not a Sprite is left unchanged.
 */
#include "engine/core/Animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Sprite.h"

namespace reef {

Animate* Animate::create(Animation* animation) {
    auto* action = new Animate();
    action->animation = RefPtr<Animation>(animation);
    if (animation != nullptr) {
        action->initWithDuration(animation->getDuration() *
                                 static_cast<float>(animation->getLoops()));
    }
    return autoreleased(action);
}

Animate* Animate::clone() const {
    return create(animation ? animation->clone() : nullptr);
}

Animate* Animate::reverse() const {
    if (!animation) {
        return create(nullptr);
    }
    std::vector<SpriteFrame*> frames;
    const auto& forward = animation->getFrames();
    for (auto it = forward.rbegin(); it != forward.rend(); ++it) {
        frames.push_back(it->get());
    }
    Animation* backward =
        Animation::create(frames, animation->getDelayPerUnit(), animation->getLoops());
    backward->setRestoreOriginalFrame(animation->getRestoreOriginalFrame());
    return create(backward);
}

void Animate::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    auto* sprite = dynamic_cast<Sprite*>(node);
    originalFrame = RefPtr<SpriteFrame>(sprite != nullptr ? sprite->getSpriteFrame() : nullptr);
    // No index equals -1, so the first update that reaches a frame sets it.
    shownIndex = -1;
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite != nullptr && animation && animation->getRestoreOriginalFrame() && originalFrame) {
        sprite->setSpriteFrame(originalFrame.get());
    }
    originalFrame.reset();
    // Called last, since it clears the target that the cast above reads.
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite == nullptr || !animation || animation->getFrameCount() == 0) {
        return;
    }
    const auto& frames = animation->getFrames();
    long count = static_cast<long>(frames.size());
    // A loop count of 0 is taken as 1, which keeps total - 1 a valid index.
    long total = count * static_cast<long>(std::max(1u, animation->getLoops()));
    long index = total - 1;
    float delay = animation->getDelayPerUnit();
    if (t < 1.0f && delay > 0.0f) {
        // Counted in seconds with the step tolerance, so a frame of 0.2 s lasts 12 steps.
        float seconds = t * getDuration() + TIME_TOLERANCE;
        // With 3 frames of 0.2 s and 2 loops, 0.9 s gives index 4 of 0 to 5, and 4 % 3 = 1 picks
        // the second frame.
        index = std::min(total - 1, static_cast<long>(std::floor(seconds / delay)));
    }
    if (index != shownIndex) {
        shownIndex = index;
        sprite->setSpriteFrame(frames[static_cast<size_t>(index % count)].get());
    }
}

}  // namespace reef
