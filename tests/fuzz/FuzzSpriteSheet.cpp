// A sprite sheet's property list beside its picture, loaded the way scenes load their sheets.
#include <cstddef>
#include <cstdint>

#include "engine/core/SpriteFrameCache.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::start(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reef::SpriteFrameCache& cache = reef::SpriteFrameCache::getInstance();
    FuzzWorld::writeScratch("images/fuzz.plist", data, size);
    cache.addSpriteFramesWithFile("images/fuzz.plist");
    cache.removeSpriteFrames();
    FuzzWorld::drain();
    return 0;
}
