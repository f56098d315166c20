// The engine and the headless backend together: nodes drawn by the Director through the shared
// renderer show where, how big, how turned and how bright the scene graph says.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/DrawNode.h"
#include "engine/core/EngineSession.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"

namespace fs = std::filesystem;
using reef::Color3B;
using reef::Color4B;
using reef::Director;
using reef::HeadlessBackend;

namespace {

// Runs the Director on a headless backend with one empty scene. Tests add nodes to `scene`, call
// frame() and read the result back with at(), in design coordinates with y up.
class EngineFrame : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(testing::TempDir()) / ("engine_frame_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Left half red, right half blue, 40x10 pixels.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, 20, 10};
        SDL_Rect right{20, 0, 20, 10};
        SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
        SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
        IMG_SavePNG(surface, (dir / "bar.png").string().c_str());
        // The same surface is filled again, so white.png is also 40x10 and its sprites have the
        // bar's size.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        IMG_SavePNG(surface, (dir / "white.png").string().c_str());
        SDL_FreeSurface(surface);
        // The search paths belong to a singleton, so the old ones are saved and given back in
        // TearDown. With the test directory as the sole path, plain names such as "bar.png"
        // resolve to the files written above.
        searchPaths = reef::FileUtils::getInstance().getSearchPaths();
        reef::FileUtils::getInstance().setSearchPaths({dir.string()});
        session.emplace(backend);
        scene = reef::Scene::create();
        Director::getInstance().runWithScene(scene);
    }

    void TearDown() override {
        // The session ends first, while the backend it was built on and the picture files still
        // exist.
        session.reset();
        reef::FileUtils::getInstance().setSearchPaths(searchPaths);
        fs::remove_all(dir);
    }

    // Steps the engine and then draws, so changes made to nodes before the call are in the pixels
    // read after it.
    void frame() {
        Director::getInstance().stepFrame();
        Director::getInstance().drawFrame();
    }

    // Window pixel of a design point in the exact 640x1136 frame.
    Color4B at(float x, float y) {
        // Window rows count downwards from the top: design y 100 is row 1136 - 100 = 1036.
        // Fractions are cut off by the casts.
        return backend.pixelAt(static_cast<int>(x), static_cast<int>(1136.0f - y));
    }

    // Declared before `session`, so it is also destroyed after it, even if TearDown did not reset
    // the session.
    HeadlessBackend backend;
    std::optional<reef::EngineSession> session;
    fs::path dir;
    std::vector<std::string> searchPaths;
    reef::Scene* scene = nullptr;
};

const Color4B RED(255, 0, 0, 255);
const Color4B BLUE(0, 0, 255, 255);
const Color4B BLACK(0, 0, 0, 255);

TEST_F(EngineFrame, SpriteShowsWhereItsNodeIsTurnedAndScaledByItsParent) {
    reef::Node* parent = reef::Node::create();
    parent->setPosition(320, 568);
    parent->setScale(2.0f);
    parent->setRotation(90.0f);  // clockwise: the sprite's left end points up
    reef::Sprite* bar = reef::Sprite::create("bar.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), reef::Size(40, 10));
    parent->addChild(bar);
    scene->addChild(parent);
    frame();
    // 80 design pixels tall, 20 wide, centred on (320, 568); red half on top.
    EXPECT_EQ(at(320, 568 + 30), RED);
    EXPECT_EQ(at(320, 568 - 30), BLUE);
    EXPECT_EQ(at(320 + 8, 568 + 30), RED);
    // The turned bar spans x 310..330 and y 528..608, so 613, 335 and 305 lie just outside. Scaled
    // but not turned, it would span x 280..360 and colour the two side points.
    EXPECT_EQ(at(320, 568 + 45), BLACK);
    EXPECT_EQ(at(320 + 15, 568), BLACK);
    EXPECT_EQ(at(320 - 15, 568), BLACK);
}

TEST_F(EngineFrame, FlippedParentMirrorsItsChild) {
    reef::Node* parent = reef::Node::create();
    parent->setPosition(320, 568);
    // Mirrors about the parent's x of 320, where the child is centred, so blue now lies at
    // 300..320 and red at 320..340. It also reverses the winding of the sprite's corners, so the
    // test would fail if such quads were dropped.
    parent->setScaleX(-1.0f);
    parent->addChild(reef::Sprite::create("bar.png"));
    scene->addChild(parent);
    frame();
    EXPECT_EQ(at(320 - 10, 568), BLUE);
    EXPECT_EQ(at(320 + 10, 568), RED);
}

TEST_F(EngineFrame, OpacityHalvesTheColourOverBlackAndAdditiveSpritesAddUp) {
    reef::Sprite* faded = reef::Sprite::create("white.png");
    faded->setPosition(100, 100);
    faded->setOpacity(128);
    scene->addChild(faded);
    for (float x : {300.0f, 310.0f}) {
        reef::Sprite* glow = reef::Sprite::create("white.png");
        glow->setPosition(x, 100);
        // White tinted to 100 keeps the sum of two glows at 200, below 255, so a clamped channel
        // cannot hide a wrong addition.
        glow->setColor(Color3B(100, 0, 0));
        glow->setBlendAdditive(true);
        scene->addChild(glow);
    }
    frame();
    const Color4B half = at(100, 100);
    // Opacity 128 over black gives 255 * 128 / 255 = 128; the margin of 3 allows for rounding in
    // the blend.
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.g, 128, 3);
    // The glows span x 280..320 and 290..330.
    EXPECT_EQ(at(275, 100), BLACK);
    EXPECT_EQ(at(285, 100), Color4B(100, 0, 0, 255));
    // x 305 lies in both glows, whereas 285 and 325 lie in one each.
    EXPECT_EQ(at(305, 100), Color4B(200, 0, 0, 255));
    EXPECT_EQ(at(325, 100), Color4B(100, 0, 0, 255));
    EXPECT_EQ(at(335, 100), BLACK);
}

