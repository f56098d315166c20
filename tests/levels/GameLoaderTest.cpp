#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/EngineSession.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/levels/Level.h"
#include "tests/levels/FileBoard.h"
#include "tests/levels/LevelFiles.h"

namespace {
constexpr int INK = 9;
// The classical board starts with its lowest row drawn where row 3 sits at home.
constexpr int CLASSICAL_START_ROW = 3;
// Puzzle and arcade boards start at home and must survive this many board steps untouched.
constexpr int SPARE_STEPS = 3;

GameModes gameMode(const std::string& mode) {
    return mode == "classical" ? MODE_CLASSICAL : mode == "puzzle" ? MODE_PUZZLE : MODE_ARCADE;
}

// First sprite frame of each creature kind, by AnimalTypes value.
const char* creatureFrame(int type) {
    static const char* const frames[] = {"",
                                         "tortoise_001.png",
                                         "sleep_tortoise_001.png",
                                         "tortoise_egg_001.png",
                                         "200004_moveright_001.png",
                                         "200008_moveright_001.png",
                                         "200010_moveright_001.png",
                                         "200020_moveright_001.png"};
    return type >= 1 && type <= 7 ? frames[type] : "";
}

// The committed level files loaded by the game's own loader into the game's own board, with
// the generated sprite sheets, as a game scene loads them.
class GameLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.emplace(backend);
        liveAtStart = reef::Ref::getLiveCount();
        // 820 loads write two log lines each; they say nothing here.
        reef::setLogSink([](const std::string&) {});
        Layout::initForPlatform(640, 1136, 0);
        savedPaths = reef::FileUtils::getInstance().getSearchPaths();
        reef::FileUtils::getInstance().setSearchPaths({MC_ASSETS_DIR, MC_SOURCE_DIR "/assets"});
        for (const char* sheet : {"images/bubbles.plist", "images/game_common.plist"}) {
            reef::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
            ASSERT_TRUE(reef::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(sheet))
                << sheet;
        }
    }

    void TearDown() override {
        session.reset();
        reef::FileUtils::getInstance().setSearchPaths(savedPaths);
        reef::resetLogSink();
        EXPECT_EQ(reef::Ref::getLiveCount(), liveAtStart);
    }

    reef::HeadlessBackend backend;
    std::optional<reef::EngineSession> session;
    std::vector<std::string> savedPaths;
    long liveAtStart = 0;
};
}  // namespace

TEST_F(GameLoaderTest, EveryLevelBuildsAHangingBoardWithItsStarsAndSettings) {
    for (const LevelFile& file : LevelFiles::all()) {
        const std::string name = file.mode + "/" + std::to_string(file.number);
        const FileBoard expected(file.root["bubbles"]);
        Level loader;
        BubbleGrid* board = loader.loadLevel(gameMode(file.mode), file.number);
        ASSERT_NE(board, nullptr) << name;

        EXPECT_EQ(board->getAllBubbles().size(), expected.bubbles().size()) << name;
        BubbleSet falling;
        board->checkFallBubbles(falling);
        EXPECT_TRUE(falling.empty()) << name << ": bubbles fall at load";

        int stars = 0;
        for (const auto& bubble : board->getAllBubbles()) {
            stars += bubble->getProps() == PROPS_STAR ? 1 : 0;
        }
        EXPECT_EQ(stars, static_cast<int>(file.root["stars"].size())) << name;
        EXPECT_EQ(board->getColors().size(), expected.colours().size()) << name;
        EXPECT_EQ(board->getAnimals().size(), file.root["animals"].size()) << name;
        EXPECT_EQ(board->getSkillProbabilities().size(), file.root["props"].size()) << name;
        EXPECT_EQ(board->getDownCount(), file.root["down_count"].asInt()) << name;

        // Where the board is first drawn: the classical board is shifted so its lowest row sits
        // at row 3; the others start at home.
        const float offset =
            file.mode == "classical"
                ? static_cast<float>((CLASSICAL_START_ROW - board->getRealRow()) * Layout::ROW_GAP)
                : 0.0f;
        EXPECT_FALSE(board->landDeadLine(offset)) << name;
        if (file.mode != "classical") {
            EXPECT_FALSE(board->landDeadLine(offset + SPARE_STEPS * Layout::ROW_GAP)) << name;
        }

        // Creatures, at their real picture size, stand clear of the dead line and of the
        // board where it is first drawn.
        const float boardBottom =
            board->getLowestBubble()->getPositionY() - Layout::BUBBLE_R - offset;
        for (const Json::Value& animal : file.root["animals"]) {
            const reef::SpriteFrame* frame = reef::SpriteFrameCache::getInstance().findSpriteFrame(
                creatureFrame(animal["type"].asInt()));
            ASSERT_NE(frame, nullptr) << name;
            const float half = frame->getOriginalSize().height / 2;
            EXPECT_GT(animal["y"].asFloat() - half, Layout::MIN_SHOOTER_LINE_Y) << name;
            EXPECT_LT(animal["y"].asFloat() + half, boardBottom) << name;
        }
        reef::AutoreleasePool::getInstance().drain();
    }
}
