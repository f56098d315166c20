#pragma once

#include <ostream>
#include <string>
#include <vector>

// What the game asks for by name: the sheets and their frames, whole pictures, fonts, effects,
// sounds and text keys. One table; the tests read it, not a copy of it.
namespace manifest {

// Frames "format" applied to first..last (a plain name has first == last == 0); a size of 0
// means any size.
struct FrameRange {
    std::string format;
    int first = 0;
    int last = 0;
    double width = 0.0;
    double height = 0.0;
};

struct Sheet {
    std::string name;
    std::vector<FrameRange> frames;
};

const std::vector<Sheet>& sheets();
// Test names print the sheet or format, not the bytes of the record.
void PrintTo(const Sheet& sheet, std::ostream* out);
void PrintTo(const FrameRange& range, std::ostream* out);
std::vector<std::string> frameNames(const FrameRange& range);
const std::vector<std::string>& wholePictures();
const std::vector<std::string>& fonts();
const std::vector<std::string>& effects();
const std::vector<std::string>& sounds();
const std::vector<std::string>& textKeys();
// The frame animations of the game, as (format, first, last).
const std::vector<FrameRange>& animations();

}  // namespace manifest
