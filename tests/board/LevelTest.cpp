/*
 * Feeds level files to Level and checks the board and the log lines that come out. A test hands
 * its JSON to load(), which writes it where Level::levelPath points inside a temporary asset
 * folder and reads it back through loadLevel. loadWithoutBubbles is the second way in: it takes
 * the level number from an existing board and applies only the settings. Two rules run through the
 * tests: a file that is missing or is not a plain JSON object leaves the board as it was
 * constructed, while a bad value inside a readable file is dropped or replaced and the rest still
 * counts.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/board/Animal.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/levels/Level.h"
#include "tests/board/BoardTestBase.h"
#include "tests/board/LevelFiles.h"
#include "tests/board/TestFrames.h"

namespace {

using Rows = std::vector<std::string>;
using Lines = std::vector<std::string>;

class LevelTest : public BoardTestBase {
protected:
    void SetUp() override {
        BoardTestBase::SetUp();
        TestFrames::registerAll();
        // The sink writes into a member of the fixture, so TearDown has to take it away before the
        // fixture is destroyed.
        reef::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }

    void TearDown() override {
        reef::resetLogSink();
        BoardTestBase::TearDown();
    }

    // Writes the text over any earlier file of that level, so a loop can load one case after
    // another under the same number. The returned board is not owned by the caller.
    BubbleGrid* load(const std::string& json, GameModes mode = MODE_CLASSICAL, int level = 1) {
        files.write(Level::levelPath(mode, level), json);
        // Cleared just before loading, so that lines holds this load's messages alone.
        lines.clear();
        return Level().loadLevel(mode, level);
    }

    // The inclusive start and end of each skill range, in the order the board keeps them.
    static std::vector<std::pair<int, int>> ranges(const BubbleGrid* board) {
        std::vector<std::pair<int, int>> out;
        for (const auto& r : board->getSkillProbabilities()) {
            out.emplace_back(r->getStart(), r->getEnd());
        }
        return out;
    }

    // The values a board has straight after create(). Shooter x and down count are the telling
    // ones: a readable file sets them to 320 and at least 2 even if it holds no other key, so
    // zeros mean that nothing was applied.
    static void expectConstructionValues(const BubbleGrid* board, const char* what) {
        EXPECT_TRUE(board->isEmpty()) << what;
        EXPECT_EQ(board->getDownCount(), 0) << what;
        EXPECT_EQ(board->getLevelScore(), 0u) << what;
        EXPECT_EQ(board->getShooterX(), 0) << what;
        EXPECT_FLOAT_EQ(board->getMoveSpeed(), 0) << what;
        EXPECT_TRUE(board->getAnimals().empty()) << what;
        EXPECT_TRUE(board->getSkillProbabilities().empty()) << what;
        EXPECT_TRUE(board->getColors().empty()) << what;
    }

    // The test framework builds a new fixture for each test, so each one starts with an empty
    // folder of its own.
    LevelFiles files;
    Lines lines;
};

TEST_F(LevelTest, PathsByMode) {
    EXPECT_EQ(Level::levelPath(MODE_CLASSICAL, 12), "levels/classical/12.txt");
    EXPECT_EQ(Level::levelPath(MODE_PUZZLE, 400), "levels/puzzle/400.txt");
    EXPECT_EQ(Level::levelPath(MODE_ARCADE, 3), "levels/arcade/3.txt");
    // A number outside the known modes gives an empty path, not a guess at a folder.
    EXPECT_EQ(Level::levelPath(static_cast<GameModes>(7), 3), "");
}

TEST_F(LevelTest, EveryKeyShapesTheBoard) {
    // Valid and odd values are mixed on purpose: an unknown key, an animal beyond the wall, a prop
    // of zero percent and a star on an empty cell. None of them may disturb the rest.
    BubbleGrid* board = load(R"({
        "move_speed": 12.5, "down_count": 5, "level_score": 3000, "unknown": [1, 2],
        "animals": [{"type": 3, "x": 320, "y": 600, "speed": 2},
                    {"type": 1, "x": 9999, "y": 500.7, "speed": 5}],
        "props": [{"percent": 100, "type": 5}, {"percent": 0, "type": 6},
                  {"percent": 50, "type": 7}],
        "bubbles": [1, 2, 3, 4, 5, 6, 7, 8,  9, 10, 11, 12, 1, 0, 2,  3],
        "stars": [16, 13, 0, 7]
    })",
                             MODE_PUZZLE, 117);
    EXPECT_EQ(lines, (Lines{"level read json file begin...", "level read json file end"}));
    EXPECT_EQ(board->getLevelNumber(), 117);
    EXPECT_EQ(board->getShooterX(), Layout::SHOOTER_DEFAULT_X);
    EXPECT_FLOAT_EQ(board->getMoveSpeed(), 12.5f);
    EXPECT_EQ(board->getDownCount(), 5);
    EXPECT_EQ(board->getLevelScore(), 3000u);
    EXPECT_EQ(board->getGridMode(), GRID_LONG_TOP);

    ASSERT_EQ(board->getAnimals().size(), 2u);
    const Animal* egg = board->getAnimals()[0].get();
    EXPECT_EQ(egg->getType(), ANIMAL_TORTOISE_EGG);
    EXPECT_EQ(egg->getHitsLeft(), 3);
    EXPECT_EQ(egg->getX(), 320);
    EXPECT_EQ(egg->getY(), 600);
    // Speed 2 in the file becomes a velocity of 60, while the animal of type 1 below gets 0
    // although the file gives it a speed of 5.
    EXPECT_FLOAT_EQ(egg->getVelocity(), 60);
    const Animal* tortoise = board->getAnimals()[1].get();
    // 9999 is pulled back to the right wall, and the 500.7 of y loses its fraction.
    EXPECT_EQ(tortoise->getX(), Layout::BOUND_X_MAX);
    EXPECT_EQ(tortoise->getY(), 500);
    EXPECT_FLOAT_EQ(tortoise->getVelocity(), 0);
    EXPECT_EQ(tortoise->getHitsLeft(), -1);

    // The percentages become ranges laid end to end: 100 takes 1 to 100 and 50 takes 101 to 150,
    // so the total may pass 100. The prop with 0 percent would be an empty range and gets no
    // entry.
    EXPECT_EQ(ranges(board), (std::vector<std::pair<int, int>>{{1, 100}, {101, 150}}));
    EXPECT_EQ(board->getSkillProbabilities()[0]->getSkill(), SKILL_BOMB);
    EXPECT_EQ(board->getSkillProbabilities()[1]->getSkill(), SKILL_COLOR);

    // The array fills the rows one after another, eight and then seven, and a 0 leaves its cell
    // empty. The sixteenth entry, at position 15, therefore opens row 2 at cell 16.
    EXPECT_EQ(BoardText::toText(board), (Rows{"abcdefgh", "kBLWa.b", "c......."}));
    const Bubble* sixteenth = board->get(16);
    ASSERT_NE(sixteenth, nullptr);
    EXPECT_EQ(sixteenth->getType(), COLOR_C);
    EXPECT_EQ(sixteenth->getPosition(), reef::Vec2(96, 974 - 2 * 54));
    EXPECT_EQ(board->get(9)->getPosition(), reef::Vec2(192, 920));
    // Stars name cells, not positions in the array. The file also lists 13, but that cell is
    // empty, so its star is dropped.
    for (int index : {16, 0, 7}) {
        EXPECT_EQ(board->get(index)->getProps(), PROPS_STAR) << index;
        EXPECT_NE(board->get(index)->getPropsSprite(), nullptr);
    }
    EXPECT_EQ(board->get(15), nullptr) << "position 15 of the array is not cell 15";
    EXPECT_EQ(board->get(1)->getProps(), PROPS_NONE);
    // The values 1 to 12 are all on the board, yet the set has eleven members, so not every kind
    // of bubble counts as a colour to draw.
    EXPECT_EQ(board->getColors(),
              (BubbleTypeSet{COLOR_A, COLOR_B, COLOR_C, COLOR_D, COLOR_E, COLOR_F, COLOR_G, COLOR_H,
                             BUBBLE_BOMB, BUBBLE_LASER, BUBBLE_COLOR}));
}

TEST_F(LevelTest, DownCountBelowTwoBecomesSeven) {
    // 2 is the smallest count that is kept. Anything lower, missing, not a number or too large for
    // an int falls back to 7, and a fraction is cut off, so 3.9 gives 3.
    const struct {
        const char* json;
        int expected;
    } rows[] = {
        {R"({"down_count": 1})", 7},
        {R"({"down_count": 0})", 7},
        {R"({})", 7},
        {R"({"down_count": 2})", 2},
        {R"({"down_count": -4})", 7},
        {R"({"down_count": 3.9})", 3},
        {R"({"down_count": "4"})", 7},
        {R"({"down_count": 1e12})", 7},
        {R"({"down_count": [5]})", 7},
        {R"({"down_count": true})", 7},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(load(r.json)->getDownCount(), r.expected) << r.json;
    }
}

TEST_F(LevelTest, MissingFileGivesTheEmptyBoard) {
    lines.clear();
    BubbleGrid* board = Level().loadLevel(MODE_CLASSICAL, 999);
    expectConstructionValues(board, "missing file");
    // The number is set even though nothing was read, so the board still says which level was
    // asked for.
    EXPECT_EQ(board->getLevelNumber(), 999);
    // The begin line is absent because it is logged only once the file has been read as an object.
    // The end line comes either way.
    EXPECT_EQ(lines, (Lines{"level file levels/classical/999.txt cannot be played: it is missing",
                            "level read json file end"}));
}

TEST_F(LevelTest, BrokenFilesGiveTheEmptyBoardAndAreNamedWithWhy) {
    // A reader that calls itself for each bracket could run out of stack on this, so the depth has
    // to be refused with a reason.
    const std::string deep(100000, '[');
    // The length is given because the text starts with a zero byte. Without it the string would be
    // empty and repeat the first case. The count is 3 odd bytes plus 15 characters of JSON.
    const std::string junk("\x00\xff\xfe{\"bubbles\":[1]}", 18);
    const std::string named = "level file levels/classical/1.txt cannot be played: ";
    // Each text comes with the start of the reason it must be given; where that ends in a colon,
    // the reader's own words follow and are not compared.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"", "it is empty or cannot be read"},
        {"not json",
         "it is not JSON: * Line 1, Column 1 Syntax error: value, object or array "
         "expected."},
        {"{", "it is not JSON: "},
        {"{\"bubbles\": [1, 2", "it is not JSON: "},
        {"[1, 2, 3]", "it is not a JSON object"},
        {"42", "it is not JSON: "},
        {"\"text\"", "it is not JSON: "},
        {"null", "it is not JSON: "},
        {deep, "it nests too deeply"},
        {junk, "it is not JSON: "},
        {"{\"a\": 1,}x", "it is not JSON: "},
        {"{\"a\": 1 /* c */}", "it holds a comment"}};
    for (const auto& [text, why] : broken) {
        BubbleGrid* board = load(text);
        expectConstructionValues(board, text.substr(0, 20).c_str());
        // Stops the test here if nothing was logged, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(lines.empty()) << text.substr(0, 20);
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the line begins with the expected words.
        EXPECT_EQ(lines.front().rfind(named + why, 0), 0u) << lines.front();
        EXPECT_LT(lines.front().size(), named.size() + 200) << "the reader's words are cut short";
        EXPECT_EQ(lines.back(), "level read json file end");
    }
    // A whole file that places no bubble gives no game either.
    BubbleGrid* board = load(R"({"down_count": 3, "bubbles": [0, 0, 13]})");
    EXPECT_TRUE(board->isEmpty());
    // The begin line is there this time, because the file was readable and failed only on its
    // content: 0 means an empty cell, and 13 lies past the last kind, 12.
    EXPECT_EQ(lines, (Lines{"level read json file begin...", named + "it places no bubble",
                            "level read json file end"}));
}

