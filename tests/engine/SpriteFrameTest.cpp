/*
 * Checks how sprite sheets, whole pictures and animations are loaded, looked up by name, replaced
 * and purged. The helpers write small sheet files as text, and the recording backend supplies the
 * picture sizes, so no real image is needed. Tests load a sheet into the frame cache, make sprites
 * by frame name and compare sizes, textures and what stays cached. Purging depends on who still
 * holds a frame, so those tests run a step first to empty the autorelease pool.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Animation.h"
#include "engine/core/AnimationCache.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "tests/engine/EngineTest.h"

namespace {

// The integers x, y, w and h are the rectangle in the picture's pixels; width and height are the
// size in design units. The name goes into the XML unescaped, so it must not contain characters
// such as & or <.
std::string frameEntry(const std::string& name, int x, int y, int w, int h, double width,
                       double height) {
    return "<key>" + name + "</key><dict><key>x</key><integer>" + std::to_string(x) +
           "</integer><key>y</key><integer>" + std::to_string(y) +
           "</integer><key>w</key><integer>" + std::to_string(w) +
           "</integer><key>h</key><integer>" + std::to_string(h) +
           "</integer><key>width</key><real>" + std::to_string(width) +
           "</real><key>height</key><real>" + std::to_string(height) + "</real></dict>";
}

// Joins frame entries and the metadata into a whole plist. The texture is a bare file name, looked
// up beside the sheet. The default scale of 2 matches the entries used here, where 128 pixels
// stand for 64 units.
std::string sheet(const std::string& texture, const std::string& frames, double scale = 2) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>texture</key><string>" + texture +
           "</string><key>scale</key><real>" + std::to_string(scale) +
           "</real></dict></dict></plist>\n";
}

class SpriteFrameTest : public EngineTest {
protected:
    // Both sheets define "black.png", at 32 units in one and 64 in the other, so a sprite's size
    // tells which sheet its frame came from. Picture sizes are registered without the folder
    // because the backend looks them up by file name alone.
    void SetUp() override {
        EngineTest::SetUp();
        backend.setPictureSize("menu_bg.png", 512, 256);
        backend.setPictureSize("bubbles.png", 1024, 1024);
        writeFile("images/menu_bg.png", "png");
        writeFile("images/bubbles.png", "png");
        writeFile("images/menu_bg.plist",
                  sheet("menu_bg.png", frameEntry("menu_bg.png", 0, 0, 256, 256, 128, 128) +
                                           frameEntry("black.png", 256, 0, 64, 64, 32, 32)));
        writeFile("images/bubbles.plist",
                  sheet("bubbles.png", frameEntry("a.png", 0, 0, 128, 128, 64, 64) +
                                           frameEntry("black.png", 128, 0, 128, 128, 64, 64)));
    }
    reef::SpriteFrameCache& cache() { return reef::SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameTest, FrameSizesAreDesignPixelsWhateverTheTextureScale) {
    cache().addSpriteFramesWithFile("images/bubbles.plist");
    EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded("images/bubbles.plist"));
    reef::Sprite* bubble = reef::Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(bubble, nullptr);
    // 64 comes from the entry's width and height, while the rectangle checked next keeps the 128
    // pixels of the picture.
    EXPECT_EQ(bubble->getContentSize(), reef::Size(64, 64));
    EXPECT_EQ(bubble->getSpriteFrame()->getRectInPixels(), reef::Rect(0, 0, 128, 128));
    EXPECT_EQ(bubble->getTexture()->getPixelsWide(), 1024);
}

TEST_F(SpriteFrameTest, AMissingFrameGivesNullAndALogLine) {
    cache().addSpriteFramesWithFile("images/bubbles.plist");
    EXPECT_EQ(reef::Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    EXPECT_TRUE(logged("SpriteFrameCache: frame \"nothing.png\" not found"));
}

// Three kinds of failure: XML cut off in the middle, a file that does not exist, and a well-formed
// sheet whose picture is absent. The last one must not leave "z.png" behind, since that frame
// would have no texture.
TEST_F(SpriteFrameTest, BrokenOrMissingSheetsAddNothing) {
    writeFile("images/broken.plist", "<plist><dict><key>frames</key><dict><key>x");
    writeFile("images/notexture.plist", sheet("absent.png", frameEntry("z.png", 0, 0, 2, 2, 1, 1)));
    cache().addSpriteFramesWithFile("images/broken.plist");
    cache().addSpriteFramesWithFile("images/missing.plist");
    cache().addSpriteFramesWithFile("images/notexture.plist");
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("images/broken.plist"));
    EXPECT_EQ(cache().findSpriteFrame("z.png"), nullptr);
}

TEST_F(SpriteFrameTest, ALaterSheetReplacesAFrameOfTheSameNameAndReloadingTheFirstRestoresIt) {
    cache().addSpriteFramesWithFile("images/menu_bg.plist");
    // Held in a RefPtr because this sprite is checked again after the second sheet has loaded.
    reef::RefPtr<reef::Sprite> dim = reef::Sprite::createWithSpriteFrameName("black.png");
    EXPECT_EQ(dim->getContentSize(), reef::Size(32, 32));
    cache().addSpriteFramesWithFile("images/bubbles.plist");
    reef::Sprite* ink = reef::Sprite::createWithSpriteFrameName("black.png");
    EXPECT_EQ(ink->getContentSize(), reef::Size(64, 64));
    // The path also shows that the sheet's bare texture name was resolved against the sheet's own
    // folder.
    EXPECT_EQ(ink->getTexture()->getPath(), "images/bubbles.png");
    EXPECT_EQ(dim->getTexture()->getPath(), "images/menu_bg.png")
        << "a live sprite keeps its picture";
    // This sheet was loaded before, but one of its names now belongs to the other sheet, so the
    // call has to put its frame back and not return early.
    cache().addSpriteFramesWithFile("images/menu_bg.plist");
    EXPECT_EQ(reef::Sprite::createWithSpriteFrameName("black.png")->getContentSize(),
              reef::Size(32, 32));
}

TEST_F(SpriteFrameTest, RemovingUnusedKeepsFramesAndTexturesThatLiveSpritesUse) {
    cache().addSpriteFramesWithFile("images/menu_bg.plist");
    cache().addSpriteFramesWithFile("images/bubbles.plist");
    reef::Scene* scene = reef::Scene::create();
    director().runWithScene(scene);
    scene->addChild(reef::Sprite::createWithSpriteFrameName("a.png"));
    // Drains the pool, so that leftover references from loading do not count as use.
    steps(1);
    // Frames go before textures, because a frame holds its texture and would make it look used.
    cache().removeUnusedSpriteFrames();
    reef::TextureCache::getInstance().removeUnusedTextures();
    EXPECT_NE(cache().findSpriteFrame("a.png"), nullptr);
    EXPECT_EQ(cache().findSpriteFrame("menu_bg.png"), nullptr);
    // Neither sheet's "black.png" survives: no sprite was made from it.
    EXPECT_EQ(cache().findSpriteFrame("black.png"), nullptr);
    // One live frame, "a.png", is enough to keep the whole picture.
    EXPECT_NE(reef::TextureCache::getInstance().getTextureForKey("images/bubbles.png"), nullptr);
    EXPECT_EQ(reef::TextureCache::getInstance().getTextureForKey("images/menu_bg.png"), nullptr);
    EXPECT_EQ(backend.liveTextures(), 1) << "the unused texture went back to the backend";
    // The sheet must stop counting as loaded once its frames are gone, so that the next call reads
    // it again.
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("images/menu_bg.plist"));
    cache().addSpriteFramesWithFile("images/menu_bg.plist");
    EXPECT_NE(cache().findSpriteFrame("menu_bg.png"), nullptr) << "a purged sheet loads again";
}

TEST_F(SpriteFrameTest, AWholePictureSpriteHasItsPixelSize) {
    backend.setPictureSize("loading.png", 640, 1136);
    writeFile("images/loading.png", "png");
    reef::Sprite* loading = reef::Sprite::create("images/loading.png");
    ASSERT_NE(loading, nullptr);
    // Without a sheet there is no scale, so one pixel is one unit.
    EXPECT_EQ(loading->getContentSize(), reef::Size(640, 1136));
    EXPECT_EQ(reef::Sprite::create("images/none.png"), nullptr);
    EXPECT_EQ(reef::TextureCache::getInstance().addImage("images/loading.png"),
              loading->getTexture())
        << "a picture loads once";
}

TEST_F(SpriteFrameTest, SettingAFrameResizesTheSpriteAndAMissingNameKeepsTheOldOne) {
    cache().addSpriteFramesWithFile("images/menu_bg.plist");
    reef::Sprite* sprite = reef::Sprite::createWithSpriteFrameName("black.png");
    sprite->setSpriteFrame("menu_bg.png");
    // The sprite was 32 by 32 from "black.png" and takes the size of the new frame.
    EXPECT_EQ(sprite->getContentSize(), reef::Size(128, 128));
    reef::SpriteFrame* before = sprite->getSpriteFrame();
    // An unknown name must leave the frame as it was and not clear it.
    sprite->setSpriteFrame("nothing.png");
    EXPECT_EQ(sprite->getSpriteFrame(), before);
}

TEST_F(SpriteFrameTest, AnimationsAreKeptByName) {
    cache().addSpriteFramesWithFile("images/menu_bg.plist");
    reef::Animation* blink = reef::Animation::create();
    blink->addSpriteFrameWithName("black.png");
    blink->addSpriteFrameWithName("menu_bg.png");
    // A name that is not found is skipped, so the animation has two frames and lasts 2 * 0.25 =
    // 0.5 s.
    blink->addSpriteFrameWithName("missing.png");
    blink->setDelayPerUnit(0.25f);
    EXPECT_EQ(blink->getFrameCount(), 2u);
    EXPECT_FLOAT_EQ(blink->getDuration(), 0.5f);
    reef::AnimationCache::getInstance().addAnimation(blink, "blink");
    // Drops the pool's references, which leaves the animation cache to keep the animation and,
    // through it, the frames.
    steps(1);
    cache().removeUnusedSpriteFrames();
    EXPECT_NE(cache().findSpriteFrame("black.png"), nullptr)
        << "a cached animation uses its frames";
    EXPECT_EQ(reef::AnimationCache::getInstance().getAnimation("blink"), blink);
    // The cache may have been the last owner, so blink must not be used after this call.
    reef::AnimationCache::getInstance().removeAnimation("blink");
    EXPECT_EQ(reef::AnimationCache::getInstance().getAnimation("blink"), nullptr);
}

}  // namespace
