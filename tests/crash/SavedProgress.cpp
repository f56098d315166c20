/*
 * Turns three kinds of saved progress into numbered states that a crash test can write and
 * recognise. Each factory pairs a write function, which derives every saved value from n, with a
 * read function, which recovers n from what is stored and then checks the other values against it.
 * The settings store and the progress managers are shared instances, so relaunch has to drop them
 * all before a read can stand for a new launch. The pool is drained by hand after the game's
 * objects are used, because these functions run in plain loops.
 */
#include "tests/crash/SavedProgress.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/core/UserDefault.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/levels/Level.h"
#include "game/persist/AchivementManager.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/persist/Record.h"
#include "tests/crash/Generation.h"

namespace {

// Hundreds of kills of each kind; the game's own saves are slower, so fewer of them fit in
// the same few seconds.
constexpr int SETTINGS_KILLS = 300;
constexpr int GAME_SAVE_KILLS = 150;
constexpr int RECORD_LEVELS = 400;
constexpr int RECORD_STARS = 3;
constexpr int ARCADE_LEVELS = 20;
// Shares no factor with ARCADE_LEVELS, so the pair of level and combo count repeats only after 97
// * 20 = 1940 states.
constexpr int COMBO_CYCLE = 97;

// Cycles through levels 1 to ARCADE_LEVELS: n = 20 gives level 1 and n = 39 gives level 20.
int arcadeLevelOf(int n) {
    return 1 + n % ARCADE_LEVELS;
}

// The cells of a board as type and prop per cell index, to tell two boards apart.
std::vector<int> cellsOf(const BubbleGrid* grid) {
    std::vector<int> cells;
    for (int index = 0; index < BubbleGrid::CELL_COUNT; ++index) {
        const Bubble* bubble = grid->get(index);
        // A bubble of type 3 with prop value 2 becomes 302; an empty cell becomes 0.
        cells.push_back(bubble == nullptr ? 0 : bubble->getType() * 100 + bubble->getProps());
    }
    return cells;
}

// The boards of the arcade level files, read once.
const std::vector<int>& levelCells(int level) {
    // The returned reference stays valid while more levels are added, since inserting into a
    // std::map does not move its elements.
    static std::map<int, std::vector<int>> known;
    auto found = known.find(level);
    if (found == known.end()) {
        reef::RefPtr<BubbleGrid> grid(Level().loadLevel(MODE_ARCADE, level));
        // The cells are copied out as plain numbers, so the cached entry does not depend on the
        // grid once it is released.
        found = known.emplace(level, cellsOf(grid.get())).first;
        reef::AutoreleasePool::getInstance().drain();
    }
    return found->second;
}

void purgeProgress() {
    AchivementManager::purgeAchivementManager();
    ArcadeSessionManager::purgeArcadeSessionManager();
    reef::AutoreleasePool::getInstance().drain();
}

}  // namespace

// The managers go first, while the store they save through still exists. The new path is set last,
// ready for the next getInstance.
void SavedProgress::relaunch(const std::string& settingsPath) {
    purgeProgress();
    reef::UserDefault::destroyInstance();
    reef::UserDefault::setFilePath(settingsPath);
}

SavedProgress SavedProgress::settingsKeys() {
    return {"SettingsKeys", SETTINGS_KILLS,
            [](int n) {
                Generation::write(reef::UserDefault::getInstance(), n);
                reef::UserDefault::getInstance().flush();
            },
            [] { return Generation::read(reef::UserDefault::getInstance()); }};
}

SavedProgress SavedProgress::levelRecords() {
    return {"LevelRecords", GAME_SAVE_KILLS,
            [](int n) {
                // State 1 is saved in level 2 and state 400 in level 1. From state 401 on, a save
                // replaces an older score, so each state changes one record.
                AchivementManager::sharedAchivementManager()->save(
                    MODE_PUZZLE, 1 + n % RECORD_LEVELS, Record::make(RECORD_STARS, n));
                reef::AutoreleasePool::getInstance().drain();
            },
            [] {
                AchivementManager* records = AchivementManager::sharedAchivementManager();
                int n = 0;
                for (int level = 1; level <= RECORD_LEVELS; ++level) {
                    // Scores grow with n, so the highest one found names the latest state.
                    n = std::max(n, static_cast<int>(records->getScore(MODE_PUZZLE, level)));
                }
                // State n holds, for each level, the last score m <= n that was saved for it.
                for (int level = 1; level <= RECORD_LEVELS; ++level) {
                    // How many states ago this level was last saved. With n = 405, level 6 gives 0
                    // (score 405), level 1 gives 5 (score 400) and level 7 gives 399 (score 6).
                    // Adding RECORD_LEVELS before the second remainder is needed because % keeps
                    // the sign: n = 3 and level 7 give -3, then 397.
                    const int behind =
                        ((n - (level - 1)) % RECORD_LEVELS + RECORD_LEVELS) % RECORD_LEVELS;
                    // A result below 1 means the level has not been reached yet, as with 3 - 397,
                    // so it must have neither score nor stars. State 0 expects this of every
                    // level.
                    const int expected = n - behind >= 1 ? n - behind : 0;
                    if (static_cast<int>(records->getScore(MODE_PUZZLE, level)) != expected ||
                        records->getStar(MODE_PUZZLE, level) != (expected > 0 ? RECORD_STARS : 0)) {
                        return -1;
                    }
                }
                return n;
            }};
}

SavedProgress SavedProgress::arcadeRun() {
    return {"ArcadeRun", GAME_SAVE_KILLS,
            [](int n) {
                // State 100 is the board of level 1 with score 100, 100 shots and a combo count of
                // 3.
                ArcadeSessionManager* session = ArcadeSessionManager::sharedArcadeSessionManager();
                reef::RefPtr<BubbleGrid> grid(Level().loadLevel(MODE_ARCADE, arcadeLevelOf(n)));
                session->setScore(static_cast<uint32_t>(n));
                session->setShootCount(n);
                session->setCombCount(n % COMBO_CYCLE);
                session->save(grid.get());
                reef::AutoreleasePool::getInstance().drain();
            },
            [] {
                ArcadeSessionManager* session = ArcadeSessionManager::sharedArcadeSessionManager();
                reef::RefPtr<BubbleGrid> grid(session->loadBubbleGrid());
                const int n = static_cast<int>(session->getScore());
                // The score supplies n and the rest must follow from it. For n = 0 that means
                // level 1 with its unplayed board and zero counters, so a launch with no saved run
                // has to look like that to read as 0.
                const bool whole = session->getLevelId() == arcadeLevelOf(n) &&
                                   session->getShootCount() == n &&
                                   session->getCombCount() == n % COMBO_CYCLE &&
                                   cellsOf(grid.get()) == levelCells(arcadeLevelOf(n));
                reef::AutoreleasePool::getInstance().drain();
                return whole ? n : -1;
            }};
}
