#pragma once

#include <functional>

#include "engine/core/ActionInstant.h"

namespace reef {

// Calls a function once. The function (and what it holds, such as a bound member's object)
// lives until the action is dropped; it may stop the target's actions or remove the target.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

private:
    std::function<void()> function;
};

}  // namespace reef
