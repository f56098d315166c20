/*
 * Keeps the board as a flat, row-by-row array of cells that hold references to their bubbles, and
 * answers questions about it by scanning or searching that array. Inserting or dropping a top row
 * shifts the bubbles by one row and flips gridMode, which the neighbour and position calculations
 * depend on. The same-kind searches leave marks on the bubbles that must be reset before the next
 * search, while the fall search keeps its marks to itself. The kinds gathered from the board, the
 * excluded kinds and the skill ranges feed the creation of random bubbles.
 */
#include "game/board/BubbleGrid.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "game/board/GameUtils.h"
#include "game/board/Layout.h"
#include "game/present/SpriteFactory.h"

namespace {

// The bubble must stay alive until the end of the frame for a caller that still borrows it.
void keepUntilEndOfFrame(Bubble* bubble) {
    // The extra reference is given back by the autorelease pool, so the count ends up unchanged
    // while the bubble outlives the emptying of its cell.
    bubble->retain();
    bubble->autorelease();
}

}  // namespace

BubbleGrid* BubbleGrid::create() {
    auto* grid = new BubbleGrid();
    return reef::autoreleased(grid);
}

BubbleGrid::BubbleGrid() : statisticsData(StatisticsData::make()) {}

BubbleGrid::~BubbleGrid() {
    removeAllObjects(true);
}

StatisticsData* BubbleGrid::getStatisticsData() const {
    // Null after removeAllObjects, until setStatisticsData supplies new data.
    return statisticsData.get();
}

void BubbleGrid::setStatisticsData(StatisticsData* data) {
    statisticsData.reset(data);
}

bool BubbleGrid::isValidIndex(int index) {
    return index >= 0 && index < CELL_COUNT;
}

bool BubbleGrid::contain(int index) const {
    // An index outside the board reads as an empty cell, here and in get, so callers may pass one
    // unchecked.
    return isValidIndex(index) && cells[static_cast<size_t>(index)];
}

Bubble* BubbleGrid::get(int index) const {
    return isValidIndex(index) ? cells[static_cast<size_t>(index)].get() : nullptr;
}

bool BubbleGrid::add(Bubble* bubble) {
    return bubble != nullptr && add(bubble->getGridIndex(), bubble);
}

bool BubbleGrid::add(int index, Bubble* bubble) {
    // On failure the bubble keeps its old column and row. Adding a bubble again to the cell it
    // already occupies succeeds.
    if (bubble == nullptr || !isValidIndex(index)) {
        return false;
    }
    auto& cell = cells[static_cast<size_t>(index)];
    // A taken cell keeps its bubble: replacing it would lose a bubble that is still drawn.
    if (cell && cell.get() != bubble) {
        reef::logWarning("cell %d is taken", index);
        return false;
    }
    cell.reset(bubble);
    // The bubble's own cell follows the index, so that every stored bubble knows its cell.
    bubble->setCell(index % Layout::LONG_COL_NUM, index / Layout::LONG_COL_NUM);
    // remove ignores bubbles that carry this flag, so one that returns to the board must lose it
    // or it could not be taken off again.
    bubble->setRemoved(false);
    return true;
}

void BubbleGrid::remove(Bubble* bubble, bool release) {
    // The flag makes a second removal of the same bubble do nothing.
    if (bubble == nullptr || bubble->isRemoved()) {
        return;
    }
    const int index = bubble->getGridIndex();
    if (!release) {
        keepUntilEndOfFrame(bubble);
    }
    // Must come before the cell is emptied, since the cell may hold the last reference and the
    // bubble could be gone afterwards.
    bubble->setRemoved(true);
    // Only the bubble's own cell is emptied: a bubble that was never stored leaves the board as is.
    if (isValidIndex(index) && cells[static_cast<size_t>(index)].get() == bubble) {
        cells[static_cast<size_t>(index)].reset();
    }
}

void BubbleGrid::removeAllObjects(bool release) {
    // Unlike remove, this does not mark the bubbles as removed. The gridMode also stays as it was.
    for (auto& cell : cells) {
        if (cell && !release) {
            keepUntilEndOfFrame(cell.get());
        }
        cell.reset();
    }
    colors.clear();
    animals.clear();
    skillProbabilities.clear();
    statisticsData.reset();
}

bool BubbleGrid::isEmpty() const {
    return std::none_of(cells.begin(), cells.end(),
                        [](const reef::RefPtr<Bubble>& cell) { return static_cast<bool>(cell); });
}

BubbleList BubbleGrid::getAllBubbles() const {
    BubbleList list;
    for (const auto& cell : cells) {
        if (cell) {
            list.push_back(cell);
        }
    }
    return list;
}

