#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/assetgen/AssetFiles.h"
#include "tests/assetgen/ColourVision.h"

namespace {

using colourvision::Filter;
using colourvision::Lab;

constexpr int COLOURS = 8;
constexpr int BUBBLE = 64;
// The symbol sits in this disc around the bubble's centre (frame pixels, y down).
constexpr double CENTRE_X = 32.0;
constexpr double CENTRE_Y = 33.0;
constexpr double SYMBOL_R = 16.0;
// The body colour a symbol stands out from is read in this ring around it.
constexpr double RING_IN = 18.0;
constexpr double RING_OUT = 23.0;
// Two pictures differ at a pixel when their contrasts against their own bodies differ by this
// much (CIELAB distance): a step a player sees at a glance, not a nuance.
constexpr double CLEAR_STEP = 25.0;
// Every pair of colours must differ at that strength over at least this share of the symbol's
// disc, so that the shapes tell the colours apart with the hues gone.
constexpr double MIN_SHARE = 0.20;

struct Picture {
    // Each pixel of the symbol's disc as seen through the filter, minus the body colour.
    std::vector<Lab> contrast;
    // The whole frame as seen, straight-alpha sRGB, for the figure.
    std::vector<std::array<double, 4>> seen;
};

bool inDisc(int x, int y, double inner, double outer) {
    const double d = std::hypot(x + 0.5 - CENTRE_X, y + 0.5 - CENTRE_Y);
    return d >= inner && d < outer;
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

Picture look(cairo_surface_t* sheet, const assetfiles::Frame& frame, const Filter& filter) {
    cairo_surface_flush(sheet);
    const unsigned char* data = cairo_image_surface_get_data(sheet);
    const int stride = cairo_image_surface_get_stride(sheet);
    Picture picture;
    std::vector<Lab> lab;
    for (int y = 0; y < BUBBLE; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + (frame.y + y) * stride);
        for (int x = 0; x < BUBBLE; ++x) {
            const uint32_t p = row[frame.x + x];
            const double a = (p >> 24) / 255.0;
            // Cairo keeps premultiplied colour.
            const auto channel = [&](int shift) {
                return a > 0 ? std::min(1.0, ((p >> shift) & 0xFF) / 255.0 / a) : 0.0;
            };
            const std::array<double, 3> seen =
                colourvision::simulate(filter, {channel(16), channel(8), channel(0)});
            picture.seen.push_back({seen[0], seen[1], seen[2], a});
            lab.push_back(colourvision::toLab(seen));
        }
    }
    std::vector<double> l, ca, cb;
    for (int y = 0; y < BUBBLE; ++y) {
        for (int x = 0; x < BUBBLE; ++x) {
            if (inDisc(x, y, RING_IN, RING_OUT)) {
                const Lab& c = lab[y * BUBBLE + x];
                l.push_back(c.l);
                ca.push_back(c.a);
                cb.push_back(c.b);
            }
        }
    }
    const Lab body{median(l), median(ca), median(cb)};
    for (int y = 0; y < BUBBLE; ++y) {
        for (int x = 0; x < BUBBLE; ++x) {
            if (inDisc(x, y, 0.0, SYMBOL_R)) {
                const Lab& c = lab[y * BUBBLE + x];
                picture.contrast.push_back({c.l - body.l, c.a - body.a, c.b - body.b});
            }
        }
    }
    return picture;
}

// The share of the symbol's disc over which the two pictures differ clearly, once each is
// measured against its own body colour: what is left when the hues look alike.
double shapeDifference(const Picture& one, const Picture& other) {
    int clear = 0;
    for (size_t i = 0; i < one.contrast.size(); ++i) {
        if (colourvision::distance(one.contrast[i], other.contrast[i]) > CLEAR_STEP) {
            ++clear;
        }
    }
    return static_cast<double>(clear) / static_cast<double>(one.contrast.size());
}

using Scores = std::array<std::array<double, COLOURS>, COLOURS>;

// The filtered bubbles in a row, and under them the pair scores, red below the threshold.
void writeFigure(const std::filesystem::path& file, const Filter& filter,
                 const std::vector<Picture>& pictures, const Scores& scores) {
    constexpr int ZOOM = 2;
    constexpr int CELL = BUBBLE * ZOOM;
    constexpr int TITLE = 40;
    const int width = CELL * (COLOURS + 1);
    const int height = TITLE + CELL * (COLOURS + 1);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.1, 0.16, 0.22);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    cairo_move_to(cr, 12, 28);
    const std::string title = filter.name +
                              ": share of the symbol disc that differs clearly (min " +
                              std::to_string(static_cast<int>(MIN_SHARE * 100)) + "%)";
    cairo_show_text(cr, title.c_str());
    const auto drawBubble = [&](const Picture& picture, int left, int top) {
        for (int y = 0; y < BUBBLE; ++y) {
            for (int x = 0; x < BUBBLE; ++x) {
                const auto& p = picture.seen[y * BUBBLE + x];
                cairo_set_source_rgba(cr, p[0], p[1], p[2], p[3]);
                cairo_rectangle(cr, left + x * ZOOM, top + y * ZOOM, ZOOM, ZOOM);
                cairo_fill(cr);
            }
        }
    };
    cairo_set_font_size(cr, 26);
    for (int i = 0; i < COLOURS; ++i) {
        drawBubble(pictures[i], CELL * (i + 1), TITLE);
        drawBubble(pictures[i], 0, TITLE + CELL * (i + 1));
        for (int j = 0; j < COLOURS; ++j) {
            const int left = CELL * (j + 1);
            const int top = TITLE + CELL * (i + 1);
            if (i == j) {
                continue;
            }
            const bool clear = scores[i][j] >= MIN_SHARE;
            cairo_set_source_rgb(cr, clear ? 0.13 : 0.75, clear ? 0.55 : 0.15, 0.2);
            cairo_rectangle(cr, left + 4, top + 4, CELL - 8, CELL - 8);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_move_to(cr, left + 30, top + CELL / 2 + 10);
            cairo_show_text(cr, (std::to_string(std::lround(scores[i][j] * 100)) + "%").c_str());
        }
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
}

class ColourBlindTest : public ::testing::TestWithParam<Filter> {};

}  // namespace