TEST_F(EngineFrame, FrameOfADoubleSizeSheetDrawsAtItsDesignSize) {
    // bar.png (40x10 pixels) as a sheet drawn at twice the design size: one 20x5 frame.
    std::ofstream(dir / "sheet.plist")
        << "<plist version=\"1.0\"><dict><key>frames</key><dict><key>bar_frame.png</key><dict>"
           "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
           "<key>w</key><integer>40</integer><key>h</key><integer>10</integer>"
           "<key>width</key><real>20</real><key>height</key><real>5</real></dict></dict>"
           "<key>metadata</key><dict><key>texture</key><string>bar.png</string>"
           "<key>scale</key><real>2</real></dict></dict></plist>";
    // The stream that wrote the sheet was a temporary, closed at the end of its statement, so the
    // file is complete when it is read here.
    reef::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist");
    reef::Sprite* bar = reef::Sprite::createWithSpriteFrameName("bar_frame.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), reef::Size(20, 5));
    bar->setPosition(100, 100);  // covers x 90..110, y 97.5..102.5
    scene->addChild(bar);
    frame();
    EXPECT_EQ(at(92, 100), RED);
    EXPECT_EQ(at(108, 100), BLUE);
    // At its pixel size of 40x10 the sprite would cover x 80..120 and y 95..105, so 88, 112 and
    // the y of 104 below would all be coloured if the sheet's scale were ignored.
    EXPECT_EQ(at(88, 100), BLACK);
    EXPECT_EQ(at(112, 100), BLACK);
    EXPECT_EQ(at(100, 104), BLACK);
}

TEST_F(EngineFrame, FourPixelLineIsFourPixelsWideAndKeepsItsAlpha) {
    reef::DrawNode* lines = reef::DrawNode::create();
    // The width argument is a radius: 2 to either side of y 500 gives rows 498 to 502, four pixels
    // in all.
    lines->drawSegment(reef::Vec2(100, 500), reef::Vec2(300, 500), 2.0f, reef::Color4F(1, 1, 1, 1));
    lines->drawSegment(reef::Vec2(500, 100), reef::Vec2(500, 300), 2.0f,
                       reef::Color4F(1, 1, 1, 0.5f));
    scene->addChild(lines);
    frame();
    int rows = 0;
    // Counts fully white pixels across the line at x 200, well away from its ends. A soft or
    // misplaced edge would change the count from 4.
    for (float y = 490; y < 510; ++y) rows += at(200, y) == Color4B(255, 255, 255, 255) ? 1 : 0;
    EXPECT_EQ(rows, 4);
    int columns = 0;
    for (float x = 490; x < 510; ++x) {
        const Color4B c = at(x, 200);
        // Half alpha over black should give about 128 in equal channels, so 121 to 135 counts as
        // part of the line.
        columns += (c.r > 120 && c.r < 136 && c.r == c.g && c.g == c.b) ? 1 : 0;
    }
    EXPECT_EQ(columns, 4);
}

TEST_F(EngineFrame, ClockOfTheRunAdvancesOneSixtiethPerDirectorFrame) {
    // Ninety frames make 1.5 seconds. The comparison allows 4 units in the last place, too tight
    // for a step rounded to float. The Director is a singleton, yet its total time must start from
    // zero along with this test's new backend.
    for (int i = 1; i <= 90; ++i) {
        frame();
        ASSERT_DOUBLE_EQ(backend.now(), i / 60.0);
        ASSERT_DOUBLE_EQ(Director::getInstance().getTotalTime(), backend.now());
    }
}

}  // namespace