Bubble* BubbleGrid::getLowestBubble() const {
    // Asked every frame, while most of the 80 rows are empty: the last cell that holds a
    // bubble gives the lowest row, whose leftmost bubble is the one.
    for (size_t index = cells.size(); index-- > 0;) {
        if (cells[index]) {
            // Rounds down to the first cell of the row: index 2 * LONG_COL_NUM + 3 gives 2 *
            // LONG_COL_NUM.
            const size_t rowStart = index - index % static_cast<size_t>(Layout::LONG_COL_NUM);
            // Needs no end test, because the scan stops at the latest at index itself, which is
            // known to be taken.
            for (size_t first = rowStart;; ++first) {
                if (cells[first]) return cells[first].get();
            }
        }
    }
    return nullptr;
}

int BubbleGrid::getRealRow() const {
    const Bubble* lowest = getLowestBubble();
    // An empty board gives 0, the same as a board with bubbles in the top row alone.
    return lowest != nullptr ? lowest->getRow() : 0;
}

bool BubbleGrid::landDeadLine(float offset) const {
    const Bubble* lowest = getLowestBubble();
    if (lowest == nullptr) {
        return false;
    }
    // Compares the bubble's bottom edge, lowered by offset, with the line; y grows upwards, and
    // just touching the line counts as landed.
    return lowest->getPositionY() - static_cast<float>(Layout::BUBBLE_R) - offset <=
           static_cast<float>(Layout::MIN_SHOOTER_LINE_Y);
}

bool BubbleGrid::isPositionHigherThan(float y) const {
    const Bubble* lowest = getLowestBubble();
    if (lowest == nullptr || !(lowest->getPositionY() > y)) {
        return false;
    }
    reef::logDebug("catch auto down");
    return true;
}

// Changes the row but not the position, which formatBubbles brings up to date. The target cell is
// overwritten without a test, so callers must go through the rows in an order that has already
// emptied it.
void BubbleGrid::moveBubble(Bubble* bubble, int newRow) {
    // Holds the bubble while neither cell does; without it, emptying the old cell could destroy
    // the bubble.
    reef::RefPtr<Bubble> keep(bubble);
    cells[static_cast<size_t>(bubble->getGridIndex())].reset();
    bubble->setRow(newRow);
    cells[static_cast<size_t>(bubble->getGridIndex())] = keep;
}

void BubbleGrid::flipGridMode() {
    // Long and short rows alternate, so a shift by one row would put bubbles in rows of the wrong
    // width. With the flip, a long row 0 that moves down becomes row 1 of a board whose top row is
    // short.
    gridMode = gridMode == GRID_LONG_TOP ? GRID_SHORT_TOP : GRID_LONG_TOP;
}

BubbleList BubbleGrid::growDownLine() {
    // Goes from the bottom up so that row r + 1 has already been vacated when row r moves into it.
    for (int r = Layout::ROW_NUM - 1; r >= 0; --r) {
        for (int c = 0; c < Layout::LONG_COL_NUM; ++c) {
            Bubble* bubble = get(Bubble::gridIndex(c, r));
            if (bubble == nullptr) {
                continue;
            }
            // The bottom row has nowhere to go and leaves the board; play ends at the dead
            // line long before a board is this deep.
            if (r == Layout::ROW_MAX_POS) {
                remove(bubble, true);
            } else {
                moveBubble(bubble, r + 1);
            }
        }
    }
    // Flipped before the new row is made, because its bubble count and x positions follow the new
    // mode.
    flipGridMode();
    BubbleList created;
    const int count = gridMode == GRID_LONG_TOP ? Layout::LONG_COL_NUM : Layout::SHORT_COL_NUM;
    const float y = static_cast<float>(Layout::ROW_MAX_Y + Layout::ROW_GAP);
    for (int i = 0; i < count; ++i) {
        const float x = Bubble::gridCenter(i, 0, gridMode).x;
        Bubble* bubble = randomBubble(x, y);
        if (bubble == nullptr) {
            break;
        }
        // The cell has to be set first, as add takes the index from the bubble.
        bubble->setCell(i, 0);
        add(bubble);
        created.emplace_back(bubble);
    }
    return created;
}

void BubbleGrid::growUpLine(BubbleList& list) {
    // Goes from the top down, the reverse of growDownLine, so that row r - 1 is already empty when
    // row r moves up.
    for (int r = 0; r < Layout::ROW_NUM; ++r) {
        for (int c = 0; c < Layout::LONG_COL_NUM; ++c) {
            Bubble* bubble = get(Bubble::gridIndex(c, r));
            if (bubble == nullptr) {
                continue;
            }
            if (r == 0) {
                // The list takes its reference before the removal, which keeps the bubble alive
                // for the caller. Entries already in the list stay.
                list.emplace_back(bubble);
                remove(bubble, true);
            } else {
                moveBubble(bubble, r - 1);
            }
        }
    }
    flipGridMode();
}

