#include "engine/core/Ref.h"

#include <cassert>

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

void Ref::retain() {
    assert(referenceCount > 0 && "retain of a destroyed object");
    ++referenceCount;
}

void Ref::release() {
    assert(referenceCount > 0 && "release of a destroyed object");
    if (--referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

long Ref::getLiveCount() {
    return liveRefs;
}

}  // namespace reef