TEST_F(LevelTest, AnArcadeLevelWithoutAScoreTargetIsNamed) {
    load(R"({"bubbles": [1, 1, 1]})", MODE_ARCADE, 3);
    EXPECT_EQ(lines,
              (Lines{"level read json file begin...",
                     "level file levels/arcade/3.txt cannot be played: it has no score target",
                     "level read json file end"}));
    reef::RefPtr<BubbleGrid> board(BubbleGrid::create());
    // loadWithoutBubbles has no level argument. It takes the number from the board, so this must
    // be set first; it then finds the file that load() wrote above.
    board->setLevelNumber(3);
    lines.clear();
    Level().loadWithoutBubbles(board.get());
    // This way in logs the complaint alone, without the begin and end lines.
    EXPECT_EQ(lines,
              (Lines{"level file levels/arcade/3.txt cannot be played: it has no score target"}));
    EXPECT_EQ(board->getLevelScore(), 0u);
}

TEST_F(LevelTest, CommentsAnywhereAndTextAfterTheObjectBreakTheFile) {
    // Comments are tried in each place a reader might let them pass: inside an array, between key
    // and value, before and after the object, and with no text in them. The one with two slashes
    // ends at the line break, so what follows it would still be complete JSON.
    const std::vector<std::string> broken = {R"({"bubbles":[1,1,1] /* c */})",
                                             R"({"bubbles":[1 /* c */,1,1]})",
                                             R"({"bubbles":[1,1,1 // c
        ]})",
                                             R"({ /* c */ "bubbles":[1,1,1]})",
                                             R"({"bubbles": /* c */ [1,1,1]})",
                                             R"({"bubbles":{} /**/})",
                                             R"({ /**/ })",
                                             R"(/* c */ {"bubbles":[1,1,1]})",
                                             R"({"bubbles":[1,1,1]} /* c */)",
                                             R"({"bubbles":[1,1,1]} // c)",
                                             R"({"bubbles":[1,1,1]} x)",
                                             R"({"bubbles":[1,1,1]} {})"};
    for (const std::string& text : broken) {
        expectConstructionValues(load(text), text.c_str());
    }
    // Text that only looks like a comment, inside a string, is no comment.
    EXPECT_EQ(
        load(R"({"note": "/* not a comment */", "bubbles": [1, 1, 1]})")->getAllBubbles().size(),
        3u);
}

