#pragma once

// Small helpers of the game; it uses one, the debug log line.
class U {
public:
    // Writes the text as one log line.
    static void dout(const char* text);
};
