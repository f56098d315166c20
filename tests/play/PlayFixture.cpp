/*
 * Sets up a fresh headless engine for each board-play test, builds boards from text, and reads the
 * state of the board and its layer back as simple strings. A test usually calls makeBoard, hands
 * the result to play, and then works through the driver that play creates; the helpers that read
 * or change the board use that driver, so play has to come first. SetUp and TearDown enclose this
 * with a count of live engine objects, which must return to its starting value.
 */
#include "tests/play/PlayFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/core/Ref.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/UserDefault.h"
#include "game/board/Bubble.h"
#include "game/board/GameUtils.h"
#include "game/board/Layout.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/present/AssetsHelper.h"
#include "game/present/SpriteFactory.h"
#include "game/present/TextFactory.h"

namespace {

// A high arcade target, so that arcade boards are not won by their first points.
constexpr uint32_t ARCADE_TARGET = 1000000;

}  // namespace

void PlayFixture::SetUp() {
    // Leftovers of an earlier test are released before the count is taken; otherwise their later
    // release would hide a leak of this test.
    reef::Director::getInstance().reset();
    reef::AutoreleasePool::getInstance().drain();
    liveAtStart = reef::Ref::getLiveCount();
    // A fixed seed gives each test the same random sequence, whatever ran before it.
    GameUtils::seed(1);

    // Each test gets its own directory, so saved settings can't pass from one test to another.
    // Names of parameterized tests contain slashes, which would create nested paths, so everything
    // but letters and digits becomes an underscore.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
        // The cast is needed because isalnum is undefined for negative char values.
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    dataDir = (std::filesystem::temp_directory_path() / ("mc_play_" + name)).string();
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    backend = std::make_unique<reef::HeadlessBackend>();
    // The session refers to the backend, so the backend is created first and outlives it in
    // TearDown.
    engine.emplace(*backend, dataDir + "/settings.xml");
    Layout::init(reef::Director::DESIGN_WIDTH, reef::Director::DESIGN_HEIGHT);
    // The search paths must be in place before loadFrames looks for the sheets.
    reef::FileUtils::getInstance().setSearchPaths(
        {MC_ASSETS_DIR, std::string(MC_SOURCE_DIR) + "/assets"});
    loadFrames();
}

void PlayFixture::TearDown() {
    // Goes from users to what they use: the driver with its layer, then the cached singletons, the
    // session, and the backend last. Objects are counted after all of them are gone, since each
    // may still hold references.
    driver.reset();
    ArcadeSessionManager::purgeArcadeSessionManager();
    TextFactory::purge();
    engine.reset();
    backend.reset();
    std::filesystem::remove_all(dataDir);
    EXPECT_EQ(reef::Ref::getLiveCount(), liveAtStart) << "objects leaked by the test";
}

void PlayFixture::loadFrames() {
    AssetsHelper::init();
    AssetsHelper::loadGameScene();
    // One known frame stands for the whole sheet. A fatal failure here keeps the test body from
    // running, so a missing asset is reported once and not as a chain of odd failures.
    ASSERT_NE(reef::SpriteFrameCache::getInstance().findSpriteFrame("a.png"), nullptr)
        << "the generated bubble sheet is missing from " << MC_ASSETS_DIR;
}

BubbleTypes PlayFixture::typeOf(char letter) {
    if (letter >= 'a' && letter <= 'h') {
        // Relies on the eight colours being consecutive in the enum: 'c' gives COLOR_A + 2.
        return static_cast<BubbleTypes>(COLOR_A + (letter - 'a'));
    }
    switch (letter) {
        case 'k':
            return BUBBLE_INK;
        case 'B':
            return BUBBLE_BOMB;
        case 'L':
            return BUBBLE_LASER;
        case 'W':
            return BUBBLE_COLOR;
        default:
            // Covers '.', and equally any letter not listed, which therefore reads as an empty
            // cell.
            return BUBBLE_NONE;
    }
}

namespace {
PropsTypes propOf(char marker) {
    switch (marker) {
        case '*':
            return PROPS_STAR;
        case 'T':
            return PROPS_THUNDER;
        case 'U':
            return PROPS_PUSH_UP;
        case 'D':
            return PROPS_PULL_DOWN;
        case 'X':
            return PROPS_DOUBLE_SCORE;
        default:
            return PROPS_NONE;
    }
}
}  // namespace

