#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

class FramePicture;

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
// Frames cost the texture only the pixels they need: one of a single colour takes a few, and
// one with the pixels of an earlier frame of the sheet shows that frame's rectangle; their
// design sizes stay theirs.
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

    // For each frame, the frame whose rectangle it shows: itself, or an earlier one of the same
    // pixels.
    static std::vector<std::size_t> sharedRectangles(const std::vector<FramePicture>& pictures);
    // Places every frame that shows its own rectangle; the others stay empty (0 x 0).
    static std::vector<Placement> pack(const std::vector<Placement>& sizes, int& textureWidth,
                                       int& textureHeight);
    static std::vector<Placement> packShelves(const std::vector<Placement>& sizes, int shelfWidth,
                                              int& textureWidth, int& textureHeight);
    static void extrudeEdges(cairo_surface_t* surface, const Placement& p);

    static inline int scale_ = DEFAULT_SCALE;

    std::string name_;
    std::vector<SheetFrame> frames_;
};

}  // namespace assetgen
