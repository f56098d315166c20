#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/board/Bubble.h"
#include "game/board/StatisticsData.h"
#include "tests/play/PlayFixture.h"

namespace {

class ResolutionTest : public PlayFixture, public ::testing::WithParamInterface<GameModes> {
protected:
    // The frame names of the praise words shown by the board layer.
    std::vector<std::string> praiseWords() const {
        std::vector<std::string> words;
        for (reef::Node* node : layerChildrenAt(BubbleLayer::Z_PRAISE)) {
            auto* sprite = dynamic_cast<reef::Sprite*>(node);
            for (const char* name : {"cool.png", "good.png", "great.png"}) {
                if (sprite && sprite->isFrameDisplayed(
                                  reef::SpriteFrameCache::getInstance().findSpriteFrame(name))) {
                    words.emplace_back(name);
                }
            }
        }
        return words;
    }
};

// The vertical shot at x = 320 stops in cell (3, 1), under cells (3, 0) and (4, 0). Every board
// hangs an anchor column in column 0 down to row 3, deep enough that the arcade board does not
// grow rows after a resolution.
const std::vector<std::string> ANCHOR = {"0,0", "0,1", "0,2", "0,3"};

struct ClusterCase {
    const char* name;
    std::vector<std::string> board;
    unsigned score;
    std::vector<std::string> praise;
    std::vector<std::string> remaining;
};

const ClusterCase CLUSTERS[] = {
    {"three", {"h . . a a . . .", "g . . . . . .", "h . . . . . . .", "g"}, 300, {}, ANCHOR},
    {"four",
     {"h . a a a . . .", "g . . . . . .", "h . . . . . . .", "g"},
     500,
     {"cool.png"},
     ANCHOR},
    // (2, 1) hangs from (3, 0) only, (2, 2) from (2, 1): both fall, 50 and 100.
    {"three and two falling",
     {"h . . a a . . .", "g . b . . . .", "h . b . . . . .", "g"},
     450,
     {"cool.png"},
     ANCHOR},
};

}  // namespace

TEST_P(ResolutionTest, ClustersScoreJumpsAndFallsWithPraiseFromFour) {
    for (const ClusterCase& c : CLUSTERS) {
        SCOPED_TRACE(c.name);
        play(GetParam(), makeBoard(c.board));
        FIRE_AND_RESOLVE(COLOR_A, 0.0f);
        EXPECT_EQ(driver->getScoreHistory(), std::vector<unsigned>{c.score});
        EXPECT_EQ(praiseWords(), c.praise);
        EXPECT_EQ(occupiedCells(), c.remaining);
        EXPECT_EQ(driver->getLayer()->getCombCount(), 1);
        EXPECT_FALSE(driver->getLayer()->isShooting());
        driver.reset();
    }
}

TEST_P(ResolutionTest, ScoreLabelsRiseFromEveryRemovedBubble) {
    play(GetParam(), makeBoard(CLUSTERS[2].board));
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    EXPECT_EQ(labelTexts(BubbleLayer::Z_SCORE),
              (std::vector<std::string>{"+100", "+100", "+100", "+50", "+100"}));
    // Each label fades in from nothing, swells and rises, then fades away.
    reef::Node* label = layerChildrenAt(BubbleLayer::Z_SCORE).front();
    const reef::Vec2 start = label->getPosition();
    EXPECT_LT(label->getOpacity(), 64);
    driver->stepFrames(23);
    EXPECT_GT(label->getOpacity(), 230);
    EXPECT_GT(label->getScale(), 1.4f);
    EXPECT_GT(label->getPositionY(), start.y);
    // Two seconds later every label has faded and gone.
    driver->stepFrames(125);
    EXPECT_TRUE(labelTexts(BubbleLayer::Z_SCORE).empty());
}