TEST_F(LevelTest, ARepeatedKeyKeepsItsLastValue) {
    BubbleGrid* board =
        load(R"({"down_count": 3, "bubbles": [1, 1, 1], "down_count": 5, "bubbles": [2, 0, 2]})");
    EXPECT_EQ(board->getDownCount(), 5);
    // The second array replaces the first as a whole; merged, the middle cell would still hold the
    // 1.
    EXPECT_EQ(BoardText::toText(board), (Rows{"b.b....."}));
    // The rule holds in nested objects too. This file has no bubbles, yet its animal is on the
    // board: a level without bubbles keeps its other settings.
    board = load(R"({"animals": [{"type": 1, "x": 100, "type": 2}]})");
    ASSERT_EQ(board->getAnimals().size(), 1u);
    EXPECT_EQ(board->getAnimals()[0]->getType(), ANIMAL_SLEEP_TORTOISE);
}

TEST_F(LevelTest, ValuesOfTheWrongKindAreLeftOut) {
    BubbleGrid* board = load(R"({
        "move_speed": "fast", "level_score": -5,
        "bubbles": [1, "x", [2], {"a": 1}, 13, -1, 2.5, 1e300, true, null, 3],
        "stars": [-1, 640, 1e20, "0", 6.7, [0]],
        "animals": [5, {"type": "egg", "x": 1e30, "y": -1e30, "speed": [1]}],
        "props": [{"percent": -10, "type": 5}, {"percent": 10, "type": 99},
                  {"percent": "5", "type": 5}, {"percent": 10, "type": 6}, 7]
    })");
    EXPECT_FLOAT_EQ(board->getMoveSpeed(), 0);
    EXPECT_EQ(board->getLevelScore(), 0u);
    // A bad entry still uses up its place, so later bubbles do not slide forward. 2.5 is cut to 2
    // and stays at cell 6, true is not read as 1, and the closing 3 is the eleventh entry and
    // lands in cell 10.
    EXPECT_EQ(BoardText::toText(board), (Rows{"a.....b.", "..c...."}));
    // Of the stars only 6.7 is usable, cut to cell 6. The text "0" does not count as a number, so
    // cell 0 has none.
    EXPECT_EQ(board->get(6)->getProps(), PROPS_STAR);
    EXPECT_EQ(board->get(0)->getProps(), PROPS_NONE);
    ASSERT_EQ(board->getAnimals().size(), 2u);
    // An entry that is no object still makes an animal, with the same defaults as the one with bad
    // fields. 1e30 does not fit an int, so it ends at the left wall, whereas 9999 in an earlier
    // test was pulled to the right one.
    for (const auto& animal : board->getAnimals()) {
        EXPECT_EQ(animal->getType(), ANIMAL_NONE);
        EXPECT_EQ(animal->getX(), Layout::BOUND_X_MIN);
        EXPECT_EQ(animal->getY(), 0);
        EXPECT_FLOAT_EQ(animal->getVelocity(), 0);
    }
    // Rejected props use up no part of the range, so the one good entry starts at 1.
    EXPECT_EQ(ranges(board), (std::vector<std::pair<int, int>>{{1, 10}}));
    EXPECT_EQ(board->getSkillProbabilities()[0]->getSkill(), SKILL_LASER);
}

