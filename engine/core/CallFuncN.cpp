#include "engine/core/CallFuncN.h"

namespace reef {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->function = std::move(function);
    return autoreleased(action);
}

CallFuncN* CallFuncN::clone() const {
    return create(function);
}

CallFuncN* CallFuncN::reverse() const {
    return clone();
}

void CallFuncN::update(float) {
    // A copy, so that the call survives the action being dropped by the call itself.
    std::function<void(Node*)> call = function;
    if (call) {
        call(target);
    }
}

}  // namespace reef
