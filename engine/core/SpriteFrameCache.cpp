/*
 * Keeps sprite frames under global names and fills them from sheet files. Loading a sheet reads
 * its dictionary, gets the texture from TextureCache, and registers one frame per entry. Three
 * containers must stay in step: the frames, the sheet each name came from, and the set of sheets
 * that count as loaded. Replacing or removing a sheet's frame takes that sheet out of the set, so
 * the next load request reads it again.
 */
#include "engine/core/SpriteFrameCache.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/TextureCache.h"

namespace reef {

namespace {

// The result refers into the map, so the map must outlive it.
const Value& lookup(const ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? Value::Null : found->second;
}

// A sheet that names no texture falls back to its own name with the extension replaced:
// "ui/hud.plist" gives "ui/hud.png".
std::string textureNameFor(const std::string& plist, const ValueMap& metadata) {
    std::string texture = lookup(metadata, "texture").asString();
    if (!texture.empty()) {
        return FileUtils::assetNamedIn(plist, FileUtils::directoryOf(plist), texture);
    }
    auto dot = plist.find_last_of('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

// The early exits on failure do not mark the sheet as loaded, so a later call tries again. An
// entry that is not a dictionary is skipped alone, and the rest of the sheet still loads.
void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) {
        return;
    }
    ValueMap root = FileUtils::getInstance().getValueMapFromFile(plist);
    const Value& framesValue = lookup(root, "frames");
    if (framesValue.getType() != Value::Type::MAP) {
        logWarning("SpriteFrameCache: sheet \"%s\" missing or without frames", plist.c_str());
        return;
    }
    const Value& metadataValue = lookup(root, "metadata");
    ValueMap metadata =
        metadataValue.getType() == Value::Type::MAP ? metadataValue.asValueMap() : ValueMap();
    Texture2D* texture = TextureCache::getInstance().addImage(textureNameFor(plist, metadata));
    if (!texture) {
        logWarning("SpriteFrameCache: sheet \"%s\" has no usable texture", plist.c_str());
        return;
    }
    const Value& scaleValue = lookup(metadata, "scale");
    float scale = scaleValue.isNull() ? 1.0f : scaleValue.asFloat();
    // A zero or negative scale would break the divisions below, so it counts as 1.
    if (scale <= 0.0f) {
        scale = 1.0f;
    }
    for (const auto& [name, entry] : framesValue.asValueMap()) {
        if (entry.getType() != Value::Type::MAP) {
            logWarning("SpriteFrameCache: frame \"%s\" of \"%s\" is not a dictionary", name.c_str(),
                       plist.c_str());
            continue;
        }
        const ValueMap& fields = entry.asValueMap();
        Rect rect(lookup(fields, "x").asFloat(), lookup(fields, "y").asFloat(),
                  lookup(fields, "w").asFloat(), lookup(fields, "h").asFloat());
        const Value& width = lookup(fields, "width");
        const Value& height = lookup(fields, "height");
        // An explicit width or height wins; otherwise the pixel size is divided by the sheet's
        // scale. With w = 200 and scale 2 the frame is 100 wide on screen, while its rectangle
        // stays 200 texture pixels wide.
        Size size(width.isNull() ? rect.size.width / scale : width.asFloat(),
                  height.isNull() ? rect.size.height / scale : height.asFloat());
        SpriteFrame* frame = SpriteFrame::create(texture, rect, size);
        addSpriteFrame(frame, name);
        // Must follow addSpriteFrame, which erases the name's previous sheet entry.
        frameSheet[name] = plist;
    }
    // Must come after the loop: when a sheet is loaded again, addSpriteFrame takes this same sheet
    // out of the set as it replaces the frames that were left.
    loadedSheets.insert(plist);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedSheets.count(plist) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        return;
    }
    auto previous = frameSheet.find(name);
    if (previous != frameSheet.end()) {
        // The earlier sheet no longer shows all of its frames: loading it again restores them.
        loadedSheets.erase(previous->second);
        frameSheet.erase(previous);
    }
    frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) {
        logWarning("SpriteFrameCache: frame \"%s\" not found", name.c_str());
    }
    return frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto found = frames.find(name);
    return found == frames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = frames.find(name);
    if (found == frames.end()) {
        return;
    }
    // Holds the frame until the function returns, so that if this was the last reference, the
    // frame is destroyed only after all three containers are up to date.
    RefPtr<SpriteFrame> keep = std::move(found->second);
    frames.erase(found);
    auto sheet = frameSheet.find(name);
    if (sheet != frameSheet.end()) {
        loadedSheets.erase(sheet->second);
        frameSheet.erase(sheet);
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // Names are collected first because removal erases from the map this loop walks. A count of 1
    // means that only the cache holds the frame.
    std::vector<std::string> unused;
    for (const auto& [name, frame] : frames) {
        if (frame->getReferenceCount() == 1) {
            unused.push_back(name);
        }
    }
    for (const auto& name : unused) {
        removeSpriteFrameByName(name);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, RefPtr<SpriteFrame>> old;
    // The members are already empty when the old frames are released at the end of the function.
    old.swap(frames);
    frameSheet.clear();
    loadedSheets.clear();
}

}  // namespace reef
