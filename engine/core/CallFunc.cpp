#include "engine/core/CallFunc.h"

namespace reef {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function = std::move(function);
    return autoreleased(action);
}

CallFunc* CallFunc::clone() const {
    return create(function);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

void CallFunc::update(float) {
    // A copy, so that the call survives the action being dropped by the call itself.
    std::function<void()> call = function;
    if (call) {
        call();
    }
}

}  // namespace reef
