/*
 * Gives each engine test its own session, a captured log and a scratch folder made on demand, then
 * checks for leaks. SetUp records a baseline that TearDown compares against and restores; in
 * between, steps() moves the engine on and logged() searches the captured lines for an exact
 * match.
 */
#include "tests/engine/EngineTest.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/EngineSession.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

void EngineTest::SetUp() {
    session.emplace(backend);
    // Counted after the session starts, so objects the session creates at its start are not taken
    // for leaks.
    liveAtStart = reef::Ref::getLiveCount();
    reef::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    savedSearchPaths = reef::FileUtils::getInstance().getSearchPaths();
}

void EngineTest::TearDown() {
    // The session ends first, while the sink still captures lines and before the live objects and
    // textures are counted.
    session.reset();
    reef::resetLogSink();
    reef::FileUtils::getInstance().setSearchPaths(savedSearchPaths);
    if (!scratchDir.empty()) {
        std::filesystem::remove_all(scratchDir);
    }
    EXPECT_EQ(reef::Ref::getLiveCount(), liveAtStart) << "engine objects leaked by this test";
    EXPECT_EQ(backend.liveTextures(), 0) << "textures never released";
}

void EngineTest::steps(int count) {
    for (int i = 0; i < count; ++i) {
        director().stepFrame();
    }
}

bool EngineTest::logged(const std::string& line) const {
    return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
}

const std::filesystem::path& EngineTest::scratch() {
    // Made on first use only, so tests without files leave nothing to remove.
    if (scratchDir.empty()) {
        std::random_device seed;
        scratchDir =
            std::filesystem::temp_directory_path() /
            ("reef-engine-test-" + std::to_string(seed()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratchDir);
        reef::FileUtils::getInstance().addSearchPath(scratchDir.string(), true);
    }
    return scratchDir;
}

void EngineTest::writeFile(const std::string& relativePath, const std::string& content) {
    auto path = scratch() / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}
