/*
 * Kills a saving process at random moments and checks that the settings file holds one whole state
 * each time. For every kill the parent forks a child that saves state after state and reports its
 * progress through a pipe; the parent sleeps, kills it, reads the reports and then reads the file
 * as a new launch would. The reports tell which states are allowed on disk. All kills of a test
 * work on one file, so each child goes on from the state the last one left.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/EngineSession.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "game/board/Layout.h"
#include "game/present/AssetsHelper.h"
#include "tests/crash/SavedProgress.h"
#include "tests/crash/ScratchFolder.h"

namespace {

// MC_CRASH_KILLS asks for more kills than each kind's default, MC_CRASH_SEED for another order.
constexpr unsigned DEFAULT_SEED = 20261223u;
// A kill lands anywhere from the child's start-up to well after several whole flushes.
constexpr int LONGEST_LIFE_US = 30000;

// An unset variable, text that is no number, zero and negative values all give the fallback.
int fromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// Calls write directly, so a finished report is in the pipe and survives SIGKILL, which a buffered
// stream would not ensure. A line fits well within PIPE_BUF, so it arrives whole or not at all.
void report(int fd, char what, int generation) {
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%c %d\n", what, generation);
    (void)::write(fd, line, static_cast<size_t>(length));
}

// The child: reads the progress as a new launch would, then makes and saves a new whole state,
// over and over, telling the parent when each save starts and when it returned.
[[noreturn]] void writeForever(const SavedProgress& progress, const std::string& path, int fd) {
    reef::setLogSink([](const std::string&) {});
    SavedProgress::relaunch(path);
    // Reads before the first save, so the parent can compare what this launch found with what it
    // saw itself. A damaged file gives -1, which is reported like any other number.
    int generation = progress.read();
    report(fd, 'L', generation);
    for (;;) {
        ++generation;
        report(fd, 'S', generation);
        progress.write(generation);
        report(fd, 'D', generation);
    }
}

struct ChildReport {
    // Means that no report came before the kill. It cannot be -1, which is what a read of a
    // damaged state gives.
    int loaded = -2;
    int started = -1;
    int done = -1;
};

ChildReport readReport(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    // Ends at end of file, which needs every write end closed: the child's by its death, the
    // parent's by its own close before the kill. With the parent's end still open this would
    // block.
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(got));
    }
    ChildReport out;
    std::istringstream lines(text);
    char what = 0;
    int generation = 0;
    // Later lines replace earlier ones of the same kind: L 4, S 5, D 5, S 6 gives loaded 4,
    // started 6 and done 5.
    while (lines >> what >> generation) {
        (what == 'L' ? out.loaded : what == 'S' ? out.started : out.done) = generation;
    }
    return out;
}

// The arcade run is rebuilt from real level files with the game's bubble pictures.
class SettingsKillTest : public ::testing::TestWithParam<SavedProgress> {
protected:
    void SetUp() override {
        reef::setLogSink([](const std::string&) {});
        Layout::initForPlatform(640, 1136, 0);
        // The search paths belong to a shared instance, so they are kept here and put back in
        // TearDown.
        savedPaths = reef::FileUtils::getInstance().getSearchPaths();
        reef::FileUtils::getInstance().setSearchPaths({MC_ASSETS_DIR, MC_SOURCE_DIR "/assets"});
        engine.emplace(backend);
        AssetsHelper::init();
        AssetsHelper::loadGameScene();
    }
    void TearDown() override {
        // Drops the managers and the store while the engine is still there, then the engine goes.
        SavedProgress::relaunch("");
        engine.reset();
        reef::FileUtils::getInstance().setSearchPaths(savedPaths);
        reef::resetLogSink();
    }

    // What the next launch reads from the file.
    int generationOnDisk() {
        SavedProgress::relaunch(folder.file("settings.xml"));
        const int generation = GetParam().read();
        // Drops what was just read, so the next fork does not inherit a loaded store or progress
        // from the parent.
        SavedProgress::relaunch(folder.file("settings.xml"));
        return generation;
    }

    ScratchFolder folder;
    // Declared before the engine that is built on it, so it is destroyed after it.
    reef::HeadlessBackend backend;
    std::optional<reef::EngineSession> engine;
    std::vector<std::string> savedPaths;
};

TEST_P(SettingsKillTest, EveryKillLeavesTheStateBeforeOrAfterTheLastSave) {
    const int kills = fromEnvironment("MC_CRASH_KILLS", GetParam().kills);
    const unsigned seed = static_cast<unsigned>(fromEnvironment("MC_CRASH_SEED", DEFAULT_SEED));
    // The same seed repeats the lifetimes, but not the exact instruction a kill hits, which also
    // depends on how the system schedules the child.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetime(0, LONGEST_LIFE_US);
    int onDisk = 0;
    int midFlush = 0;
    int midFlushNewState = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " of seed " + std::to_string(seed));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            // Does not return, so the child cannot fall through into the parent's half of the loop
            // or the rest of the test run.
            writeForever(GetParam(), folder.file("settings.xml"), pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        ::usleep(static_cast<useconds_t>(lifetime(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;
        const ChildReport writer = readReport(pipeEnds[0]);
        ::close(pipeEnds[0]);

        // A very short life can end before the child has read anything; then there is nothing to
        // compare.
        if (writer.loaded != -2) {
            ASSERT_EQ(writer.loaded, onDisk) << "the writer found another state than was left";
        }
        // The last state known to be saved. With 4 on disk, the reports L 4, S 5, D 5, S 6 give
        // before = 5 and flushing true, so 5 or 6 may be found. With L 4 alone, before stays 4 and
        // nothing else is accepted.
        const int before = writer.done >= 0 ? writer.done : onDisk;
        const bool flushing = writer.started > before;
        const int found = generationOnDisk();
        if (flushing) {
            ++midFlush;
            // Also counts a save that had finished when the kill came before its D line, since the
            // reports cannot tell the two apart.
            midFlushNewState += found == writer.started ? 1 : 0;
            ASSERT_TRUE(found == before || found == writer.started)
                << "found " << found << ", expected " << before << " or " << writer.started;
        } else {
            ASSERT_EQ(found, before);
        }
        ASSERT_EQ(folder.count("settings.xml.broken"), 0) << "a whole file was read as broken";
        // Either outcome of an interrupted save is valid, so the next round starts from the one
        // actually found.
        onDisk = found;
    }
    std::cout << "[ figures  ] " << GetParam().label << ": " << kills << " kills, " << midFlush
              << " inside a flush (" << midFlushNewState
              << " of them left the new state), generation " << onDisk << " on disk at the end\n";
    EXPECT_GT(onDisk, 0) << "no flush ever finished: the kills came too early to test anything";
}

std::string labelOf(const ::testing::TestParamInfo<SavedProgress>& info) {
    return info.param.label;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsKillTest,
                         ::testing::Values(SavedProgress::settingsKeys(),
                                           SavedProgress::levelRecords(),
                                           SavedProgress::arcadeRun()),
                         labelOf);

}  // namespace
