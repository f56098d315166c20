/*
 * Reads a frame list and its picture, and measures what a rectangle of that picture shows.
 * readSheet() walks the property list through valueAfter(), and the texture name it finds tells a
 * caller which file to give loadPng(). The surface from there goes to measure(), which takes
 * pixels as 32-bit words with alpha in the top byte.
 */
#include "tests/assetgen/AssetFiles.h"

#include <cstring>
#include <pugixml.hpp>

namespace assetfiles {

std::filesystem::path assetsDir() {
    return MC_ASSETS_DIR;
}

namespace {
// The value element that follows a <key> in a dict.
pugi::xml_node valueAfter(pugi::xml_node dict, const char* key) {
    // A dict is a flat run of keys and values, so the value is simply the next sibling. A missing
    // key gives a null node, on which pugixml's text() reads as empty and yields the default.
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        if (std::strcmp(node.name(), "key") == 0 && std::strcmp(node.text().get(), key) == 0) {
            return node.next_sibling();
        }
    }
    return {};
}
}  // namespace

std::optional<Sheet> readSheet(const std::filesystem::path& dir, const std::string& name) {
    pugi::xml_document document;
    if (!document.load_file((dir / "images" / (name + ".plist")).c_str())) {
        return std::nullopt;
    }
    pugi::xml_node root = document.child("plist").child("dict");
    pugi::xml_node frames = valueAfter(root, "frames");
    pugi::xml_node metadata = valueAfter(root, "metadata");
    if (!frames || !metadata) {
        return std::nullopt;
    }
    Sheet sheet;
    sheet.texture = valueAfter(metadata, "texture").text().get();
    sheet.scale = valueAfter(metadata, "scale").text().as_double();
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node entry = key.next_sibling();
        Frame frame;
        // The default of -1 tells a missing number from a real 0.
        frame.x = valueAfter(entry, "x").text().as_int(-1);
        frame.y = valueAfter(entry, "y").text().as_int(-1);
        frame.w = valueAfter(entry, "w").text().as_int(-1);
        frame.h = valueAfter(entry, "h").text().as_int(-1);
        frame.width = valueAfter(entry, "width").text().as_double(-1);
        frame.height = valueAfter(entry, "height").text().as_double(-1);
        // A frame name listed twice keeps its last entry.
        sheet.frames[key.text().get()] = frame;
    }
    return sheet;
}

Surface loadPng(const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    // Cairo reports failure through the status of a surface object, not a null pointer, and that
    // object still has to be released.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return Surface(surface);
}

Coverage measure(cairo_surface_t* surface, int x, int y, int w, int h) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    Coverage coverage;
    double alphaSum = 0;
    long opaque = 0;
    long visible = 0;
    for (int row = y; row < y + h; ++row) {
        // The stride counts bytes, so the row is found on the byte pointer before the cast. The
        // rectangle has to lie inside the picture.
        const auto* pixels = reinterpret_cast<const uint32_t*>(data + row * stride);
        for (int col = x; col < x + w; ++col) {
            uint32_t p = pixels[col];
            double a = (p >> 24) / 255.0;
            // Cairo keeps premultiplied colour, so the sums are already weighted by alpha.
            coverage.r += ((p >> 16) & 0xFF) / 255.0;
            coverage.g += ((p >> 8) & 0xFF) / 255.0;
            coverage.b += (p & 0xFF) / 255.0;
            alphaSum += a;
            opaque += (a > 0.5) ? 1 : 0;
            // With 8-bit alpha, 5 (0.0196) does not count as visible and 6 (0.0235) does; for
            // opaque the step is from 127 to 128.
            visible += (a > 0.02) ? 1 : 0;
        }
    }
    // Dividing by the alpha sum undoes the premultiplication: red at half alpha adds 0.5 to both
    // sums and comes out as 1.0. A fully transparent rectangle keeps 0 instead of dividing by
    // zero.
    if (alphaSum > 0) {
        coverage.r /= alphaSum;
        coverage.g /= alphaSum;
        coverage.b /= alphaSum;
    }
    coverage.opaqueShare = double(opaque) / (double(w) * h);
    coverage.visibleShare = double(visible) / (double(w) * h);
    return coverage;
}

}  // namespace assetfiles
