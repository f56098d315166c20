#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "game/board/Animal.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleContainers.h"
#include "game/board/GameEnums.h"
#include "game/board/SkillProbability.h"
#include "game/board/StatisticsData.h"

namespace reef {
class Node;
}

// The board: ROW_NUM x LONG_COL_NUM cells indexed column + row x LONG_COL_NUM, each holding at
// most one bubble, with the level's settings, its creatures, its skill ranges, its colour
// bookkeeping and the statistics of the game played on it.
class BubbleGrid : public reef::Ref {
public:
    static constexpr int CELL_ROWS = 80;
    static constexpr int CELL_COLUMNS = 8;
    static constexpr int CELL_COUNT = CELL_ROWS * CELL_COLUMNS;
    // A board less deep than this is grown by growLimitRow.
    static constexpr int LIMIT_ROW = 3;
    // Levels above this grow LIMIT_GROW_ROWS_HARD rows at a time instead of LIMIT_GROW_ROWS.
    static constexpr int LIMIT_GROW_LEVEL = 10;
    static constexpr int LIMIT_GROW_ROWS = 2;
    static constexpr int LIMIT_GROW_ROWS_HARD = 3;
    // Draw values of the skill ranges run from 1 to this.
    static constexpr int SKILL_DRAW_MAX = 1000;

    static BubbleGrid* create();
    ~BubbleGrid() override;

    virtual StatisticsData* getStatisticsData() const;
    virtual void setStatisticsData(StatisticsData* data);

    // Container.
    static bool isValidIndex(int index);
    bool contain(int index) const;
    Bubble* get(int index) const;
    // Stores the bubble in its cell (or the given one); false, changing nothing, when the
    // index lies outside the board or another bubble holds the cell.
    bool add(Bubble* bubble);
    bool add(int index, Bubble* bubble);
    void remove(Bubble* bubble, bool release);
    void removeAllObjects(bool release);
    bool isEmpty() const;
    // The stored bubbles in cell order.
    BubbleList getAllBubbles() const;

    // Row queries: the lowest bubble is the first found scanning rows from the bottom up.
    Bubble* getLowestBubble() const;
    int getRealRow() const;
    bool landDeadLine(float offset) const;
    bool isPositionHigherThan(float y) const;

    // Row operations.
    BubbleList growDownLine();
    void growUpLine(BubbleList& list);
    void growLimitRow(reef::Node* parent);
    void formatBubbles();
    void findBubblesByType(BubbleTypes bubbleType, BubbleSet& set) const;
    void clearBlackBubbles();

    // Cluster and fall searches.
    void checkJump(Bubble* start, BubbleSet& set) const;
    void checkJumpByColorBubble(Bubble* start, BubbleSet& set) const;
    void resetCheckJumpBubbles();
    void checkFallBubbles(BubbleSet& set) const;

    // Bubble generation.
    void refreshBubbleColors();
    void useAllBubbleColors();
    bool isHadThisBubbleColor(const Bubble* bubble) const;
    Bubble* randomBubble(float x, float y) const;
    Bubble* randomArcadeBubble(float x, float y);
    void addSkillProbability(SkillProbability* skill);
    BubbleSkills drawSkill(int value) const;
    void addBubbleExclude(const Bubble* bubble);
    void removeBubbleExclude(const Bubble* bubble);
    void refreshBubbleExclude();

    // Creatures.
    void addAnimal(Animal* animal);
    void removeAnimal(Animal* animal);
    const std::vector<reef::RefPtr<Animal>>& getAnimals() const { return animals; }
    const std::vector<reef::RefPtr<SkillProbability>>& getSkillProbabilities() const {
        return skillProbabilities;
    }

    // Settings.
    int getLevelNumber() const { return levelNumber; }
    void setLevelNumber(int n) { levelNumber = n; }
    int getDownCount() const { return downCount; }
    void setDownCount(int n) { downCount = n; }
    int getShooterX() const { return shooterX; }
    void setShooterX(int x);
    GridModes getGridMode() const { return gridMode; }
    void setGridMode(GridModes mode) { gridMode = mode; }
    uint32_t getLevelScore() const { return levelScore; }
    void setLevelScore(uint32_t score) { levelScore = score; }
    float getMoveSpeed() const { return moveSpeed; }
    void setMoveSpeed(float speed) { moveSpeed = speed; }
    const BubbleTypeSet& getColors() const { return colors; }
    BubbleTypeSet& getColors() { return colors; }
    const BubbleTypeSet& getExcludes() const { return excludes; }
    BubbleTypeSet& getExcludes() { return excludes; }

private:
    BubbleGrid();
    void moveBubble(Bubble* bubble, int newRow);
    void flipGridMode();

    reef::RefPtr<StatisticsData> statisticsData;
    int levelNumber = 0;
    std::array<reef::RefPtr<Bubble>, CELL_COUNT> cells;
    std::vector<reef::RefPtr<Animal>> animals;
    std::vector<reef::RefPtr<SkillProbability>> skillProbabilities;
    BubbleTypeSet colors;
    int downCount = 0;
    int shooterX = 0;
    GridModes gridMode = GRID_LONG_TOP;
    uint32_t levelScore = 0;
    BubbleTypeSet excludes;
    float moveSpeed = 0;
};
