#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SpriteFrame.h"

namespace reef {

/// Frames shown one after another, `delayPerUnit` seconds each, `loops` times.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned int loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    /// A missing frame name logs a line and adds nothing.
    void addSpriteFrameWithName(const std::string& frameName);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames; }
    size_t getFrameCount() const { return frames.size(); }
    void setDelayPerUnit(float delay) { delayPerUnit = delay; }
    float getDelayPerUnit() const { return delayPerUnit; }
    void setLoops(unsigned int count) { loops = count; }
    unsigned int getLoops() const { return loops; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame; }
    /// One loop: frames * delay per frame.
    float getDuration() const;
    Animation* clone() const;

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames;
    float delayPerUnit = 0.0f;
    unsigned int loops = 1;
    bool restoreOriginalFrame = true;
};

}  // namespace reef
