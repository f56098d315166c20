/*
 * Animates the number in a label by linear interpolation. The start value is read from the label
 * when the action starts, not when it is created, so update needs only the progress t.
 */
#include "game/present/PLabelGrowTo.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Label.h"

namespace glowkit {

PLabelGrowTo* PLabelGrowTo::actionWithDuration(float seconds, const int& to) {
    auto* action = new PLabelGrowTo();
    return reef::initialised(action, action->initWithDuration(seconds, to));
}

bool PLabelGrowTo::initWithDuration(float seconds, const int& to) {
    if (!reef::ActionInterval::initWithDuration(seconds)) {
        return false;
    }
    toValue = to;
    return true;
}

void PLabelGrowTo::startWithTarget(reef::Node* target) {
    reef::ActionInterval::startWithTarget(target);
    // A target that is not a label leaves this null, and update then does nothing.
    label = dynamic_cast<reef::Label*>(target);
    // Text that is not a number counts from 0.
    fromValue = label ? static_cast<int>(std::strtol(label->getString().c_str(), nullptr, 10)) : 0;
    difference = toValue - fromValue;
}

void PLabelGrowTo::update(float t) {
    if (!label) {
        return;
    }
    // The cast drops the fraction: from 100 to 205 at t = 0.5 the step is 52, so 152 is shown.
    const int shown = fromValue + static_cast<int>(static_cast<float>(difference) * t);
    char text[16];
    std::snprintf(text, sizeof text, "%d", shown);
    label->setString(text);
}

PLabelGrowTo* PLabelGrowTo::clone() const {
    return actionWithDuration(getDuration(), toValue);
}

}  // namespace glowkit
