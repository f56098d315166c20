#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace reef {

AutoreleasePool& AutoreleasePool::getInstance() {
    // Never destroyed: objects may still be pending when the process exits.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object) {
        objects.push_back(object);
    }
}

void AutoreleasePool::drain() {
    // Destructors may autorelease more objects; those are released in this same drain.
    while (!objects.empty()) {
        std::vector<Ref*> pending;
        pending.swap(objects);
        for (Ref* object : pending) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}  // namespace reef
