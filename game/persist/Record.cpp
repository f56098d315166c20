/*
 * Merges results field by field: a record of 2 stars and 500 points updated with 3 and 400 becomes
 * 3 and 500, returning true.
 */
#include "game/persist/Record.h"

Record* Record::make(int32_t stars, uint32_t score) {
    auto* record = new Record(stars, score);
    return reef::autoreleased(record);
}

bool Record::update(const Record* other) {
    if (other == nullptr) {
        return false;
    }
    bool changed = false;
    if (other->stars > stars) {
        stars = other->stars;
        changed = true;
    }
    if (other->score > score) {
        score = other->score;
        changed = true;
    }
    return changed;
}
