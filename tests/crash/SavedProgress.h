#pragma once

#include <functional>
#include <string>

// One kind of progress the game saves, seen as numbered states: write(n) makes state n and
// saves it the way the game does (the save flushes), read() is what a new launch finds: the
// number of the one whole state on disk, 0 before any, or -1 when what is there is no whole
// state (torn, mixed or lost).
struct SavedProgress {
    const char* label;
    int kills;  // how many kills the suite makes by default
    std::function<void(int)> write;
    std::function<int()> read;

    // Raw keys and a large text in the settings store.
    static SavedProgress settingsKeys();
    // The puzzle level records: state n has cleared levels 1 + m % LEVELS with score m, m <= n.
    static SavedProgress levelRecords();
    // The saved arcade run: state n is a real arcade level's board with score and counters n.
    static SavedProgress arcadeRun();

    // Opens the settings file as a new launch of the game does.
    static void relaunch(const std::string& settingsPath);
};
