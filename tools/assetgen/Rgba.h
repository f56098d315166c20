#pragma once

namespace assetgen {

// A colour with straight (not premultiplied) alpha, channels from 0 to 1.
struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    static Rgba hex(unsigned rgb, double alpha = 1.0);
    Rgba mix(const Rgba& other, double t) const;
    Rgba lighter(double t) const;
    Rgba darker(double t) const;
    Rgba withAlpha(double alpha) const;
};

}  // namespace assetgen
