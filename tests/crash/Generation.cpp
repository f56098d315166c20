/*
 * Fills the settings store with values worked out from one number, and reads them back by working
 * them out again and comparing, so write and read must agree on each key and formula.
 */
#include "tests/crash/Generation.h"

#include "engine/core/UserDefault.h"

namespace {
// Large enough that one flush takes several writes to the disk.
constexpr int PAYLOAD_REPEATS = 600;
}  // namespace

std::string Generation::payload(int n) {
    std::string text;
    // The brackets, ampersand and quotes have a meaning in XML, so the text matches on reading
    // only if it comes back exactly.
    const std::string piece = "<gen " + std::to_string(n) + " & \"quotes\">\n";
    for (int i = 0; i < PAYLOAD_REPEATS; ++i) {
        text += piece;
    }
    return text;
}

std::string Generation::keyOf(int i) {
    return "key_" + std::to_string(i);
}

void Generation::write(reef::UserDefault& store, int n) {
    store.setIntegerForKey(KEY_GENERATION, n);
    // Generation 3 puts 3007 in key_7. KEYS stays below 1000, so no two generations share a value.
    for (int i = 0; i < KEYS; ++i) {
        store.setIntegerForKey(keyOf(i), n * 1000 + i);
    }
    store.setDoubleForKey("generation_half", n + 0.5);
    store.setBoolForKey("generation_odd", n % 2 == 1);
    store.setStringForKey("payload", payload(n));
}

int Generation::read(const reef::UserDefault& store) {
    if (!store.hasKey(KEY_GENERATION)) {
        // A payload without its generation number is a damaged state, while neither key present
        // counts as generation 0.
        return store.hasKey("payload") ? -1 : 0;
    }
    const int n = store.getIntegerForKey(KEY_GENERATION, -1);
    for (int i = 0; i < KEYS; ++i) {
        if (store.getIntegerForKey(keyOf(i), -1) != n * 1000 + i) {
            return -1;
        }
    }
    // Each default is a value the whole generation cannot have, so a missing key fails the check:
    // for n = 4 the bool must be false and its default is true.
    const bool whole = store.getDoubleForKey("generation_half", -1.0) == n + 0.5 &&
                       store.getBoolForKey("generation_odd", n % 2 == 0) == (n % 2 == 1) &&
                       store.getStringForKey("payload", "") == payload(n);
    return whole ? n : -1;
}
