#include "tools/assetgen/SpriteSheet.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <numeric>

#include "tools/assetgen/FramePicture.h"
#include "tools/assetgen/PlistWriter.h"

namespace assetgen {

namespace {
// Frames sit this many texture pixels apart so that filtering never bleeds a neighbour in.
constexpr int PADDING = 2;
constexpr int MAX_TEXTURE_WIDTH = 4096;
constexpr int SHELF_STEP = 128;
}  // namespace

SpriteSheet::SpriteSheet(std::string name) : name_(std::move(name)) {}

void SpriteSheet::add(const std::string& frame, double width, double height, DrawFn draw) {
    frames_.push_back(SheetFrame{frame, width, height, std::move(draw)});
}

std::vector<SpriteSheet::Placement> SpriteSheet::packShelves(const std::vector<Placement>& sizes,
                                                             int shelfWidth, int& textureWidth,
                                                             int& textureHeight) {
    std::vector<Placement> placements = sizes;
    // Tallest first; ties keep the order of the sheet, so the packing never changes by itself.
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return placements[a].h > placements[b].h;
    });
    // The skyline: for every texture column, the lowest free row. Each frame goes where its
    // top edge is highest, leftmost on ties.
    std::vector<int> skyline(static_cast<std::size_t>(shelfWidth), 0);
    textureWidth = 1;
    textureHeight = 1;
    for (std::size_t index : order) {
        Placement& p = placements[index];
        if (p.w == 0) continue;
        int span = std::min(shelfWidth, p.w + PADDING);
        int bestX = 0;
        int bestY = -1;
        // A sliding-window maximum gives the resting height at every x in one pass.
        std::deque<int> window;
        for (int x = 0; x < shelfWidth; ++x) {
            while (!window.empty() && skyline[window.back()] <= skyline[x]) {
                window.pop_back();
            }
            window.push_back(x);
            int left = x - span + 1;
            if (window.front() < left) {
                window.pop_front();
            }
            if (left >= 0 && (bestY < 0 || skyline[window.front()] < bestY)) {
                bestX = left;
                bestY = skyline[window.front()];
            }
        }
        p.x = bestX;
        p.y = bestY;
        std::fill(skyline.begin() + bestX, skyline.begin() + bestX + span, bestY + p.h + PADDING);
        textureWidth = std::max(textureWidth, p.x + p.w);
        textureHeight = std::max(textureHeight, p.y + p.h);
    }
    return placements;
}

bool SpriteSheet::setScale(int scale) {
    if (scale < 1 || scale > MAX_SCALE) return false;
    scale_ = scale;
    return true;
}

std::vector<SpriteSheet::Placement> SpriteSheet::pack(const std::vector<Placement>& sizes,
                                                      int& textureWidth, int& textureHeight) {
    // The packing of the fewest pixels wins among those whose sides graphics drivers take, since
    // every pixel is decoded and uploaded before a screen shows (the menu's sheet: a third less
    // than the squarest); of those beyond that limit, the squarest.
    int widest = 1;
    for (const Placement& size : sizes) {
        widest = std::max(widest, size.w);
    }
    std::vector<Placement> best;
    long bestSide = 0;
    long bestArea = 0;
    for (int shelf = widest; shelf <= std::max(widest, MAX_TEXTURE_WIDTH); shelf += SHELF_STEP) {
        int w = 0;
        int h = 0;
        std::vector<Placement> placements = packShelves(sizes, shelf, w, h);
        long side = std::max(w, h);
        long area = long(w) * h;
        bool fits = side <= MAX_TEXTURE_WIDTH;
        bool bestFits = bestSide <= MAX_TEXTURE_WIDTH;
        bool better = fits && bestFits ? area < bestArea || (area == bestArea && side < bestSide)
                                       : side < bestSide;
        if (best.empty() || better) {
            best = std::move(placements);
            bestSide = side;
            bestArea = area;
            textureWidth = w;
            textureHeight = h;
        }
    }
    return best;
}

