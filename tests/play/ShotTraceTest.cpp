#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "game/board/Animal.h"
#include "game/board/Bubble.h"
#include "game/board/Layout.h"
#include "game/board/StatisticsData.h"
#include "game/levels/Level.h"
#include "game/present/SpriteFactory.h"
#include "tests/play/PlayFixture.h"

namespace {

class ShotTraceTest : public PlayFixture, public ::testing::WithParamInterface<GameModes> {
protected:
    // The cell of the bubble that is in the board now but was not in `before`.
    std::string newCell(const std::vector<std::string>& before) const {
        for (const std::string& c : occupiedCells()) {
            if (std::find(before.begin(), before.end(), c) == before.end()) {
                return c;
            }
        }
        return "none";
    }
    static std::string cellOf(const ShotPath& path) {
        return path.landed ? std::to_string(path.column) + "," + std::to_string(path.row) : "none";
    }
};

}  // namespace

namespace {
int inkCount(const BubbleGrid& board) {
    int inks = 0;
    for (const reef::RefPtr<Bubble>& bubble : board.getAllBubbles()) {
        inks += bubble->getType() == BUBBLE_INK ? 1 : 0;
    }
    return inks;
}
}  // namespace

// A fan of aims across a real level: the traced landing cell is the cell the real shot takes,
// a traced cluster is cleared by the real shot, and tracing leaves the board as it was.
TEST_P(ShotTraceTest, TheTracedCellIsWhereTheRealShotLands) {
    Level level;
    // Later levels: deep enough that the fan of shots does not clear them.
    const int number = GetParam() == MODE_ARCADE ? 15 : 250;
    reef::RefPtr<BubbleGrid> board(level.loadLevel(GetParam(), number));
    ASSERT_FALSE(board->isEmpty());
    board->setLevelScore(1000000u);
    // No board step in between: a new arcade row would move every cell.
    board->setDownCount(100);
    play(GetParam(), board.get());
    driver->stepFrames(31);
    const float ratios[] = {-0.8f, -0.45f, -0.1f, 0.0f, 0.2f, 0.55f};
    int stayed = 0;
    int cleared = 0;
    for (size_t i = 0; i < std::size(ratios); ++i) {
        if (driver->getLayer()->isLevelCleared() || driver->getLayer()->isLevelFailed()) {
            break;
        }
        const std::vector<std::string> before = occupiedCells();
        const int clearedBefore = board->getStatisticsData()->getClearBubbleCount();
        // Every other shot takes a colour the trace says will clear, when there is one.
        BubbleTypes type = COLOR_H;
        ShotPath path;
        for (BubbleTypes colour : board->getColors()) {
            type = colour;
            path = driver->traceShot(type, ratios[i]);
            if ((path.cluster.size() >= 2) == (i % 2 == 0)) {
                break;
            }
        }
        EXPECT_EQ(occupiedCells(), before) << "tracing changes nothing";
        ASSERT_TRUE(path.landed) << "ratio " << ratios[i];
        EXPECT_GT(path.steps, 0);
        const int inksBefore = inkCount(*board);
        FIRE_AND_RESOLVE(type, ratios[i]);
        const int removed = board->getStatisticsData()->getClearBubbleCount() - clearedBefore;
        // An ink bubble beside the landing bursts and leaves the board without being counted.
        const int burst = inksBefore - inkCount(*board);
        if (path.cluster.size() >= 2) {
            EXPECT_GE(removed + burst,
                      static_cast<int>(path.cluster.size() + 1 + path.falls.size()))
                << "ratio " << ratios[i];
            ++cleared;
        } else {
            EXPECT_EQ(removed, 0) << "ratio " << ratios[i];
            EXPECT_EQ(newCell(before), cellOf(path)) << "ratio " << ratios[i];
            ++stayed;
        }
        driver->stepFrames(30);
    }
    EXPECT_GE(stayed, 2);
    EXPECT_GE(cleared, 1);
}

