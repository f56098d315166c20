#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EngineSession.h"
#include "tests/engine/RecordingBackend.h"

/// Every engine test starts from an empty Director with a recording backend, captures the log,
/// and checks at the end that no engine object outlived the test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    reef::Director& director() { return reef::Director::getInstance(); }
    void steps(int count);
    bool logged(const std::string& line) const;
    /// A scratch folder on the search paths; removed after the test.
    const std::filesystem::path& scratch();
    void writeFile(const std::string& relativePath, const std::string& content);

    RecordingBackend backend;
    std::optional<reef::EngineSession> session;
    std::vector<std::string> logLines;

private:
    long liveAtStart = 0;
    std::filesystem::path scratchDir;
    std::vector<std::string> savedSearchPaths;
};
