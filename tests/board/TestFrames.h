#pragma once

#include <string>
#include <vector>

// Registers small frames under every name the board and its factories ask for, so bubbles,
// props, creatures and animations can be made without loading a sprite sheet.
class TestFrames {
public:
    static void registerAll();
    static void registerNames(const std::vector<std::string>& names);
    // Frames named by a format for first..last, like the factories' numbered frames.
    static std::vector<std::string> numbered(const char* format, int first, int last);
};