TEST_P(ShotTraceTest, AShotTurnedDownByACreatureIsTracedOffTheScreenWithoutBreakingIt) {
    play(GetParam(), makeBoard({"h . . . . . . .", "g", "h", "g"}));
    driver->stepFrames(31);
    Animal* egg = Animal::make();
    egg->setType(ANIMAL_TORTOISE_EGG);
    egg->setX(320);
    egg->setY(500);
    egg->setSprite(SpriteFactory::productAnimal(egg));
    ASSERT_NE(egg->getSprite(), nullptr);
    driver->getScene()->addChild(egg->getSprite(), 4);
    driver->getLayer()->getGrid()->addAnimal(egg);
    const int hits = egg->getHitsLeft();

    const ShotPath path = driver->traceShot(COLOR_A, 0.0f);
    EXPECT_FALSE(path.landed);
    // The route turns where the shot meets the egg and goes on down off the screen.
    ASSERT_GE(path.creatureTurn, 1);
    ASSERT_LT(static_cast<size_t>(path.creatureTurn) + 1, path.route.size());
    const reef::Vec2 turn = path.route[static_cast<size_t>(path.creatureTurn)];
    EXPECT_NEAR(turn.x, 320.0f, 1.0f);
    EXPECT_NEAR(turn.y - driver->getLayer()->getBoardOffset(), 500.0f,
                egg->getSprite()->getContentSize().height / 2 + Layout::BUBBLE_R);
    EXPECT_LT(path.route.back().y, turn.y);
    EXPECT_EQ(egg->getHitsLeft(), hits) << "a traced shot hits no creature";
    EXPECT_EQ(driver->getLayer()->getGrid()->getAnimals().size(), 1u);
}

TEST_P(ShotTraceTest, AClearingTraceNamesTheBubblesThatWouldFall) {
    // The shot stops in (3, 1) under the red pair; (2, 1) hangs from (3, 0) only, (2, 2) from
    // (2, 1): both fall, as the real shot's fall scores of 50 and 100 show.
    play(GetParam(), makeBoard({"h . . a a . . .", "g . b . . . .", "h . b . . . . .", "g"}));
    driver->stepFrames(31);
    const ShotPath path = driver->traceShot(COLOR_A, 0.0f);
    ASSERT_TRUE(path.landed);
    EXPECT_EQ(path.cluster.size(), 2u);
    EXPECT_EQ(path.falls, (std::vector<int>{Bubble::gridIndex(2, 1), Bubble::gridIndex(2, 2)}));
    EXPECT_EQ(cell(2, 1), 'b') << "nothing is taken off by the trace";
    const ShotPath quiet = driver->traceShot(COLOR_C, 0.0f);
    EXPECT_TRUE(quiet.cluster.empty());
    EXPECT_TRUE(quiet.falls.empty());
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    EXPECT_EQ(driver->getScoreHistory(), std::vector<unsigned>{300 + 50 + 100});
}

INSTANTIATE_TEST_SUITE_P(Modes, ShotTraceTest,
                         ::testing::Values(MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE), ModeName());

namespace {
struct LaserTraceCase {
    GameModes mode;
    bool landed;
    size_t knocked;
};
class LaserTraceTest : public PlayFixture, public ::testing::WithParamInterface<LaserTraceCase> {};
}  // namespace

TEST_P(LaserTraceTest, ALaserIsTracedThroughTheColumnItKnocksWhereItActsAsALaser) {
    // The zig-zag column along x = 320 under an anchor column.
    play(GetParam().mode,
         makeBoard({"h . . . a . . .", "g . . b . . .", "h . . . c . . .", "g . . d . . ."}));
    const ShotPath path = driver->traceShot(BUBBLE_LASER, 0.0f);
    EXPECT_EQ(path.landed, GetParam().landed);
    EXPECT_EQ(path.knocked.size(), GetParam().knocked);
    if (!path.knocked.empty()) {
        EXPECT_EQ(path.knocked.front(), Bubble::gridIndex(3, 3)) << "brushed from the bottom up";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, LaserTraceTest,
                         ::testing::Values(LaserTraceCase{MODE_CLASSICAL, false, 4},
                                           LaserTraceCase{MODE_ARCADE, false, 4},
                                           LaserTraceCase{MODE_PUZZLE, true, 0}),
                         [](const ::testing::TestParamInfo<LaserTraceCase>& info) {
                             return modeName(info.param.mode);
                         });

namespace {
class TraceCleanupTest : public PlayFixture {};
}  // namespace

TEST_F(TraceCleanupTest, ATraceLeavesNothingBehindWhateverItTraces) {
    play(MODE_PUZZLE, makeBoard({"h . . a a . . .", "g"}));
    driver->stepFrames(2);
    const long live = reef::Ref::getLiveCount();
    for (BubbleTypes type : {COLOR_A, BUBBLE_INK, BUBBLE_BOMB, BUBBLE_LASER, BUBBLE_COLOR}) {
        driver->traceShot(type, 0.3f);
    }
    driver->stepFrames(1);
    EXPECT_EQ(reef::Ref::getLiveCount(), live);
}
