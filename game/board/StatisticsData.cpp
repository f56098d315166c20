/*
 * Stamps a game's start from the system clock at construction and derives the play time from it on
 * request.
 */
#include "game/board/StatisticsData.h"

#include <ctime>

StatisticsData* StatisticsData::make() {
    auto* data = new StatisticsData();
    return reef::autoreleased(data);
}

StatisticsData::StatisticsData() : startTime(static_cast<int64_t>(std::time(nullptr))) {}

void StatisticsData::setBestCombCount(int n) {
    if (n > bestCombCount) {
        bestCombCount = n;
    }
}

// Works in whole seconds and keeps counting as long as it is asked, since no end time is stored.
uint32_t StatisticsData::getPlayTime() const {
    return static_cast<uint32_t>(static_cast<int64_t>(std::time(nullptr)) - startTime);
}
