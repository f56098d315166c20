#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

// The best a player has done on one classical or puzzle level.
class Record : public reef::Ref {
public:
    // Autoreleased: whoever keeps it takes its own reference.
    static Record* make(int32_t stars, uint32_t score);

    // Raises each field to other's where other's is larger; true if anything changed.
    bool update(const Record* other);

    int32_t getStars() const { return stars; }
    uint32_t getScore() const { return score; }

private:
    Record(int32_t stars, uint32_t score) : stars(stars), score(score) {}

    int32_t stars;
    uint32_t score;
};
