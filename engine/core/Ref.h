#pragma once

namespace reef {

/// Intrusive reference count. A new object starts with a count of 1, owned by its creator;
/// `create` factories hand that reference to the autorelease pool.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount; }

    /// Number of Ref objects alive in the process; tests use it to find leaks.
    static long getLiveCount();

protected:
    Ref();

private:
    unsigned int referenceCount = 1;
};

}  // namespace reef
