/*
 * Checks the audio engine against a backend that records what it is asked to load, play and stop,
 * so no sound is made. The fixture writes two small files, points the search paths at them and
 * starts an engine session on the backend. The main concern is the sound handles the engine keeps:
 * they are reused for repeated plays, given back at the end, and never carried over to another
 * backend.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/EngineSession.h"
#include "engine/core/FileUtils.h"
#include "tests/engine-files/RecordingSoundBackend.h"
#include "tests/engine-files/TempDir.h"

using reef::AudioEngine;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths = reef::FileUtils::getInstance().getSearchPaths();
        reef::FileUtils::getInstance().setSearchPaths({assets.path});
        assets.write("sounds/bomb.ogg", "ogg");
        assets.write("sounds/win.ogg", "ogg");
        // Started last, once the files and the search paths are there. It is an optional so that
        // TearDown can end the session while the backend and the files still exist.
        engine.emplace(backend);
    }
    void TearDown() override {
        engine.reset();
        reef::FileUtils::getInstance().setSearchPaths(savedPaths);
    }

    TempDir assets;
    RecordingSoundBackend backend;
    std::optional<reef::EngineSession> engine;
    std::vector<std::string> savedPaths;
};

TEST_F(AudioEngineTest, APreloadedEffectIsLoadedOnceAndPlayedEachTime) {
    AudioEngine& audio = AudioEngine::getInstance();
    audio.preloadEffect("sounds/bomb.ogg");
    audio.preloadEffect("sounds/bomb.ogg");
    EXPECT_NE(audio.playEffect("sounds/bomb.ogg"), 0u);
    EXPECT_NE(audio.playEffect("sounds/bomb.ogg"), 0u);
    // Four calls, one load: the second preload and both plays reuse what the first call loaded.
    // The backend gets the full path, not the name passed in.
    EXPECT_EQ(backend.loaded, std::vector<std::string>{assets.file("sounds/bomb.ogg")});
    EXPECT_EQ(backend.played.size(), 2u);
    EXPECT_EQ(backend.played[1], assets.file("sounds/bomb.ogg"));
}

TEST_F(AudioEngineTest, AnEffectNotPreloadedIsLoadedWhenFirstPlayed) {
    EXPECT_NE(AudioEngine::getInstance().playEffect("sounds/win.ogg"), 0u);
    EXPECT_EQ(backend.played, std::vector<std::string>{assets.file("sounds/win.ogg")});
}

TEST_F(AudioEngineTest, AMissingFileIsSilent) {
    // Zero means nothing was played; the name fails to resolve, so the backend is never asked.
    EXPECT_EQ(AudioEngine::getInstance().playEffect("sounds/none.ogg"), 0u);
    EXPECT_TRUE(backend.loaded.empty());
    EXPECT_TRUE(backend.played.empty());
}

TEST_F(AudioEngineTest, WithoutABackendEverythingIsSilent) {
    // Detaches the recorder, so anything it still receives would come through a kept pointer. Each
    // call has to do nothing when no backend is set.
    reef::Director::getInstance().setBackend(nullptr);
    AudioEngine& audio = AudioEngine::getInstance();
    audio.preloadEffect("sounds/bomb.ogg");
    EXPECT_EQ(audio.playEffect("sounds/bomb.ogg"), 0u);
    audio.stopAllEffects();
    audio.end();
    EXPECT_TRUE(backend.loaded.empty());
    EXPECT_EQ(backend.stops, 0);
}

TEST_F(AudioEngineTest, EndGivesEverySoundBack) {
    AudioEngine& audio = AudioEngine::getInstance();
    audio.preloadEffect("sounds/bomb.ogg");
    audio.preloadEffect("sounds/win.ogg");
    audio.end();
    EXPECT_TRUE(backend.live.empty());
    // At least one stop, because how often the engine stops sounds while ending is left open.
    EXPECT_GE(backend.stops, 1);

    // After shutting down, a new play loads the effect again rather than using a stale handle.
    audio.playEffect("sounds/bomb.ogg");
    EXPECT_EQ(backend.played, std::vector<std::string>{assets.file("sounds/bomb.ogg")});
}

TEST_F(AudioEngineTest, ANewBackendDoesNotReceiveTheOldBackendsHandles) {
    AudioEngine::getInstance().preloadEffect("sounds/bomb.ogg");
    RecordingSoundBackend other;
    reef::Director::getInstance().setBackend(&other);
    AudioEngine::getInstance().playEffect("sounds/bomb.ogg");
    EXPECT_EQ(other.played, std::vector<std::string>{assets.file("sounds/bomb.ogg")});
    // The other backend is local to this test, so its sounds are given back and the fixture's
    // backend is put back before it goes away.
    AudioEngine::getInstance().end();
    reef::Director::getInstance().setBackend(&backend);
}

TEST_F(AudioEngineTest, AForgottenBackendsHandlesAreNotUsedAgain) {
    // The optional gives both backends the same address, so comparing pointers cannot tell the new
    // one from the old. That is why the engine has to be told to forget.
    std::optional<RecordingSoundBackend> place(std::in_place);
    reef::Director::getInstance().setBackend(&*place);
    AudioEngine::getInstance().preloadEffect("sounds/bomb.ogg");
    // Has to come before the old backend is destroyed by emplace, so that none of its handles are
    // left to be used or released later.
    AudioEngine::getInstance().forgetBackend();
    // A new backend in the same place must be asked to load the effect itself.
    place.emplace();
    AudioEngine::getInstance().playEffect("sounds/bomb.ogg");
    // The list belongs to the new object and starts empty, so one entry proves a fresh load.
    EXPECT_EQ(place->loaded, std::vector<std::string>{assets.file("sounds/bomb.ogg")});
    EXPECT_EQ(place->played, std::vector<std::string>{assets.file("sounds/bomb.ogg")});
    AudioEngine::getInstance().end();
    reef::Director::getInstance().setBackend(&backend);
}

}  // namespace
