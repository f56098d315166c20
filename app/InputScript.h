#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/ControllerButtons.h"
#include "engine/core/KeyCode.h"

// The scripted input of a launcher run (--input FILE): touches and keys by frame number, so a
// headless run (or a window under Xvfb) plays the same game every time.
//
// Format: plain text, one event a line. '#' starts a comment; blank lines are ignored.
//
//     FRAME down   X Y [ID]   finger ID (default 0) touches the design point (X, Y)
//     FRAME move   X Y [ID]   the finger that is down moves to (X, Y)
//     FRAME up     X Y [ID]   the finger lifts at (X, Y)
//     FRAME cancel X Y [ID]   the system takes the touch away at (X, Y)
//     FRAME tap    X Y [ID]   down at frame FRAME, up at the same point at frame FRAME + 1
//     FRAME back              the back key (Escape / Backspace / Android back) pressed and released
//     FRAME key NAME          the key pressed and released; NAME is one of left right up down
//                             space enter tab p m, after any of shift+ alt+ ctrl+ (shift+left)
//     FRAME keydown NAME      the key pressed and held (until its keyup)
//     FRAME keyup NAME        the held key released
//     FRAME pad BUTTON        the game pad's button pressed and released; BUTTON is one of
//                             a b x y start select up down left right (the d-pad)
//     FRAME stick VALUE       the pad's left stick held sideways at VALUE, -1 (left) to 1 (right)
//     FRAME focus lost        the window loses the player's attention (another window in front)
//     FRAME focus gained      and gets it back
//     FRAME quit              the window is closed (the game's quit path)
//
// A script holds at most 16 MiB and a line at most 1024 characters, so a runaway file (a device,
// a log) is refused instead of read into memory.
//
// FRAME is a whole number from 1 (to 100000000): the events of frame N are delivered before the
// logic step of frame N, and frame N is drawn after that step (so `--screenshot FILE@N` shows their
// effect). Frame numbers never go down from one line to the next. X and Y are design pixels (0..640
// and 0..1136, origin at the bottom left, y up); ID is a finger number from 0 to 9. A finger must
// be down before it moves or lifts, and a finger that is down cannot go down again.
//
// Example (tap the point (320, 560) on frame 60, drag a finger on frames 90..92, press back):
//
//     60 tap 320 560
//     90 down 100 300
//     91 move 150 320
//     92 up 150 320
//     120 back
//     130 key shift+right
//     131 key space
class InputScript {
public:
    enum class Kinds {
        TOUCH_DOWN,
        TOUCH_MOVE,
        TOUCH_UP,
        TOUCH_CANCEL,
        BACK,
        QUIT,
        KEY_DOWN,
        KEY_UP,
        PAD_DOWN,
        PAD_UP,
        STICK,
        FOCUS_LOST,
        FOCUS_GAINED,
    };

    struct Event {
        int frame = 0;
        Kinds kind = Kinds::BACK;
        float x = 0.0f;
        float y = 0.0f;
        int touchId = 0;
        reef::KeyCode key = reef::KeyCode::KEY_NONE;
        int32_t modifiers = reef::MODIFIER_NONE;
        reef::ControllerButtons button = reef::ControllerButtons::NONE;
        float stick = 0.0f;
        int sourceLine = 0;  // where the event was written, for messages
    };

    static constexpr int MAX_TOUCH_ID = 9;
    static constexpr int MAX_FRAME = 100000000;  // about nineteen days of frames
    static constexpr float DESIGN_WIDTH = 640.0f;
    static constexpr float DESIGN_HEIGHT = 1136.0f;
    static constexpr size_t MAX_SCRIPT_BYTES = 16u << 20;
    static constexpr size_t MAX_LINE_LENGTH = 1024;
    // A bad word is quoted in a message with at most this many of its characters.
    static constexpr size_t MAX_QUOTED = 24;

    // Reads the script text; on a bad line returns false with "NAME:LINE: reason" in error and
    // leaves out untouched.
    static bool parse(const std::string& text, const std::string& sourceName, InputScript& out,
                      std::string& error);
    // Reads the file; an unreadable file is an error like a bad line.
    static bool load(const std::string& path, InputScript& out, std::string& error);

    // Sorted by frame, in file order within a frame.
    const std::vector<Event>& events() const { return allEvents; }
    int lastFrame() const;
    bool empty() const { return allEvents.empty(); }

private:
    std::vector<Event> allEvents;  // sorted by frame, file order within a frame
};
