#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace reef {

/// One finger (or the mouse) in design coordinates, y up.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getID() const { return id; }
    const Vec2& getLocation() const { return location; }
    const Vec2& getPreviousLocation() const { return previousLocation; }
    const Vec2& getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
    /// The finger moved: the old location becomes the previous one.
    void moveTo(const Vec2& newLocation);

private:
    Touch() = default;
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

}  // namespace reef
