/*
 * Checks how the best stars and score of each level are kept, merged, written as JSON text and
 * read back, including from damaged texts. Levels are held in a separate map for the classical and
 * the puzzle mode, and the arcade mode has none. A new manager reads the stored texts once and
 * then answers from memory, so a test stores its text before the first manager() call, or calls
 * restart() or the purge to have it read again. Damaged texts are copied to a second key, which
 * the tests at the end follow through later saves and restarts.
 */
#include <ostream>

#include "game/persist/AchivementManager.h"
#include "game/persist/Config.h"
#include "game/persist/GameConfig.h"
#include "tests/persist/PersistTestBase.h"

namespace {

class AchivementManagerTest : public PersistTestBase {
protected:
    // The manager is fetched anew on each call, so no test holds a pointer across restart() or a
    // purge.
    static AchivementManager* manager() { return AchivementManager::sharedAchivementManager(); }
    // A stand-in text that only a new write replaces.
    static void markStoredText(const char* key) { Config::setStringForKey(key, "untouched"); }
};

// Nothing has been saved, so every query must give zero for a level without a record instead of
// failing, in the arcade mode too.
TEST_F(AchivementManagerTest, AnEmptyStoreAnswersZeroEverywhere) {
    for (GameModes mode : {MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE}) {
        EXPECT_EQ(manager()->getStar(mode, 1), 0);
        EXPECT_EQ(manager()->getScore(mode, 1), 0u);
        EXPECT_EQ(manager()->getSeasonStar(mode, 1), 0);
        EXPECT_EQ(manager()->getAllStar(mode), 0);
        EXPECT_EQ(manager()->getAllScore(mode), 0u);
    }
}

TEST_F(AchivementManagerTest, EachFieldKeepsItsBestAndOnlyAnImprovementIsWritten) {
    manager()->save(MODE_CLASSICAL, 7, Record::make(2, 900));
    EXPECT_EQ(GameConfig::getClassicalAchivement(), "[{\"id\":7,\"score\":900,\"stars\":2}]\n");

    // More stars but fewer points: the stars rise to 3 while the score stays at 900, so the record
    // mixes two results.
    manager()->save(MODE_CLASSICAL, 7, Record::make(3, 800));
    EXPECT_EQ(manager()->getStar(MODE_CLASSICAL, 7), 3);
    EXPECT_EQ(manager()->getScore(MODE_CLASSICAL, 7), 900u);
    EXPECT_EQ(GameConfig::getClassicalAchivement(), "[{\"id\":7,\"score\":900,\"stars\":3}]\n");

    markStoredText("achivement_classical");
    // Neither an equal nor a worse result may write, so the marker text must survive both saves.
    manager()->save(MODE_CLASSICAL, 7, Record::make(3, 900));
    manager()->save(MODE_CLASSICAL, 7, Record::make(1, 100));
    EXPECT_EQ(GameConfig::getClassicalAchivement(), "untouched");

    // One point more is enough to write, and the marker is replaced by the full text from memory.
    manager()->save(MODE_CLASSICAL, 7, Record::make(3, 901));
    EXPECT_EQ(GameConfig::getClassicalAchivement(), "[{\"id\":7,\"score\":901,\"stars\":3}]\n");
}

TEST_F(AchivementManagerTest, TheTextListsLevelsInIdOrderInTheCompactForm) {
    manager()->save(MODE_PUZZLE, 12, Record::make(1, 150));
    // The largest 32-bit unsigned score must be written in digits, neither negative nor in
    // exponent form.
    manager()->save(MODE_PUZZLE, 3, Record::make(3, 4294967295u));
    manager()->save(MODE_PUZZLE, 101, Record::make(2, 0));
    // The order is by number: 3, 12, 101. Sorted as text, 101 would come first.
    EXPECT_EQ(GameConfig::getPuzzleAchivement(),
              "[{\"id\":3,\"score\":4294967295,\"stars\":3},"
              "{\"id\":12,\"score\":150,\"stars\":1},"
              "{\"id\":101,\"score\":0,\"stars\":2}]\n");
    EXPECT_EQ(GameConfig::getClassicalAchivement(), "");
}

TEST_F(AchivementManagerTest, ClassicalAndPuzzleRecordsAreSeparate) {
    manager()->save(MODE_CLASSICAL, 5, Record::make(3, 500));
    manager()->save(MODE_PUZZLE, 5, Record::make(1, 50));
    EXPECT_EQ(manager()->getStar(MODE_CLASSICAL, 5), 3);
    EXPECT_EQ(manager()->getStar(MODE_PUZZLE, 5), 1);
    EXPECT_EQ(manager()->getScore(MODE_PUZZLE, 5), 50u);
}

TEST_F(AchivementManagerTest, TheArcadeModeHasNoRecords) {
    markStoredText("achivement_classical");
    markStoredText("achivement_puzzle");
    // Both keys carry the marker, so a save that landed in either mode's text would show.
    manager()->save(MODE_ARCADE, 1, Record::make(3, 1000));
    EXPECT_EQ(manager()->getStar(MODE_ARCADE, 1), 0);
    EXPECT_EQ(manager()->getAllScore(MODE_ARCADE), 0u);
    EXPECT_EQ(GameConfig::getClassicalAchivement(), "untouched");
    EXPECT_EQ(GameConfig::getPuzzleAchivement(), "untouched");
}

TEST_F(AchivementManagerTest, RecordsAreReadBackAfterARestart) {
    manager()->save(MODE_CLASSICAL, 1, Record::make(3, 1200));
    manager()->save(MODE_CLASSICAL, 150, Record::make(2, 700));
    manager()->save(MODE_PUZZLE, 2, Record::make(1, 300));
    restart();
    EXPECT_EQ(manager()->getStar(MODE_CLASSICAL, 1), 3);
    EXPECT_EQ(manager()->getScore(MODE_CLASSICAL, 150), 700u);
    // Sums over all levels read back: 3 + 2 stars here and 1200 + 700 points below.
    EXPECT_EQ(manager()->getAllStar(MODE_CLASSICAL), 5);
    EXPECT_EQ(manager()->getAllScore(MODE_CLASSICAL), 1900u);
    EXPECT_EQ(manager()->getAllStar(MODE_PUZZLE), 1);
}

TEST_F(AchivementManagerTest, ASeasonCountsItsOwnHundredLevelsOnly) {
    // Ids at the edges of the seasons: 1 to 100 form the first, 101 to 200 the second, and 201
    // opens the third. Ids 0 and -4 belong to none of the three.
    GameConfig::setClassicalAchivement(
        "[{\"id\":0,\"score\":1,\"stars\":3},{\"id\":100,\"score\":1,\"stars\":1},"
        "{\"id\":101,\"score\":1,\"stars\":2},{\"id\":150,\"score\":1,\"stars\":3},"
        "{\"id\":200,\"score\":1,\"stars\":1},{\"id\":201,\"score\":1,\"stars\":3},"
        "{\"id\":-4,\"score\":1,\"stars\":2}]");
    EXPECT_EQ(manager()->getSeasonStar(MODE_CLASSICAL, 1), 1);
    // Levels 101, 150 and 200 give 2 + 3 + 1 = 6.
    EXPECT_EQ(manager()->getSeasonStar(MODE_CLASSICAL, 2), 6);
    EXPECT_EQ(manager()->getSeasonStar(MODE_CLASSICAL, 3), 3);
    // The total takes in ids 0 and -4 as well: 3 + 1 + 2 + 3 + 1 + 3 + 2 = 15.
    EXPECT_EQ(manager()->getAllStar(MODE_CLASSICAL), 15);
    EXPECT_EQ(manager()->getAllScore(MODE_CLASSICAL), 7u);
}

TEST_F(AchivementManagerTest, TheLastElementOfARepeatedIdWins) {
    GameConfig::setPuzzleAchivement(
        "[{\"id\":9,\"score\":900,\"stars\":3},{\"id\":9,\"score\":10,\"stars\":1}]");
    // Reading a text replaces the earlier element and does not merge as save() does, which would
    // have kept 3 stars and 900 points.
    EXPECT_EQ(manager()->getStar(MODE_PUZZLE, 9), 1);
    EXPECT_EQ(manager()->getScore(MODE_PUZZLE, 9), 10u);
}

TEST_F(AchivementManagerTest, MissingMembersReadAsZero) {
    GameConfig::setPuzzleAchivement("[{\"id\":4,\"stars\":2},{\"id\":5,\"score\":70},{}]");
    EXPECT_EQ(manager()->getStar(MODE_PUZZLE, 4), 2);
    EXPECT_EQ(manager()->getScore(MODE_PUZZLE, 4), 0u);
    EXPECT_EQ(manager()->getScore(MODE_PUZZLE, 5), 70u);
    EXPECT_EQ(manager()->getAllStar(MODE_PUZZLE), 2);
}

TEST_F(AchivementManagerTest, PurgingForgetsTheMapsAndReloadsFromTheStore) {
    manager()->save(MODE_PUZZLE, 2, Record::make(2, 20));
    GameConfig::setPuzzleAchivement("[{\"id\":2,\"score\":99,\"stars\":1}]");
    // The text was changed behind the manager's back, so it still answers 20 from memory until the
    // purge.
    EXPECT_EQ(manager()->getScore(MODE_PUZZLE, 2), 20u);
    AchivementManager::purgeAchivementManager();
    EXPECT_EQ(manager()->getScore(MODE_PUZZLE, 2), 99u);
}

TEST(RecordTest, UpdateRaisesEachFieldOnItsOwn) {
    reef::RefPtr<Record> record = Record::make(2, 900);
    EXPECT_FALSE(record->update(nullptr));
    EXPECT_FALSE(record->update(Record::make(2, 900)));
    // Values below the record, even a negative one, change nothing and report no change.
    EXPECT_FALSE(record->update(Record::make(-1, 0)));
    EXPECT_TRUE(record->update(Record::make(3, 100)));
    EXPECT_EQ(record->getStars(), 3);
    EXPECT_EQ(record->getScore(), 900u);
    // This score is above 2147483647, so a signed 32-bit comparison would take it for a negative
    // number and refuse it.
    EXPECT_TRUE(record->update(Record::make(0, 3000000000u)));
    EXPECT_EQ(record->getScore(), 3000000000u);
    EXPECT_EQ(record->getStars(), 3);
    // This test has no fixture to clean up after it, so it empties the pool itself.
    reef::AutoreleasePool::getInstance().drain();
}

// Damaged texts in the store: the records they cannot give are simply absent, nothing
// crashes, no other key changes, and the damaged text is kept aside for rescue.
struct StoredText {
    const char* name;
    std::string text;
    // The stars expected over all classical levels after reading the text.
    int32_t allStars;
    // True where the text as a whole does not read as an array. An array whose elements are all
    // unusable is not kept aside, and neither is an empty text.
    bool keptAside;
};

// GoogleTest uses this to print a parameter. The name is enough, since the TooDeep text alone has
// 200000 characters.
void PrintTo(const StoredText& c, std::ostream* out) {
    *out << c.name;
}

class AchivementManagerStoredTextTest : public AchivementManagerTest,
                                        public ::testing::WithParamInterface<StoredText> {};

// A depth of 2 gives "[[]]". The brackets match, so only the depth can be objected to; a parser
// that recurses without a limit could run out of stack on it.
std::string deepArray(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST_P(AchivementManagerStoredTextTest, GivesWhatItCanWithoutTouchingOtherProgress) {
    const StoredText& c = GetParam();
    // All values are stored before the first manager() call, so the new manager meets the damaged
    // text together with sound neighbours.
    GameConfig::setClassicalAchivement(c.text);
    GameConfig::setPuzzleAchivement("[{\"id\":1,\"score\":10,\"stars\":3}]\n");
    GameConfig::setArcadeBestScore(5000, 6);
    GameConfig::setClassicalSeasonMaxLevel(42);

    EXPECT_EQ(manager()->getAllStar(MODE_CLASSICAL), c.allStars);
    EXPECT_EQ(manager()->getStar(MODE_PUZZLE, 1), 3);
    EXPECT_EQ(GameConfig::getArcadeBestScore(), 5000u);
    EXPECT_EQ(GameConfig::getClassicalSeasonMaxLevel(1), 42);
    EXPECT_EQ(Config::getStringForKey("achivement_classical_broken", ""),
              c.keptAside ? c.text : "");

    // This save rewrites the classical text, so from here on the copy is the only place that still
    // holds the damaged one.
    manager()->save(MODE_CLASSICAL, 77, Record::make(1, 10));
    restart();
    EXPECT_EQ(manager()->getStar(MODE_CLASSICAL, 77), 1);
    EXPECT_EQ(manager()->getStar(MODE_PUZZLE, 1), 3);
    EXPECT_EQ(Config::getStringForKey("achivement_classical_broken", ""),
              c.keptAside ? c.text : "");
}

// In OutOfRange the 3 stars of the first element count, while 1.5 reads as 0 and is not cut to 1.
// StarsNearTheLimit adds up to 4294967294, which is held at 2147483647 instead of wrapping round.
// Truncated loses its complete first element too, so its total is 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, AchivementManagerStoredTextTest,
    ::testing::Values(
        StoredText{"NotJson", "stars and scores", 0, true},
        StoredText{"Truncated", "[{\"id\":1,\"score\":10,\"stars\":3},{\"id\":2,\"sc", 0, true},
        StoredText{"AnObject", "{\"id\":1,\"score\":10,\"stars\":3}", 0, true},
        StoredText{"ANumber", "42", 0, true}, StoredText{"TooDeep", deepArray(100000), 0, true},
        StoredText{"WrongTypes",
                   "[{\"id\":\"1\",\"score\":\"ten\",\"stars\":true},{\"id\":[],\"stars\":{}}]", 0,
                   false},
        StoredText{"ElementsNotObjects", "[1,\"two\",null,[3]]", 0, false},
        StoredText{"OutOfRange",
                   "[{\"id\":1e30,\"score\":-5,\"stars\":3},"
                   "{\"id\":3,\"score\":99999999999,\"stars\":1.5}]",
                   3, false},
        StoredText{"StarsNearTheLimit",
                   "[{\"id\":1,\"stars\":2147483647},{\"id\":2,\"stars\":2147483647}]", 2147483647,
                   false},
        StoredText{"Empty", "", 0, false}, StoredText{"EmptyArray", "[]", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AchivementManagerTest, ADifferentDamagedTextLaterIsKeptUnderTheNextName) {
    GameConfig::setPuzzleAchivement("first damage");
    // The bare call matters: creating the manager reads the texts and puts the damaged one aside.
    manager();
    restart();
    EXPECT_EQ(Config::getStringForKey("achivement_puzzle_broken", ""), "first damage");
    GameConfig::setPuzzleAchivement("second damage");
    manager();
    // The first copy must not be overwritten, so the second damage goes to a key with a number
    // added.
    EXPECT_EQ(Config::getStringForKey("achivement_puzzle_broken", ""), "first damage");
    EXPECT_EQ(Config::getStringForKey("achivement_puzzle_broken_2", ""), "second damage");
}

}  // namespace
