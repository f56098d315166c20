#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Animation.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SpriteFrame.h"

namespace reef {

// Shows the frames of an animation on a sprite, each for the animation's delay, as many
// loops as the animation says. When it ends or is stopped the sprite gets back the frame it
// showed before, if the animation asks for that (the default).
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);

    Animate* clone() const override;
    // The frames in reverse order.
    Animate* reverse() const override;
    void startWithTarget(Node* node) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return animation.get(); }

private:
    RefPtr<Animation> animation;
    RefPtr<SpriteFrame> originalFrame;
    long shownIndex = -1;
};

}  // namespace reef
