#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "engine/backend/common/SoftwareQuad.h"

using reef::SoftwareQuad;

namespace {

constexpr int TEXTURE = 256;

struct Corner {
    float x, y, u, v;
};

// Two triangles in the draw list's quad order from corners bottom-left, bottom-right,
// top-right, top-left (window pixels, y down; texture coordinates 0..1).
std::array<SDL_Vertex, 6> quad(Corner bl, Corner br, Corner tr, Corner tl,
                               SDL_Color color = SDL_Color{255, 255, 255, 255}) {
    auto vertex = [&](Corner c) { return SDL_Vertex{{c.x, c.y}, color, {c.u, c.v}}; };
    return {vertex(bl), vertex(br), vertex(tr), vertex(bl), vertex(tr), vertex(tl)};
}

// A 64 x 32 picture at texture pixel (64, 128), drawn at window (10, 20) to (74, 52).
std::array<SDL_Vertex, 6> upright() {
    return quad({10, 52, 0.25f, 0.625f}, {74, 52, 0.5f, 0.625f}, {74, 20, 0.5f, 0.5f},
                {10, 20, 0.25f, 0.5f});
}

TEST(SoftwareQuad, AnUprightPictureIsACopyOfItsTexturePixels) {
    const auto six = upright();
    SoftwareQuad read;
    ASSERT_TRUE(SoftwareQuad::read(six.data(), TEXTURE, TEXTURE, read));
    EXPECT_EQ(read.destination.x, 10.0f);
    EXPECT_EQ(read.destination.y, 20.0f);
    EXPECT_EQ(read.destination.w, 64.0f);
    EXPECT_EQ(read.destination.h, 32.0f);
    EXPECT_EQ(read.source.x, 64);
    EXPECT_EQ(read.source.y, 128);
    EXPECT_EQ(read.source.w, 64);
    EXPECT_EQ(read.source.h, 32);
    EXPECT_EQ(read.flip, SDL_FLIP_NONE);
}

TEST(SoftwareQuad, MirroredPicturesAreFlippedCopies) {
    // Texture coordinates swapped left for right, then top for bottom.
    const auto horizontal = quad({10, 52, 0.5f, 0.625f}, {74, 52, 0.25f, 0.625f},
                                 {74, 20, 0.25f, 0.5f}, {10, 20, 0.5f, 0.5f});
    const auto vertical = quad({10, 52, 0.25f, 0.5f}, {74, 52, 0.5f, 0.5f}, {74, 20, 0.5f, 0.625f},
                               {10, 20, 0.25f, 0.625f});
    SoftwareQuad read;
    ASSERT_TRUE(SoftwareQuad::read(horizontal.data(), TEXTURE, TEXTURE, read));
    EXPECT_EQ(read.flip, SDL_FLIP_HORIZONTAL);
    EXPECT_EQ(read.source.x, 64);
    ASSERT_TRUE(SoftwareQuad::read(vertical.data(), TEXTURE, TEXTURE, read));
    EXPECT_EQ(read.flip, SDL_FLIP_VERTICAL);
    EXPECT_EQ(read.source.y, 128);
}

TEST(SoftwareQuad, APlainColourQuadKeepsItsColour) {
    const auto six = quad({0, 100, 0, 1}, {50, 100, 1, 1}, {50, 0, 1, 0}, {0, 0, 0, 0},
                          SDL_Color{10, 20, 30, 128});
    SoftwareQuad read;
    ASSERT_TRUE(SoftwareQuad::read(six.data(), 0, 0, read));
    EXPECT_EQ(read.destination.w, 50.0f);
    EXPECT_EQ(read.destination.h, 100.0f);
    EXPECT_EQ(read.color.a, 128);
    EXPECT_EQ(read.color.b, 30);
}

struct NotACopy {
    const char* name;
    std::array<SDL_Vertex, 6> six;
};

void PrintTo(const NotACopy& c, std::ostream* out) {
    *out << c.name;
}

class SoftwareQuadRefuses : public testing::TestWithParam<NotACopy> {};

TEST_P(SoftwareQuadRefuses, TrianglesThatAreNoUprightCopy) {
    SoftwareQuad read;
    EXPECT_FALSE(SoftwareQuad::read(GetParam().six.data(), TEXTURE, TEXTURE, read));
}

std::array<SDL_Vertex, 6> withColorAt(int index, SDL_Color color) {
    auto six = upright();
    six[index].color = color;
    return six;
}

// The second triangle does not start where the first did.
std::array<SDL_Vertex, 6> withSecondTriangleApart() {
    auto six = upright();
    six[3].position.x += 1.0f;
    return six;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareQuadRefuses,
    testing::Values(
        // Turned by a few degrees: corners no longer share their rows and columns.
        NotACopy{"turned", quad({12, 52, 0.25f, 0.625f}, {74, 50, 0.5f, 0.625f},
                                {72, 20, 0.5f, 0.5f}, {10, 22, 0.25f, 0.5f})},
        // Turned by a quarter: the picture's u runs down the screen.
        NotACopy{"quarter turn", quad({10, 52, 0.25f, 0.5f}, {74, 52, 0.25f, 0.625f},
                                      {74, 20, 0.5f, 0.625f}, {10, 20, 0.5f, 0.5f})},
        NotACopy{"corner colours differ", withColorAt(2, SDL_Color{255, 0, 0, 255})},
        NotACopy{"triangles of two quads", withSecondTriangleApart()},
        // Between texture pixels: a copy would sample other pixels than the triangles.
        NotACopy{"half pixel", quad({10, 52, 0.251f, 0.625f}, {74, 52, 0.5f, 0.625f},
                                    {74, 20, 0.5f, 0.5f}, {10, 20, 0.251f, 0.5f})},
        NotACopy{"no width", quad({10, 52, 0.25f, 0.625f}, {10, 52, 0.5f, 0.625f},
                                  {10, 20, 0.5f, 0.5f}, {10, 20, 0.25f, 0.5f})}),
    [](const testing::TestParamInfo<NotACopy>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
