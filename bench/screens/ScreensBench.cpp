// What each screen's own sheet loading costs when it is created, and what the loading screen's
// purge of the sheets nothing uses costs. Every iteration starts from purged caches, so the
// pictures are read and decoded from disk as the game does after a loading screen.
#include <benchmark/benchmark.h>

#include "bench/base/BenchWorld.h"
#include "engine/backend/common/DecodedPictures.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "game/present/AssetsHelper.h"

namespace {

// As the loading screen does it, a frame after the sheets were loaded: the frames just made are
// no longer waiting in the autorelease pool.
void purgeUnused() {
    reef::AutoreleasePool::getInstance().drain();
    reef::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    reef::TextureCache::getInstance().removeUnusedTextures();
}

// The headless backend of tests keeps every decoded picture for the process; here a purged
// picture must be decoded again, as in the game, or the figure would time cache hits.
void decodeAfterEveryPurge() {
    reef::DecodedPictures::keepForTheProcess(false);
}

template <void (*Load)()>
void BM_LoadSheets(benchmark::State& state) {
    decodeAfterEveryPurge();
    BenchWorld world;
    purgeUnused();
    for (auto _ : state) {
        Load();
        state.PauseTiming();
        purgeUnused();
        state.ResumeTiming();
    }
}

template <void (*Load)()>
void BM_PurgeSheets(benchmark::State& state) {
    decodeAfterEveryPurge();
    BenchWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        Load();
        state.ResumeTiming();
        purgeUnused();
    }
}

BENCHMARK(BM_LoadSheets<AssetsHelper::loadMenuScene>)
    ->Name("BM_LoadSheets/menu")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSheets<AssetsHelper::loadWorldSelectScene>)
    ->Name("BM_LoadSheets/world_select")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSheets<AssetsHelper::loadLevelScene>)
    ->Name("BM_LoadSheets/level_select")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSheets<AssetsHelper::loadGameScene>)
    ->Name("BM_LoadSheets/game")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSheets<AssetsHelper::loadAchivementScene>)
    ->Name("BM_LoadSheets/records")
    ->Unit(benchmark::kMillisecond);
// A purge takes a few milliseconds and each of its rounds first decodes a screen, untimed: a
// fixed count of rounds keeps the run short.
constexpr int PURGE_ROUNDS = 40;
BENCHMARK(BM_PurgeSheets<AssetsHelper::loadMenuScene>)
    ->Name("BM_PurgeSheets/menu")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(PURGE_ROUNDS);
BENCHMARK(BM_PurgeSheets<AssetsHelper::loadGameScene>)
    ->Name("BM_PurgeSheets/game")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(PURGE_ROUNDS);

}  // namespace