TEST_P(ResolutionTest, ConsecutiveClearsBuildTheComboAndAMissResetsIt) {
    // Column 7 keeps the board open; the pair in row 0 is put back before every shot.
    play(GetParam(),
         makeBoard({". . . . . . . h", ". . . . . . g", ". . . . . . . h", ". . . . . . g"}));
    for (int shot = 0; shot < 3; ++shot) {
        putBubble(COLOR_A, 3, 0);
        putBubble(COLOR_A, 4, 0);
        FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    }
    EXPECT_EQ(driver->getScoreHistory(), (std::vector<unsigned>{300, 300 + 100, 300 + 200}));
    EXPECT_EQ(driver->getLayer()->getCombCount(), 3);
    EXPECT_EQ(driver->getLayer()->getGrid()->getStatisticsData()->getBestCombCount(), 2);
    EXPECT_EQ(labelTexts(BubbleLayer::Z_COMBO).size(), 2u);

    // A shot that removes nothing breaks the combo: the next clear pays no bonus.
    FIRE_AND_RESOLVE(COLOR_B, 0.0f);
    EXPECT_EQ(driver->getLayer()->getCombCount(), 0);
    putBubble(COLOR_C, 2, 0);
    putBubble(COLOR_C, 1, 0);
    FIRE_AND_RESOLVE(COLOR_C, -0.35f);
    EXPECT_EQ(driver->getScoreHistory().back(), 300u);
    EXPECT_EQ(driver->getLayer()->getCombCount(), 1);
}

TEST_P(ResolutionTest, ALandingBesideOneSameColourBubbleFlashesBothAndRemovesNothing) {
    play(GetParam(), makeBoard({"h . . a b . . .", "g", "h", "g"}));
    auto particleSystems = [this] {
        const std::vector<reef::Node*> nodes = layerChildrenAt(BubbleLayer::Z_FIX_BURST);
        return std::count_if(nodes.begin(), nodes.end(), [](reef::Node* node) {
            return dynamic_cast<reef::ParticleSystem*>(node) != nullptr;
        });
    };
    const auto trails = particleSystems();
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    EXPECT_EQ(particleSystems(), trails + 2) << "one burst on each red bubble";
    EXPECT_EQ(cell(3, 1), 'a');
    EXPECT_EQ(occupiedCells(),
              (std::vector<std::string>{"0,0", "3,0", "4,0", "0,1", "3,1", "0,2", "0,3"}));
    EXPECT_TRUE(driver->getScoreHistory().empty());
    // The two red bubbles carry the "bubble_fixed" flash; the blue one does not.
    BubbleGrid* board = driver->getLayer()->getGrid();
    EXPECT_EQ(board->get(Bubble::gridIndex(3, 0))->getSprite()->getChildrenCount(), 1u);
    EXPECT_EQ(board->get(Bubble::gridIndex(3, 1))->getSprite()->getChildrenCount(), 1u);
    EXPECT_EQ(board->get(Bubble::gridIndex(4, 0))->getSprite()->getChildrenCount(), 0u);
    driver->stepFrames(30);  // the flash (5 frames of 0.08 s) removes itself
    EXPECT_EQ(board->get(Bubble::gridIndex(3, 0))->getSprite()->getChildrenCount(), 0u);
    driver->stepFrames(180);
    EXPECT_EQ(particleSystems(), trails) << "the bursts remove themselves when done";
}

TEST_P(ResolutionTest, ClearingTheLastBubbleClearsTheLevel) {
    play(GetParam(), makeBoard({". . . a a . . ."}));
    if (GetParam() == MODE_ARCADE) {
        driver->getLayer()->getGrid()->setLevelScore(300);
    }
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    EXPECT_TRUE(driver->getLayer()->isLevelCleared());
    EXPECT_FALSE(driver->getLayer()->isLevelFailed());
}

TEST_P(ResolutionTest, ABoardThatIsEmptyFromTheStartIsNeverAWin) {
    // What a missing or broken level file gives: the player cleared nothing.
    play(GetParam(), BubbleGrid::create());
    if (GetParam() == MODE_ARCADE) {
        driver->getLayer()->getGrid()->setLevelScore(300);
    }
    driver->stepFrames(120);
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    driver->stepFrames(60);
    EXPECT_FALSE(driver->getLayer()->isLevelCleared());
    EXPECT_FALSE(driver->getLayer()->isLevelFailed());
}

