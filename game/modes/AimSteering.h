#pragma once

// How the keyboard and the pad turn the gun: a press of Left or Right (or the d-pad) turns it
// one fine step at once (a coarse one with Shift), and a key held past a moment keeps turning
// it; the stick turns it at a speed that grows with how far it is pushed.
class AimSteering {
public:
    static constexpr float FINE_STEP = 1.0f;
    static constexpr float COARSE_STEP = 5.0f;
    // Seconds a key is held before it keeps turning.
    static constexpr float HOLD_DELAY = 0.3f;
    // Degrees a second while a key is held.
    static constexpr float FINE_SPEED = 30.0f;
    static constexpr float COARSE_SPEED = 120.0f;
    // A stick pushed less than this far is a stick at rest.
    static constexpr float STICK_DEAD_ZONE = 0.25f;
    // Degrees a second with the stick pushed all the way.
    static constexpr float STICK_SPEED = 90.0f;

    // A key towards `direction` (-1 left, 1 right) goes down; answers the degrees to turn now.
    float press(int direction, bool coarse);
    void release(int direction);
    // The stick's sideways value, -1 to 1.
    void setStick(float value);
    // Everything let go (the window lost the player, the pad went away).
    void stop();
    // The degrees to turn over the next `dt` seconds (clockwise positive).
    float advance(float dt);

private:
    int held = 0;
    bool heldCoarse = false;
    float heldFor = 0.0f;
    float stick = 0.0f;
};
