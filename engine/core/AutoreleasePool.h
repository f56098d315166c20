#pragma once

#include <cstddef>
#include <vector>

namespace reef {

class Ref;

/// Holds the pending releases of objects made by `create` factories; the Director drains it
/// after every fixed step and every draw.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    /// Releases every pending object once. Objects autoreleased while draining are released
    /// in the same drain.
    void drain();
    /// Objects with a pending release (an object autoreleased twice counts twice).
    bool contains(const Ref* object) const;
    size_t size() const { return objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects;
};

}  // namespace reef