void SpriteSheet::extrudeEdges(cairo_surface_t* surface, const Placement& p) {
    // Each frame's border pixels are repeated once into the padding around it, so that a
    // filtered edge (a full-screen picture at the window's border) never fades to transparent.
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    auto pixel = [&](int x, int y) -> uint32_t& {
        return reinterpret_cast<uint32_t*>(data + y * stride)[x];
    };
    for (int y = p.y; y < p.y + p.h; ++y) {
        if (p.x > 0) {
            pixel(p.x - 1, y) = pixel(p.x, y);
        }
        if (p.x + p.w < width) {
            pixel(p.x + p.w, y) = pixel(p.x + p.w - 1, y);
        }
    }
    int left = std::max(0, p.x - 1);
    int right = std::min(width, p.x + p.w + 1);
    for (int x = left; x < right; ++x) {
        if (p.y > 0) {
            pixel(x, p.y - 1) = pixel(x, p.y);
        }
        if (p.y + p.h < height) {
            pixel(x, p.y + p.h) = pixel(x, p.y + p.h - 1);
        }
    }
}

std::vector<std::size_t> SpriteSheet::sharedRectangles(const std::vector<FramePicture>& pictures) {
    std::vector<std::size_t> shownBy(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        shownBy[i] = i;
        for (std::size_t earlier = 0; earlier < i; ++earlier) {
            if (shownBy[earlier] == earlier && pictures[i].samePixelsAs(pictures[earlier])) {
                shownBy[i] = earlier;
                break;
            }
        }
    }
    return shownBy;
}

bool SpriteSheet::write(const std::filesystem::path& imagesDir) const {
    std::vector<FramePicture> pictures;
    pictures.reserve(frames_.size());
    for (const SheetFrame& frame : frames_) {
        pictures.emplace_back(frame, scale_);
    }
    std::vector<std::size_t> shownBy = sharedRectangles(pictures);
    std::vector<Placement> sizes(frames_.size());
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        if (shownBy[i] != i) continue;
        sizes[i].w = pictures[i].storedWidth();
        sizes[i].h = pictures[i].storedHeight();
    }
    int textureWidth = 0;
    int textureHeight = 0;
    std::vector<Placement> placements = pack(sizes, textureWidth, textureHeight);

    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, textureWidth, textureHeight);
    cairo_t* cr = cairo_create(surface);
    PlistValue frameList = PlistValue::dict();
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Placement& p = placements[shownBy[i]];
        // Drawn again in its place rather than copied: cairo's edges fall a level differently
        // at another position, and a frame must look as it did before it had a neighbour less.
        if (shownBy[i] == i && !pictures[i].isUniform()) {
            cairo_save(cr);
            cairo_rectangle(cr, p.x, p.y, p.w, p.h);
            cairo_clip(cr);
            cairo_translate(cr, p.x, p.y);
            cairo_scale(cr, scale_, scale_);
            frames_[i].draw(cr, frames_[i].width, frames_[i].height);
            cairo_restore(cr);
        }

        PlistValue entry = PlistValue::dict();
        entry.set("x", PlistValue::integer(p.x));
        entry.set("y", PlistValue::integer(p.y));
        entry.set("w", PlistValue::integer(p.w));
        entry.set("h", PlistValue::integer(p.h));
        entry.set("width", PlistValue::real(frames_[i].width));
        entry.set("height", PlistValue::real(frames_[i].height));
        frameList.set(frames_[i].name, std::move(entry));
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        if (shownBy[i] != i) continue;
        if (pictures[i].isUniform())
            pictures[i].copyInto(surface, placements[i].x, placements[i].y);
        extrudeEdges(surface, placements[i]);
    }
    cairo_surface_mark_dirty(surface);
    std::string png = name_ + ".png";
    bool written =
        cairo_surface_write_to_png(surface, (imagesDir / png).c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);

    PlistValue metadata = PlistValue::dict();
    metadata.set("texture", PlistValue::string(png));
    metadata.set("scale", PlistValue::real(scale_));
    // Appended rather than added to a literal: GCC 12 at -O3 takes "{" + std::string for an
    // overlapping copy and warns.
    metadata.set("size", PlistValue::string(std::string("{")
                                                .append(std::to_string(textureWidth))
                                                .append(",")
                                                .append(std::to_string(textureHeight))
                                                .append("}")));
    PlistValue root = PlistValue::dict();
    root.set("frames", std::move(frameList));
    root.set("metadata", std::move(metadata));
    return written && PlistWriter::write(root, imagesDir / (name_ + ".plist"));
}

}  // namespace assetgen
