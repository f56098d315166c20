/*
 * Checks which sprite sheets, fonts and pictures AssetsHelper names and loads, and that a webp
 * picture wins over a png one. The fixture points the FileUtils search paths at the real assets,
 * starts a headless engine session and then runs AssetsHelper::init. Tests that need other files
 * switch the search path to the temporary folder, often through copySheet. Results are mostly read
 * back from the SpriteFrameCache singleton that the loaders fill. A parameterised fixture on top
 * runs one scene loader per case under a chosen game mode.
 */
#include <filesystem>
#include <optional>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/EngineSession.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteBatchNode.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/persist/GameConfig.h"
#include "game/present/AssetsHelper.h"
#include "tests/persist/PersistTestBase.h"

namespace {

class AssetsHelperTest : public PersistTestBase {
protected:
    void SetUp() override {
        PersistTestBase::SetUp();
        // The search paths belong to a singleton that outlives the test, so they are kept here and
        // put back in TearDown; otherwise later tests in the process would look in this one's
        // folders.
        savedPaths = reef::FileUtils::getInstance().getSearchPaths();
        reef::FileUtils::getInstance().setSearchPaths({MC_ASSETS_DIR});
        engine.emplace(backend, settingsPath());
        AssetsHelper::init();
    }
    void TearDown() override {
        PersistTestBase::TearDown();
        engine.reset();
        reef::FileUtils::getInstance().setSearchPaths(savedPaths);
    }
    // The cache knows a sheet by its frame list, so "menu" is looked up as "images/menu.plist"
    // whichever picture its frames use.
    static bool sheetLoaded(const std::string& name) {
        return reef::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("images/" + name +
                                                                                  ".plist");
    }
    // A missing frame or one without a texture gives an empty string, so the caller's endsWith
    // check fails as a plain expectation instead of following a null pointer.
    static std::string texturePathOf(const std::string& frameName) {
        reef::SpriteFrame* frame = reef::SpriteFrameCache::getInstance().findSpriteFrame(frameName);
        return frame != nullptr && frame->getTexture() != nullptr ? frame->getTexture()->getPath()
                                                                  : "";
    }
    // The size test must come first: the subtraction is unsigned, so for a text shorter than end
    // it would wrap to a huge position and compare would throw.
    static bool endsWith(const std::string& text, const std::string& end) {
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    // A copy of a real sheet in a folder of its own, with or without a webp picture.
    void copySheet(const std::string& name, bool withWebp) {
        const std::filesystem::path from = std::filesystem::path(MC_ASSETS_DIR) / "images";
        std::filesystem::create_directories(dir.file("images"));
        for (const char* extension : {".plist", ".png"}) {
            // copy_file throws when the target already exists, so a test can copy a given sheet
            // only once.
            std::filesystem::copy_file(from / (name + extension),
                                       dir.file("images/" + name + extension));
        }
        // The webp file holds the bytes of the png under another name, so these tests cover the
        // choice made by file name, not webp decoding.
        if (withWebp) {
            std::filesystem::copy_file(from / (name + ".png"),
                                       dir.file("images/" + name + ".webp"));
        }
        // The temporary folder replaces the real assets instead of joining them, so a file that
        // was not copied cannot be found in the original folder.
        reef::FileUtils::getInstance().setSearchPaths({dir.path});
    }

    reef::HeadlessBackend backend;
    // Optional, because the session must not start before SetUp has set the search paths. It is
    // declared after backend, so it is also destroyed before it.
    std::optional<reef::EngineSession> engine;
    std::vector<std::string> savedPaths;
};

TEST_F(AssetsHelperTest, InitNamesTheSheetsAndFonts) {
    EXPECT_EQ(AssetsHelper::BUBBLES_PLIST, "bubbles");
    EXPECT_EQ(AssetsHelper::LEVEL_COMMON_IMAGE, "level_common");
    EXPECT_EQ(AssetsHelper::FONT_PROMPT, "fonts/comb.fnt");
    EXPECT_EQ(AssetsHelper::getPauseFont(), "fonts/default.fnt");
    EXPECT_EQ(AssetsHelper::getFontDefault(), "fonts/default.fnt");
    EXPECT_EQ(AssetsHelper::getFontDefaultSmall(), "fonts/default_small.fnt");
    EXPECT_TRUE(reef::FileUtils::getInstance().isFileExist(AssetsHelper::FONT_TOP_SCORE));
    EXPECT_TRUE(reef::FileUtils::getInstance().isFileExist(AssetsHelper::FONT_SCORE));
}

TEST_F(AssetsHelperTest, ThePngNameIsGivenWhenThereIsNoWebp) {
    EXPECT_EQ(AssetsHelper::getImageFileName("loading"), "images/loading.png");
    // The png name is a plain fallback: it is returned even when no such file exists.
    EXPECT_EQ(AssetsHelper::getImageFileName("nothing_here"), "images/nothing_here.png");
    copySheet("menu", true);
    EXPECT_EQ(AssetsHelper::getImageFileName("menu"), "images/menu.webp");
}

TEST_F(AssetsHelperTest, ASheetWithOnlyAPngLoadsThroughItsFrameList) {
    copySheet("menu", false);
    AssetsHelper::addImage("menu");
    EXPECT_TRUE(sheetLoaded("menu"));
    EXPECT_TRUE(endsWith(texturePathOf("background.png"), "images/menu.png"));
}

// "background.png" is the name of a frame inside the sheet, not a file. The width of 640 shows
// that the frame keeps its geometry when its texture comes from the webp picture.
TEST_F(AssetsHelperTest, AWebpPictureBesideTheSheetIsUsedForItsFrames) {
    copySheet("menu", true);
    AssetsHelper::addImage("menu");
    EXPECT_TRUE(endsWith(texturePathOf("background.png"), "images/menu.webp"));
    reef::SpriteFrame* frame =
        reef::SpriteFrameCache::getInstance().findSpriteFrame("background.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->getOriginalSize().width, 640.0f);
    EXPECT_FLOAT_EQ(frame->getRectInPixels().size.width, 640.0f);
}

TEST_F(AssetsHelperTest, AMissingSheetLoadsNothingAndDoesNotCrash) {
    reef::FileUtils::getInstance().setSearchPaths({dir.path});
    AssetsHelper::addImage("menu");
    dir.write("images/broken.plist", "<plist><dict>");
    dir.write("images/broken.webp", "not a picture");
    AssetsHelper::addImage("broken");
    // The count covers the whole cache, so it also requires that SetUp and init have loaded no
    // frames.
    EXPECT_EQ(reef::SpriteFrameCache::getInstance().getSpriteFrameCount(), 0u);
}

struct SceneSheets {
    const char* name;
    void (*load)();
    GameModes currentMode;
    std::vector<std::string> loaded;
    // A sample of sheets that must stay out, not a full list; a sheet in neither list is not
    // checked.
    std::vector<std::string> notLoaded;
};

void PrintTo(const SceneSheets& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from AssetsHelperTest.
class AssetsHelperSceneTest : public AssetsHelperTest,
                              public ::testing::WithParamInterface<SceneSheets> {};

TEST_P(AssetsHelperSceneTest, EachScreenLoadsItsOwnSheets) {
    const SceneSheets& c = GetParam();
    // The mode must be set before the loader runs, because the menu and world select loaders
    // choose between "worlds" and "worlds_classical" by it.
    GameConfig::setCurrentGameMode(c.currentMode);
    c.load();
    for (const std::string& sheet : c.loaded) {
        EXPECT_TRUE(sheetLoaded(sheet)) << sheet;
    }
    for (const std::string& sheet : c.notLoaded) {
        EXPECT_FALSE(sheetLoaded(sheet)) << sheet;
    }
}

// Arcade expects the classical worlds sheet, as classical mode does. The last argument names the
// cases, and GoogleTest needs those names to be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Screens, AssetsHelperSceneTest,
    ::testing::Values(
        SceneSheets{"MenuPuzzle",
                    AssetsHelper::loadMenuScene,
                    MODE_PUZZLE,
                    {"menu", "menu_bg", "menu_common", "worlds"},
                    {"worlds_classical", "level_common"}},
        SceneSheets{"MenuClassical",
                    AssetsHelper::loadMenuScene,
                    MODE_CLASSICAL,
                    {"menu", "menu_bg", "menu_common", "worlds_classical"},
                    {"worlds"}},
        SceneSheets{"MenuArcade",
                    AssetsHelper::loadMenuScene,
                    MODE_ARCADE,
                    {"worlds_classical"},
                    {"worlds"}},
        SceneSheets{"WorldSelectPuzzle",
                    AssetsHelper::loadWorldSelectScene,
                    MODE_PUZZLE,
                    {"menu_bg", "worlds", "level_common"},
                    {"menu", "worlds_classical"}},
        SceneSheets{"WorldSelectClassical",
                    AssetsHelper::loadWorldSelectScene,
                    MODE_CLASSICAL,
                    {"menu_bg", "worlds_classical", "level_common"},
                    {"worlds"}},
        SceneSheets{
            "Level", AssetsHelper::loadLevelScene, MODE_CLASSICAL, {"level_common"}, {"menu_bg"}},
        SceneSheets{"Game",
                    AssetsHelper::loadGameScene,
                    MODE_PUZZLE,
                    {"puzzle_bg", "bubbles", "game_common"},
                    {"menu", "achivement"}},
        SceneSheets{"Achivement",
                    AssetsHelper::loadAchivementScene,
                    MODE_PUZZLE,
                    {"achivement"},
                    {"bubbles"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetsHelperTest, TheBubbleBatchAndTheLoadingPictureUseTheirWholeTextures) {
    reef::RefPtr<reef::SpriteBatchNode> batch = AssetsHelper::getSBN();
    // The ASSERT checks leave the test at once, so the lines below never go through an empty
    // pointer.
    ASSERT_TRUE(batch);
    ASSERT_NE(batch->getTexture(), nullptr);
    EXPECT_TRUE(endsWith(batch->getTexture()->getPath(), "images/bubbles.png"));
    reef::RefPtr<reef::Sprite> loading = AssetsHelper::getLoadingSprite();
    ASSERT_TRUE(loading);
    EXPECT_TRUE(endsWith(loading->getTexture()->getPath(), "images/loading.png"));
}

}  // namespace
