#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "tests/soak/SoakPlayer.h"
#include "tests/storm/HeadlessGame.h"
#include "tests/storm/StormWatch.h"

namespace {

constexpr long FRAMES_PER_MINUTE = 60L * 60L;
// The suite's soak: a few hundred frames in each mode. MC_SOAK_MINUTES asks for a long one
// (minutes of game time); MC_SOAK_CSV names a file for the memory curve.
constexpr long SHORT_SOAK_FRAMES = 2400;
// A long soak plays each mode this long before the player closes the game and starts the next.
constexpr long LONG_SESSION_FRAMES = 5 * FRAMES_PER_MINUTE;
constexpr int SHORT_SAMPLES = 10;
// Memory may settle during the first part of a run (caches fill, the sanitizer's quarantine
// fills); after that the last third of the run stays within what the middle third reached: its
// median may not pass the middle third's peak. A sample lands on whatever screen is shown and
// the heap keeps peaks for a while, so single samples are not compared. The suite's short soak
// is over before memory settles: it is judged on its leaks alone.
constexpr int SAMPLES_FOR_A_CURVE = 9;
constexpr double GROWTH_ALLOWED = 0.05;
constexpr long GROWTH_SLACK_KB = 8 * 1024;
constexpr long GROWTH_SLACK_OBJECTS = 50;

struct Sample {
    double minutes;
    long residentKb;
    long liveRefs;
    size_t textures;
};

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long framesAsked() {
    const char* text = std::getenv("MC_SOAK_MINUTES");
    const double minutes = text != nullptr ? std::atof(text) : 0.0;
    return minutes > 0 ? static_cast<long>(minutes * FRAMES_PER_MINUTE) : SHORT_SOAK_FRAMES;
}

long peak(const std::vector<Sample>& samples, size_t from, size_t to, long Sample::*field) {
    long most = 0;
    for (size_t i = from; i < to; ++i) {
        most = std::max(most, samples[i].*field);
    }
    return most;
}

long median(const std::vector<Sample>& samples, size_t from, size_t to, long Sample::*field) {
    std::vector<long> values;
    for (size_t i = from; i < to; ++i) {
        values.push_back(samples[i].*field);
    }
    if (values.empty()) {
        return 0;
    }
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

long allowedAbove(long base, long slack) {
    return static_cast<long>(static_cast<double>(base) * (1.0 + GROWTH_ALLOWED)) + slack;
}

class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        reef::setLogSink([](const std::string&) {});
        reef::Director::getInstance().reset();
        reef::AutoreleasePool::getInstance().drain();
        liveAtStart = reef::Ref::getLiveCount();
        game.afterFrame = [this] {
            watch.checkFrame();
            player.countFrame();
        };
    }
    void TearDown() override {
        watch.release();
        game.stop();
        reef::resetLogSink();
        EXPECT_EQ(reef::Ref::getLiveCount(), liveAtStart) << "objects outlived the game";
    }

    // One point of the memory curve; a long run also prints it, to be watched as it goes.
    void sample(bool print) {
        const Sample taken{static_cast<double>(game.framesRun) / FRAMES_PER_MINUTE, residentKb(),
                           reef::Ref::getLiveCount(), game.backend.getTextureCount()};
        samples.push_back(taken);
        if (print) {
            std::cout << "[ sample   ] minute " << static_cast<long>(taken.minutes) << ": "
                      << taken.residentKb / 1024 << " MB resident, " << taken.liveRefs
                      << " live objects, " << taken.textures << " textures" << std::endl;
        }
    }

    void writeCurve() const {
        const char* path = std::getenv("MC_SOAK_CSV");
        if (path == nullptr) {
            return;
        }
        std::ofstream out(path);
        out << "game_minutes,resident_kb,live_objects,textures\n";
        for (const Sample& s : samples) {
            out << s.minutes << ',' << s.residentKb << ',' << s.liveRefs << ',' << s.textures
                << '\n';
        }
    }

    HeadlessGame game;
    StormWatch watch{game};
    SoakPlayer player{game, 20261223u};
    std::vector<Sample> samples;

private:
    long liveAtStart = 0;
};

TEST_F(SoakTest, ThePlayerPlaysEveryModeForLongWithoutAFaultOrAGrowingMemory) {
    const long total = framesAsked();
    const long session = std::min(LONG_SESSION_FRAMES, total / 3);
    const bool longRun = total != SHORT_SOAK_FRAMES;
    const long sampleEvery = longRun ? FRAMES_PER_MINUTE : total / SHORT_SAMPLES;
    long nextSample = 0;
    for (int round = 0; game.framesRun < total; ++round) {
        watch.release();
        game.launch();
        player.setMode(static_cast<GameModes>(round % 3));
        const long sessionEnd = game.framesRun + session;
        while (game.framesRun < sessionEnd && game.framesRun < total) {
            player.act();
            if (game.isEnded()) {
                watch.release();
                game.launch();
            }
            ASSERT_NO_FATAL_FAILURE(watch.check());
            if (game.framesRun >= nextSample) {
                sample(longRun);
                nextSample += sampleEvery;
            }
        }
    }
    sample(longRun);
    writeCurve();

    for (int mode : {MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE}) {
        EXPECT_GT(player.modeFrames[mode], 0) << "mode " << mode << " was never played";
    }
    EXPECT_GT(watch.shotsSeen, 0) << "no bubble was ever fired";
    const size_t third = samples.size() / 3;
    const long middle = peak(samples, third, 2 * third, &Sample::residentKb);
    const long last = median(samples, 2 * third, samples.size(), &Sample::residentKb);
    const long middleObjects = peak(samples, third, 2 * third, &Sample::liveRefs);
    const long lastObjects = median(samples, 2 * third, samples.size(), &Sample::liveRefs);
    if (longRun && samples.size() >= SAMPLES_FOR_A_CURVE) {
        EXPECT_LE(last, allowedAbove(middle, GROWTH_SLACK_KB)) << "resident memory kept growing";
        EXPECT_LE(lastObjects, allowedAbove(middleObjects, GROWTH_SLACK_OBJECTS))
            << "live objects kept growing";
    }
    std::cout << "[ figures  ] " << game.framesRun / 60 << " s of game time ("
              << player.modeFrames[MODE_CLASSICAL] / 60 << " s classical, "
              << player.modeFrames[MODE_PUZZLE] / 60 << " s puzzle, "
              << player.modeFrames[MODE_ARCADE] / 60 << " s arcade), " << watch.shotsSeen
              << " shots, " << game.launches << " launches; resident memory "
              << samples.front().residentKb / 1024 << " MB at the start, peak " << middle / 1024
              << " MB in the middle third, median " << last / 1024
              << " MB in the last; live objects " << middleObjects << " and " << lastObjects
              << "\n";
}

}  // namespace
