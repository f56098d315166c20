#pragma once

#include <functional>

#include "engine/core/ActionInstant.h"

namespace reef {

class Node;

// Calls a function once with the node that runs the action (the game's "...Finished(node)"
// callbacks). The same lifetime rules as CallFunc.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);

    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float t) override;

private:
    std::function<void(Node*)> function;
};

}  // namespace reef