// Row 0 is long and the rows alternate from there. Each token takes up one column even when empty,
// so in "h . . a" the last token lands in column 3.
BubbleGrid* PlayFixture::makeBoard(const std::vector<std::string>& rows) {
    BubbleGrid* board = BubbleGrid::create();
    board->setDownCount(7);
    board->setLevelScore(ARCADE_TARGET);
    for (size_t row = 0; row < rows.size(); ++row) {
        std::istringstream tokens(rows[row]);
        std::string token;
        int column = 0;
        while (tokens >> token) {
            const BubbleTypes type = typeOf(token[0]);
            // EXPECT is used because gtest's ASSERT macros can't return from a function with a
            // result; the null check further down is needed for the same reason.
            EXPECT_TRUE(Bubble::isLongRow(static_cast<int>(row), GRID_LONG_TOP) ||
                        column < Layout::SHORT_COL_NUM)
                << "row " << row << " is a short row";
            if (type != BUBBLE_NONE) {
                const reef::Vec2 at =
                    Bubble::gridCenter(column, static_cast<int>(row), GRID_LONG_TOP);
                Bubble* bubble = SpriteFactory::product(type, at.x, at.y);
                EXPECT_NE(bubble, nullptr) << "no frame for " << token;
                if (bubble) {
                    // The grid receives just the bubble, so the bubble has to know its cell before
                    // it is added.
                    bubble->setCell(column, static_cast<int>(row));
                    board->add(bubble);
                    if (token.size() > 1) {
                        // The second character is the prop: "a*" is a bubble of COLOR_A with a
                        // star.
                        SpriteFactory::addProps(bubble, propOf(token[1]));
                    }
                }
            }
            ++column;
        }
    }
    // Done once after the last bubble, so that the colours reflect the complete board.
    board->refreshBubbleColors();
    return board;
}

// Replaces any earlier driver, so the returned reference holds until the next call or TearDown.
// The board may be null, for tests of a layer without one.
BoardPlayDriver& PlayFixture::play(GameModes mode, BubbleGrid* board) {
    driver = std::make_unique<BoardPlayDriver>(mode, board);
    return *driver;
}

Bubble* PlayFixture::putBubble(BubbleTypes type, int column, int row, PropsTypes props) {
    BubbleGrid* board = driver->getLayer()->getGrid();
    // Uses the grid's current mode and not GRID_LONG_TOP as makeBoard does, because the board may
    // have stepped since and swapped its long and short rows.
    const reef::Vec2 at = Bubble::gridCenter(column, row, board->getGridMode());
    Bubble* bubble = SpriteFactory::product(type, at.x, at.y);
    bubble->setCell(column, row);
    SpriteFactory::addProps(bubble, props);
    board->add(bubble);
    // The layer already exists at this point, so the new bubble has to be attached to its batch by
    // hand to be drawn.
    bubble->attachToNode(driver->getLayer()->getBubbleBatch(), BubbleLayer::Z_BOARD_BUBBLE);
    board->refreshBubbleColors();
    return bubble;
}

char PlayFixture::cell(int column, int row) const {
    const Bubble* bubble = driver->getLayer()->getGrid()->get(Bubble::gridIndex(column, row));
    if (bubble == nullptr) {
        return '.';
    }
    // Inverts typeOf by trying each letter, so the two can't disagree. A new letter in typeOf must
    // be added to this string too, or its bubbles read as '?'.
    for (char letter : std::string("abcdefghkBLW")) {
        if (typeOf(letter) == bubble->getType()) {
            return letter;
        }
    }
    return '?';
}

std::vector<std::string> PlayFixture::occupiedCells() const {
    std::vector<std::string> cells;
    for (const reef::RefPtr<Bubble>& bubble : driver->getLayer()->getGrid()->getAllBubbles()) {
        cells.push_back(std::to_string(bubble->getColumn()) + "," +
                        std::to_string(bubble->getRow()));
    }
    return cells;
}

std::vector<reef::Node*> PlayFixture::layerChildrenAt(int z) const {
    std::vector<reef::Node*> found;
    // Looks at direct children only; the pointers stay owned by the layer and are valid while it
    // keeps them.
    for (reef::Node* child : driver->getLayer()->getChildren()) {
        if (child->getLocalZOrder() == z) {
            found.push_back(child);
        }
    }
    return found;
}

std::vector<std::string> PlayFixture::labelTexts(int z) const {
    std::vector<std::string> texts;
    for (reef::Node* child : layerChildrenAt(z)) {
        // Other kinds of nodes may share the z order; the cast leaves them out.
        if (auto* label = dynamic_cast<reef::Label*>(child)) {
            texts.push_back(label->getString());
        }
    }
    return texts;
}

std::vector<std::string> PlayFixture::takeSounds() {
    std::vector<std::string> sounds;
    for (const std::string& path : backend->getPlayedSounds()) {
        // Keeps the file name alone, so that expectations don't depend on where the assets lie.
        sounds.push_back(std::filesystem::path(path).filename().string());
    }
    // Clearing the log makes the next call return just the sounds played after this one.
    backend->clearPlayedSounds();
    return sounds;
}
