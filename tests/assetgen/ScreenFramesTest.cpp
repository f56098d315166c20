#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/EngineSession.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/UserDefault.h"
#include "game/persist/GameConfig.h"
#include "game/present/AssetsHelper.h"
#include "tests/assetgen/AssetManifest.h"
#include "tests/assetgen/SourceNames.h"
#include "tests/engine-files/TempDir.h"

namespace {

// A screen finds its frames in the sheets it loads itself, plus those of the screen it is
// reached from directly; the loading screen between a game and the menus frees everything
// else. So a frame that some other screen's sheet holds is missing on this one.
struct ScreenSheets {
    const char* name;
    std::string sourcePrefix;  // under game/
    std::vector<void (*)()> loads;
};

void PrintTo(const ScreenSheets& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<ScreenSheets>& screens() {
    static const std::vector<ScreenSheets> all = {
        {"Menu", "screens/MenuScene", {AssetsHelper::loadMenuScene}},
        {"Records",
         "screens/AchivementScene",
         {AssetsHelper::loadMenuScene, AssetsHelper::loadAchivementScene}},
        {"WorldSelect", "screens/WorldSelectScene", {AssetsHelper::loadWorldSelectScene}},
        // The paged layer is shared by season select and level select; the first loads less.
        {"PagedSelect", "screens/PagedSelectLayer", {AssetsHelper::loadWorldSelectScene}},
        {"LevelSelect",
         "screens/LevelScene",
         {AssetsHelper::loadWorldSelectScene, AssetsHelper::loadLevelScene}},
        {"GameScenes", "modes/", {AssetsHelper::loadGameScene}},
        {"BoardLayers", "play/", {AssetsHelper::loadGameScene}},
        {"BoardModel", "board/", {AssetsHelper::loadGameScene}},
    };
    return all;
}

class ScreenFramesTest : public ::testing::TestWithParam<ScreenSheets> {
protected:
    void SetUp() override {
        engine.emplace(backend, dir.file("settings.xml"));
        savedPaths = reef::FileUtils::getInstance().getSearchPaths();
        reef::FileUtils::getInstance().setSearchPaths({MC_ASSETS_DIR});
        AssetsHelper::init();
    }
    void TearDown() override {
        reef::FileUtils::getInstance().setSearchPaths(savedPaths);
        engine.reset();
    }

    // The frames the screen can show when it was reached while browsing `mode`.
    static std::set<std::string> framesOnScreen(const ScreenSheets& screen, GameModes mode) {
        reef::SpriteFrameCache::getInstance().removeSpriteFrames();
        GameConfig::setCurrentGameMode(mode);
        for (auto load : screen.loads) {
            load();
        }
        std::set<std::string> found;
        for (const auto& [name, where] : sourcenames::gameNames().frames) {
            for (const auto& frame : framesOf(name)) {
                if (reef::SpriteFrameCache::getInstance().findSpriteFrame(frame) != nullptr) {
                    found.insert(frame);
                }
            }
        }
        return found;
    }

    // A numbered name stands for the frames of its range in the game's table.
    static std::vector<std::string> framesOf(const std::string& name) {
        if (name.find('%') == std::string::npos) {
            return {name};
        }
        std::vector<std::string> frames;
        for (const auto& sheet : manifest::sheets()) {
            for (const auto& range : sheet.frames) {
                if (range.format == name) {
                    auto more = manifest::frameNames(range);
                    frames.insert(frames.end(), more.begin(), more.end());
                }
            }
        }
        return frames;
    }

    reef::HeadlessBackend backend;
    std::optional<reef::EngineSession> engine;
    std::vector<std::string> savedPaths;
    TempDir dir;
};

// Season pictures and locks follow the browsed mode, so a frame counts as shown when either
// mode's visit shows it.
TEST_P(ScreenFramesTest, EveryFrameItsCodeNamesIsInASheetLoadedForIt) {
    const ScreenSheets& screen = GetParam();
    std::map<std::string, std::string> named;
    for (const auto& [name, where] : sourcenames::gameNames().frames) {
        if (where.compare(0, screen.sourcePrefix.size(), screen.sourcePrefix) == 0) {
            named.emplace(name, where);
        }
    }
    if (named.empty()) {
        GTEST_SKIP() << "no frame names in game/" << screen.sourcePrefix << " yet";
    }
    std::set<std::string> shown = framesOnScreen(screen, MODE_PUZZLE);
    shown.merge(framesOnScreen(screen, MODE_CLASSICAL));
    for (const auto& [name, where] : named) {
        for (const auto& frame : framesOf(name)) {
            EXPECT_TRUE(shown.count(frame))
                << where << " shows " << frame << ", which none of the screen's sheets holds";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenFramesTest, ::testing::ValuesIn(screens()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
