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
    std::set<int> stars;
    int collected = 0;

    // Places a bubble and resolves the shot; returns what it removed.
    int shoot(Cell cell, int colour, bool puzzle) {
        board.set(cell, colour);
        int removed = 0;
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
            removed += static_cast<int>(group.size());
        }
        for (const Cell& loose : board.floatingCells()) {
            stars.erase(HexBoard::cellIndex(loose));
            board.set(loose, 0);
            ++removed;
        }
        return removed;
    }

    // How good a shot would be: what it clears, else how much it builds towards a cluster.
    int value(Cell cell, int colour) const {
        HexBoard trial = board;
        trial.set(cell, colour);
        const std::vector<Cell> group = sameColourGroup(trial, cell);
        if (group.size() < CLUSTER) {
            return static_cast<int>(group.size()) - 1;
        }
        for (const Cell& member : group) {
            trial.set(member, 0);
        }
        const int starBonus =
            static_cast<int>(std::count_if(group.begin(), group.end(), [&](Cell c) {
                return stars.contains(HexBoard::cellIndex(c));
            }));
        return 10 * static_cast<int>(group.size() + trial.floatingCells().size()) + 5 * starBonus;
    }
};

int ShotEstimator::drawColour(const std::vector<int>& colours, LevelRandom& random) {
    return colours.empty() ? 0 : random.pick(colours);
}

ShotEstimator::Result ShotEstimator::play(const LevelDesign& design, std::uint64_t seed) {
    LevelRandom random(seed);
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
        Cell best{-1, -1};
        int bestValue = -1;
        bool swap = false;
        for (const Cell& cell : game.board.openCells()) {
            const std::vector<Cell> near = game.board.neighbours(cell);
            const bool touches =
                cell.row == 0 || std::any_of(near.begin(), near.end(),
                                             [&](Cell n) { return game.board.occupied(n); });
            if (!touches) {
                continue;
            }
            for (const bool useNext : {false, true}) {
                const int v = game.value(cell, useNext ? next : current);
                if (v > bestValue) {
                    bestValue = v;
                    best = cell;
                    swap = useNext;
                }
            }
        }
        if (best.row < 0) {
            break;
        }
        if (swap) {
            std::swap(current, next);
        }
        game.shoot(best, current, puzzle);
        current = next;
        colours = coloursOn(game.board);
        next = drawColour(colours, random);
        if (std::find(colours.begin(), colours.end(), current) == colours.end()) {
            current = drawColour(colours, random);
        }
        if (game.board.count() == 0) {
            result.won = true;
            break;
        }
        // The lowest bubble's bottom on screen against the dead line.
        double drop = 0;
        if (puzzle) {
            drop = ROW_GAP * (result.shots / p.downCount);
        } else if (p.mode == LevelMode::CLASSICAL) {
            drop = (CLASSICAL_START_ROW - startRow) * ROW_GAP +
                   p.moveSpeed * SECONDS_PER_SHOT * result.shots;
        }
        const double bottom = ROW_0_Y - ROW_GAP * game.board.lowestRow() - BUBBLE_R - drop;
        if (bottom <= DEAD_LINE_Y) {
            break;
        }
    }
    result.stars = game.collected;
    return result;
}
