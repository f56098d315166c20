#pragma once

#include <array>
#include <string>
#include <vector>

// How a picture looks to a player with a colour-vision deficiency: the Machado, Oliveira and
// Fernandes (2009) simulation at full severity, or no colour at all, in CIELAB for comparing.
namespace colourvision {

struct Lab {
    double l = 0, a = 0, b = 0;
};

using Matrix = std::array<double, 9>;

struct Filter {
    std::string name;
    // Applied to linear RGB; a greyscale filter maps every channel to the luminance.
    Matrix matrix;
};

// Deuteranopia, protanopia, tritanopia and greyscale.
const std::vector<Filter>& filters();

// A straight-alpha sRGB colour (0 to 1) as seen through the filter, still in sRGB.
std::array<double, 3> simulate(const Filter& filter, const std::array<double, 3>& srgb);
Lab toLab(const std::array<double, 3>& srgb);
double distance(const Lab& x, const Lab& y);

}  // namespace colourvision
