/*
 * Plays simulated games on a hex board model to measure how a level holds up. Both entry points
 * load a design into a Game and then loop: choose() rates the reachable cells for the two queued
 * bubbles through value(), shoot() places the better one and clears what bursts or falls, and the
 * loop refills the queue and tests for the end. play() also follows the stars and how far the
 * board has sunk, while playArcade() keeps score, level and incoming rows. Draws come from one
 * seeded generator, so changing their order changes the result for a seed.
 */
#include "tools/levelgen/ShotEstimator.h"

#include <algorithm>
#include <set>

namespace {
using Cell = HexBoard::Cell;

constexpr int INK = 9;
constexpr int CLUSTER = 3;
constexpr int ROW_0_Y = 974;
constexpr int ROW_GAP = 54;
constexpr int BUBBLE_R = 32;
constexpr int DEAD_LINE_Y = 192;
constexpr int CLASSICAL_START_ROW = 3;
constexpr int PLAY_ROWS = 40;
constexpr int ALL_COLOURS = 8;
// Row 14 gives 974 - 54 * 14 - 32 = 186, under the 192 of the dead line, while row 13 still gives
// 240. Work it out again when one of the screen constants above changes.
constexpr int DEAD_ROW = 14;  // a bubble this low has its bottom at the dead line
constexpr int GROW_BELOW_ROW = 3;
constexpr int MAX_ARCADE_SHOTS = 3000;

// Points for the i-th bubble of a burst, counted from 1: the first three give 100 each, the fourth
// 200, the fifth 300, so a cluster of five brings 800.
unsigned jumpScore(int i) {
    return i < 4 ? 100u : static_cast<unsigned>(100 * i - 200);
}
unsigned fallScore(int j) {
    return static_cast<unsigned>(50 * j);
}
// Doubles from 100 at the first cluster to 1600 at the fifth in a row and stays there. The count
// must be at least 1, because 0 would shift by a negative amount.
unsigned comboScore(int c) {
    return c > 5 ? 1600u : 100u << (c - 1);
}

// Flood fill over equal neighbours. The start is in the group whatever surrounds it, so the size
// is at least 1. The group doubles as the work list, hence the loop by index: push_back may move
// the storage.
std::vector<Cell> sameColourGroup(const HexBoard& board, Cell start) {
    const int colour = board.get(start);
    std::vector<Cell> group = {start};
    std::set<int> seen = {HexBoard::cellIndex(start)};
    for (std::size_t i = 0; i < group.size(); ++i) {
        for (const Cell& next : board.neighbours(group[i])) {
            if (board.get(next) == colour && seen.insert(HexBoard::cellIndex(next)).second) {
                group.push_back(next);
            }
        }
    }
    return group;
}

// The set makes the colours distinct and ascending, so a seeded pick does not depend on where the
// bubbles lie.
std::vector<int> coloursOn(const HexBoard& board) {
    std::set<int> colours;
    for (const Cell& cell : board.occupiedCells()) {
        if (board.get(cell) != INK) {
            colours.insert(board.get(cell));
        }
    }
    return {colours.begin(), colours.end()};
}
}  // namespace

struct ShotEstimator::Game {
    HexBoard board{PLAY_ROWS};
    // Cell indexes of the stars still in play; shoot() takes one out when its bubble bursts or
    // falls, but only a burst adds to collected.
    std::set<int> stars;
    int collected = 0;

    struct Outcome {
        int exploded = 0;
        int fallen = 0;
    };

    // Places a bubble and resolves the shot.
    Outcome shoot(Cell cell, int colour, bool puzzle) {
        board.set(cell, colour);
        Outcome outcome;
        // Ink beside the landing cell goes even when the shot makes no cluster, and before the
        // search for loose bubbles, so whatever hung on it falls in the same shot.
        if (puzzle) {
            for (const Cell& next : board.neighbours(cell)) {
                if (board.get(next) == INK) {
                    board.set(next, 0);
                }
            }
        }
        const std::vector<Cell> group = sameColourGroup(board, cell);
        if (group.size() >= CLUSTER) {
            for (const Cell& member : group) {
                collected += stars.erase(HexBoard::cellIndex(member)) > 0 ? 1 : 0;
                board.set(member, 0);
            }
            outcome.exploded = static_cast<int>(group.size());
        }
        // Looked up after the cluster is gone, since its removal is what cuts bubbles loose.
        for (const Cell& loose : board.floatingCells()) {
            stars.erase(HexBoard::cellIndex(loose));
            board.set(loose, 0);
            ++outcome.fallen;
        }
        return outcome;
    }

