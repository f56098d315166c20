/*
 * Brings the engine up before a test body and takes it down afterwards, with helpers to advance
 * time, write asset files and search the log. A derived SetUp has to call this one first, because
 * the folder, the search paths and the scene don't exist before it. Tests drive the Director
 * through the helpers and read the results from the scene, the backend or the captured lines.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/BMFont.h"
#include "engine/core/Director.h"
#include "engine/core/EngineSession.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "tests/engine-actions/FakeBackend.h"

// Every engine test runs on a fresh Director with a running scene, a fake backend, a temporary
// assets folder first in the search paths and the log captured. At the end nothing may leak.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Counted before anything is created, so that whatever the test itself makes shows up as a
        // difference in TearDown.
        liveAtStart = reef::Ref::getLiveCount();
        reef::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        dir = std::filesystem::temp_directory_path() /
              ("engine_actions_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Names of parameterized tests contain a slash, as in "Name/0", so more than one folder
        // level may have to be made.
        std::filesystem::create_directories(dir);
        savedSearchPaths = reef::FileUtils::getInstance().getSearchPaths();
        reef::FileUtils::getInstance().setSearchPaths({dir.string()});
        engine.emplace(backend);
        scene = reef::Scene::create();
        reef::Director::getInstance().runWithScene(scene);
    }

    void TearDown() override {
        // The session, the font cache and the autorelease pool let go of their objects before the
        // live count is compared; otherwise those objects would be reported as leaks.
        engine.reset();
        reef::BMFont::purgeCache();
        reef::AutoreleasePool::getInstance().drain();
        reef::FileUtils::getInstance().setSearchPaths(savedSearchPaths);
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        reef::resetLogSink();
        std::filesystem::remove_all(dir);
        EXPECT_EQ(reef::Ref::getLiveCount(), liveAtStart) << "objects leaked by the test";
    }

    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            reef::Director::getInstance().stepFrame();
        }
    }

    void writeFile(const std::string& name, const std::string& content) {
        std::filesystem::path path = dir / name;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line ends as given, and the temporary stream closes at the end of the
        // statement, so the file can be read on return.
        std::ofstream(path, std::ios::binary) << content;
    }

    bool logged(const std::string& part) const {
        for (const auto& line : logLines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Declared before the engine session so that it is destroyed after it.
    FakeBackend backend;
    std::optional<reef::EngineSession> engine;
    reef::Scene* scene = nullptr;
    std::filesystem::path dir;
    std::vector<std::string> savedSearchPaths;
    std::vector<std::string> logLines;
    long liveAtStart = 0;
};
