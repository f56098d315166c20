// The menu's full-screen background, a full-screen frame of its own sheet, drawn by the
// Director through the software renderer of the headless backend: every probe in both
// triangles of its quad shows the sheet's pixel at that point, whatever the window's size and
// however the sprite is turned.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/backend/common/SdlDrawListRenderer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/EngineSession.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"

using reef::Color4B;
using reef::Director;
using reef::HeadlessBackend;
using reef::Size;
using reef::Vec2;

namespace {

const std::string ASSETS = MC_ASSETS_DIR;
constexpr int COLOUR_TOLERANCE = 6;  // per channel
constexpr int PROBES_PER_SIDE = 24;

struct BackgroundCase {
    const char* name;
    Size frame;
    float scale;
    float rotation;  // degrees clockwise
};

void PrintTo(const BackgroundCase& c, std::ostream* os) {
    *os << c.name;
}

// A Director over a headless backend of the case's frame, reading the generated assets.
template <typename Case>
class BigSpriteRender : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        searchPaths = reef::FileUtils::getInstance().getSearchPaths();
        reef::FileUtils::getInstance().setSearchPaths({ASSETS});
        Director::getInstance().reset();
    }

    void TearDown() override {
        session.reset();
        reef::FileUtils::getInstance().setSearchPaths(searchPaths);
    }

    reef::Scene* start(Size frame) {
        backend = std::make_unique<HeadlessBackend>(frame);
        session.emplace(*backend);
        reef::Scene* scene = reef::Scene::create();
        Director::getInstance().runWithScene(scene);
        return scene;
    }

    void frame() {
        Director::getInstance().stepFrame();
        Director::getInstance().drawFrame();
    }

    std::vector<std::string> searchPaths;
    // Outlives the Director's textures, which TearDown lets go of.
    std::unique_ptr<HeadlessBackend> backend;
    std::optional<reef::EngineSession> session;
};