void BubbleGrid::growLimitRow(reef::Node* parent) {
    const Bubble* lowest = getLowestBubble();
    // Tested once, before growing; an empty board also gets the new rows.
    if (lowest != nullptr && lowest->getRow() >= LIMIT_ROW) {
        return;
    }
    const int rows = levelNumber > LIMIT_GROW_LEVEL ? LIMIT_GROW_ROWS_HARD : LIMIT_GROW_ROWS;
    for (int i = 0; i < rows; ++i) {
        for (const auto& bubble : growDownLine()) {
            bubble->attachToNode(parent, 1);
        }
    }
    // Rows made in successive passes all start at the same y, so this is needed to spread them
    // out: with two passes, the first new row ends in row 1 and the second in row 0.
    formatBubbles();
}

void BubbleGrid::formatBubbles() {
    for (const auto& bubble : getAllBubbles()) {
        bubble->moveToGrid(gridMode);
    }
}

void BubbleGrid::findBubblesByType(BubbleTypes bubbleType, BubbleSet& set) const {
    for (const auto& cell : cells) {
        if (cell && cell->getType() == bubbleType) {
            // Adds to whatever the caller's set already contains.
            set.insert(cell);
        }
    }
}

void BubbleGrid::clearBlackBubbles() {
    for (int r = Layout::ROW_NUM - 1; r >= 0; --r) {
        for (int c = 0; c < Layout::LONG_COL_NUM; ++c) {
            Bubble* bubble = get(Bubble::gridIndex(c, r));
            if (bubble != nullptr && bubble->isBlackened() && bubble->getSprite() != nullptr) {
                bubble->getSprite()->removeAllChildrenWithCleanup(true);
            }
        }
    }
}

// Collects the connected bubbles of the start's type, depth first. The start is not marked itself:
// from A with a like neighbour B, the search marks B, returns to A once and marks it, then ends;
// the set absorbs the repeat. Marks left from an earlier search would block the way, so
// resetCheckJumpBubbles has to run in between.
void BubbleGrid::checkJump(Bubble* start, BubbleSet& set) const {
    if (start == nullptr) {
        return;
    }
    set.emplace(start);
    for (Bubble* n : start->getNeighbors(this)) {
        if (n->isJumpVisited() || n->getType() != start->getType()) {
            continue;
        }
        n->setJumpVisited(true);
        checkJump(n, set);
    }
}

void BubbleGrid::checkJumpByColorBubble(Bubble* start, BubbleSet& set) const {
    if (start == nullptr) {
        return;
    }
    set.emplace(start);
    for (Bubble* n : start->getNeighbors(this)) {
        if (n->isJumpVisited()) {
            continue;
        }
        // From a BUBBLE_COLOR the search enters neighbours of any type, and from there follows
        // each one's own type. With neighbours of COLOR_A and COLOR_B, both groups are collected.
        // A BUBBLE_COLOR is not entered from a bubble of another type.
        if (start->getType() == BUBBLE_COLOR || n->getType() == start->getType()) {
            n->setJumpVisited(true);
            checkJump(n, set);
        }
    }
}

void BubbleGrid::resetCheckJumpBubbles() {
    for (auto& cell : cells) {
        if (cell) {
            cell->setJumpVisited(false);
        }
    }
}

void BubbleGrid::checkFallBubbles(BubbleSet& set) const {
    // Whatever is not linked to the top row falls. The search walks cell indices and marks
    // them in an array of its own: by the time a shot resolves, the bubbles themselves are
    // cold in the cache, and only those that fall are touched.
    std::array<bool, CELL_COUNT> linked{};
    // Left uninitialised because only entries below waiting are read. CELL_COUNT entries are
    // enough, since a cell is marked as it is pushed and so enters at most once.
    std::array<int, CELL_COUNT> pending;
    size_t waiting = 0;
    for (int c = 0; c < Layout::LONG_COL_NUM; ++c) {
        // Indices below LONG_COL_NUM are the top row, the anchors from which the search starts.
        if (cells[static_cast<size_t>(c)]) {
            linked[static_cast<size_t>(c)] = true;
            pending[waiting++] = c;
        }
    }
    while (waiting > 0) {
        const int index = pending[--waiting];
        for (int next : Bubble::neighborCells(index % Layout::LONG_COL_NUM,
                                              index / Layout::LONG_COL_NUM, gridMode)) {
            if (get(next) != nullptr && !linked[static_cast<size_t>(next)]) {
                linked[static_cast<size_t>(next)] = true;
                pending[waiting++] = next;
            }
        }
    }
    for (size_t index = 0; index < cells.size(); ++index) {
        if (cells[index] && !linked[index]) {
            // The board still holds these bubbles; taking them off is left to the caller.
            set.insert(cells[index]);
        }
    }
}

