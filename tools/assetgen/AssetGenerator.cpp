/*
 * Builds the list of sprite sheets and writes a whole asset folder by running many small write
 * jobs on a pool of threads. generate() first makes the folders, then collects the work as
 * closures that return success, and lets the workers drain that list through one shared counter.
 * The list is complete before the first thread starts and is only read afterwards, so it needs no
 * lock.
 */
#include "tools/assetgen/AssetGenerator.h"

#include <atomic>
#include <functional>
#include <system_error>
#include <thread>

#include "tools/assetgen/AchivementSheet.h"
#include "tools/assetgen/BubbleSheet.h"
#include "tools/assetgen/DesktopIcon.h"
#include "tools/assetgen/FontBaker.h"
#include "tools/assetgen/GameCommonSheet.h"
#include "tools/assetgen/LevelCommonSheet.h"
#include "tools/assetgen/MenuSheets.h"
#include "tools/assetgen/ParticleWriter.h"
#include "tools/assetgen/PuzzleBgSheet.h"
#include "tools/assetgen/SoundBank.h"
#include "tools/assetgen/TextTable.h"
#include "tools/assetgen/WholePictures.h"
#include "tools/assetgen/WorldSheets.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {
// Sound i gets this base plus i as its serial, so i = 2 gives 0x4d430002 and no two sounds share
// one.
constexpr int SOUND_SERIAL_BASE = 0x4d430000;
}  // namespace

std::vector<SpriteSheet> AssetGenerator::sheets() {
    std::vector<SpriteSheet> all;
    all.push_back(MenuSheets::buildMenuBg());
    all.push_back(MenuSheets::buildMenu());
    all.push_back(MenuSheets::buildMenuCommon());
    all.push_back(WorldSheets::build(true));
    all.push_back(WorldSheets::build(false));
    all.push_back(LevelCommonSheet::build());
    all.push_back(PuzzleBgSheet::build());
    all.push_back(BubbleSheet::build());
    all.push_back(GameCommonSheet::build());
    all.push_back(AchivementSheet::build());
    return all;
}

bool AssetGenerator::generate(const fs::path& outDir) {
    std::error_code error;
    // The folders exist before any job runs; the first one that cannot be made ends the run before
    // a sheet is built.
    for (const char* folder : {"images", "fonts", "effects", "sounds"}) {
        fs::create_directories(outDir / folder, error);
        if (error) {
            return false;
        }
    }
    std::vector<SpriteSheet> allSheets = sheets();
    std::vector<std::function<bool()>> jobs;
    fs::path images = outDir / "images";
    // The jobs keep references to these sheets, so allSheets must not change or go away until the
    // threads are joined.
    for (const auto& sheet : allSheets) {
        jobs.push_back([&sheet, images] { return sheet.write(images); });
    }
    jobs.push_back([images] { return WholePictures::writeLoading(images); });
    jobs.push_back([images] { return WholePictures::writeIcon(images); });
    jobs.push_back([outDir] { return DesktopIcon::write(outDir / "icons"); });
    fs::path fonts = outDir / "fonts";
    for (const auto& style : FontBaker::styles()) {
        jobs.push_back([&style, fonts] { return FontBaker::bake(style, fonts); });
    }
    jobs.push_back([fonts] { return TextTable::write(fonts); });
    jobs.push_back([outDir] { return ParticleWriter::write(outDir / "effects"); });
    const auto& sounds = SoundBank::sounds();
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        // A fixed stream serial per sound keeps the files the same bytes on every run.
        int serial = static_cast<int>(SOUND_SERIAL_BASE + i);
        jobs.push_back([&sounds, i, serial, outDir] {
            return SoundBank::write(sounds[i], serial, outDir / "sounds");
        });
    }

    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    // hardware_concurrency() may return 0 when the count is unknown, which still gives one worker;
    // 32 cores are held to 16.
    unsigned workers = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), 16));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i) {
        threads.emplace_back([&] {
            // The atomic next++ returns the old value, so each index goes to exactly one worker,
            // and a worker that draws one past the end stops.
            for (std::size_t job = next++; job < jobs.size(); job = next++) {
                if (!jobs[job]()) {
                    // A failed job only marks the result; the remaining jobs still run.
                    ok = false;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    return ok;
}

}  // namespace assetgen
