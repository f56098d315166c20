#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/SpriteFrame.h"

namespace reef {

/// Sprite frames by global name. A sheet loaded later replaces frames of the same name.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    /// Loads the sheet `plist` (and its texture, named in the sheet, beside it). A missing or
    /// broken sheet logs a line and adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Null and a log line if no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// Null, without a log line, if no frame has that name.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    /// Drops the frames no sprite or animation uses.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames.size(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> frames;
    /// Which sheet each frame name came from, so a sheet counts as loaded only while its frames
    /// are.
    std::map<std::string, std::string> frameSheet;
    std::set<std::string> loadedSheets;
};

}  // namespace reef
