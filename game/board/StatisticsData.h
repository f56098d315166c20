#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

// The statistics of one game: shots, removed bubbles, best combo and when the game started.
class StatisticsData : public reef::Ref {
public:
    static StatisticsData* make();
    StatisticsData();

    int getBestCombCount() const { return bestCombCount; }
    // Raises the best combo; a lower count changes nothing.
    void setBestCombCount(int n);
    int getShootBubbleCount() const { return shootBubbleCount; }
    void setShootBubbleCount(int n) { shootBubbleCount = n; }
    void addShootBubbleCount(int n) { shootBubbleCount += n; }
    int getClearBubbleCount() const { return clearBubbleCount; }
    void setClearBubbleCount(int n) { clearBubbleCount = n; }
    void addClearBubbleCount(int n) { clearBubbleCount += n; }
    int64_t getStartTime() const { return startTime; }
    void setStartTime(int64_t t) { startTime = t; }
    // Seconds since the game started.
    uint32_t getPlayTime() const;

private:
    int bestCombCount = 0;
    int shootBubbleCount = 0;
    int clearBubbleCount = 0;
    int64_t startTime;
};
