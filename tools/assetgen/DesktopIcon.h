#pragma once

#include <cairo.h>

#include <array>
#include <filesystem>

namespace assetgen {

// The game's icon for the desktop: one drawing, written as the scalable SVG and as PNGs of the
// usual sizes into a hicolor icon theme tree (icons/hicolor/<N>x<N>/apps/marble-cove.png,
// icons/hicolor/scalable/apps/marble-cove.svg), as the desktop's menus look it up.
class DesktopIcon {
public:
    static constexpr int DESIGN_SIZE = 256;
    static constexpr std::array<int, 4> PNG_SIZES = {48, 64, 128, 256};
    static constexpr const char* NAME = "marble-cove";

    // Draws the icon filling a square of `size` pixels from the origin.
    static void draw(cairo_t* cr, double size);
    // The whole tree under `iconsDir`; false if a file could not be written.
    static bool write(const std::filesystem::path& iconsDir);

private:
    static bool writePng(const std::filesystem::path& file, int size);
    static bool writeSvg(const std::filesystem::path& file);
};

}  // namespace assetgen
