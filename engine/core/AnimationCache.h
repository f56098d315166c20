#pragma once

#include <map>
#include <string>

#include "engine/core/Animation.h"
#include "engine/core/RefPtr.h"

namespace reef {

/// Animations by name.
class AnimationCache {
public:
    static AnimationCache& getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    /// Null if no animation has that name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> animations;
};

}  // namespace reef
