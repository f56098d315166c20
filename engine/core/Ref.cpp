/*
 * Counts Ref objects as they are built and destroyed, and passes them to the autorelease pool on
 * request.
 */
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"

namespace reef {

namespace {
long liveRefs = 0;
}

Ref::Ref() {
    ++liveRefs;
}

Ref::~Ref() {
    --liveRefs;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

long Ref::getLiveCount() {
    return liveRefs;
}

}  // namespace reef