TEST_F(LevelTest, KeysOfTheWrongKindAreIgnored) {
    BubbleGrid* board = load(R"({"bubbles": "abc", "stars": 3, "animals": {"type": 1},
                                 "props": 12, "down_count": 4})");
    EXPECT_TRUE(board->isEmpty());
    EXPECT_TRUE(board->getAnimals().empty());
    EXPECT_TRUE(board->getSkillProbabilities().empty());
    // The wrong kinds elsewhere do not spoil the file: the down count is taken and the shooter is
    // placed.
    EXPECT_EQ(board->getDownCount(), 4);
    EXPECT_EQ(board->getShooterX(), 320);
}

TEST_F(LevelTest, HugeRangesDoNotOverflow) {
    BubbleGrid* board = load(R"({"props": [{"percent": 2147483647, "type": 5},
                                           {"percent": 2147483647, "type": 6}]})");
    // The first range ends at the largest int. The second would have to start one beyond it, so it
    // is left out instead of wrapping round to a negative start.
    EXPECT_EQ(ranges(board), (std::vector<std::pair<int, int>>{{1, 2147483647}}));
    EXPECT_EQ(board->drawSkill(1000), SKILL_BOMB);
}

TEST_F(LevelTest, EntriesPastTheLastRowAreIgnored) {
    std::string json = "{\"bubbles\": [";
    // The board has room for 40 * 8 + 40 * 7 = 600 bubbles, so the last 400 entries have no cell
    // to go to.
    for (int i = 0; i < 1000; ++i) {
        json += i == 0 ? "1" : ",1";
    }
    json += "], \"stars\": [639, 632, 631]}";
    BubbleGrid* board = load(json);
    EXPECT_EQ(board->getAllBubbles().size(), 40u * 8 + 40u * 7);
    EXPECT_EQ(board->getRealRow(), 79);
    EXPECT_EQ(board->get(639), nullptr) << "row 79 is a short row";
    // 638 is the last cell of row 79, since 79 * 8 + 6 = 638. The star meant for 639 must not slip
    // onto it.
    EXPECT_EQ(board->get(638)->getProps(), PROPS_NONE);
    EXPECT_EQ(board->get(632)->getProps(), PROPS_STAR);
    EXPECT_EQ(board->get(631)->getProps(), PROPS_STAR);
}