INSTANTIATE_TEST_SUITE_P(Modes, ResolutionTest,
                         ::testing::Values(MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE), ModeName());

namespace {

struct SwayCase {
    GameModes mode;
    int shot;  // the shot of the board-step cycle that lands beside (4, 0)
    bool sways;
};

class SwayTest : public PlayFixture, public ::testing::WithParamInterface<SwayCase> {};

}  // namespace

TEST_P(SwayTest, AQuietLandingSwaysItsNeighboursExceptOnTheShotThatStepsTheBoard) {
    play(GetParam().mode, makeBoard({"h . . . b . . .", "g", "h", "g"}));
    driver->stepFrames(31);
    const reef::Vec2 muzzle = driver->getMuzzle();
    // Earlier shots of the cycle go straight up into columns away from (4, 0).
    const float columnsX[] = {160, 224, 480, 544, 160, 224};
    const BubbleTypes colours[] = {COLOR_C, COLOR_D, COLOR_C, COLOR_D, COLOR_E, COLOR_F};
    for (int shot = 1; shot < GetParam().shot; ++shot) {
        driver->setMuzzle(reef::Vec2(columnsX[shot - 1], muzzle.y));
        FIRE_AND_RESOLVE(colours[shot - 1], 0.0f);
        driver->stepFrames(30);
    }
    driver->setMuzzle(muzzle);
    Bubble* neighbour = driver->getLayer()->getGrid()->get(Bubble::gridIndex(4, 0));
    ASSERT_EQ(neighbour->getSprite()->getNumberOfRunningActions(), 0u);
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    EXPECT_EQ(neighbour->getSprite()->getNumberOfRunningActions() > 0, GetParam().sways);
    driver->stepFrames(30);
    EXPECT_EQ(neighbour->getSprite()->getPosition(), neighbour->getPosition())
        << "a swayed bubble returns to its cell";
}

INSTANTIATE_TEST_SUITE_P(
    Shots, SwayTest,
    ::testing::Values(SwayCase{MODE_CLASSICAL, 1, true}, SwayCase{MODE_CLASSICAL, 7, false},
                      SwayCase{MODE_ARCADE, 1, true}, SwayCase{MODE_ARCADE, 7, false},
                      SwayCase{MODE_PUZZLE, 7, true}),
    [](const ::testing::TestParamInfo<SwayCase>& info) {
        return modeName(info.param.mode) + "Shot" + std::to_string(info.param.shot);
    });

namespace {

struct RefreshCase {
    GameModes mode;
    bool refreshes;  // the board's colours and the shooter's queue are brought up to date
};

class ColourRefreshTest : public PlayFixture, public ::testing::WithParamInterface<RefreshCase> {};

}  // namespace

TEST_P(ColourRefreshTest, AResolutionRefreshesTheColoursAndTheQueueExceptInArcade) {
    // The only red bubbles go with the shot; the anchor column keeps the board open.
    play(GetParam().mode, makeBoard({"h . . a a . . .", "g", "h", "g"}));
    BubbleGrid* board = driver->getLayer()->getGrid();
    ASSERT_EQ(board->getColors().count(COLOR_A), 1u);
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    ASSERT_EQ(driver->getScoreHistory(), std::vector<unsigned>{300});
    EXPECT_EQ(board->getColors().count(COLOR_A), GetParam().refreshes ? 0u : 1u);
    EXPECT_EQ(driver->getQueueChecks(), GetParam().refreshes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ColourRefreshTest,
                         ::testing::Values(RefreshCase{MODE_CLASSICAL, true},
                                           RefreshCase{MODE_PUZZLE, true},
                                           RefreshCase{MODE_ARCADE, false}),
                         [](const ::testing::TestParamInfo<RefreshCase>& info) {
                             return modeName(info.param.mode);
                         });
