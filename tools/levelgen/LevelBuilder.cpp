#include "tools/levelgen/LevelBuilder.h"

#include <algorithm>
#include <cstdlib>

#include "tools/levelgen/ColourPainter.h"
#include "tools/levelgen/CreaturePlanner.h"
#include "tools/levelgen/CutMeasure.h"
#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/InkPlacer.h"
#include "tools/levelgen/LevelSeed.h"
#include "tools/levelgen/ShapeMaker.h"
#include "tools/levelgen/StarPicker.h"
#include "tools/levelgen/SupportBuilder.h"

namespace {
constexpr int OUTLINE = 1;
constexpr int COLOUR_COUNT = 8;
constexpr std::uint64_t SHAPE_SALT = 0x5348415045ULL;
constexpr std::uint64_t PATTERN_SALT = 0x5041545445524EULL;
constexpr int OUTLINE_SALT = 0x4F55;
constexpr int PAINT_SALT = 0x5041;
constexpr int PAINT_SHUFFLES = 3;
constexpr double CUT_LIMIT_FIRST = 0.4;
constexpr double CUT_LIMIT_SLOPE = 0.18;
}  // namespace

template <typename T>
T LevelBuilder::chooseFor(const std::vector<T>& options, int level, std::uint64_t salt) {
    // A level never repeats the choice its predecessor would make from the same options.
    const auto n = static_cast<int>(options.size());
    auto slot = [&](int which) {
        reef::Random random(levelSeed(salt, 0, which));
        return random.range(0, n - 1);
    };
    int index = slot(level);
    if (n > 1 && index == slot(level - 1)) {
        index = (index + 1) % n;
    }
    return options[static_cast<std::size_t>(index)];
}

std::vector<int> LevelBuilder::choosePalette(reef::Random& random, int colours) {
    std::vector<int> all;
    for (int colour = 1; colour <= COLOUR_COUNT; ++colour) {
        all.push_back(colour);
    }
    random.shuffle(all);
    all.resize(static_cast<std::size_t>(std::clamp(colours, 1, COLOUR_COUNT)));
    std::sort(all.begin(), all.end());
    return all;
}

int LevelBuilder::bubbleTarget(const LevelParams& params) {
    const double d = params.difficulty;
    switch (params.mode) {
        case LevelMode::CLASSICAL:
            return static_cast<int>(38 + 62 * d);
        case LevelMode::PUZZLE:
            return static_cast<int>(24 + 45 * d);
        case LevelMode::ARCADE:
            return static_cast<int>(25 + 20 * d);
    }
    return 0;
}

int LevelBuilder::deepestRow(const LevelParams& params) {
    return params.mode == LevelMode::CLASSICAL
               ? params.lowestRow + DEPTH_SLACK
               : std::min(params.lowestRow + DEPTH_SLACK, HOME_BOARD_LOWEST_ROW);
}

int LevelBuilder::roomyRow(const LevelParams& params) {
    if (params.mode != LevelMode::PUZZLE) {
        return deepestRow(params);
    }
    // The puzzle board steps down every downCount shots.
    const int steps = (MIN_ROOM_SHOTS + params.downCount - 1) / params.downCount;
    return std::min(deepestRow(params), HOME_LAST_WHOLE_ROW + 1 - steps);
}

HexBoard LevelBuilder::outline(const LevelParams& params, ShapeKind shape, std::uint64_t seed) {
    // Sparse outlines (islands, rings, crosses) are drawn deeper and dense ones shallower, so
    // that the amount of bubbles follows the curve whatever the shape; the depth the curve
    // asks for is tried first, then its neighbours. Depths that leave the player fewer shots
    // than MIN_ROOM_SHOTS come last, for a shape that cannot hold its bubbles higher up.
    const int target = bubbleTarget(params);
    const int shallowest = std::max(MIN_LOWEST_ROW, params.lowestRow - DEPTH_SLACK);
    const int roomy = roomyRow(params);
    HexBoard best(1);
    int bestMiss = -1;
    for (const bool cramped : {false, true}) {
        for (int step = 0; step <= 2 * DEPTH_SLACK; ++step) {
            const int offset = (step % 2 == 1 ? 1 : -1) * ((step + 1) / 2);
            const int row = params.lowestRow + offset;
            if (row < shallowest || row > deepestRow(params) || (row > roomy) != cramped) {
                continue;
            }
            reef::Random random(levelSeed(seed, OUTLINE_SALT, row));
            HexBoard board = ShapeMaker(random, row).make(shape);
            SupportBuilder::hangFromTop(board, OUTLINE);
            const int miss = std::abs(board.count() - target);
            // A ragged outline may end well above the depth it was drawn for; it is taken only
            // when it still reaches the shallowest depth allowed.
            if (board.count() * 4 >= target * 3 && board.count() * 3 <= target * 4 &&
                board.lowestRow() >= shallowest) {
                return board;
            }
            if (bestMiss < 0 || miss < bestMiss) {
                bestMiss = miss;
                best = board;
            }
        }
    }
    return best;
}

