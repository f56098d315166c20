/*
 * Keeps one animation per name for the whole process; a null is ignored, and a name used again
 * replaces the earlier entry.
 */
#include "engine/core/AnimationCache.h"

namespace reef {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache* cache = new AnimationCache();
    return *cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation) {
        animations[name] = animation;
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = animations.find(name);
    return found == animations.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto found = animations.find(name);
    if (found != animations.end()) {
        // Holds the reference past the erase, so an animation losing its last owner is destroyed
        // only after the map is whole again.
        RefPtr<Animation> keep = std::move(found->second);
        animations.erase(found);
    }
}

void AnimationCache::removeAllAnimations() {
    std::map<std::string, RefPtr<Animation>> old;
    old.swap(animations);
}

}  // namespace reef
