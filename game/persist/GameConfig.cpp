/*
 * Stores the player's progress, best results, lifetime totals and saved texts through Config.
 * Reads go through helpers that bring numbers into the range the game can use, so callers need no
 * checks of their own. Progress is kept per mode as the highest season reached plus, for each
 * season, the highest position within it, and the unlock test combines the two. Methods that
 * change several keys write them through Config and flush once at the end, while single values go
 * through setAndFlush.
 */
#include "game/persist/GameConfig.h"

#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "game/board/StatisticsData.h"
#include "game/levels/Season.h"
#include "game/persist/Config.h"

namespace {

// Lifetime totals stop at the largest count instead of wrapping round to a negative one.
int addCount(int total, int64_t amount) {
    // Added in 64 bits so that the overflow can be seen: 2147483000 plus 1000 gives 2147484000,
    // which is returned as 2147483647.
    const int64_t sum = static_cast<int64_t>(total) + amount;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

// Unsigned values live in an integer slot of the store with the same bits.
uint32_t getUnsigned(const char* key) {
    // No range is applied, because a large value looks negative in the slot: 3000000000 is stored
    // as -1294967296 and the cast brings it back.
    return static_cast<uint32_t>(Config::getIntegerForKey(key, GameConfig::DEFAULT_COUNT));
}

// Lifetime counts never go below zero.
int storedCount(const char* key) {
    return Config::getIntegerInRange(key, GameConfig::DEFAULT_COUNT, 0,
                                     std::numeric_limits<int>::max());
}

// The clamp treats the modes as a range, so MODE_CLASSICAL must stay the lowest value and
// MODE_ARCADE the highest.
GameModes storedMode(const char* key, GameModes defaultMode) {
    return static_cast<GameModes>(
        Config::getIntegerInRange(key, defaultMode, MODE_CLASSICAL, MODE_ARCADE));
}

// The first season, and the first level of every season, are always open.
int storedSeason(const std::string& key) {
    return Config::getIntegerInRange(key, GameConfig::DEFAULT_SEASON, GameConfig::DEFAULT_SEASON,
                                     Season::SEASON_COUNT);
}

// The number is a position within one season, not a level number that counts on across seasons.
int storedSeasonPosition(const std::string& key) {
    return Config::getIntegerInRange(key, GameConfig::DEFAULT_LEVEL, GameConfig::DEFAULT_LEVEL,
                                     Season::LEVELS_PER_SEASON);
}

}  // namespace

void GameConfig::setAndFlush(const char* key, int value) {
    Config::setIntegerForKey(key, value);
    Config::flush();
}

void GameConfig::setAndFlush(const char* key, const std::string& value) {
    Config::setStringForKey(key, value);
    Config::flush();
}

bool GameConfig::isFirstInstall() {
    // Judged by the lifetime shot count, so the answer stays true over restarts until
    // setStatisticsData has added a shot.
    const int count = getShootBubbleCount();
    reef::logDebug("count:%d", count);
    return count == 0;
}

int GameConfig::getShootBubbleCount() {
    return storedCount(KEY_SHOOT_BUBBLE_COUNT);
}

void GameConfig::setStartTime(uint32_t time) {
    // The cast keeps the bits, and getStartTime undoes it; a time above 2147483647 is held as a
    // negative number.
    setAndFlush(KEY_LAST_START_TIME, static_cast<int>(time));
}

uint32_t GameConfig::getStartTime() {
    return getUnsigned(KEY_LAST_START_TIME);
}

GameModes GameConfig::getGameMode() {
    return storedMode(KEY_GAME_MODE, DEFAULT_GAME_MODE);
}

void GameConfig::setGameMode(GameModes mode) {
    setAndFlush(KEY_GAME_MODE, mode);
}

GameModes GameConfig::getCurrentGameMode() {
    return storedMode(KEY_CURRENT_GAME_MODE, DEFAULT_CURRENT_GAME_MODE);
}

void GameConfig::setCurrentGameMode(GameModes mode) {
    setAndFlush(KEY_CURRENT_GAME_MODE, mode);
}

int GameConfig::getCurrentSeason() {
    return storedSeason(KEY_CURRENT_SEASON);
}

void GameConfig::setCurrentSeason(int season) {
    setAndFlush(KEY_CURRENT_SEASON, season);
}

int GameConfig::getClassicalCurrentLevel() {
    return Config::getIntegerInRange(KEY_CLASSICAL_CURRENT_LEVEL, DEFAULT_LEVEL, DEFAULT_LEVEL,
                                     Config::LAST_LEVEL);
}

void GameConfig::setClassicalCurrentLevel(int level) {
    setAndFlush(KEY_CLASSICAL_CURRENT_LEVEL, level);
}

// The format must take exactly one int. snprintf cuts a key that does not fit in 64 bytes, and a
// cut that removed the season number would make seasons share a key.
std::string GameConfig::seasonKey(const char* keyFormat, int season) {
    char key[64];
    std::snprintf(key, sizeof key, keyFormat, season);
    return key;
}

std::string GameConfig::classicalSeasonKey(int season) {
    return seasonKey(KEY_CLASSICAL_SEASON_MAX_LEVEL, season);
}

std::string GameConfig::puzzleSeasonKey(int season) {
    return seasonKey(KEY_PUZZLE_SEASON_MAX_LEVEL, season);
}

// Splits a level number into season and position and raises only that season's entry. In a season
// with base number 20, level 23 is position 3; it replaces a stored 2 and leaves a stored 5 alone.
void GameConfig::raiseSeasonMaxLevel(const char* keyFormat, int level) {
    const int season = Season::getSeasonId(level);
    const int position = level - Season::getBaseNumber(season);
    const std::string key = seasonKey(keyFormat, season);
    if (position > storedSeasonPosition(key)) {
        Config::setIntegerForKey(key, position);
    }
    // Runs even when nothing was raised, so changes made earlier through Config are written out
    // too.
    Config::flush();
}

// The highest season only goes up; replaying an earlier one returns without a write or a flush.
void GameConfig::raiseMaxSeason(const char* key, int season) {
    if (storedSeason(key) >= season) {
        return;
    }
    setAndFlush(key, season);
}

bool GameConfig::isUnlockLevel(const char* keyFormat, const char* maxSeasonKey, int level) {
    const int season = Season::getSeasonId(level);
    // Must be tested before the position. A season without a stored position still reads as
    // DEFAULT_LEVEL, so without this test the first level of a season not yet reached would count
    // as open.
    if (season > storedSeason(maxSeasonKey)) {
        return false;
    }
    const int position = level - Season::getBaseNumber(season);
    return position <= storedSeasonPosition(seasonKey(keyFormat, season));
}

int GameConfig::getClassicalSeasonMaxLevel(int season) {
    return storedSeasonPosition(classicalSeasonKey(season));
}

// Takes a level number, whereas the getter above takes a season and answers with a position in it.
// Passing a position here would credit the wrong season.
void GameConfig::setClassicalSeasonMaxLevel(int level) {
    raiseSeasonMaxLevel(KEY_CLASSICAL_SEASON_MAX_LEVEL, level);
}

int GameConfig::getClassicalMaxSeason() {
    return storedSeason(KEY_CLASSICAL_MAX_SEASON);
}

void GameConfig::setClassicalMaxSeason(int season) {
    raiseMaxSeason(KEY_CLASSICAL_MAX_SEASON, season);
}

bool GameConfig::isUnlockClassicalLevel(int level) {
    return isUnlockLevel(KEY_CLASSICAL_SEASON_MAX_LEVEL, KEY_CLASSICAL_MAX_SEASON, level);
}

std::string GameConfig::getClassicalAchivement() {
    return Config::getStringForKey(KEY_CLASSICAL_ACHIVEMENT, "");
}

void GameConfig::setClassicalAchivement(const std::string& text) {
    setAndFlush(KEY_CLASSICAL_ACHIVEMENT, text);
}

int GameConfig::getPuzzleSeasonMaxLevel(int season) {
    return storedSeasonPosition(puzzleSeasonKey(season));
}

// Follows the same rules as the classical setter under separate keys, so progress in one mode
// opens nothing in the other.
void GameConfig::setPuzzleSeasonMaxLevel(int level) {
    raiseSeasonMaxLevel(KEY_PUZZLE_SEASON_MAX_LEVEL, level);
}

int GameConfig::getPuzzleMaxSeason() {
    return storedSeason(KEY_PUZZLE_MAX_SEASON);
}

void GameConfig::setPuzzleMaxSeason(int season) {
    raiseMaxSeason(KEY_PUZZLE_MAX_SEASON, season);
}

bool GameConfig::isUnlockPuzzleLevel(int level) {
    return isUnlockLevel(KEY_PUZZLE_SEASON_MAX_LEVEL, KEY_PUZZLE_MAX_SEASON, level);
}

std::string GameConfig::getPuzzleAchivement() {
    return Config::getStringForKey(KEY_PUZZLE_ACHIVEMENT, "");
}

void GameConfig::setPuzzleAchivement(const std::string& text) {
    setAndFlush(KEY_PUZZLE_ACHIVEMENT, text);
}

uint32_t GameConfig::getArcadeBestScore() {
    return getUnsigned(KEY_ARCADE_BEST_SCORE);
}

int GameConfig::getArcadeBestLevel() {
    return Config::getIntegerInRange(KEY_ARCADE_BEST_LEVEL, DEFAULT_LEVEL, DEFAULT_LEVEL,
                                     ARCADE_LAST_LEVEL);
}

// Score and level are raised independently, so the two bests may come from different runs: after
// 500 points at level 7, a run with 800 points at level 5 leaves 800 and 7.
void GameConfig::setArcadeBestScore(uint32_t score, int level) {
    // Compared as unsigned, before the cast; as int, a score above 2147483647 would look smaller
    // than 0.
    if (getArcadeBestScore() < score) {
        Config::setIntegerForKey(KEY_ARCADE_BEST_SCORE, static_cast<int>(score));
    }
    if (getArcadeBestLevel() < level) {
        Config::setIntegerForKey(KEY_ARCADE_BEST_LEVEL, level);
    }
    Config::flush();
}

std::string GameConfig::getArcadeSession() {
    return Config::getStringForKey(KEY_ARCADE_SESSION, "");
}

void GameConfig::setArcadeSession(const std::string& text) {
    setAndFlush(KEY_ARCADE_SESSION, text);
}

// Looks for a free slot named after the key: first the key with _broken, then with _broken_2,
// _broken_3 and so on. Texts set aside earlier are not overwritten, and the entry under the key
// itself is left for the caller's next save.
void GameConfig::keepBrokenText(const char* key, const std::string& text) {
    for (int n = 1; n < std::numeric_limits<int>::max(); ++n) {
        std::string aside = std::string(key) + "_broken";
        if (n > 1) {
            aside += "_" + std::to_string(n);
        }
        const std::string kept = Config::getStringForKey(aside, "");
        // The same text is kept once, so loading the same damaged entry at each start does not
        // fill more slots. An empty text matches an empty slot and ends here as well.
        if (kept == text) {
            return;
        }
        if (kept.empty()) {
            reef::logWarning("[GameConfig] unreadable %s kept as %s", key, aside.c_str());
            setAndFlush(aside.c_str(), text);
            return;
        }
    }
}

int GameConfig::getBestCombCount() {
    return storedCount(KEY_BEST_COMB_COUNT);
}

int GameConfig::getClearBubbleCount() {
    return storedCount(KEY_CLEAR_BUBBLE_COUNT);
}

int GameConfig::getPlayGameTime() {
    return storedCount(KEY_PLAY_GAME_TIME);
}

// Adds one set of play figures to the lifetime totals. Shots, cleared bubbles and time are summed,
// so passing the same data twice counts it twice, while the best combo is only replaced by a
// higher one.
void GameConfig::setStatisticsData(const StatisticsData* data) {
    if (data == nullptr) {
        return;
    }
    if (data->getBestCombCount() > getBestCombCount()) {
        Config::setIntegerForKey(KEY_BEST_COMB_COUNT, data->getBestCombCount());
    }
    Config::setIntegerForKey(KEY_SHOOT_BUBBLE_COUNT,
                             addCount(getShootBubbleCount(), data->getShootBubbleCount()));
    Config::setIntegerForKey(KEY_CLEAR_BUBBLE_COUNT,
                             addCount(getClearBubbleCount(), data->getClearBubbleCount()));
    const int playTime = addCount(getPlayGameTime(), data->getPlayTime());
    Config::setIntegerForKey(KEY_PLAY_GAME_TIME, playTime);
    reef::logDebug("Time is %u", static_cast<unsigned>(playTime));
    // One flush covers the four keys written above.
    Config::flush();
}