    // The best cell and which of the two queued bubbles to shoot there; column -1 for none.
    std::pair<Cell, bool> choose(int current, int next) const {
        Cell best{-1, -1};
        // Ratings start at 0, so -1 lets the first touching cell in. After that only a strictly
        // higher rating replaces it: on a tie the earlier cell stays, and the current bubble goes
        // before the next.
        int bestValue = -1;
        bool swap = false;
        for (const Cell& cell : board.openCells()) {
            const std::vector<Cell> near = board.neighbours(cell);
            const bool touches =
                cell.row == 0 ||
                std::any_of(near.begin(), near.end(), [&](Cell n) { return board.occupied(n); });
            if (!touches) {
                continue;
            }
            for (const bool useNext : {false, true}) {
                const int v = value(cell, useNext ? next : current);
                if (v > bestValue) {
                    bestValue = v;
                    best = cell;
                    swap = useNext;
                }
            }
        }
        return {best, swap};
    }

    // Two new rows at the top, every bubble two rows lower: the rows keep their kind, so the
    // cells keep their columns.
    void growTwoRows(reef::Random& random) {
        // Star indexes are not shifted along with the bubbles; playArcade(), the one caller, sets
        // no stars.
        HexBoard grown(PLAY_ROWS);
        for (const Cell& cell : board.occupiedCells()) {
            grown.set({cell.column, cell.row + 2}, board.get(cell));
        }
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < HexBoard::rowLength(row); ++column) {
                grown.set({column, row}, random.range(1, ALL_COLOURS));
            }
        }
        board = grown;
    }

    // How good a shot would be: what it clears, else how much it builds towards a cluster.
    int value(Cell cell, int colour) const {
        HexBoard trial = board;
        trial.set(cell, colour);
        const std::vector<Cell> group = sameColourGroup(trial, cell);
        if (group.size() < CLUSTER) {
            // A lone bubble rates 0 and a pair 1, both below the 30 of the smallest cluster.
            return static_cast<int>(group.size()) - 1;
        }
        for (const Cell& member : group) {
            trial.set(member, 0);
        }
        const int starBonus =
            static_cast<int>(std::count_if(group.begin(), group.end(), [&](Cell c) {
                return stars.contains(HexBoard::cellIndex(c));
            }));
        // Three bursting bubbles, one of them with a star, and one falling rate 10 * 4 + 5 = 45.
        return 10 * static_cast<int>(group.size() + trial.floatingCells().size()) + 5 * starBonus;
    }
};

// The list is empty after the shot that clears the board, because play() draws before it tests the
// count.
int ShotEstimator::drawColour(const std::vector<int>& colours, reef::Random& random) {
    return colours.empty() ? 0 : random.pick(colours);
}