void BubbleGrid::refreshBubbleColors() {
    colors.clear();
    // Every resolution asks; the kinds are gathered as bits first, so the set is touched once
    // per kind rather than once per bubble.
    uint64_t kinds = 0;
    for (const auto& cell : cells) {
        if (!cell || cell->getType() == BUBBLE_INK) continue;
        const int type = cell->getType();
        // Shifting a 64-bit value by a negative count or by 64 or more is undefined, so such types
        // go straight into the set.
        if (type >= 0 && type < 64) {
            kinds |= uint64_t{1} << type;
        } else {
            colors.insert(cell->getType());
        }
    }
    for (int type = 0; type < 64; ++type) {
        // Tests one bit per kind: type 3 was stored as 8, and 8 >> 3 & 1 gives 1.
        if ((kinds >> type & 1u) != 0) colors.insert(static_cast<BubbleTypes>(type));
    }
}

void BubbleGrid::useAllBubbleColors() {
    for (int t = COLOR_A; t <= COLOR_H; ++t) {
        // Added to the kinds already present, as colors is not cleared here.
        colors.insert(static_cast<BubbleTypes>(t));
    }
}

bool BubbleGrid::isHadThisBubbleColor(const Bubble* bubble) const {
    if (bubble == nullptr) {
        return true;
    }
    const BubbleTypes t = bubble->getType();
    // These three types pass whatever the board holds, and with no colours gathered every type
    // passes.
    if (t == BUBBLE_BOMB || t == BUBBLE_LASER || t == BUBBLE_COLOR || colors.empty()) {
        return true;
    }
    return colors.count(t) > 0;
}

Bubble* BubbleGrid::randomBubble(float x, float y) const {
    return SpriteFactory::randomBubble(x, y, colors);
}

BubbleSkills BubbleGrid::drawSkill(int value) const {
    // Ranges are tried in the order they were added, so where two overlap the earlier one wins. A
    // value in none of them gives SKILL_NONE.
    for (const auto& range : skillProbabilities) {
        if (range->isInRange(value)) {
            return range->getSkill();
        }
    }
    return SKILL_NONE;
}

Bubble* BubbleGrid::randomArcadeBubble(float x, float y) {
    const BubbleSkills skill = drawSkill(GameUtils::random(1, SKILL_DRAW_MAX));
    Bubble* bubble = SpriteFactory::randomBubble(skill, x, y, colors, excludes);
    // If the new bubble carries a prop, its type is already excluded when the next one is drawn. A
    // null bubble is ignored.
    addBubbleExclude(bubble);
    return bubble;
}

void BubbleGrid::addSkillProbability(SkillProbability* skill) {
    if (skill != nullptr) {
        skillProbabilities.emplace_back(skill);
    }
}

void BubbleGrid::addBubbleExclude(const Bubble* bubble) {
    if (bubble != nullptr && bubble->getProps() != PROPS_NONE) {
        excludes.insert(bubble->getType());
    }
}

void BubbleGrid::removeBubbleExclude(const Bubble* bubble) {
    if (bubble != nullptr && bubble->getProps() != PROPS_NONE) {
        excludes.erase(bubble->getType());
    }
}

void BubbleGrid::refreshBubbleExclude() {
    // Rebuilt from the board alone, so types excluded for bubbles that are not stored in a cell
    // are dropped.
    excludes.clear();
    for (const auto& cell : cells) {
        addBubbleExclude(cell.get());
    }
}

void BubbleGrid::addAnimal(Animal* animal) {
    if (animal != nullptr) {
        animals.emplace_back(animal);
    }
}

void BubbleGrid::removeAnimal(Animal* animal) {
    auto it = std::find_if(animals.begin(), animals.end(),
                           [animal](const reef::RefPtr<Animal>& a) { return a.get() == animal; });
    if (it != animals.end()) {
        // Gives up the grid's reference to the creature; one that is not in the list changes
        // nothing.
        animals.erase(it);
    }
}

void BubbleGrid::setShooterX(int x) {
    // Stores the converted local x, with the cast cutting off any fraction.
    shooterX = static_cast<int>(Layout::toLocalXPix(static_cast<float>(x)));
}
