#pragma once

#include <cstdint>

#include "engine/core/Random.h"
#include "tools/levelgen/LevelDesign.h"

// Turns the curve's parameters for one level into a finished level: outline, supports,
// colours, stars, ink and creatures, all drawn from the level's own seed.
class LevelBuilder {
public:
    // Every outline keeps at least this many bubbles; a smaller one falls back to a pyramid.
    static constexpr int MIN_BUBBLES = 14;

    // How far the drawn depth may stray from the curve's depth to meet the bubble target.
    static constexpr int DEPTH_SLACK = 3;
    static constexpr int MIN_LOWEST_ROW = 3;
    // Puzzle and arcade boards start at their home place, where row 13 is the last whole row
    // above the dead line; a board reaching row 8 has five board steps of room.
    static constexpr int HOME_BOARD_LOWEST_ROW = 8;
    static constexpr int HOME_LAST_WHOLE_ROW = 13;
    // The fewest shots a puzzle board should leave before it steps down onto the dead line.
    static constexpr int MIN_ROOM_SHOTS = 25;
    // An eight-colour puzzle board holds at least this many bubbles of each colour.
    static constexpr int MIN_BUBBLES_A_COLOUR = 5;

    static LevelDesign build(const LevelParams& params, std::uint64_t seed);
    // About how many bubbles the level's board holds.
    static int bubbleTarget(const LevelParams& params);
    // The largest share of the board one shot may bring down (CutMeasure): 0.4 at first,
    // 0.25 at the end, so later boards must be taken apart piece by piece.
    static double cutLimit(const LevelParams& params);

private:
    static int deepestRow(const LevelParams& params);
    // The deepest row from which the board leaves the player MIN_ROOM_SHOTS shots.
    static int roomyRow(const LevelParams& params);
    static HexBoard outline(const LevelParams& params, ShapeKind shape, std::uint64_t seed);
    static HexBoard paintFairly(const LevelParams& params, const HexBoard& outline,
                                const std::vector<int>& palette, ColourPattern& pattern,
                                std::uint64_t seed);
    static int coloursFor(const LevelParams& params, const HexBoard& outline);
    static std::vector<int> choosePalette(reef::Random& random, int colours);
    template <typename T>
    static T chooseFor(const std::vector<T>& options, int level, std::uint64_t salt);
};