double LevelBuilder::cutLimit(const LevelParams& params) {
    // Numbered levels tighten the limit with their place in the mode, so that every season
    // is harder to cut down than the one before even where the seasons' difficulties overlap.
    const double progress = params.mode == LevelMode::ARCADE
                                ? params.difficulty
                                : static_cast<double>(params.level - 1) /
                                      (DifficultyCurve::levelCount(params.mode) - 1);
    return CUT_LIMIT_FIRST - CUT_LIMIT_SLOPE * progress;
}

HexBoard LevelBuilder::paintFairly(const LevelParams& params, const HexBoard& outline,
                                   const std::vector<int>& palette, ColourPattern& pattern,
                                   std::uint64_t seed) {
    // The level's own pattern is tried with a few colour orders, then the other patterns the
    // level may take; the first colouring that no single shot can cut down too far wins, or
    // else the one with the smallest cut.
    std::vector<ColourPattern> order = {pattern};
    for (ColourPattern other : params.patterns) {
        if (other != pattern) {
            order.push_back(other);
        }
    }
    HexBoard best = outline;
    double bestCut = 2;
    int attempt = 0;
    for (ColourPattern candidate : order) {
        for (int shuffle = 0; shuffle < PAINT_SHUFFLES; ++shuffle, ++attempt) {
            reef::Random random(levelSeed(seed, PAINT_SALT, attempt));
            HexBoard board = outline;
            ColourPainter(random, palette, params.fragmentation).paint(board, candidate);
            const double cut = CutMeasure::largestCut(board);
            if (cut <= cutLimit(params)) {
                pattern = candidate;
                return board;
            }
            if (cut < bestCut) {
                bestCut = cut;
                best = board;
                pattern = candidate;
            }
        }
    }
    return best;
}

int LevelBuilder::coloursFor(const LevelParams& params, const HexBoard& outline) {
    // A small puzzle board in many colours is mostly single bubbles: it steps down onto the
    // player before even a careful one has built a group of each colour. Only the last colour
    // is held back, so that no level has two colours fewer than the next one.
    const bool small = outline.count() < MIN_BUBBLES_A_COLOUR * params.colours;
    return params.mode == LevelMode::PUZZLE && params.colours == COLOUR_COUNT && small
               ? COLOUR_COUNT - 1
               : params.colours;
}

LevelDesign LevelBuilder::build(const LevelParams& params, std::uint64_t seed) {
    reef::Random random(seed);
    LevelDesign design;
    design.params = params;
    const std::uint64_t modeSalt = static_cast<std::uint64_t>(params.mode) + 1;
    design.shape = chooseFor(params.shapes, params.level, SHAPE_SALT * modeSalt);
    design.pattern = chooseFor(params.patterns, params.level, PATTERN_SALT * modeSalt);

    HexBoard board = outline(params, design.shape, seed);
    if (board.count() < MIN_BUBBLES) {
        design.shape = ShapeKind::PYRAMID;
        board = outline(params, design.shape, seed);
    }

    design.params.colours = coloursFor(params, board);
    const std::vector<int> palette = choosePalette(random, design.params.colours);
    board = paintFairly(params, board, palette, design.pattern, seed);

    StarPicker stars(random);
    design.stars = stars.pick(board, params.stars, params.deepStars, params.starDepth);
    InkPlacer ink(random);
    ink.place(board, params.inkBubbles, design.stars);

    // A board drawn deeper than leaves the player room has its clock close already: a second
    // walker crossing the aims as well beats even a careful player.
    if (board.lowestRow() > roomyRow(params)) {
        design.params.walkers = std::min(design.params.walkers, 1);
    }
    CreaturePlanner creatures(random);
    design.creatures = creatures.plan(design.params, board.lowestRow());
    design.board = board;
    return design;
}
