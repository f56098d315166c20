/*
 * Turns key and stick state into degrees: press answers its step at once, and advance adds what a
 * held key and the stick turn during dt.
 */
#include "game/modes/AimSteering.h"

#include <cmath>

float AimSteering::press(int direction, bool coarse) {
    held = direction;
    heldCoarse = coarse;
    heldFor = 0.0f;
    return static_cast<float>(direction) * (coarse ? COARSE_STEP : FINE_STEP);
}

void AimSteering::release(int direction) {
    // Releasing left after right was pressed leaves right held.
    if (held == direction) {
        held = 0;
    }
}

void AimSteering::setStick(float value) {
    stick = value;
}

void AimSteering::stop() {
    held = 0;
    stick = 0.0f;
}

float AimSteering::advance(float dt) {
    float degrees = 0.0f;
    if (held != 0) {
        const float before = heldFor;
        heldFor += dt;
        // Only the time past the delay turns, so a quick tap stays one step.
        const float turning = heldFor - std::fmax(before, HOLD_DELAY);
        // Going from 0.25 to 0.35 seconds leaves 0.05 of turning, 1.5 degrees at fine speed.
        if (turning > 0.0f) {
            degrees +=
                static_cast<float>(held) * (heldCoarse ? COARSE_SPEED : FINE_SPEED) * turning;
        }
    }
    if (std::fabs(stick) > STICK_DEAD_ZONE) {
        degrees += stick * STICK_SPEED * dt;
    }
    return degrees;
}
