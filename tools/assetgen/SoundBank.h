#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/SoundSynth.h"

namespace assetgen {

// The fifteen sound effects of the game, each a recipe for the synthesiser.
class SoundBank {
public:
    struct Sound {
        std::string name;  // "bomb" is written as "sounds/bomb.ogg"
        SoundSynth (*make)();
        // Loudness against the others: the sounds of every shot sit a little back, the rare
        // big events a little forward, and high chimes lower because the ear favours them.
        double level;
    };

    static const std::vector<Sound>& sounds();
    static bool write(const Sound& sound, int serial, const std::filesystem::path& soundsDir);
};

}  // namespace assetgen
