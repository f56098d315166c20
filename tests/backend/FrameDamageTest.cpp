/*
 * Checks that FrameDamage finds the window regions in which two draw lists differ, and that a
 * window presenting just those regions still shows the right picture. The first tests build lists
 * by hand, change one and probe design points for being inside or outside the returned rectangles.
 * The last one plays a moving scene through SdlBackend and, beside it, through a software renderer
 * that draws whole frames, and compares the pixels after each frame. Design points have y up and
 * window rectangles y down; at the output size used by hand-built lists the two differ by that
 * flip alone.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/common/FrameDamage.h"
#include "engine/backend/common/SdlDrawListRenderer.h"
#include "engine/backend/sdl/SdlBackend.h"

using reef::BlendMode;
using reef::Color4B;
using reef::DrawList;
using reef::FrameDamage;
using reef::Size;
using reef::Vec2;
using reef::Vertex;

namespace {

// The design size, so design and window pixels are the same (y flipped).
const Size OUTPUT(640, 1136);

// A solid square of `side` design pixels with its bottom-left corner at `at`.
void square(DrawList& list, Vec2 at, float side, Color4B color) {
    // Corners go round from the bottom left. A quad ends up as six vertices in its batch, which
    // the cases that edit batches[0] directly rely on.
    list.addSolidQuad(BlendMode::NORMAL, at, Vec2(at.x + side, at.y),
                      Vec2(at.x + side, at.y + side), Vec2(at.x, at.y + side), color);
}

// Window pixel (x, y down) of design point (x, y up).
SDL_Point windowOf(Vec2 design) {
    // Design point (320, 1020) becomes window pixel (320, 116).
    return SDL_Point{static_cast<int>(design.x), static_cast<int>(OUTPUT.height - design.y)};
}

// True if at least one region holds the point, and false for an empty list. SDL_PointInRect leaves
// out a rectangle's right and bottom edges.
bool covered(const std::vector<SDL_Rect>& regions, Vec2 design) {
    const SDL_Point p = windowOf(design);
    for (const SDL_Rect& r : regions) {
        if (SDL_PointInRect(&p, &r)) return true;
    }
    return false;
}

// BLUE is translucent, so what lies beneath it matters and drawing order can be seen where it
// overlaps something.
const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 160);

// A board of small squares, like bubbles, in the middle of the screen.
DrawList board() {
    // Ten columns and eight rows of 50-pixel squares, 56 apart, cover x 40..594 and y 500..942.
    // Square number row * 10 + column starts at vertex 6 times that number.
    DrawList list;
    list.clearColor = Color4B(10, 20, 30, 255);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 10; ++column) {
            square(list, Vec2(40.0f + column * 56.0f, 500.0f + row * 56.0f), 50.0f,
                   (row + column) % 2 ? RED : GREEN);
        }
    }
    return list;
}

TEST(FrameDamage, TheSameFrameHasNoDamage) {
    FrameDamage damage;
    // The two boards are built separately, so they must be found equal by content and not by
    // address.
    EXPECT_TRUE(damage.between(board(), board(), OUTPUT).empty());
}

// One edit of the board and the points to probe afterwards. Both lists are strict: a mayKeep point
// that falls inside a region fails the test just as an uncovered mustCover point does.
struct ChangeCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    void (*change)(DrawList&);
    std::vector<Vec2> mustCover;  // design points that changed on screen
    std::vector<Vec2> mayKeep;    // design points far from any change
};

class FrameDamageChanges : public testing::TestWithParam<ChangeCase> {};

TEST_P(FrameDamageChanges, CoverWhatChangedAndLeaveTheRest) {
    const ChangeCase& c = GetParam();
    DrawList next = board();
    c.change(next);
    FrameDamage damage;
    const std::vector<SDL_Rect> regions = damage.between(board(), next, OUTPUT);
    ASSERT_FALSE(regions.empty());
    // The number of regions is bounded however the lists differ, so changes may have to be joined.
    EXPECT_LE(regions.size(), FrameDamage::MAX_REGIONS);
    for (Vec2 point : c.mustCover) {
        EXPECT_TRUE(covered(regions, point)) << point.x << "," << point.y;
    }
    for (Vec2 point : c.mayKeep) {
        EXPECT_FALSE(covered(regions, point)) << point.x << "," << point.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameDamageChanges,
    testing::Values(ChangeCase{"a_square_moves",
                               [](DrawList& list) {
                                   // Moves the first square from x 40..90 to 60..110. Design x 45
                                   // is in its old place alone and 85 is in both, so the place
                                   // left behind has to be damaged too.
                                   for (int i = 0; i < 6; ++i)
                                       list.batches[0].vertices[i].pos.x += 20.0f;
                               },
                               {Vec2(45, 505), Vec2(85, 505)},
                               {Vec2(600, 900), Vec2(300, 100), Vec2(300, 1100)}},
                    ChangeCase{"a_label_appears_on_top",
                               [](DrawList& list) { square(list, Vec2(300, 1000), 40, BLUE); },
                               {Vec2(320, 1020)},
                               {Vec2(320, 700), Vec2(320, 100)}},
                    ChangeCase{"a_square_is_taken_away",
                               [](DrawList& list) {
                                   auto& v = list.batches[0].vertices;
                                   // Removes square 45, which is row 4, column 5, with its centre
                                   // at (345, 749). The later squares slide six vertices forward
                                   // in the list but do not move on the screen.
                                   v.erase(v.begin() + 6 * 45, v.begin() + 6 * 46);
                               },
                               {Vec2(40 + 5 * 56 + 25, 500 + 4 * 56 + 25)},
                               {Vec2(300, 100), Vec2(300, 1100)}},
                    ChangeCase{"two_changes_far_apart_in_one_band_of_rows",
                               [](DrawList& list) {
                                   // The squares span x 10..30 and 600..620 in the same rows. One
                                   // box round both would contain the three points between them
                                   // that must stay out.
                                   square(list, Vec2(10, 300), 20, BLUE);
                                   square(list, Vec2(600, 300), 20, BLUE);
                               },
                               {Vec2(20, 310), Vec2(610, 310)},
                               {Vec2(320, 310), Vec2(150, 310), Vec2(450, 310)}},
                    ChangeCase{"changes_at_both_ends_of_the_screen",
                               [](DrawList& list) {
                                   // Here a single box would take in nearly the whole frame,
                                   // including the point in the middle.
                                   square(list, Vec2(10, 10), 30, BLUE);
                                   square(list, Vec2(600, 1100), 30, BLUE);
                               },
                               {Vec2(20, 20), Vec2(610, 1110)},
                               {Vec2(320, 700)}}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(FrameDamage, TwoOverlappingPicturesTradingPlacesInTheOrderAreDamage) {
    DrawList shown = board();
    DrawList next = board();
    // The squares overlap in x 130..160, y 230..260. Both lists hold the same two squares at the
    // same places, so the change shows only in which one is drawn last: opaque green in `shown`,
    // translucent blue in `next`.
    square(shown, Vec2(100, 200), 60, BLUE);
    square(shown, Vec2(130, 230), 60, GREEN);
    square(next, Vec2(130, 230), 60, GREEN);
    square(next, Vec2(100, 200), 60, BLUE);
    FrameDamage damage;
    const std::vector<SDL_Rect> regions = damage.between(shown, next, OUTPUT);
    EXPECT_TRUE(covered(regions, Vec2(150, 250))) << "where one lies over the other";
    EXPECT_FALSE(covered(regions, Vec2(320, 1100)));
}

TEST(FrameDamage, ManyScatteredChangesJoinIntoAFewRegionsThatStillCoverThem) {
    DrawList next = board();
    std::vector<Vec2> changed;
    for (int i = 0; i < 12; ++i) {
        // Steps of 50 across and 90 up run from (20, 20) to (570, 1010), so the twelve squares
        // share neither rows nor columns. The probe point is each square's centre.
        const Vec2 at(20.0f + i * 50.0f, 20.0f + i * 90.0f);
        square(next, at, 10, BLUE);
        changed.push_back(Vec2(at.x + 5, at.y + 5));
    }
    FrameDamage damage;
    const std::vector<SDL_Rect> regions = damage.between(board(), next, OUTPUT);
    EXPECT_LE(regions.size(), FrameDamage::MAX_REGIONS);
    for (Vec2 point : changed) EXPECT_TRUE(covered(regions, point)) << point.x << "," << point.y;
}

TEST(FrameDamage, ANewClearColourIsTheWholeFrame) {
    DrawList next = board();
    // No vertex changes, so a comparison of quads alone would report nothing, although the clear
    // colour can show wherever no opaque quad covers it.
    next.clearColor = Color4B(0, 0, 0, 255);
    FrameDamage damage;
    const std::vector<SDL_Rect> regions = damage.between(board(), next, OUTPUT);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].w, 640);
    EXPECT_EQ(regions[0].h, 1136);
}

// The window backend on SDL's dummy video driver draws in software and presents only what
// changed. After every frame of a moving scene made of real game pictures, the window's pixels
// must be exactly those of the same frame drawn whole.
class SoftwareWindow : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver when video starts, so it must be set before open(). A driver
        // already chosen in the environment is left alone.
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        // A skip in SetUp also keeps the test body from running, so it can count on an open window
        // drawn in software.
        if (!backend.open(error)) GTEST_SKIP() << "no SDL window on this machine: " << error;
        if (!backend.drawsInSoftware()) GTEST_SKIP() << "this window draws on a GPU";
    }

    reef::SdlBackend backend;
};

struct Picture {
    reef::TextureHandle texture;
    int wide, high;
};

// A `size` design-pixel sprite of the picture's top-left 64 x 64 pixels, centred at `centre`,
// turned by `angle` radians.
void sprite(DrawList& list, const Picture& picture, BlendMode blend, Vec2 centre, float size,
            float angle, Color4B color) {
    // The share of the picture taken up by 64 pixels: a 128-pixel width gives 0.5, and a picture
    // smaller than 64 is used whole.
    const float u = std::min(1.0f, 64.0f / static_cast<float>(picture.wide));
    const float v = std::min(1.0f, 64.0f / static_cast<float>(picture.high));
    // Half the size is folded into both factors, so corners can be given as -1 and 1. At size 64
    // and angle 0, c is 32 and s is 0, which puts the corners 32 from the centre.
    const float c = std::cos(angle) * size / 2, s = std::sin(angle) * size / 2;
    auto corner = [&](float dx, float dy, float cu, float cv) {
        return Vertex{Vec2(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c), color,
                      Vec2(cu, cv)};
    };
    // Texture rows run downwards while design y runs upwards, so the bottom corners take v and the
    // top ones 0.
    list.addQuad(picture.texture, blend, corner(-1, -1, 0, v), corner(1, -1, u, v),
                 corner(1, 1, u, 0), corner(-1, 1, 0, 0));
}

// Frame `f` of a scene that changes the way a game screen does: a still background and board,
// a shot moving, a bubble fading, one turning, sparks rising, two bubbles trading places in the
// drawing order, a row taken away, and a few frames in which nothing moves.
DrawList sceneAt(int f, const std::vector<Picture>& pictures) {
    const Picture& bubbles = pictures[0];
    const Picture& fire = pictures[1];
    const Picture& background = pictures[2];
    // From frame 70 on the list stays the same, which gives the test frames with nothing to
    // present.
    const int t = std::min(f, 70);
    DrawList list;
    list.clearColor = Color4B(0, 30, 60, 255);
    list.addQuad(background.texture, BlendMode::NORMAL,
                 Vertex{Vec2(0, 0), Color4B::WHITE, Vec2(0, 1)},
                 Vertex{Vec2(640, 0), Color4B::WHITE, Vec2(1, 1)},
                 Vertex{Vec2(640, 1136), Color4B::WHITE, Vec2(1, 0)},
                 Vertex{Vec2(0, 1136), Color4B::WHITE, Vec2(0, 0)});
    // At frame 60 the list loses nine sprites from its middle, and those drawn after them move
    // forward without changing place because of it.
    const int rows = t < 60 ? 6 : 5;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 9; ++column) {
            sprite(list, bubbles, BlendMode::NORMAL, Vec2(64.0f + column * 64, 1050.0f - row * 56),
                   64, 0, Color4B::WHITE);
        }
    }
    const Vec2 low(200, 400), high(230, 420);
    // For frames 30 to 59 the white sprite and the tinted one exchange positions. They are 30 and
    // 20 pixels apart and 64 wide, so they overlap and the exchange alters the blended area.
    const bool swapped = t >= 30 && t < 60;
    sprite(list, bubbles, BlendMode::NORMAL, swapped ? high : low, 64, 0, Color4B::WHITE);
    sprite(list, bubbles, BlendMode::NORMAL, swapped ? low : high, 64, 0,
           Color4B(255, 200, 120, 255));
    // Fractional steps put the edges between whole pixels, where a region rounded too tightly
    // would leave a stale border behind.
    sprite(list, bubbles, BlendMode::NORMAL, Vec2(100.0f + t * 5.3f, 200.0f + t * 4.1f), 64, 0,
           Color4B::WHITE);
    // Alpha falls by 3 a frame and stops at 255 - 210 = 45, so the cast never sees a negative
    // value.
    sprite(list, bubbles, BlendMode::NORMAL, Vec2(500, 300), 64, 0,
           Color4B(255, 255, 255, static_cast<uint8_t>(255 - t * 3)));
    sprite(list, bubbles, BlendMode::NORMAL, Vec2(420, 620), 72, t * 0.07f, Color4B::WHITE);
    for (int spark = 0; spark < 5; ++spark) {
        // Sparks are 40 wide and 30 apart, so neighbours add up where they overlap. Drawing over
        // old pixels without restoring them first would make them brighter. Alpha runs from 200
        // down to 80.
        sprite(list, fire, BlendMode::ADDITIVE, Vec2(300.0f + spark * 30, 150.0f + t * 2.5f), 40, 0,
               Color4B(255, 180, 80, static_cast<uint8_t>(200 - spark * 30)));
    }
    return list;
}

TEST_F(SoftwareWindow, ShowsExactlyWhatTheWholeFrameWouldAfterEveryPartialPresent) {
    SDL_Surface* window = SDL_GetWindowSurface(backend.getWindow());
    ASSERT_NE(window, nullptr);
    // Takes the window's own size and format, so pixels can be compared as raw words without
    // conversion.
    reef::SurfacePtr whole(
        SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, window->format->format));
    ASSERT_TRUE(whole);
    SDL_Renderer* reference = SDL_CreateSoftwareRenderer(whole.get());
    ASSERT_NE(reference, nullptr);
    {
        // The inner block ends the drawer's life before its renderer is destroyed below; the
        // surface beneath both lives until the test returns.
        reef::SdlDrawListRenderer drawer(reference);
        drawer.setCanvas(whole.get());
        std::vector<Picture> pictures;
        // The order matters: sceneAt takes bubbles, fire and background by index.
        for (const char* file :
             {"/images/bubbles.png", "/effects/fire.png", "/images/menu_bg.png"}) {
            const std::string path = std::string(MC_ASSETS_DIR) + file;
            Picture picture{};
            picture.texture = backend.loadTexture(path, picture.wide, picture.high);
            ASSERT_NE(picture.texture, 0u) << path;
            int wide = 0, high = 0;
            // One draw list is given to both renderers, so a handle must name the same picture in
            // each. Loading the files in the same order is expected to give equal handles.
            ASSERT_EQ(drawer.loadTexture(path, wide, high), picture.texture);
            pictures.push_back(picture);
        }
        const Size frame = backend.getFrameSize();
        for (int f = 0; f < 80; ++f) {
            const DrawList list = sceneAt(f, pictures);
            backend.render(list);
            drawer.draw(list, frame);
            // SDL may hold drawing commands back in a batch; without the flush the surface could
            // still show an earlier state when its pixels are read.
            SDL_RenderFlush(reference);
            // The surface belongs to SDL, which may replace it, so it is fetched again after
            // rendering instead of keeping the old pointer.
            window = SDL_GetWindowSurface(backend.getWindow());
            int differing = 0;
            for (int y = 0; y < window->h; ++y) {
                const auto* shown = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(window->pixels) + y * window->pitch);
                const auto* drawn = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(whole->pixels) + y * whole->pitch);
                // The mask leaves out the top byte of each word, so a pixel counts as differing
                // only by its lower 24 bits.
                for (int x = 0; x < window->w; ++x)
                    differing += (shown[x] ^ drawn[x]) & 0xFFFFFF ? 1 : 0;
            }
            ASSERT_EQ(differing, 0) << "frame " << f;
        }
        // Frames 0 to 70 are 71 different lists. The nine after them must not be presented at all,
        // which the pixel comparison alone could not tell.
        EXPECT_EQ(backend.getPresentedFrames(), 71u) << "frames 71 to 79 are like frame 70";
    }
    SDL_DestroyRenderer(reference);
}

}  // namespace