class MenuBackgroundRender : public BigSpriteRender<BackgroundCase> {
protected:
    void SetUp() override {
        BigSpriteRender::SetUp();
        sheet.reset(IMG_Load((ASSETS + "/images/menu_bg.png").c_str()));
        ASSERT_TRUE(sheet) << IMG_GetError();
        sheet.reset(SDL_ConvertSurfaceFormat(sheet.get(), SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_TRUE(sheet);
    }

    Color4B sheetPixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(sheet->pixels) + y * sheet->pitch;
        const Uint8* p = row + x * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    }

    // True when the colour lies within the range of the texels around (x, y) of the sheet: a
    // sampler shows one of them or a blend of them.
    bool sheetShowsAround(float x, float y, int reach, Color4B colour) const {
        const int cx = static_cast<int>(x), cy = static_cast<int>(y);
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        for (int ty = std::max(cy - reach, 0); ty <= std::min(cy + reach, sheet->h - 1); ++ty) {
            for (int tx = std::max(cx - reach, 0); tx <= std::min(cx + reach, sheet->w - 1); ++tx) {
                const Color4B t = sheetPixel(tx, ty);
                const int channels[3] = {t.r, t.g, t.b};
                for (int k = 0; k < 3; ++k) {
                    low[k] = std::min(low[k], channels[k]);
                    high[k] = std::max(high[k], channels[k]);
                }
            }
        }
        const int shown[3] = {colour.r, colour.g, colour.b};
        for (int k = 0; k < 3; ++k) {
            if (shown[k] < low[k] - COLOUR_TOLERANCE || shown[k] > high[k] + COLOUR_TOLERANCE) {
                return false;
            }
        }
        return true;
    }

    reef::SurfacePtr sheet;
};

TEST_P(MenuBackgroundRender, BothTrianglesShowTheSheet) {
    const BackgroundCase& c = GetParam();
    reef::Scene* scene = start(c.frame);
    reef::SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/menu_bg.plist");
    reef::Sprite* background = reef::Sprite::createWithSpriteFrameName("menu_bg.png");
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(background->getContentSize(), Size(640, 1136));
    // Texels per design pixel of the generated sheet.
    const float sheetScale = reef::SpriteFrameCache::getInstance()
                                 .findSpriteFrame("menu_bg.png")
                                 ->getRectInPixels()
                                 .size.width /
                             640.0f;
    background->setPosition(320, 568);
    background->setScale(c.scale);
    background->setRotation(c.rotation);
    scene->addChild(background);
    frame();

    const reef::Letterbox box = reef::Letterbox::fit(c.frame, Size(640, 1136));
    // Texels either way a sampler may round to or blend over: one window pixel's worth and one.
    const int reach = static_cast<int>(std::ceil(sheetScale / (box.getScale() * c.scale))) + 1;
    int lowerRight = 0, upperLeft = 0, wrong = 0;
    std::string firstWrong;
    for (int i = 1; i < PROBES_PER_SIDE; ++i) {
        for (int j = 1; j < PROBES_PER_SIDE; ++j) {
            // Probes over the sprite's own area, a little inside its edges and its diagonal.
            const float fx = static_cast<float>(i) / PROBES_PER_SIDE;
            const float fy = static_cast<float>(j) / PROBES_PER_SIDE;
            if (std::fabs(fx - fy) < 0.02f) continue;
            const Vec2 local(fx * 640.0f, fy * 1136.0f);
            const Vec2 window = box.designToWindow(background->convertToWorldSpace(local));
            const int wx = static_cast<int>(window.x), wy = static_cast<int>(window.y);
            // The window pixel's centre, back in the sprite, is the texel it must show.
            const Vec2 centre =
                background->convertToNodeSpace(box.windowToDesign(Vec2(wx + 0.5f, wy + 0.5f)));
            const Color4B shown = backend->pixelAt(wx, wy);
            ++(fx > fy ? lowerRight : upperLeft);
            if (sheetShowsAround(centre.x * sheetScale, (1136.0f - centre.y) * sheetScale, reach,
                                 shown)) {
                continue;
            }
            if (wrong++ == 0) {
                firstWrong = "sprite point (" + std::to_string(local.x) + ", " +
                             std::to_string(local.y) + ") shows (" + std::to_string(shown.r) + "," +
                             std::to_string(shown.g) + "," + std::to_string(shown.b) + ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "first: " << firstWrong;
    EXPECT_GT(lowerRight, 200);
    EXPECT_GT(upperLeft, 200);
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndTurns, MenuBackgroundRender,
    testing::Values(BackgroundCase{"DesignSizedFrame", Size(640, 1136), 1.0f, 0.0f},
                    BackgroundCase{"DoubleSizeFrame", Size(1280, 2272), 1.0f, 0.0f},
                    BackgroundCase{"WideFrame", Size(1136, 640), 1.0f, 0.0f},
                    BackgroundCase{"QuarterTurnedAndHalved", Size(1280, 2272), 0.5f, 90.0f},
                    BackgroundCase{"TurnedAThirdAndHalved", Size(1280, 2272), 0.5f, 30.0f}),
    [](const testing::TestParamInfo<BackgroundCase>& info) { return info.param.name; });

// The pieces a big triangle is cut into meet without a gap or an overlap: half-transparent white
// over black is one grey everywhere, also along the cuts and the quad's diagonal.
using BigSpriteSeams = BigSpriteRender<float>;

TEST_P(BigSpriteSeams, HalfTransparentWhiteIsOneGreyEverywhere) {
    // Far bigger than the rasteriser takes whole: its quad is cut in pieces.
    constexpr int SIDE = 2048;
    const std::string white =
        testing::TempDir() + "big_white_" + std::to_string(::getpid()) + ".png";
    {
        reef::SurfacePtr picture(
            SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_TRUE(picture);
        SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 255, 255, 255, 255));
        ASSERT_EQ(IMG_SavePNG(picture.get(), white.c_str()), 0) << SDL_GetError();
    }
    reef::Scene* scene = start(Size(640, 1136));
    reef::Sprite* sprite = reef::Sprite::create(white);
    std::remove(white.c_str());
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(320, 568);
    sprite->setScaleX(640.0f / SIDE);
    sprite->setScaleY(1136.0f / SIDE);
    sprite->setRotation(GetParam());
    sprite->setOpacity(128);
    scene->addChild(sprite);
    frame();

    // The window's y runs down: one pixel down is one design pixel less of y.
    const Vec2 origin = sprite->convertToNodeSpace(Vec2(0.5f, 1136.0f - 0.5f));
    const Vec2 right = sprite->convertToNodeSpace(Vec2(1.5f, 1136.0f - 0.5f)) - origin;
    const Vec2 down = sprite->convertToNodeSpace(Vec2(0.5f, 1136.0f - 1.5f)) - origin;
    int covered = 0, uneven = 0;
    for (int wy = 0; wy < 1136; ++wy) {
        for (int wx = 0; wx < 640; ++wx) {
            const Vec2 local = origin + right * float(wx) + down * float(wy);
            // Inside the sprite, away from where its own edges round.
            constexpr float EDGE = 8.0f;
            if (local.x < EDGE || local.y < EDGE || local.x > SIDE - EDGE ||
                local.y > SIDE - EDGE) {
                continue;
            }
            ++covered;
            const Color4B shown = backend->pixelAt(wx, wy);
            if (std::abs(shown.r - 128) > 1 || shown.r != shown.g || shown.g != shown.b) ++uneven;
        }
    }
    EXPECT_GT(covered, 250000);
    EXPECT_EQ(uneven, 0);
}

INSTANTIATE_TEST_SUITE_P(Turns, BigSpriteSeams, testing::Values(0.0f, 30.0f, 90.0f));

}  // namespace
