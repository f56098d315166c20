// The board's searches on a board filled in every cell, the snapping rule, one flight step,
// a whole shot from the muzzle until the board has resolved it, and the aim guide's frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/base/BenchWorld.h"
#include "engine/core/RefPtr.h"
#include "game/board/Bubble.h"
#include "game/board/Layout.h"
#include "game/play/AimGuide.h"
#include "game/play/BoardPlayDriver.h"
#include "game/present/SpriteFactory.h"

namespace {

void BM_Snapping(benchmark::State& state) {
    BenchWorld world;
    reef::RefPtr<Bubble> bubble(SpriteFactory::product(COLOR_A, 0, 0));
    float x = static_cast<float>(Layout::BOUND_X_MIN);
    for (auto _ : state) {
        x = x >= Layout::BOUND_X_MAX ? static_cast<float>(Layout::BOUND_X_MIN) : x + 3.7f;
        bubble->setPosition(x, static_cast<float>(Layout::BOUND_Y_MAX) - x);
        bubble->calCurrentGridPosition(GRID_LONG_TOP);
        benchmark::DoNotOptimize(bubble->getGridIndex());
    }
}
BENCHMARK(BM_Snapping);

// Every bubble of a full board asks for its neighbours once per iteration.
void BM_NeighbourListsFullBoard(benchmark::State& state) {
    BenchWorld world;
    reef::RefPtr<BubbleGrid> board(BenchWorld::fullBoard(4));
    const BubbleList all = board->getAllBubbles();
    for (auto _ : state) {
        size_t found = 0;
        for (const reef::RefPtr<Bubble>& bubble : all) {
            found += bubble->getNeighborBubbles(board.get()).size();
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
}
BENCHMARK(BM_NeighbourListsFullBoard);

// The cluster search from the top-left bubble: one colour makes the whole board one cluster.
void BM_ClusterSearchFullBoard(benchmark::State& state) {
    BenchWorld world;
    reef::RefPtr<BubbleGrid> board(BenchWorld::fullBoard(static_cast<int>(state.range(0))));
    Bubble* start = board->get(Bubble::gridIndex(0, 0));
    size_t size = 0;
    for (auto _ : state) {
        BubbleSet cluster;
        start->setJumpVisited(true);
        board->checkJump(start, cluster);
        board->resetCheckJumpBubbles();
        size = cluster.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["cluster"] = static_cast<double>(size);
}
BENCHMARK(BM_ClusterSearchFullBoard)->Arg(1)->Arg(4);

// The colour bubble's search in the middle of a full board of four colours.
void BM_ColourBubbleSearchFullBoard(benchmark::State& state) {
    BenchWorld world;
    reef::RefPtr<BubbleGrid> board(BenchWorld::fullBoard(4));
    const int middle = Bubble::gridIndex(3, Layout::ROW_NUM / 2);
    board->remove(board->get(middle), true);
    const reef::Vec2 at = Bubble::gridCenter(3, Layout::ROW_NUM / 2, GRID_LONG_TOP);
    Bubble* colour = SpriteFactory::product(BUBBLE_COLOR, at.x, at.y);
    colour->setCell(3, Layout::ROW_NUM / 2);
    board->add(colour);
    for (auto _ : state) {
        BubbleSet cluster;
        colour->setJumpVisited(true);
        board->checkJumpByColorBubble(colour, cluster);
        board->resetCheckJumpBubbles();
        benchmark::DoNotOptimize(cluster.size());
    }
}
BENCHMARK(BM_ColourBubbleSearchFullBoard);

// The fall search: with the arg'th row emptied, everything below it falls.
void BM_FallSearchFullBoard(benchmark::State& state) {
    BenchWorld world;
    reef::RefPtr<BubbleGrid> board(BenchWorld::fullBoard(4));
    const int cut = static_cast<int>(state.range(0));
    if (cut >= 0) {
        for (int column = 0; column < Layout::LONG_COL_NUM; ++column) {
            if (Bubble* bubble = board->get(Bubble::gridIndex(column, cut))) {
                board->remove(bubble, true);
            }
        }
    }
    size_t size = 0;
    for (auto _ : state) {
        BubbleSet falling;
        board->checkFallBubbles(falling);
        size = falling.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["falling"] = static_cast<double>(size);
}
BENCHMARK(BM_FallSearchFullBoard)->Arg(-1)->Arg(1)->Arg(40);

// One flight step of a shot over a real classical board with creatures: move, bounce, snap,
// then the landing test against the neighbours of its cell.
void BM_FlightStep(benchmark::State& state) {
    BenchWorld world;
    reef::RefPtr<BubbleGrid> board(BenchWorld::levelBoard(MODE_CLASSICAL, 250));
    reef::RefPtr<Bubble> shot(SpriteFactory::product(COLOR_B, 0, 0));
    const float dt = 1.0f / 60.0f;
    const reef::Vec2 muzzle(Layout::HALF_WIDTH, Layout::BOUND_Y_MIN);
    shot->setPosition(muzzle);
    shot->setVelocityX(Layout::BUBBLE_VELOCITY * 0.6f);
    shot->setVelocityY(Layout::BUBBLE_VELOCITY * 0.8f);
    bool landed = false;
    for (auto _ : state) {
        shot->update(dt, 0.0f, board.get());
        landed = shot->checkCollision(shot->getNeighborBubbles(board.get()));
        if (landed || shot->getPositionY() > Layout::BOUND_Y_MAX) {
            shot->setPosition(muzzle);
        }
        benchmark::DoNotOptimize(landed);
    }
}
BENCHMARK(BM_FlightStep);

// A whole shot on a real level, through the real board layer: flight frames, landing,
// cluster, fall, scores and effects, until the layer has resolved it.
void BM_WholeResolution(benchmark::State& state) {
    BenchWorld world;
    int steps = 0;
    int shots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reef::RefPtr<BubbleGrid> board(BenchWorld::levelBoard(MODE_CLASSICAL, 1));
        auto driver = std::make_unique<BoardPlayDriver>(MODE_CLASSICAL, board.get());
        driver->stepFrames(1);
        state.ResumeTiming();
        driver->fire(static_cast<BubbleTypes>(COLOR_A + shots % 4), -0.3f + 0.05f * (shots % 12));
        steps += driver->stepUntilResolved();
        ++shots;
        state.PauseTiming();
        driver.reset();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["steps_per_shot"] = shots ? static_cast<double>(steps) / shots : 0.0;
}
BENCHMARK(BM_WholeResolution)->Unit(benchmark::kMicrosecond);

// The aim guide's work in one frame on the busiest committed board: the traced shot from the
// muzzle to its landing cell and the dots redrawn, sweeping the aim a little every frame.
void BM_AimGuideFrame(benchmark::State& state) {
    BenchWorld world;
    reef::RefPtr<BubbleGrid> board(BenchWorld::levelBoard(MODE_CLASSICAL, 392));
    BoardPlayDriver driver(MODE_CLASSICAL, board.get());
    driver.stepFrames(1);
    reef::RefPtr<AimGuide> guide(AimGuide::create());
    int frame = 0;
    for (auto _ : state) {
        const float ratio = -0.9f + 0.015f * static_cast<float>(frame++ % 120);
        guide->showShot(*driver.getLayer(), COLOR_B, driver.getMuzzle(), ratio);
        benchmark::DoNotOptimize(guide->getDots().size());
    }
}
BENCHMARK(BM_AimGuideFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
