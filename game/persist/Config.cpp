/*
 * Passes typed reads and writes on to the engine's settings store and adds the game's own level
 * numbers and switches on top. Getters supply a default for a key that is not stored, and the
 * level getters also bring the number into range. The named setters write and then flush, so each
 * such call costs a write of the settings; the generic ones leave several changes to be flushed
 * together.
 */
#include "game/persist/Config.h"

#include <algorithm>

#include "engine/core/UserDefault.h"

namespace {

reef::UserDefault& store() {
    return reef::UserDefault::getInstance();
}

}  // namespace

bool Config::getBoolForKey(const std::string& key, bool defaultValue) {
    return store().getBoolForKey(key, defaultValue);
}

void Config::setBoolForKey(const std::string& key, bool value) {
    store().setBoolForKey(key, value);
}

int Config::getIntegerForKey(const std::string& key, int defaultValue) {
    return store().getIntegerForKey(key, defaultValue);
}

// The default goes through the clamp as well, and low must not be greater than high, as std::clamp
// requires.
int Config::getIntegerInRange(const std::string& key, int defaultValue, int low, int high) {
    return std::clamp(getIntegerForKey(key, defaultValue), low, high);
}

void Config::setIntegerForKey(const std::string& key, int value) {
    store().setIntegerForKey(key, value);
}

float Config::getFloatForKey(const std::string& key, float defaultValue) {
    return store().getFloatForKey(key, defaultValue);
}

void Config::setFloatForKey(const std::string& key, float value) {
    store().setFloatForKey(key, value);
}

double Config::getDoubleForKey(const std::string& key, double defaultValue) {
    return store().getDoubleForKey(key, defaultValue);
}

void Config::setDoubleForKey(const std::string& key, double value) {
    store().setDoubleForKey(key, value);
}

std::string Config::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return store().getStringForKey(key, defaultValue);
}

void Config::setStringForKey(const std::string& key, const std::string& value) {
    store().setStringForKey(key, value);
}

bool Config::flush() {
    return store().flush();
}

int Config::getCurrentLevel() {
    // A stored 0 or -3 reads as level 1, and a number past the last season reads as LAST_LEVEL.
    // The stored number itself is not corrected.
    return getIntegerInRange(KEY_CURRENT_LEVEL, DEFAULT_LEVEL, DEFAULT_LEVEL, LAST_LEVEL);
}

void Config::setCurrentLevel(int level) {
    setIntegerForKey(KEY_CURRENT_LEVEL, level);
    flush();
}

int Config::getMaxLevel() {
    return getIntegerInRange(KEY_MAX_LEVEL, DEFAULT_LEVEL, DEFAULT_LEVEL, LAST_LEVEL);
}

// Stores the level as given, even when it is lower than the present one; the range is applied on
// reading.
void Config::setMaxLevel(int level) {
    setIntegerForKey(KEY_MAX_LEVEL, level);
    flush();
}

bool Config::isSoundOn() {
    return getBoolForKey(KEY_SOUND, DEFAULT_SWITCH);
}

void Config::setSound(bool on) {
    setBoolForKey(KEY_SOUND, on);
    flush();
}

// Flips what the getter reports, so with nothing stored the sound counts as on and the first
// toggle stores false.
void Config::toggleSound() {
    setSound(!isSoundOn());
}

bool Config::isMusicOn() {
    return getBoolForKey(KEY_MUSIC, DEFAULT_SWITCH);
}

void Config::setMusic(bool on) {
    setBoolForKey(KEY_MUSIC, on);
    flush();
}

void Config::toggleMusic() {
    setMusic(!isMusicOn());
}

bool Config::isAimGuideOn() {
    return getBoolForKey(KEY_AIM_GUIDE, DEFAULT_AIM_GUIDE);
}

void Config::setAimGuide(bool on) {
    setBoolForKey(KEY_AIM_GUIDE, on);
    flush();
}

// The guide's default is off, so here the first toggle stores true.
void Config::toggleAimGuide() {
    setAimGuide(!isAimGuideOn());
}
