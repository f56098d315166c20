// The whole asset folder written from clean, and its heaviest parts on their own: each sprite
// sheet drawn and written, and the sounds synthesised and encoded, on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/SoundBank.h"

namespace {

namespace fs = std::filesystem;

class ScratchDir {
public:
    ScratchDir() {
        std::random_device seed;
        path_ = fs::temp_directory_path() / ("assetgen_bench_" + std::to_string(seed()));
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void BM_WholeFolder(benchmark::State& state) {
    for (auto _ : state) {
        ScratchDir dir;
        if (!assetgen::AssetGenerator::generate(dir.path())) {
            state.SkipWithError("the generator failed");
            break;
        }
    }
}
BENCHMARK(BM_WholeFolder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One sheet drawn and written on one core; the largest sheet is the floor of the whole run.
void BM_WriteSheet(benchmark::State& state) {
    const std::vector<assetgen::SpriteSheet> sheets = assetgen::AssetGenerator::sheets();
    const assetgen::SpriteSheet& sheet = sheets.at(static_cast<size_t>(state.range(0)));
    state.SetLabel(sheet.name());
    ScratchDir dir;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sheet.write(dir.path()));
    }
}
BENCHMARK(BM_WriteSheet)
    ->DenseRange(0, static_cast<int>(assetgen::AssetGenerator::sheets().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_EncodeEverySound(benchmark::State& state) {
    ScratchDir dir;
    fs::create_directories(dir.path() / "sounds");
    for (auto _ : state) {
        int serial = 1;
        for (const auto& sound : assetgen::SoundBank::sounds()) {
            benchmark::DoNotOptimize(
                assetgen::SoundBank::write(sound, serial++, dir.path() / "sounds"));
        }
    }
}
BENCHMARK(BM_EncodeEverySound)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
