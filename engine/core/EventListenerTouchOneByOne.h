#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"

namespace reef {

/// Touches one at a time. A listener gets moved/ended/cancelled only for touches whose began it
/// accepted (returned true); a swallowing listener hides accepted touches from those behind it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches = swallow; }
    bool isSwallowTouches() const { return swallowTouches; }
    void clearCallbacks() override;
    /// Whether this listener accepted the touch `touchId` and still follows it.
    bool isClaiming(int touchId) const;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool swallowTouches = false;
    std::vector<int> claimedTouches;
};

}  // namespace reef
