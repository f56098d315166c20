#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/UserDefault.h"
#include "game/board/Layout.h"
#include "game/host/GamePlatform.h"
#include "game/persist/AchivementManager.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/present/TextFactory.h"
#include "tests/engine-files/TempDir.h"

// Every persistence test starts from an empty settings file of its own in a temporary folder,
// at the design metrics, and checks that nothing it made outlives it.
class PersistTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        reef::Director::getInstance().reset();
        reef::AutoreleasePool::getInstance().drain();
        liveAtStart = reef::Ref::getLiveCount();
        Layout::initForPlatform(640, 1136, 0);
        reef::UserDefault::destroyInstance();
        reef::UserDefault::setFilePath(settingsPath());
        reef::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override {
        purgeSingletons();
        reef::UserDefault::destroyInstance();
        reef::UserDefault::setFilePath("");
        reef::Director::getInstance().reset();
        reef::AutoreleasePool::getInstance().drain();
        reef::resetLogSink();
        EXPECT_EQ(reef::Ref::getLiveCount(), liveAtStart) << "objects leaked by the test";
    }

    static void purgeSingletons() {
        AchivementManager::purgeAchivementManager();
        ArcadeSessionManager::purgeArcadeSessionManager();
        TextFactory::purge();
        GamePlatform::purge();
    }

    // What the next launch of the game reads: the settings file, and nothing from memory.
    void restart() {
        purgeSingletons();
        reef::UserDefault::destroyInstance();
        reef::AutoreleasePool::getInstance().drain();
    }

    // Whether a value written without flushing has reached the file by now.
    static constexpr const char* PROBE = "unflushed_probe";
    void writeProbe() { reef::UserDefault::getInstance().setIntegerForKey(PROBE, 1); }
    bool probeOnDisk() {
        restart();
        return reef::UserDefault::getInstance().hasKey(PROBE);
    }

    bool logged(const std::string& line) const {
        for (const std::string& l : logLines) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }

    std::string settingsPath() const { return dir.file("settings.xml"); }
    static void drain() { reef::AutoreleasePool::getInstance().drain(); }

    TempDir dir;
    std::vector<std::string> logLines;

private:
    long liveAtStart = 0;
};
