#pragma once

#include <cstdint>
#include <string>

#include "game/board/GameEnums.h"

class StatisticsData;

// One accessor per piece of the player's progress. Every setter flushes the store before it
// returns (the two maximum-season setters only when they write), so progress survives a kill
// at any later moment. Unlocks and bests only ever go up. Every number is read within its
// range (seasons 1 to 4, levels 1 to 400, counts from 0), whatever the file holds.
class GameConfig {
public:
    // Logs the lifetime shot count; true when nothing was ever shot.
    static bool isFirstInstall();
    static int getShootBubbleCount();
    static void setStartTime(uint32_t time);
    static uint32_t getStartTime();

    static GameModes getGameMode();
    static void setGameMode(GameModes mode);
    static GameModes getCurrentGameMode();
    static void setCurrentGameMode(GameModes mode);
    static int getCurrentSeason();
    static void setCurrentSeason(int season);

    static int getClassicalCurrentLevel();
    static void setClassicalCurrentLevel(int level);
    static int getClassicalSeasonMaxLevel(int season);
    // level: the absolute id of the level that has just become playable.
    static void setClassicalSeasonMaxLevel(int level);
    static int getClassicalMaxSeason();
    static void setClassicalMaxSeason(int season);
    static bool isUnlockClassicalLevel(int level);
    static std::string getClassicalAchivement();
    static void setClassicalAchivement(const std::string& text);

    static int getPuzzleSeasonMaxLevel(int season);
    static void setPuzzleSeasonMaxLevel(int level);
    static int getPuzzleMaxSeason();
    static void setPuzzleMaxSeason(int season);
    static bool isUnlockPuzzleLevel(int level);
    static std::string getPuzzleAchivement();
    static void setPuzzleAchivement(const std::string& text);

    static uint32_t getArcadeBestScore();
    static int getArcadeBestLevel();
    // Score and level are bests of their own: either may rise while the other does not.
    static void setArcadeBestScore(uint32_t score, int level);
    static std::string getArcadeSession();
    static void setArcadeSession(const std::string& text);

    static int getBestCombCount();
    static int getClearBubbleCount();
    static int getPlayGameTime();
    // Adds one left game's statistics to the lifetime totals.
    static void setStatisticsData(const StatisticsData* data);

    // A stored JSON text that no longer reads is kept under "<key>_broken" (or
    // "<key>_broken_<n>" when that already holds another text) before the game writes over
    // it, so damaged progress is set aside instead of destroyed.
    static void keepBrokenText(const char* key, const std::string& text);

    static std::string classicalSeasonKey(int season);
    static std::string puzzleSeasonKey(int season);

    static constexpr const char* KEY_GAME_MODE = "game_mode";
    static constexpr const char* KEY_CURRENT_GAME_MODE = "current_game_mode";
    static constexpr const char* KEY_CURRENT_SEASON = "current_season";
    static constexpr const char* KEY_CLASSICAL_CURRENT_LEVEL = "classical_current_level";
    static constexpr const char* KEY_CLASSICAL_SEASON_MAX_LEVEL = "max_classical_level_%d";
    static constexpr const char* KEY_CLASSICAL_MAX_SEASON = "max_classical_season";
    static constexpr const char* KEY_PUZZLE_SEASON_MAX_LEVEL = "max_puzzle_level_%d";
    static constexpr const char* KEY_PUZZLE_MAX_SEASON = "max_puzzle_season";
    static constexpr const char* KEY_CLASSICAL_ACHIVEMENT = "achivement_classical";
    static constexpr const char* KEY_PUZZLE_ACHIVEMENT = "achivement_puzzle";
    static constexpr const char* KEY_ARCADE_BEST_SCORE = "arcade_best_score";
    static constexpr const char* KEY_ARCADE_BEST_LEVEL = "arcade_best_level";
    static constexpr const char* KEY_ARCADE_SESSION = "arcade_session";
    static constexpr const char* KEY_BEST_COMB_COUNT = "best_comb_count";
    static constexpr const char* KEY_SHOOT_BUBBLE_COUNT = "shoot_bubble_count";
    static constexpr const char* KEY_CLEAR_BUBBLE_COUNT = "clear_bubble_count";
    static constexpr const char* KEY_PLAY_GAME_TIME = "play_game_time";
    static constexpr const char* KEY_LAST_START_TIME = "last_start_time";

    static constexpr GameModes DEFAULT_GAME_MODE = MODE_PUZZLE;
    static constexpr GameModes DEFAULT_CURRENT_GAME_MODE = MODE_CLASSICAL;
    static constexpr int DEFAULT_SEASON = 1;
    static constexpr int DEFAULT_LEVEL = 1;
    static constexpr int DEFAULT_COUNT = 0;
    static constexpr int ARCADE_LAST_LEVEL = 20;

private:
    static void raiseSeasonMaxLevel(const char* keyFormat, int level);
    static void raiseMaxSeason(const char* key, int season);
    static bool isUnlockLevel(const char* keyFormat, const char* maxSeasonKey, int level);
    static std::string seasonKey(const char* keyFormat, int season);
    static void setAndFlush(const char* key, int value);
    static void setAndFlush(const char* key, const std::string& value);
};
