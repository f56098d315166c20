/*
 * Runs the headless game on settings files spoiled in different ways and checks what the next
 * launch makes of them. LaunchedGameTest gives the common path: one run saves known progress and
 * stops, then a second launch reads the file, with the damage done in between. The fixtures built
 * on it spoil a single entry, damage the bytes of the file, put something unreadable in its place,
 * or store a number at the limit of an integer. Two further tests stand apart, one reading through
 * a child process and one starting from garbage with no earlier save. Log lines and the count of
 * live objects are watched along the way.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <pugixml.hpp>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/UserDefault.h"
#include "game/board/BubbleGrid.h"
#include "game/board/StatisticsData.h"
#include "game/modes/ArcadeScene.h"
#include "game/modes/ClassicalScene.h"
#include "game/modes/GameLayer.h"
#include "game/modes/GameScene.h"
#include "game/modes/PuzzleScene.h"
#include "game/persist/AchivementManager.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/persist/Config.h"
#include "game/persist/GameConfig.h"
#include "game/persist/Record.h"
#include "game/present/AssetsHelper.h"
#include "game/screens/MenuScene.h"
#include "tests/engine-files/TempDir.h"
#include "tests/storm/HeadlessGame.h"

namespace {

constexpr int CLASSICAL_LEVEL = 3;
// The saved values differ from one another and from what an empty store answers, so a lost or
// mixed up value shows in the checks.
constexpr uint32_t CLASSICAL_SCORE = 4321;
constexpr int PUZZLE_LEVEL = 108;
constexpr uint32_t PUZZLE_SCORE = 9876;
// Above 2147483647, so this score comes back right only if it is kept as an unsigned number all
// the way through the file.
constexpr uint32_t ARCADE_BEST = 3000000000u;
constexpr int ARCADE_BEST_LEVEL = 12;
constexpr uint32_t ARCADE_RUN_SCORE = 5555;
constexpr int ARCADE_RUN_LEVEL = 6;
constexpr int PUZZLE_SEASON = 2;
constexpr int SHOTS = 777;
// Long enough for the menu's entrance to finish.
constexpr int LAUNCH_FRAMES = 40;

// One piece of progress a hand-edited or damaged settings file can spoil.
enum Pieces { CLASSICAL_RECORDS, PUZZLE_RECORDS, ARCADE_RUN, UNLOCKS, NO_PIECE };
// NO_PIECE is left out because it stands for no saved data; it is only passed as the spoiled piece
// when everything should be intact.
constexpr Pieces ALL_PIECES[] = {CLASSICAL_RECORDS, PUZZLE_RECORDS, ARCADE_RUN, UNLOCKS};

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores. The change in apply must spoil just the piece named in spoiled, since the test
// expects every other piece to be intact.
struct Damage {
    const char* label;
    Pieces spoiled;
    std::function<void(pugi::xml_node root)> apply;
};

// Gives a null node when no entry has the key. Setting text on a null node does nothing in
// pugixml, so a misspelt key would leave the file undamaged.
pugi::xml_node entryOf(pugi::xml_node root, const char* key) {
    return root.find_child_by_attribute("entry", "key", key);
}

// Only the text of the entry changes; its attributes stay as the game wrote them.
void setText(pugi::xml_node root, const char* key, const char* text) {
    entryOf(root, key).text().set(text);
}

// The saved arcade run as it was, but naming another level.
void setArcadeLevel(pugi::xml_node root, const char* level) {
    // The run is edited as text so that its other fields stay exactly as saved. With level 21,
    // "level_id":6 becomes "level_id":21. The search text has no space after the colon and must be
    // found, because replace throws out_of_range when find gives npos.
    std::string run = entryOf(root, "arcade_session").text().get();
    const std::string saved = "\"level_id\":" + std::to_string(ARCADE_RUN_LEVEL);
    run.replace(run.find(saved), saved.size(), std::string("\"level_id\":") + level);
    setText(root, "arcade_session", run.c_str());
}

// The progress of a player some way into every mode, saved through the game's own calls.
void playSomeWhile() {
    // Needs a launched game, and the values must match the ones expectIntact compares. The first
    // number of a record is its stars, the second its score.
    AchivementManager* records = AchivementManager::sharedAchivementManager();
    records->save(MODE_CLASSICAL, CLASSICAL_LEVEL, Record::make(2, CLASSICAL_SCORE));
    records->save(MODE_PUZZLE, PUZZLE_LEVEL, Record::make(3, PUZZLE_SCORE));
    GameConfig::setPuzzleMaxSeason(PUZZLE_SEASON);
    // Opens level 109, the one the UNLOCKS checks ask about. The call takes no season; the damage
    // case for this value finds it under max_puzzle_level_2, the season set on the line above.
    GameConfig::setPuzzleSeasonMaxLevel(PUZZLE_LEVEL + 1);
    GameConfig::setArcadeBestScore(ARCADE_BEST, ARCADE_BEST_LEVEL);
    Config::setSound(false);
    reef::UserDefault::getInstance().setIntegerForKey("shoot_bubble_count", SHOTS);
    ArcadeSessionManager* run = ArcadeSessionManager::sharedArcadeSessionManager();
    // No run is saved yet, so this gives a fresh board. The level is set on the board and the
    // score on the manager, and save brings both together in one entry.
    reef::RefPtr<BubbleGrid> board(run->loadBubbleGrid());
    board->setLevelNumber(ARCADE_RUN_LEVEL);
    run->setScore(ARCADE_RUN_SCORE);
    run->save(board.get());
}

// The game played and relaunched on one settings file, with what the store logs.
class LaunchedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink holds a pointer to this fixture, so TearDown has to take it away before the
        // fixture is gone.
        reef::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        // Counted before the first launch, so that everything a launch creates must be gone again
        // by TearDown.
        liveAtStart = reef::Ref::getLiveCount();
    }
    void TearDown() override {
        // The game must stop before the count is compared, since its scenes and boards are still
        // alive until then.
        game.stop();
        reef::resetLogSink();
        EXPECT_EQ(reef::Ref::getLiveCount(), liveAtStart) << "objects outlived the game";
    }

    // One run of the game that leaves the progress in the file.
    void saveProgress() {
        // The stop at the end matters: the tests edit the file afterwards, and a game still
        // running could save over their damage. The assets are loaded before playSomeWhile asks
        // for a board.
        game.launch();
        game.frames(2);
        AssetsHelper::loadGameScene();
        playSomeWhile();
        game.stop();
    }

    // Looks for the text anywhere inside a line, so a test need not know what else the line says.
    bool loggedSomething(const std::string& part) const {
        for (const std::string& line : logLines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // The next launch: the menu comes up as always.
    void launchToTheMenu() {
        // The asserts guard the calls after them: front on an empty list is undefined. A failed
        // assert leaves only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
        // well.
        game.launch();
        game.frames(LAUNCH_FRAMES);
        ASSERT_NE(game.scene(), nullptr);
        ASSERT_FALSE(game.scene()->getChildren().empty());
        EXPECT_NE(dynamic_cast<MenuScene*>(game.scene()->getChildren().front()), nullptr)
            << "the game did not start on its menu";
    }

    static void expectIntact(Pieces piece, Pieces spoiled) {
        // The spoiled piece is skipped, so a caller can loop over all pieces and leave that one to
        // expectEmpty. With NO_PIECE as the spoiled one, each piece is compared.
        if (piece == spoiled) {
            return;
        }
        // Pieces print as their enum numbers: 0 for the classical records, 1 for the puzzle
        // records, 2 for the arcade run and 3 for the unlocks.
        SCOPED_TRACE("piece " + std::to_string(piece));
        AchivementManager* records = AchivementManager::sharedAchivementManager();
        switch (piece) {
            case CLASSICAL_RECORDS:
                EXPECT_EQ(records->getScore(MODE_CLASSICAL, CLASSICAL_LEVEL), CLASSICAL_SCORE);
                break;
            case PUZZLE_RECORDS:
                EXPECT_EQ(records->getScore(MODE_PUZZLE, PUZZLE_LEVEL), PUZZLE_SCORE);
                EXPECT_EQ(records->getStar(MODE_PUZZLE, PUZZLE_LEVEL), 3);
                break;
            case ARCADE_RUN: {
                ArcadeSessionManager* run = ArcadeSessionManager::sharedArcadeSessionManager();
                // The run is loaded before its score and level are compared, and the reference
                // holds the board until the case ends.
                reef::RefPtr<BubbleGrid> board(run->loadBubbleGrid());
                EXPECT_EQ(run->getScore(), ARCADE_RUN_SCORE);
                EXPECT_EQ(run->getLevelId(), ARCADE_RUN_LEVEL);
                break;
            }
            case UNLOCKS:
                EXPECT_TRUE(GameConfig::isUnlockPuzzleLevel(PUZZLE_LEVEL + 1));
                break;
            case NO_PIECE:
                break;
        }
    }

    // What a spoiled piece reads as: nothing saved, as on a first launch.
    static void expectEmpty(Pieces piece) {
        AchivementManager* records = AchivementManager::sharedAchivementManager();
        switch (piece) {
            case CLASSICAL_RECORDS:
                // The saved classical record had two stars, so anything above zero means that part
                // of the spoiled text was still taken for a record.
                EXPECT_EQ(records->getAllStar(MODE_CLASSICAL), 0);
                break;
            case PUZZLE_RECORDS:
                EXPECT_EQ(records->getScore(MODE_PUZZLE, PUZZLE_LEVEL), 0u);
                break;
            case ARCADE_RUN: {
                ArcadeSessionManager* run = ArcadeSessionManager::sharedArcadeSessionManager();
                reef::RefPtr<BubbleGrid> board(run->loadBubbleGrid());
                // A spoiled run must still give a board to play on; score 0 and level 1 are what a
                // new run starts with.
                EXPECT_NE(board.get(), nullptr);
                EXPECT_EQ(run->getScore(), 0u);
                EXPECT_EQ(run->getLevelId(), 1);
                break;
            }
            case UNLOCKS:
                EXPECT_FALSE(GameConfig::isUnlockPuzzleLevel(PUZZLE_LEVEL + 1));
                break;
            case NO_PIECE:
                break;
        }
    }

    HeadlessGame game;
    std::vector<std::string> logLines;

private:
    long liveAtStart = 0;
};

// Each Damage is one run of the test, from a fresh fixture and therefore a fresh settings file.
class CorruptStartTest : public LaunchedGameTest, public ::testing::WithParamInterface<Damage> {
protected:
    // The progress in the file, then the file's damage.
    void saveProgressThenDamage(const Damage& damage) {
        saveProgress();
        // The file is loaded and written back as XML, so it stays well formed and only the content
        // of one entry is bad. That is why the test expects no file to be set aside.
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(game.settingsPath().c_str()));
        damage.apply(document.child("settings"));
        ASSERT_TRUE(document.save_file(game.settingsPath().c_str()));
    }
};

// After the damage the spoiled piece reads as nothing saved, every other piece is kept, and
// the next save of the spoiled piece is readable again without touching the rest.
TEST_P(CorruptStartTest, ASpoiledPieceStartsEmptyAndEveryOtherPieceIsKept) {
    ASSERT_NO_FATAL_FAILURE(saveProgressThenDamage(GetParam()));
    ASSERT_NO_FATAL_FAILURE(launchToTheMenu());
    AssetsHelper::loadGameScene();
    for (Pieces piece : ALL_PIECES) {
        expectIntact(piece, GetParam().spoiled);
    }
    expectEmpty(GetParam().spoiled);
    // These values belong to none of the four pieces, so they must survive every kind of damage in
    // the list.
    EXPECT_EQ(GameConfig::getArcadeBestScore(), ARCADE_BEST);
    EXPECT_EQ(GameConfig::getArcadeBestLevel(), ARCADE_BEST_LEVEL);
    EXPECT_EQ(GameConfig::getShootBubbleCount(), SHOTS);
    EXPECT_FALSE(Config::isSoundOn());
    EXPECT_EQ(game.brokenFiles(), 0) << "a readable file was set aside";

    // Saves into the neighbouring levels, classical 4 and puzzle 109, so the older records of
    // levels 3 and 108 can still be checked for having been kept.
    AchivementManager::sharedAchivementManager()->save(MODE_CLASSICAL, CLASSICAL_LEVEL + 1,
                                                       Record::make(1, 10));
    AchivementManager::sharedAchivementManager()->save(MODE_PUZZLE, PUZZLE_LEVEL + 1,
                                                       Record::make(1, 20));
    // The season is set again because one of the damages spoils it. The highest level then moves
    // from 109 to 110, so the check after the relaunch cannot pass on the old value.
    GameConfig::setPuzzleMaxSeason(PUZZLE_SEASON);
    GameConfig::setPuzzleSeasonMaxLevel(PUZZLE_LEVEL + 2);
    // Stopping and launching again makes the checks below read what reached the file and not what
    // was held in memory.
    game.stop();
    game.launch();
    AchivementManager* records = AchivementManager::sharedAchivementManager();
    EXPECT_EQ(records->getScore(MODE_CLASSICAL, CLASSICAL_LEVEL + 1), 10u);
    EXPECT_EQ(records->getScore(MODE_PUZZLE, PUZZLE_LEVEL + 1), 20u);
    EXPECT_TRUE(GameConfig::isUnlockPuzzleLevel(PUZZLE_LEVEL + 2));
    // The arcade run is not in this list, as the saves above concern only the other three pieces.
    // The spoiled piece is skipped here too; its new values were checked just before.
    for (Pieces piece : {CLASSICAL_RECORDS, PUZZLE_RECORDS, UNLOCKS}) {
        expectIntact(piece, GetParam().spoiled);
    }
}

// Puts the label at the end of the test's name, where GoogleTest would otherwise show a plain
// index.
std::string labelOf(const ::testing::TestParamInfo<Damage>& info) {
    return info.param.label;
}

// The damages come in three kinds: text that is not JSON, JSON of the wrong shape or types, and
// well formed values that are out of range. All three must read as nothing saved.
INSTANTIATE_TEST_SUITE_P(
    Damages, CorruptStartTest,
    ::testing::Values(
        Damage{"ClassicalRecordsNotJson", CLASSICAL_RECORDS,
               [](pugi::xml_node root) { setText(root, "achivement_classical", "[{\"id\":3,"); }},
        Damage{"PuzzleRecordsAnObject", PUZZLE_RECORDS,
               [](pugi::xml_node root) {
                   // Valid JSON with the right id and score, but an object where the records are a
                   // list.
                   setText(root, "achivement_puzzle", "{\"id\":108,\"score\":9876}");
               }},
        Damage{"PuzzleRecordsWrongTypes", PUZZLE_RECORDS,
               [](pugi::xml_node root) {
                   // The list itself is right and its elements are not: an id given as text, a
                   // negative score, stars as a list, then a bare number and a null.
                   setText(root, "achivement_puzzle",
                           "[{\"id\":\"108\",\"score\":-5,\"stars\":[3]},7,null]");
               }},
        Damage{"ArcadeRunNotJson", ARCADE_RUN,
               [](pugi::xml_node root) { setText(root, "arcade_session", "\x01\xff{{"); }},
        Damage{"ArcadeRunWrongTypes", ARCADE_RUN,
               [](pugi::xml_node root) {
                   // Every field has a name the game may look for but an unfit value, such as the
                   // level as the text "6" and the score as a list.
                   setText(root, "arcade_session",
                           "{\"level_id\":\"6\",\"score\":[1],\"bubbles\":{\"type\":3},"
                           "\"current_bubble\":7,\"grid_mode\":99}");
               }},
        Damage{"ArcadeRunPastTheLastLevel", ARCADE_RUN,
               [](pugi::xml_node root) { setArcadeLevel(root, "21"); }},
        Damage{"ArcadeRunOnLevel999", ARCADE_RUN,
               [](pugi::xml_node root) { setArcadeLevel(root, "999"); }},
        Damage{"ArcadeRunBeforeTheFirstLevel", ARCADE_RUN,
               [](pugi::xml_node root) { setArcadeLevel(root, "0"); }},
        Damage{"SeasonMaxLevelNotANumber", UNLOCKS,
               [](pugi::xml_node root) { setText(root, "max_puzzle_level_2", "lots"); }},
        Damage{"SeasonBeyondAnyInteger", UNLOCKS,
               [](pugi::xml_node root) {
                   // Twenty digits, more than even an unsigned 64-bit integer can hold, whose
                   // largest value is 18446744073709551615.
                   setText(root, "max_puzzle_season", "99999999999999999999");
               }}),
    labelOf);

// A settings file damaged on the disk after it was saved, down to one byte.
struct FileDamage {
    const char* label;
    // Takes the bytes of the saved file and returns the bytes to put in their place, with no need
    // for them to be XML any more.
    std::function<std::string(const std::string& saved)> apply;
};

// GoogleTest finds this by the type of its argument and prints the label in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FileDamage& damage, std::ostream* out) {
    *out << damage.label;
}

class DamagedFileTest : public LaunchedGameTest,
                        public ::testing::WithParamInterface<FileDamage> {};

// The damaged file is kept aside as always, but the game starts from the copy of its last good
// save instead of from nothing, and says so.
TEST_P(DamagedFileTest, TheGameStartsFromTheLastGoodCopy) {
    ASSERT_NO_FATAL_FAILURE(saveProgress());
    // The damaged bytes are kept in a variable because the file set aside must match them exactly
    // later on.
    const std::string damaged = GetParam().apply(game.folder.read(HeadlessGame::SETTINGS_FILE));
    game.folder.write(HeadlessGame::SETTINGS_FILE, damaged);
    // Forgets what the first run logged, so the message looked for below can only come from the
    // launch on the damaged file.
    logLines.clear();

    ASSERT_NO_FATAL_FAILURE(launchToTheMenu());
    AssetsHelper::loadGameScene();
    for (Pieces piece : ALL_PIECES) {
        // NO_PIECE means that nothing may be missing: the copy has to hold everything the first
        // run saved.
        expectIntact(piece, NO_PIECE);
    }
    EXPECT_EQ(GameConfig::getArcadeBestScore(), ARCADE_BEST);
    EXPECT_EQ(GameConfig::getShootBubbleCount(), SHOTS);
    EXPECT_FALSE(Config::isSoundOn());
    EXPECT_EQ(game.folder.read(std::string(HeadlessGame::SETTINGS_FILE) + ".broken-1"), damaged);
    EXPECT_TRUE(loggedSomething("started from the last good copy"));

    // The next save makes a whole settings file again, with everything in it.
    GameConfig::setCurrentSeason(2);
    game.stop();
    game.launch();
    EXPECT_EQ(GameConfig::getCurrentSeason(), 2);
    expectIntact(PUZZLE_RECORDS, NO_PIECE);
    // Still one after another launch, so the file saved in between was read without being set
    // aside as well.
    EXPECT_EQ(game.brokenFiles(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFileTest,
    ::testing::Values(FileDamage{"Truncated",
                                 [](const std::string& saved) {
                                     // Half of the text loses at least the closing tag of the
                                     // root, so it no longer parses.
                                     return saved.substr(0, saved.size() / 2);
                                 }},
                      FileDamage{"OneByte",
                                 [](const std::string& saved) {
                                     std::string damaged = saved;
                                     // Counting from the start of the first closing tag, 0 is the
                                     // bracket, 1 the slash and 2 the letter e. Replacing that
                                     // letter makes the tag's name differ from its opening tag
                                     // while the file keeps its length.
                                     damaged[damaged.find("</entry>") + 2] = '\x01';
                                     return damaged;
                                 }},
                      FileDamage{"Emptied", [](const std::string&) { return std::string(); }}),
    [](const ::testing::TestParamInfo<FileDamage>& info) { return info.param.label; });

// Something at the settings path that cannot be read at all (tests run as root, so permission
// bits would not stop them: a folder, and a file whose every read fails).
struct Unreadable {
    const char* label;
    std::function<void(const std::string& path)> put;
    std::function<bool(const std::string& path)> stillThere;
    const char* reason;
};

void PrintTo(const Unreadable& file, std::ostream* out) {
    *out << file.label;
}

class UnreadableFileTest : public LaunchedGameTest,
                           public ::testing::WithParamInterface<Unreadable> {};

// It is not damaged: it is left where it is, the log says why it was not read, and the game
// plays from an empty store without ever saving over it.
TEST_P(UnreadableFileTest, IsLeftInPlaceAndNeverSavedOver) {
    const std::string path = game.settingsPath();
    // Nothing is saved beforehand, so there is neither an older file nor a good copy that the
    // launch could fall back on.
    GetParam().put(path);
    ASSERT_NO_FATAL_FAILURE(launchToTheMenu());
    // For the folder the line must contain the words cannot read settings file, then the path, a
    // colon and not a regular file.
    EXPECT_TRUE(loggedSomething(std::string("cannot read settings file ") + path + ": " +
                                GetParam().reason))
        << (logLines.empty() ? "" : logLines.front());
    // A file that cannot be read must not be reported as a missing one, which is an ordinary first
    // launch.
    EXPECT_FALSE(loggedSomething("File was not found"));
    EXPECT_EQ(GameConfig::getCurrentSeason(), 1);

    // Both calls would normally lead to a save. The season must read back as 3 from memory, and
    // the checks after the stop show that nothing was written.
    GameConfig::setCurrentSeason(3);
    AchivementManager::sharedAchivementManager()->save(MODE_PUZZLE, 2, Record::make(1, 20));
    EXPECT_EQ(GameConfig::getCurrentSeason(), 3) << "the run does not play from memory";
    game.stop();

    EXPECT_TRUE(GetParam().stillThere(path));
    EXPECT_EQ(game.brokenFiles(), 0) << "an unread file was taken for a damaged one";
    EXPECT_FALSE(game.folder.exists(std::string(HeadlessGame::SETTINGS_FILE) +
                                    reef::UserDefault::LAST_GOOD_SUFFIX));
    // The path itself is the one entry allowed in the folder, so a temporary file or a copy under
    // another name fails here.
    for (const auto& entry : std::filesystem::directory_iterator(game.folder.path)) {
        EXPECT_EQ(entry.path().filename(), HeadlessGame::SETTINGS_FILE) << "a save left a file";
    }
}

// The folder holds an inner folder named kept, so the check notices if it was removed and made
// anew. The link is checked together with its target for the same reason.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(
        Unreadable{
            "AFolder",
            [](const std::string& path) { std::filesystem::create_directories(path + "/kept"); },
            [](const std::string& path) { return std::filesystem::is_directory(path + "/kept"); },
            "not a regular file"},
        Unreadable{"ReadsFail",
                   // The process's own memory at address 0: opens, then every read fails.
                   [](const std::string& path) {
                       std::filesystem::create_symlink("/proc/self/mem", path);
                   },
                   [](const std::string& path) {
                       // is_symlink looks at the link itself and does not follow it, so a regular
                       // file put in its place would be noticed.
                       return std::filesystem::is_symlink(path) &&
                              std::filesystem::read_symlink(path) == "/proc/self/mem";
                   },
                   "Input/output error"}),
    [](const ::testing::TestParamInfo<Unreadable>& info) { return info.param.label; });

// The case of a file left by a run as another user: a settings file its reader has no
// permission to open. Tests run as root, whom permission bits do not stop, so the reading is
// done by a child process that has become the unprivileged user "nobody".
TEST(UnreadableSettingsFileTest, AFileWithoutPermissionIsLeftAloneAndNotSavedOver) {
    constexpr uid_t NOBODY = 65534;
    // Each outcome is a bit of its own, so one exit status can carry several: 1 and 4 together
    // arrive as 5, and the parent tests them one by one.
    constexpr int FAILED_LOAD = 1;
    constexpr int SAVED_OVER = 2;
    constexpr int NOT_LOGGED = 4;
    TempDir folder;
    const std::string path = folder.file("settings.xml");
    const std::string theirs =
        "<settings><entry key=\"max_puzzle_season\" type=\"int\">3</entry></settings>";
    // Only the file is closed to others. The folder is opened to everyone, so the child could
    // create files in it, and a save that should not happen would not be hidden by the folder's
    // permissions.
    folder.write("settings.xml", theirs);
    ::chmod(path.c_str(), 0600);
    ::chmod(folder.path.c_str(), 0777);
    // Without root the process cannot become another user, so it takes the permission away from
    // itself by setting the file's mode to 0.
    const bool root = ::geteuid() == 0;
    if (!root) {
        ::chmod(path.c_str(), 0);
    }

    // A process that has given up root cannot take it back, so the change of user happens in a
    // child and the remaining tests keep their rights.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first, because after setuid the process no longer has the right
        // to change it. If either call fails, the child reports it and reads nothing.
        if (root && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) {
            ::_exit(FAILED_LOAD);
        }
        std::vector<std::string> lines;
        reef::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        // The child starts with a copy of the parent's store, so that one is dropped before the
        // path is set and a new one is made.
        reef::UserDefault::destroyInstance();
        reef::UserDefault::setFilePath(path);
        reef::UserDefault& store = reef::UserDefault::getInstance();
        // The key is in the file, so finding it would mean that the file was read after all.
        int outcome = store.hasKey("max_puzzle_season") ? FAILED_LOAD : 0;
        store.setIntegerForKey("max_puzzle_season", 1);
        outcome |= store.flush() ? SAVED_OVER : 0;
        // The reason has to be in the first line logged, the one from loading, not in a later one
        // from the flush.
        const bool said =
            !lines.empty() && lines.front().find("Permission denied") != std::string::npos;
        outcome |= said ? 0 : NOT_LOGGED;
        ::_exit(outcome);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Fails when a signal ended the child, in which case there is no exit status to take apart.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status) & FAILED_LOAD, 0) << "the reader could read the file";
    EXPECT_EQ(WEXITSTATUS(status) & SAVED_OVER, 0) << "a flush reported a save";
    EXPECT_EQ(WEXITSTATUS(status) & NOT_LOGGED, 0) << "the reason was not logged";
    ::chmod(path.c_str(), 0600);
    // The mode was restored just before, since without root the parent could not read its own file
    // either.
    EXPECT_EQ(folder.read("settings.xml"), theirs);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        EXPECT_EQ(entry.path().filename(), "settings.xml") << "the reader left a file";
    }
}

// A saved number at the very limit of an integer, by hand or by damage, as each game scene
// reads it. Under the sanitizers any count that overflows from it stops the test.
struct NumberAtTheLimit {
    const char* label;
    const char* key;
    std::string stored;
    std::function<reef::Scene*()> scene;
    int level;  // the level the scene plays
};

void PrintTo(const NumberAtTheLimit& number, std::ostream* out) {
    *out << number.label;
}

class NumberAtTheLimitTest : public LaunchedGameTest,
                             public ::testing::WithParamInterface<NumberAtTheLimit> {};

// The game plays a level the number could mean, and a shot is fired and resolved.
TEST_P(NumberAtTheLimitTest, TheSceneReadsItInRangeAndPlays) {
    constexpr float AIM_X = 300.0f;
    constexpr float AIM_Y = 800.0f;
    constexpr int FLIGHT_FRAMES = 120;
    game.launch();
    // Written straight into the running store, after the launch and before the scene is made, so
    // the scene meets the number when it reads its state.
    reef::UserDefault::getInstance().setStringForKey(GetParam().key, GetParam().stored);
    reef::Director::getInstance().replaceScene(GetParam().scene());
    game.frames(LAUNCH_FRAMES);
    auto* playing = dynamic_cast<GameScene*>(game.scene()->getChildren().front());
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->getLevel(), GetParam().level);

    // The touch goes down, moves by one unit and comes up, with a frame after each step so that
    // the game handles them separately.
    game.backend.touchDown(AIM_X, AIM_Y);
    game.frames(1);
    game.backend.touchMove(AIM_X, AIM_Y + 1);
    game.frames(1);
    game.backend.touchUp(AIM_X, AIM_Y + 1);
    game.frames(FLIGHT_FRAMES);
    // Exactly one shot, also in the case whose saved shoot_count is already 2147483647.
    EXPECT_EQ(playing->getGameLayer()->getGrid()->getStatisticsData()->getShootBubbleCount(), 1);
}

// 2147483647 is the largest signed 32-bit value, so adding one to it overflows. The classical and
// puzzle scenes are expected on level 400 and the arcade scene back on level 1, while the case
// with only its counters at the limit keeps its level 3.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberAtTheLimitTest,
    ::testing::Values(NumberAtTheLimit{"ClassicalLevel", GameConfig::KEY_CLASSICAL_CURRENT_LEVEL,
                                       "2147483647", [] { return ClassicalScene::scene(); }, 400},
                      NumberAtTheLimit{"PuzzleLevel", Config::KEY_CURRENT_LEVEL, "2147483647",
                                       [] { return PuzzleScene::scene(); }, 400},
                      NumberAtTheLimit{"ArcadeLevel", GameConfig::KEY_ARCADE_SESSION,
                                       "{\"level_id\":2147483647,\"score\":7}",
                                       [] { return ArcadeScene::scene(); }, 1},
                      NumberAtTheLimit{
                          "ArcadeCounters", GameConfig::KEY_ARCADE_SESSION,
                          "{\"level_id\":3,\"shoot_count\":2147483647,\"comb_count\":2147483647}",
                          [] { return ArcadeScene::scene(); }, 3}),
    [](const ::testing::TestParamInfo<NumberAtTheLimit>& info) { return info.param.label; });

// The whole file unreadable: the game starts afresh and the old file is kept for rescue.
TEST(CorruptSettingsFileTest, AnUnreadableFileIsKeptAsideAndTheGameStartsAfresh) {
    reef::setLogSink([](const std::string&) {});
    // The inner block destroys the game before the count is compared at the end, as no fixture
    // does it here.
    const long liveAtStart = reef::Ref::getLiveCount();
    {
        HeadlessGame game;
        // An entry cut off in the middle, then a zero byte and bytes that are not valid UTF-8. The
        // zero is added with an explicit length, because a plain C string would end there.
        const std::string garbage = std::string("<settings><entry key=\"sound_switch\"", 36) +
                                    std::string(1, '\0') + "\xff\xfe garbage";
        game.folder.write(HeadlessGame::SETTINGS_FILE, garbage);
        game.launch();
        game.frames(LAUNCH_FRAMES);
        ASSERT_NE(game.scene(), nullptr);
        // No run was saved before, so there is no good copy to start from and the defaults apply:
        // sound on and no stars.
        EXPECT_TRUE(Config::isSoundOn());
        EXPECT_EQ(AchivementManager::sharedAchivementManager()->getAllStar(MODE_PUZZLE), 0);
        EXPECT_EQ(game.folder.read(std::string(HeadlessGame::SETTINGS_FILE) + ".broken-1"),
                  garbage);
        // Changes a setting so that the game has something to save, which must produce a file that
        // parses again.
        GameConfig::setCurrentSeason(1);
        game.stop();
        pugi::xml_document document;
        EXPECT_TRUE(document.load_file(game.settingsPath().c_str()))
            << "the new settings file does not read";
    }
    reef::resetLogSink();
    EXPECT_EQ(reef::Ref::getLiveCount(), liveAtStart);
}

}  // namespace
