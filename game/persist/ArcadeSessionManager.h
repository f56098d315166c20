#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "game/board/Bubble.h"
#include "game/board/GameEnums.h"

class BubbleGrid;

// The one arcade run: its score, score factor, level, board counters and the two bubbles in
// the shooter while it is played, and its saved form under "arcade_session" between visits.
class ArcadeSessionManager : public reef::Ref {
public:
    static ArcadeSessionManager* sharedArcadeSessionManager();
    static void purgeArcadeSessionManager();

    bool init();
    // Initial values of the scalar fields; both held bubbles are let go.
    void reset();

    uint32_t getScoreFactor() const { return scoreFactor; }
    void setScoreFactor(uint32_t factor) { scoreFactor = factor; }
    int32_t getLevelId() const { return levelId; }
    void setLevelId(int32_t level) { levelId = level; }
    GridModes getGridMode() const { return gridMode; }
    uint32_t getScore() const { return score; }
    void setScore(uint32_t newScore) { score = newScore; }
    int32_t getShootCount() const { return shootCount; }
    void setShootCount(int32_t count) { shootCount = count; }
    int32_t getCombCount() const { return combCount; }
    void setCombCount(int32_t count) { combCount = count; }
    Bubble* getCurrentBubble() const { return currentBubble.get(); }
    Bubble* getNextBubble() const { return nextBubble.get(); }
    void setCurrentBubble(Bubble* bubble) { currentBubble = bubble; }
    void setNextBubble(Bubble* bubble) { nextBubble = bubble; }

    // Writes the run with this board (its level number and grid mode become the run's).
    void save(BubbleGrid* grid);
    // The board for a new arcade scene (autoreleased): the saved run, or arcade level 1 of a
    // new run when nothing readable is saved.
    BubbleGrid* loadBubbleGrid();
    // Empties the saved run; the fields in memory stay as they are.
    void clear();

    // The saved form of the run with this board.
    std::string toText(const BubbleGrid* grid) const;

    static constexpr uint32_t INITIAL_SCORE_FACTOR = 1;
    static constexpr int32_t INITIAL_LEVEL = 1;
    // Far beyond the shots and combos of any run, far below where counting up would overflow.
    static constexpr int32_t MAX_COUNTER = 1000000;

private:
    ArcadeSessionManager() = default;
    static int32_t savedLevel(const Json::Value& root);
    static bool isRestorable(const Json::Value& root);
    BubbleGrid* restore(const Json::Value& root);
    BubbleGrid* startNewRun();
    void restoreBubbles(const Json::Value& cells, BubbleGrid* grid) const;
    static Bubble* makeBubble(const Json::Value& entry, float x, float y);
    static Json::Value describe(const Bubble* bubble);

    uint32_t scoreFactor = INITIAL_SCORE_FACTOR;
    int32_t levelId = INITIAL_LEVEL;
    GridModes gridMode = GRID_LONG_TOP;
    uint32_t score = 0;
    int32_t shootCount = 0;
    int32_t combCount = 0;
    reef::RefPtr<Bubble> currentBubble;
    reef::RefPtr<Bubble> nextBubble;
};