namespace colourvision {
void PrintTo(const Filter& filter, std::ostream* out) {
    *out << filter.name;
}
}  // namespace colourvision

// Seen through each filter, every two colour bubbles of the generated sheet still carry clearly
// different symbols: a player can tell all eight apart by shape alone. The figure of each filter
// goes to figures/ in the build folder.
TEST_P(ColourBlindTest, EveryTwoColoursDifferClearlyInTheirSymbol) {
    const Filter& filter = GetParam();
    auto sheet = assetfiles::readSheet(assetfiles::assetsDir(), "bubbles");
    ASSERT_TRUE(sheet);
    auto texture = assetfiles::loadPng(assetfiles::assetsDir() / "images" / sheet->texture);
    ASSERT_TRUE(texture);
    std::vector<Picture> pictures;
    for (int i = 0; i < COLOURS; ++i) {
        const std::string name = std::string(1, static_cast<char>('a' + i)) + ".png";
        ASSERT_TRUE(sheet->frames.count(name)) << name;
        const assetfiles::Frame& frame = sheet->frames.at(name);
        ASSERT_EQ(frame.w, BUBBLE);
        ASSERT_EQ(frame.h, BUBBLE);
        pictures.push_back(look(texture.get(), frame, filter));
    }
    Scores scores{};
    double lowest = 1.0;
    for (int i = 0; i < COLOURS; ++i) {
        for (int j = 0; j < COLOURS; ++j) {
            scores[i][j] = i == j ? 0.0 : shapeDifference(pictures[i], pictures[j]);
            if (i < j) {
                EXPECT_GE(scores[i][j], MIN_SHARE)
                    << filter.name << ": " << char('a' + i) << " and " << char('a' + j);
                lowest = std::min(lowest, scores[i][j]);
            }
        }
    }
    const std::filesystem::path folder = std::filesystem::path(MC_BINARY_DIR) / "figures";
    std::filesystem::create_directories(folder);
    writeFigure(folder / ("colour_blind_" + filter.name + ".png"), filter, pictures, scores);
    RecordProperty("lowest_pair_share", std::to_string(lowest));
    std::printf("%s: lowest pair share %.3f\n", filter.name.c_str(), lowest);
}

INSTANTIATE_TEST_SUITE_P(EveryFilter, ColourBlindTest, ::testing::ValuesIn(colourvision::filters()),
                         [](const auto& info) { return info.param.name; });
