// Whole levels played headless through the real board layer, as fast as the machine goes: the
// throughput a level bot can reach. The aimer is simple (colours in turn, aims swept across the
// fan); a level ends cleared, lost, or after MAX_SHOTS shots.
#include <benchmark/benchmark.h>

#include "bench/base/BenchWorld.h"
#include "engine/core/RefPtr.h"
#include "game/board/BubbleGrid.h"
#include "game/play/BoardPlayDriver.h"

namespace {

constexpr int MAX_SHOTS = 80;

int playLevel(GameModes mode, int level) {
    reef::RefPtr<BubbleGrid> board(BenchWorld::levelBoard(mode, level));
    BoardPlayDriver driver(mode, board.get());
    int shots = 0;
    for (; shots < MAX_SHOTS; ++shots) {
        BubbleLayer* layer = driver.getLayer();
        if (layer->isLevelCleared() || layer->isLevelFailed()) {
            break;
        }
        const float ratio = -0.8f + 1.6f * static_cast<float>((shots * 7) % 17) / 16.0f;
        if (driver.fire(static_cast<BubbleTypes>(COLOR_A + shots % 4), ratio) == nullptr) {
            break;
        }
        driver.stepUntilResolved();
    }
    return shots;
}

void BM_PlayWholeLevel(benchmark::State& state) {
    BenchWorld world;
    const auto mode = static_cast<GameModes>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    long shots = 0;
    for (auto _ : state) {
        shots += playLevel(mode, level);
    }
    const auto levels = static_cast<double>(state.iterations());
    state.counters["levels_per_s"] = benchmark::Counter(levels, benchmark::Counter::kIsRate);
    state.counters["shots_per_level"] = static_cast<double>(shots) / levels;
}
BENCHMARK(BM_PlayWholeLevel)
    ->ArgsProduct({{MODE_CLASSICAL, MODE_PUZZLE}, {1, 150, 392}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
