#pragma once

#include <string>

#include "game/levels/Season.h"

// The game's typed door to the settings store. The generic operations pass straight through
// and leave flushing to the caller; the key-specific setters and toggles flush themselves.
class Config {
public:
    static bool getBoolForKey(const std::string& key, bool defaultValue);
    static void setBoolForKey(const std::string& key, bool value);
    static int getIntegerForKey(const std::string& key, int defaultValue);
    // A stored number brought into [low, high]: the game never computes with a saved number
    // that no play could have made (a hand edit, a damaged file).
    static int getIntegerInRange(const std::string& key, int defaultValue, int low, int high);
    static void setIntegerForKey(const std::string& key, int value);
    static float getFloatForKey(const std::string& key, float defaultValue);
    static void setFloatForKey(const std::string& key, float value);
    static double getDoubleForKey(const std::string& key, double defaultValue);
    static void setDoubleForKey(const std::string& key, double value);
    static std::string getStringForKey(const std::string& key, const std::string& defaultValue);
    static void setStringForKey(const std::string& key, const std::string& value);
    // False when the settings file could not be written (the store has logged why).
    static bool flush();

    static int getCurrentLevel();
    static void setCurrentLevel(int level);
    static int getMaxLevel();
    static void setMaxLevel(int level);

    static bool isSoundOn();
    static void setSound(bool on);
    static void toggleSound();
    static bool isMusicOn();
    static void setMusic(bool on);
    static void toggleMusic();
    // The dotted guide of where a shot will fly and land; off until the player turns it on.
    static bool isAimGuideOn();
    static void setAimGuide(bool on);
    static void toggleAimGuide();

    static constexpr const char* KEY_CURRENT_LEVEL = "current_level_id";
    static constexpr const char* KEY_MAX_LEVEL = "max_level_id";
    static constexpr const char* KEY_SOUND = "sound_switch";
    static constexpr const char* KEY_MUSIC = "music_switch";
    static constexpr const char* KEY_AIM_GUIDE = "aim_guide";
    static constexpr int DEFAULT_LEVEL = 1;
    static constexpr int LAST_LEVEL = Season::SEASON_COUNT * Season::LEVELS_PER_SEASON;
    static constexpr bool DEFAULT_SWITCH = true;
    static constexpr bool DEFAULT_AIM_GUIDE = false;
};
