#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Draws one frame in design pixels: origin at the frame's top-left, y downwards, size w x h.
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

struct SheetFrame {
    std::string name;
    double width = 0.0;
    double height = 0.0;
    DrawFn draw;
};

// One sprite sheet: its frames are packed into a texture drawn at the design size and written
// as "images/NAME.png" with the frame list "images/NAME.plist". The window starts smaller than
// the design area, and pictures at twice the size cost four times the memory and decoding
// (the game screen's sheets alone took more than 64 MB). A phone's screen has two or three
// pixels to the design pixel, so the web page's sheets are drawn at twice the size (`--scale 2`).
class SpriteSheet {
public:
    static constexpr int DEFAULT_SCALE = 1;
    static constexpr int MAX_SCALE = 4;

    // Texture pixels per design pixel for every sheet written after the call; false (and no
    // change) outside 1..MAX_SCALE.
    static bool setScale(int scale);
    static int scale() { return scale_; }

    explicit SpriteSheet(std::string name);

    void add(const std::string& frame, double width, double height, DrawFn draw);
    bool write(const std::filesystem::path& imagesDir) const;

    const std::string& name() const { return name_; }
    const std::vector<SheetFrame>& frames() const { return frames_; }

private:
    struct Placement {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    std::vector<Placement> pack(int& textureWidth, int& textureHeight) const;
    static void extrudeEdges(cairo_surface_t* surface, const Placement& p);
    std::vector<Placement> packShelves(int shelfWidth, int& textureWidth, int& textureHeight) const;

    static inline int scale_ = DEFAULT_SCALE;

    std::string name_;
    std::vector<SheetFrame> frames_;
};

}  // namespace assetgen
