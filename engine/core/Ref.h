#pragma once

#include <cassert>

namespace reef {

/// Intrusive reference count. A new object starts with a count of 1, owned by its creator;
/// `create` factories hand that reference to the autorelease pool.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // In the header: every RefPtr copy and walk counts, and a call apiece would cost more than
    // the count itself.
    void retain() {
        assert(referenceCount > 0 && "retain of a destroyed object");
        ++referenceCount;
    }
    void release() {
        assert(referenceCount > 0 && "release of a destroyed object");
        if (--referenceCount == 0) {
            delete this;
        }
    }
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount; }

    /// Number of Ref objects alive in the process; tests use it to find leaks.
    static long getLiveCount();

protected:
    Ref();

private:
    unsigned int referenceCount = 1;
};

// The factories' one shape: a new object handed to the autorelease pool, so the pool releases
// it after the frame unless someone retained it.
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// The same for objects whose set-up can refuse: null, with nothing leaked, when `ok` is false.
template <typename T>
T* initialised(T* object, bool ok) {
    if (!ok) {
        object->release();
        return nullptr;
    }
    return autoreleased(object);
}

// A new object set up by its own init().
template <typename T>
T* initialised(T* object) {
    return initialised(object, object->init());
}

}  // namespace reef
