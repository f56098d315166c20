/*
 * Turns an sRGB colour into what a filter's 3x3 matrix leaves of it, and measures how far apart
 * two colours are in CIELAB. simulate() decodes to linear light, multiplies and encodes again, so
 * its result can go straight into toLab(), and two Lab results into distance().
 */
#include "tests/assetgen/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace colourvision {

namespace {
double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double toEncoded(double c) {
    // A matrix row can leave the 0 to 1 range: pure green under protanopia gives blue -0.048,
    // which becomes 0 here.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// The cube root and the straight line meet at EPSILON, where both give 6/29, about 0.207.
double labCurve(double t) {
    constexpr double EPSILON = 216.0 / 24389.0;
    constexpr double KAPPA = 24389.0 / 27.0;
    return t > EPSILON ? std::cbrt(t) : (KAPPA * t + 16.0) / 116.0;
}

// Rec. 709 luminance weights, the same for every output channel.
constexpr double LR = 0.2126, LG = 0.7152, LB = 0.0722;
}  // namespace

const std::vector<Filter>& filters() {
    // Built on the first call and kept, so the returned reference stays valid. Each matrix goes
    // row by row, one row per output channel.
    static const std::vector<Filter> all = {
        {"deuteranopia",
         {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940,
          0.968881}},
        {"protanopia",
         {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116,
          1.051998}},
        {"tritanopia",
         {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367,
          0.303900}},
        {"greyscale", {LR, LG, LB, LR, LG, LB, LR, LG, LB}},
    };
    return all;
}

std::array<double, 3> simulate(const Filter& filter, const std::array<double, 3>& srgb) {
    const double r = toLinear(srgb[0]);
    const double g = toLinear(srgb[1]);
    const double b = toLinear(srgb[2]);
    const Matrix& m = filter.matrix;
    return {toEncoded(m[0] * r + m[1] * g + m[2] * b), toEncoded(m[3] * r + m[4] * g + m[5] * b),
            toEncoded(m[6] * r + m[7] * g + m[8] * b)};
}

Lab toLab(const std::array<double, 3>& srgb) {
    const double r = toLinear(srgb[0]);
    const double g = toLinear(srgb[1]);
    const double b = toLinear(srgb[2]);
    // sRGB to XYZ, relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = labCurve(x);
    const double fy = labCurve(y);
    const double fz = labCurve(z);
    // Black has fy = 16/116, so its l comes out as 0.
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double distance(const Lab& x, const Lab& y) {
    return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) +
                     (x.b - y.b) * (x.b - y.b));
}

}  // namespace colourvision
