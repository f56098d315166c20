// The settings file, as a hand edit or a damaged disk may leave it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/UserDefault.h"
#include "game/persist/Config.h"
#include "game/persist/GameConfig.h"
#include "tests/fuzz/FuzzWorld.h"

namespace {

// Built on the first call and shared from then on. The order stays fixed, so two readings of the
// store line up index by index when they are compared.
const std::vector<std::string>& keys() {
    static const std::vector<std::string> all = {Config::KEY_CURRENT_LEVEL,
                                                 Config::KEY_MAX_LEVEL,
                                                 Config::KEY_SOUND,
                                                 Config::KEY_MUSIC,
                                                 GameConfig::KEY_GAME_MODE,
                                                 GameConfig::KEY_CURRENT_SEASON,
                                                 GameConfig::KEY_CLASSICAL_ACHIVEMENT,
                                                 GameConfig::KEY_ARCADE_BEST_SCORE,
                                                 GameConfig::KEY_ARCADE_SESSION,
                                                 GameConfig::KEY_PLAY_GAME_TIME,
                                                 "a",
                                                 "k"};
    return all;
}

// What the store answers for one key through its typed getters; two readings are equal when all
// five members are.
struct Reading {
    bool present;
    bool flag;
    int whole;
    double real;
    std::string text;
    bool operator==(const Reading&) const = default;
};

// Asks for each key in four types, whatever the file holds under it, so the conversions of
// mismatched text run too.
std::vector<Reading> readAll() {
    reef::UserDefault& store = reef::UserDefault::getInstance();
    std::vector<Reading> out;
    for (const std::string& key : keys()) {
        // A NaN is unequal even to itself and would make two identical readings differ, so it is
        // recorded as 0.0.
        const double real = store.getDoubleForKey(key, 0.5);
        out.push_back({store.hasKey(key), store.getBoolForKey(key, true),
                       store.getIntegerForKey(key, 7), real == real ? real : 0.0,
                       store.getStringForKey(key, "none")});
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::start(false);
    return 0;
}

// Whatever the file held, the store opens; what it read survives a flush and a reload.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The old instance goes before the new file is written, so that readAll opens the store on
    // this input and not on the last one.
    reef::UserDefault::destroyInstance();
    FuzzWorld::clearScratch();
    FuzzWorld::writeScratch("settings.xml", data, size);
    const std::vector<Reading> before = readAll();
    if (!reef::UserDefault::getInstance().flush()) {
        __builtin_trap();
    }
    // Without this the second reading would come from memory and prove nothing about the flushed
    // file.
    reef::UserDefault::destroyInstance();
    if (readAll() != before) {
        __builtin_trap();
    }
    reef::UserDefault::destroyInstance();
    return 0;
}
