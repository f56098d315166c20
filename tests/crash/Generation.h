#pragma once

#include <string>

namespace reef {
class UserDefault;
}

// One whole state of the settings store, made from a generation number: every key's value
// follows from it, so a file that mixes two generations, or holds half of one, is told apart
// from a file that holds exactly one.
class Generation {
public:
    static constexpr int KEYS = 40;

    // Writes generation n into the store (in memory; the caller flushes).
    static void write(reef::UserDefault& store, int n);
    // The generation the store holds, or -1 when its keys do not hold one whole generation.
    static int read(const reef::UserDefault& store);

    static constexpr const char* KEY_GENERATION = "generation";

private:
    static std::string payload(int n);
    static std::string keyOf(int i);
};
