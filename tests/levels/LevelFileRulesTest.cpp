/*
 * Holds every level file to the rules on key types, mode settings, bubbles, stars, creatures and
 * skills. Each rule is a function that returns an empty string for a good file or a short text for
 * the first breach it finds, and a shared runner applies it to the files and reports the text with
 * the level's name. Board questions go through FileBoard, built anew from the file's JSON in each
 * rule. The runner passes over files that did not parse; the first test is the one that fails for
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "tests/levels/FileBoard.h"
#include "tests/levels/LevelFiles.h"

namespace {
constexpr int INK = 9;
constexpr int LAST_COLOUR = 8;
constexpr int LAST_SKILL = 7;
constexpr int SKILL_COLOR = 7;
constexpr int LAST_ANIMAL = 7;
constexpr int LAST_SPEED_CLASS = 4;
constexpr int BOUND_X_MIN = 64;
constexpr int BOUND_X_MAX = 576;
constexpr int DEAD_LINE_Y = 192;
constexpr int ROW_0_Y = 974;
// Total width of the skill draw: the "percent" values are shares of 1000, not of 100.
constexpr int DRAWS = 1000;
// Deepest row a puzzle or arcade board may fill at the start.
constexpr int HOME_BOARD_LOWEST_ROW = 8;
// Rows from the lowest bubble to this one, plus one more, give the number of board steps counted
// as room.
constexpr int HOME_LAST_WHOLE_ROW = 13;
constexpr int SLEEPER = 2;
constexpr int ROOM_SHOTS = 25;
constexpr int BUBBLES_FOR_EIGHT_COLOURS = 40;
constexpr int STARS = 3;

std::string name(const LevelFile& file) {
    return file.mode + "/" + std::to_string(file.number);
}

bool isIntArray(const Json::Value& value) {
    return value.isArray() &&
           std::all_of(value.begin(), value.end(), [](const Json::Value& v) { return v.isInt(); });
}

// A missing key reads as a JSON null, which is not an int, so it fails just like a key of the
// wrong type. The object test comes first because looking up a key needs an object.
bool objectsWithIntKeys(const Json::Value& value, std::initializer_list<const char*> keys) {
    return value.isArray() && std::all_of(value.begin(), value.end(), [&](const Json::Value& v) {
               return v.isObject() && std::all_of(keys.begin(), keys.end(),
                                                  [&](const char* key) { return v[key].isInt(); });
           });
}

// Runs a check on every parsed level file and reports each file that breaks it.
void forEachFile(const std::function<std::string(const LevelFile&)>& check) {
    for (const LevelFile& file : LevelFiles::all()) {
        // The root of an unparsed file says nothing about the level, and checking it would bury
        // the parse failure under further messages.
        if (!file.parsed) {
            continue;
        }
        const std::string problem = check(file);
        // An expectation rather than an assertion, so one bad file does not hide the others. A
        // file shows one problem per rule at a time; the next breach appears once the first is
        // gone.
        EXPECT_EQ(problem, "") << name(file);
    }
}
}  // namespace

TEST(LevelFiles, EveryFileOfTheThreeModesExistsAndIsAJsonObject) {
    // The other tests loop over this list and would pass without checking anything if it were
    // empty, so the exact count is pinned here.
    ASSERT_EQ(LevelFiles::all().size(), 820u);
    for (const LevelFile& file : LevelFiles::all()) {
        EXPECT_TRUE(file.parsed) << file.path;
    }
}

TEST(LevelFiles, KeysHaveTheirDocumentedTypes) {
    forEachFile([](const LevelFile& file) -> std::string {
        const Json::Value& root = file.root;
        // Most keys are checked if present, since not every mode carries them all; "bubbles" is
        // checked without that condition. The later rules convert values with asInt and asDouble,
        // which throw on a type they cannot convert, such as an array.
        if (root.isMember("move_speed") && !root["move_speed"].isNumeric()) return "move_speed";
        if (root.isMember("down_count") && !root["down_count"].isInt()) return "down_count";
        if (root.isMember("level_score") && !root["level_score"].isUInt()) return "level_score";
        if (root.isMember("animals") &&
            !objectsWithIntKeys(root["animals"], {"type", "x", "y", "speed"}))
            return "animals";
        if (root.isMember("props") && !objectsWithIntKeys(root["props"], {"percent", "type"}))
            return "props";
        if (!isIntArray(root["bubbles"])) return "bubbles";
        if (root.isMember("stars") && !isIntArray(root["stars"])) return "stars";
        return "";
    });
}

TEST(LevelFiles, EachModeCarriesTheSettingsItsBoardReads) {
    forEachFile([](const LevelFile& file) -> std::string {
        const Json::Value& root = file.root;
        // A missing key converts to 0, so this line and the two below catch an absent setting as
        // well as one that is too small.
        if (root["down_count"].asInt() < 2) return "down_count below 2 would read as 7";
        if (file.mode == "classical" && !(root["move_speed"].asDouble() > 0)) return "no scroll";
        if (file.mode == "arcade" && !(root["level_score"].asUInt() > 0)) return "no score target";
        // Presence alone breaks the rule here and for "props" below: even an empty list is
        // refused.
        if (file.mode == "arcade" && root.isMember("stars")) return "arcade collects no stars";
        if (file.mode == "puzzle" && root.isMember("props"))
            return "the puzzle shooter deals no skills";
        return "";
    });
}

TEST(LevelFiles, BubblesAreKnownTypesWithinTheBoard) {
    forEachFile([](const LevelFile& file) -> std::string {
        const FileBoard board(file.root["bubbles"]);
        if (board.entriesPastBoard() > 0) return "entries past the last row";
        // Ink does not count as a colour, so a board of nothing but ink fails here.
        if (board.colours().empty()) return "no colour bubble";
        for (const FileBoard::Bubble& bubble : board.bubbles()) {
            // Ink is accepted in puzzle files alone; elsewhere type 9 lies above the last colour
            // and is reported as an unknown type. The reader's -1 for non-integer entries fails
            // the same range test from below.
            const bool ink = bubble.type == INK && file.mode == "puzzle";
            if (!ink && (bubble.type < 1 || bubble.type > LAST_COLOUR)) {
                return "type " + std::to_string(bubble.type);
            }
            if (ink && bubble.row == 0) return "ink in row 0 could outlast every colour";
        }
        return "";
    });
}

TEST(LevelFiles, EveryBubbleHangsFromRowZero) {
    forEachFile([](const LevelFile& file) -> std::string {
        const auto floating = FileBoard(file.root["bubbles"]).floating();
        if (floating.empty()) return "";
        return "bubble at column " + std::to_string(floating.front().column) + " row " +
               std::to_string(floating.front().row) + " floats";
    });
}

TEST(LevelFiles, BoardsStartAboveTheDeadLineWithRoomToStepDown) {
    forEachFile([](const LevelFile& file) -> std::string {
        const int lowest = FileBoard(file.root["bubbles"]).lowestRow();
        // The classical board is shifted so its lowest row starts where row 3 sits; the puzzle
        // and arcade boards start at home and step down towards the dead line.
        if (file.mode != "classical" && lowest > HOME_BOARD_LOWEST_ROW) {
            return "lowest row " + std::to_string(lowest);
        }
        // An empty board has lowest row -1 and fails here too. Puzzle and arcade boards thus end
        // between rows 2 and 8, while a classical board has no lower limit in this rule.
        return lowest >= 2 ? "" : "board too shallow";
    });
}

TEST(LevelFiles, StarsNameColourBubblesByCellIndex) {
    forEachFile([](const LevelFile& file) -> std::string {
        // Arcade files carry no stars, so the demand for three at the end would fail them.
        if (file.mode == "arcade") return "";
        const FileBoard board(file.root["bubbles"]);
        const Json::Value& stars = file.root["stars"];
        std::set<int> distinct;
        for (const Json::Value& star : stars) {
            // An empty cell gives type 0, so a star placed on nothing is refused together with one
            // placed on ink.
            const int type = board.typeAtIndex(star.asInt());
            if (type < 1 || type > LAST_COLOUR) {
                return "star " + std::to_string(star.asInt()) + " names no colour bubble";
            }
            // A falling star is lost: each one must be reachable by digging up from below.
            const int column = star.asInt() % 8;
            const int row = star.asInt() / 8;
            // Row 0 is exempt because it has no row above, and heldFromAbove returns false for all
            // its cells. Star 17, for example, is column 1 of row 2 and needs a bubble at column 0
            // or 1 of row 1.
            if (row > 0 && !board.heldFromAbove(column, row)) {
                return "star " + std::to_string(star.asInt()) + " hangs only sideways";
            }
            distinct.insert(star.asInt());
        }
        // Both counts are needed: 0, 0, 1 has three entries but two distinct stars, while 0, 0, 1,
        // 2 has three distinct stars but four entries.
        if (distinct.size() != STARS || stars.size() != STARS) return "not three distinct stars";
        return "";
    });
}

TEST(LevelFiles, CreaturesStandBetweenTheWallsAboveTheDeadLine) {
    forEachFile([](const LevelFile& file) -> std::string {
        for (const Json::Value& animal : file.root["animals"]) {
            const int type = animal["type"].asInt();
            const int speed = animal["speed"].asInt();
            if (type < 1 || type > LAST_ANIMAL) return "animal type " + std::to_string(type);
            if (speed < 0 || speed > LAST_SPEED_CLASS) return "speed " + std::to_string(speed);
            if (animal["x"].asInt() < BOUND_X_MIN || animal["x"].asInt() > BOUND_X_MAX) return "x";
            // Both ends are excluded, so y runs from 233 to 973; the 40 keeps a creature's
            // position clear of the dead line. The x limits above are themselves allowed.
            if (animal["y"].asInt() <= DEAD_LINE_Y + 40 || animal["y"].asInt() >= ROW_0_Y)
                return "y";
        }
        return "";
    });
}

TEST(LevelFiles, SkillRangesFitInTheDrawAndNameKnownSkills) {
    forEachFile([](const LevelFile& file) -> std::string {
        int total = 0;
        for (const Json::Value& prop : file.root["props"]) {
            const int type = prop["type"].asInt();
            if (type < 1 || type > LAST_SKILL) return "skill " + std::to_string(type);
            if (prop["percent"].asInt() < 1) return "empty range";
            if (file.mode == "arcade" && type == SKILL_COLOR)
                return "arcade has no colour bubble play";
            // The shares add up over all skills of the level. 600 and 400 just fit, 600 and 401 do
            // not; a file without skills totals 0 and passes.
            total += prop["percent"].asInt();
        }
        return total <= DRAWS ? "" : "ranges beyond 1000";
    });
}

// What together beat even the level bot's careful player never meets on one level: a classical
// sleeper beside two walkers, two walkers over a puzzle board that steps onto the dead line
// within 25 shots, eight colours on a puzzle board of fewer than 40 bubbles.
TEST(LevelFiles, NoLevelPilesUpWhatBeatsACarefulPlayer) {
    forEachFile([](const LevelFile& file) -> std::string {
        const Json::Value& animals = file.root["animals"];
        // Walkers are counted by speed and sleepers by type, so a type 2 creature with a speed
        // above 0 counts as both.
        const auto walkers =
            std::count_if(animals.begin(), animals.end(),
                          [](const Json::Value& a) { return a["speed"].asInt() > 0; });
        const auto sleepers =
            std::count_if(animals.begin(), animals.end(),
                          [](const Json::Value& a) { return a["type"].asInt() == SLEEPER; });
        if (file.mode == "classical" && walkers >= 2 && sleepers > 0) return "sleeper by walkers";
        if (file.mode != "puzzle") return "";
        const FileBoard board(file.root["bubbles"]);
        // Shots until the lowest bubble has stepped past row 13, at one step per down_count shots.
        // With down_count 4 and lowest row 8 that is 4 * (14 - 8) = 24, too few for two walkers;
        // down_count 5 gives 30 and passes.
        const int room =
            file.root["down_count"].asInt() * (HOME_LAST_WHOLE_ROW + 1 - board.lowestRow());
        if (room < ROOM_SHOTS && walkers >= 2)
            return "two walkers, " + std::to_string(room) + " shots";
        // Colours are numbered 1 to 8, so the last colour's number is also the size of a full set.
        // The bubble count beside it includes ink.
        if (board.colours().size() == LAST_COLOUR &&
            board.bubbles().size() < BUBBLES_FOR_EIGHT_COLOURS)
            return "eight colours on " + std::to_string(board.bubbles().size()) + " bubbles";
        return "";
    });
}
