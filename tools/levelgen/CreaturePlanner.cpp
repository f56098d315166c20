#include "tools/levelgen/CreaturePlanner.h"

#include <algorithm>

CreaturePlanner::CreaturePlanner(reef::Random& random) : random(random) {}

int CreaturePlanner::sideX() {
    // Standing creatures keep to one side, so a straight shot up the middle stays free.
    return random.chance(0.5) ? random.range(150, 230) : random.range(410, 490);
}

std::vector<Creature> CreaturePlanner::plan(const LevelParams& params, int lowestRow) {
    const int shownRow = params.mode == LevelMode::CLASSICAL ? CLASSICAL_START_ROW : lowestRow;
    const int boardBottom = ROW_0_Y - shownRow * ROW_GAP - BUBBLE_R;
    const int top = std::max(LOWEST_Y, std::min(HIGHEST_Y, boardBottom - BOARD_CLEARANCE));
    // Where the open water is too shallow for all of them, the later ones stay away.
    const int total =
        std::min(params.walkers + params.sleepers + params.eggs, 1 + (top - LOWEST_Y) / MIN_BAND);
    std::vector<Creature> creatures;
    for (int i = 0; i < total; ++i) {
        // Each creature gets its own height band, so two never walk into each other.
        const int bandLow = LOWEST_Y + (top - LOWEST_Y) * i / total;
        const int bandHigh = LOWEST_Y + (top - LOWEST_Y) * (i + 1) / total;
        Creature creature;
        creature.y = random.range(bandLow, bandHigh);
        if (i < params.walkers) {
            const bool exotic = params.exoticWalkers && random.chance(0.6);
            creature.type = exotic ? random.range(Creature::WALKER_FIRST, Creature::WALKER_LAST)
                                   : Creature::TORTOISE;
            creature.x = random.range(WALK_MIN_X, WALK_MAX_X);
            creature.speed =
                random.range(std::max(1, params.fastestSpeed - 1), params.fastestSpeed);
        } else if (i < params.walkers + params.sleepers) {
            creature.type = Creature::SLEEP_TORTOISE;
            creature.x = sideX();
        } else {
            creature.type = Creature::TORTOISE_EGG;
            creature.x = sideX();
        }
        creatures.push_back(creature);
    }
    return creatures;
}
