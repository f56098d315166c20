#pragma once

#include <functional>

namespace reef {

// Runs the Director inside the browser's animation frames (the page cannot block in a loop of
// its own): each frame runs the fixed 1/60 s steps that are due and draws once. The page's back
// gesture comes in through reef_web_back(); when the game ends, `onEnd` runs once and the page
// is told (Module.onGameEnded) so it can show its closing screen.
class BrowserLoop {
public:
    using Readiness = std::function<bool()>;
    using StartHandler = std::function<void()>;
    using EndHandler = std::function<void()>;

    // Does not return to the caller: the browser calls the frames from here on. `start` runs
    // once, in the first frame in which `ready` answers true (what the game needs first may
    // still be on its way when the window is open); no frame before it runs the Director.
    static void run(Readiness ready, StartHandler start, EndHandler onEnd);
    // The game's back key, pressed and released, handled at the start of the next step.
    static void pressBack();

private:
    static void frame();
};

}  // namespace reef
