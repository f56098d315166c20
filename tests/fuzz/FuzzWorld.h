#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzz target shares: the real assets through the search paths, a private scratch
// folder for the files a reader loads by name, and (for the readers that make sprites) the
// headless backend with the game's sheets loaded.
class FuzzWorld {
public:
    // Call once from LLVMFuzzerInitialize. withGameFrames loads the game scene's sheets.
    static void start(bool withGameFrames);
    // The scratch folder, ending with '/'; it is first in the search paths.
    static const std::string& scratch();
    // Writes bytes to a file under the scratch folder (folders made as needed).
    static void writeScratch(const std::string& name, const uint8_t* data, size_t size);
    // Empties the scratch folder, so one input cannot leave state for the next.
    static void clearScratch();
    // Lets go of what the frame's autoreleased objects hold.
    static void drain();
};
