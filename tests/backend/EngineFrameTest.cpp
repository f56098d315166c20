// The engine and the headless backend together: nodes drawn by the Director through the shared
// renderer show where, how big, how turned and how bright the scene graph says.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"

namespace fs = std::filesystem;
using reef::Color3B;
using reef::Color4B;
using reef::Director;
using reef::HeadlessBackend;

namespace {

class EngineFrame : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(testing::TempDir()) / ("engine_frame_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Left half red, right half blue, 40x10 pixels.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, 20, 10};
        SDL_Rect right{20, 0, 20, 10};
        SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
        SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
        IMG_SavePNG(surface, (dir / "bar.png").string().c_str());
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        IMG_SavePNG(surface, (dir / "white.png").string().c_str());
        SDL_FreeSurface(surface);
        searchPaths = reef::FileUtils::getInstance().getSearchPaths();
        reef::FileUtils::getInstance().setSearchPaths({dir.string()});
        Director::getInstance().reset();
        Director::getInstance().setBackend(&backend);
        scene = reef::Scene::create();
        Director::getInstance().runWithScene(scene);
    }

    void TearDown() override {
        Director::getInstance().reset();
        Director::getInstance().setBackend(nullptr);
        reef::FileUtils::getInstance().setSearchPaths(searchPaths);
        fs::remove_all(dir);
    }

    void frame() {
        Director::getInstance().stepFrame();
        Director::getInstance().drawFrame();
    }

    // Window pixel of a design point in the exact 640x1136 frame.
    Color4B at(float x, float y) {
        return backend.pixelAt(static_cast<int>(x), static_cast<int>(1136.0f - y));
    }

    HeadlessBackend backend;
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
    EXPECT_EQ(at(320, 568 + 45), BLACK);
    EXPECT_EQ(at(320 + 15, 568), BLACK);
    EXPECT_EQ(at(320 - 15, 568), BLACK);
}

TEST_F(EngineFrame, FlippedParentMirrorsItsChild) {
    reef::Node* parent = reef::Node::create();
    parent->setPosition(320, 568);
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
        glow->setColor(Color3B(100, 0, 0));
        glow->setBlendAdditive(true);
        scene->addChild(glow);
    }
    frame();
    const Color4B half = at(100, 100);
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.g, 128, 3);
    // The glows span x 280..320 and 290..330.
    EXPECT_EQ(at(275, 100), BLACK);
    EXPECT_EQ(at(285, 100), Color4B(100, 0, 0, 255));
    EXPECT_EQ(at(305, 100), Color4B(200, 0, 0, 255));
    EXPECT_EQ(at(325, 100), Color4B(100, 0, 0, 255));
    EXPECT_EQ(at(335, 100), BLACK);
}

TEST_F(EngineFrame, ClockOfTheRunAdvancesOneSixtiethPerDirectorFrame) {
    for (int i = 1; i <= 90; ++i) {
        frame();
        ASSERT_DOUBLE_EQ(backend.now(), i / 60.0);
        ASSERT_DOUBLE_EQ(Director::getInstance().getTotalTime(), backend.now());
    }
}

}  // namespace
