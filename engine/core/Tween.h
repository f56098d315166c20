#pragma once

#include "engine/core/ActionInterval.h"

namespace reef {

// An interval action that carries one property of its target from the value it has when the
// action starts to an end value worked out from that start, in a straight line. The fades, the
// scalings, the turns and the move to a point differ only in which property and which end:
// each is this class with those three answers. The last step sets the end exactly, so a
// tween always lands on its target.
template <typename Value>
class Tween : public ActionInterval {
public:
    void startWithTarget(Node* node) override {
        ActionInterval::startWithTarget(node);
        from = startValue(*node);
        to = endValue(from);
    }

    void update(float t) override { apply(*target, t >= 1.0f ? to : from + (to - from) * t); }

protected:
    virtual Value startValue(const Node& node) const = 0;
    virtual Value endValue(Value start) const = 0;
    virtual void apply(Node& node, Value value) const = 0;

private:
    Value from{};
    Value to{};
};

}  // namespace reef