ShotEstimator::Result ShotEstimator::play(const LevelDesign& design, std::uint64_t seed) {
    reef::Random random(seed);
    Game game;
    for (const Cell& cell : design.board.occupiedCells()) {
        game.board.set(cell, design.board.get(cell));
    }
    game.stars.insert(design.stars.begin(), design.stars.end());
    const LevelParams& p = design.params;
    const bool puzzle = p.mode == LevelMode::PUZZLE;
    const int startRow = game.board.lowestRow();
    std::vector<int> colours = coloursOn(game.board);
    int current = drawColour(colours, random);
    int next = drawColour(colours, random);
    Result result;
    for (result.shots = 1; result.shots <= MAX_SHOTS; ++result.shots) {
        const auto [best, swap] = game.choose(current, next);
        if (best.row < 0) {
            break;
        }
        // The chosen bubble has to be in current for the shot; the one held back stays in next and
        // is up after it.
        if (swap) {
            std::swap(current, next);
        }
        game.shoot(best, current, puzzle);
        current = next;
        colours = coloursOn(game.board);
        next = drawColour(colours, random);
        // A queued colour that has just left the board could match nothing there, so it is drawn
        // again.
        if (std::find(colours.begin(), colours.end(), current) == colours.end()) {
            current = drawColour(colours, random);
        }
        // Tested before the drop, so clearing the board on the very shot that would sink it is a
        // win.
        if (game.board.count() == 0) {
            result.won = true;
            break;
        }
        // The lowest bubble's bottom on screen against the dead line.
        double drop = 0;
        if (puzzle) {
            // Whole steps only: with a downCount of 5, shot 4 gives 0, shot 5 gives 54 and shot 10
            // gives 108.
            drop = ROW_GAP * (result.shots / p.downCount);
        } else if (p.mode == LevelMode::CLASSICAL) {
            // The first term puts the lowest starting row at the height of row 3: a board reaching
            // row 5 starts with -108, that is, two rows higher.
            drop = (CLASSICAL_START_ROW - startRow) * ROW_GAP +
                   p.moveSpeed * SECONDS_PER_SHOT * result.shots;
        }
        // Smaller values are lower on screen. With the lowest bubble in row 9 and five puzzle
        // steps this is 974 - 486 - 32 - 270 = 186, which ends the game.
        const double bottom = ROW_0_Y - ROW_GAP * game.board.lowestRow() - BUBBLE_R - drop;
        if (bottom <= DEAD_LINE_Y) {
            break;
        }
    }
    result.stars = game.collected;
    return result;
}

ShotEstimator::ArcadeResult ShotEstimator::playArcade(const LevelDesign& first,
                                                      const std::vector<LevelParams>& levels,
                                                      std::uint64_t seed) {
    reef::Random random(seed);
    Game game;
    for (const Cell& cell : first.board.occupiedCells()) {
        game.board.set(cell, first.board.get(cell));
    }
    ArcadeResult result;
    result.level = 1;
    int current = random.range(1, ALL_COLOURS);
    int next = random.range(1, ALL_COLOURS);
    int combo = 0;
    int sinceRow = 0;
    int pendingRows = 0;
    for (result.shots = 1; result.shots <= MAX_ARCADE_SHOTS; ++result.shots) {
        // Levels count from 1 and the list from 0; the list must not be empty.
        const LevelParams& p = levels[static_cast<std::size_t>(result.level - 1)];
        const auto [best, swap] = game.choose(current, next);
        if (best.row < 0) {
            break;
        }
        if (swap) {
            std::swap(current, next);
        }
        const Game::Outcome outcome = game.shoot(best, current, false);
        current = next;
        next = random.range(1, ALL_COLOURS);
        unsigned gained = 0;
        for (int i = 1; i <= outcome.exploded; ++i) {
            gained += jumpScore(i);
        }
        for (int j = 1; j <= outcome.fallen; ++j) {
            gained += fallScore(j);
        }
        // A shot without a burst resets the run, even if something fell. Two plain clusters of
        // three in a row bring 300 + 100 and then 300 + 200.
        combo = outcome.exploded > 0 ? combo + 1 : 0;
        gained += combo > 0 ? comboScore(combo) : 0;
        result.score += gained;
        // A new row every "down_count" shots; the model adds them two at a time.
        if (++sinceRow >= p.downCount) {
            sinceRow = 0;
            if (++pendingRows == 2) {
                pendingRows = 0;
                game.growTwoRows(random);
            }
        }
        if (game.board.lowestRow() < GROW_BELOW_ROW) {
            game.growTwoRows(random);
        }
        // The score is never reset, so targets are totals for the run and one shot may pass
        // several. The size test comes first to keep the index inside the list.
        while (result.level <= static_cast<int>(levels.size()) &&
               result.score >= levels[static_cast<std::size_t>(result.level - 1)].levelScore) {
            ++result.level;
        }
        // The loop has stepped one past the last level; step back so that the result names a real
        // one.
        if (result.level > static_cast<int>(levels.size())) {
            result.level = static_cast<int>(levels.size());
            result.finished = true;
            break;
        }
        // Checked last, so a shot that reaches the final target finishes the run even if the new
        // rows push the board to the dead line.
        if (game.board.lowestRow() >= DEAD_ROW) {
            break;
        }
    }
    return result;
}