TEST_F(LevelTest, WithoutBubblesAppliesOnlyTheSettings) {
    // Written directly, because load() would run loadLevel, and this test is about the other way
    // in.
    files.write("levels/arcade/4.txt", R"({
        "move_speed": 50, "down_count": 3, "level_score": 12000,
        "animals": [{"type": 2, "x": 100, "y": 700, "speed": 0}],
        "props": [{"percent": 30, "type": 1}],
        "bubbles": [1, 1, 1], "stars": [0]})");
    reef::RefPtr<BubbleGrid> board(BoardText::makeBoard({".d......"}));
    board->setLevelNumber(4);
    // One colour that is not on the board, so that a recount from the bubbles would show up in the
    // last check.
    board->getColors() = {COLOR_H};
    lines.clear();
    Level().loadWithoutBubbles(board.get());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(board->getDownCount(), 3);
    EXPECT_EQ(board->getLevelScore(), 12000u);
    EXPECT_EQ(board->getShooterX(), 320);
    // The file says 50, but the move speed is among the values this call leaves alone, like the
    // bubbles, the stars and the colours.
    EXPECT_FLOAT_EQ(board->getMoveSpeed(), 0);
    ASSERT_EQ(board->getAnimals().size(), 1u);
    EXPECT_EQ(board->getAnimals()[0]->getType(), ANIMAL_SLEEP_TORTOISE);
    EXPECT_EQ(ranges(board.get()), (std::vector<std::pair<int, int>>{{1, 30}}));
    EXPECT_EQ(BoardText::toText(board.get()), (Rows{".d......"}));
    EXPECT_EQ(board->get(1)->getProps(), PROPS_NONE);
    EXPECT_EQ(board->getColors(), (BubbleTypeSet{COLOR_H}));

    reef::RefPtr<BubbleGrid> missing(BubbleGrid::create());
    missing->setLevelNumber(55);
    Level().loadWithoutBubbles(missing.get());
    expectConstructionValues(missing.get(), "missing arcade file");
    files.write("levels/arcade/56.txt", "{broken");
    missing->setLevelNumber(56);
    Level().loadWithoutBubbles(missing.get());
    expectConstructionValues(missing.get(), "broken arcade file");
    // A null board must be accepted quietly; the check is simply that the test gets past this
    // line.
    Level().loadWithoutBubbles(nullptr);
}

TEST_F(LevelTest, LoaderRemembersTheLevel) {
    Level level;
    // The folder holds no such file, so the number has to be remembered whether or not the load
    // succeeds.
    level.loadLevel(MODE_ARCADE, 8);
    EXPECT_EQ(level.getLevelNumber(), 8);
}

}  // namespace
