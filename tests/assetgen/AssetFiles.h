#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

// Reading the generated files back the way the engine does, for the tests.
namespace assetfiles {

std::filesystem::path assetsDir();

struct Frame {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    double width = 0.0;
    double height = 0.0;
};

struct Sheet {
    std::string texture;
    double scale = 0.0;
    std::map<std::string, Frame> frames;
};

// Parses "images/NAME.plist" of the given folder; nothing when the file is not a frame list.
std::optional<Sheet> readSheet(const std::filesystem::path& dir, const std::string& name);

struct SurfaceCloser {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceCloser>;

// Loads a PNG; null when it does not decode.
Surface loadPng(const std::filesystem::path& file);

// The alpha-weighted mean colour and the covered share of a rectangle of a picture.
struct Coverage {
    double r = 0, g = 0, b = 0;
    double opaqueShare = 0;   // alpha above one half
    double visibleShare = 0;  // any alpha at all a player could see
};
Coverage measure(cairo_surface_t* surface, int x, int y, int w, int h);

}  // namespace assetfiles
