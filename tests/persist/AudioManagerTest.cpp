/*
 * Checks which sound file AudioManager plays for a game event, that the sound switch in Config is
 * obeyed, and what init preloads and end releases. The headless backend keeps a growing list of
 * played paths, which played() turns into names relative to the assets folder. Tests call
 * AudioManager::init themselves after SetUp has started the engine, so one of them can first swap
 * in a recording backend and another can take the sound files away. TearDown calls
 * AudioManager::end while the session still exists.
 */
#include <functional>
#include <optional>
#include <ostream>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/EngineSession.h"
#include "engine/core/FileUtils.h"
#include "game/persist/Config.h"
#include "game/present/AudioManager.h"
#include "tests/engine-files/RecordingSoundBackend.h"
#include "tests/persist/PersistTestBase.h"

namespace {

class AudioManagerTest : public PersistTestBase {
protected:
    void SetUp() override {
        PersistTestBase::SetUp();
        savedPaths = reef::FileUtils::getInstance().getSearchPaths();
        reef::FileUtils::getInstance().setSearchPaths({ASSETS});
        engine.emplace(backend, settingsPath());
    }
    void TearDown() override {
        // The preload test has already called end by itself, so a second call must do no harm.
        AudioManager::end();
        engine.reset();
        reef::FileUtils::getInstance().setSearchPaths(savedPaths);
        PersistTestBase::TearDown();
    }
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const std::string& path : backend.getPlayedSounds()) {
            // Cuts the assets folder and one separator, leaving names such as "sounds/bomb.ogg". A
            // path shorter than that prefix would make substr throw.
            names.push_back(path.substr(ASSETS.size() + 1));
        }
        return names;
    }

    const std::string ASSETS = MC_ASSETS_DIR;
    reef::HeadlessBackend backend;
    std::optional<reef::EngineSession> engine;
    std::vector<std::string> savedPaths;
};

struct Effect {
    const char* name;
    std::function<void()> play;
    const char* file;  // nullptr: the operation is silent
};

void PrintTo(const Effect& e, std::ostream* out) {
    *out << e.name;
}

class AudioManagerEffectTest : public AudioManagerTest,
                               public ::testing::WithParamInterface<Effect> {};

// The backend list is never cleared, so with the sound off it must stay as it was, and after the
// switch is back on it must be twice as long: 1 becomes 2 for an audible effect, and 0 stays 0 for
// a silent one.
TEST_P(AudioManagerEffectTest, PlaysItsFileOnlyWhileTheSoundIsOn) {
    const Effect& effect = GetParam();
    AudioManager::init();
    effect.play();
    const std::vector<std::string> expected =
        effect.file != nullptr ? std::vector<std::string>{effect.file} : std::vector<std::string>{};
    EXPECT_EQ(played(), expected);

    Config::setSound(false);
    effect.play();
    EXPECT_EQ(played(), expected);

    Config::toggleSound();
    effect.play();
    EXPECT_EQ(played().size(), expected.size() * 2);
}

// Shoot and Double are silent here although init preloads a file for both. With the 13 audible
// effects they make up the 15 preloaded sounds; Music has none.
INSTANTIATE_TEST_SUITE_P(
    Events, AudioManagerEffectTest,
    ::testing::Values(
        Effect{"Shoot", AudioManager::playShoot, nullptr},
        Effect{"Double", AudioManager::playDouble, nullptr},
        Effect{"Music", AudioManager::playMusic, nullptr},
        Effect{"FixBubble", AudioManager::playFixBubble, "sounds/fix_bubble.ogg"},
        Effect{"Bomb", AudioManager::playBomb, "sounds/bomb.ogg"},
        Effect{"Laser", AudioManager::playLaser, "sounds/laser.ogg"},
        Effect{"Lighting", AudioManager::playLighting, "sounds/lighting.ogg"},
        Effect{"PushUp", AudioManager::playPushUp, "sounds/push_up.ogg"},
        Effect{"PullDown", AudioManager::playPullDown, "sounds/pull_down.ogg"},
        Effect{"Recoil", AudioManager::playRecoil, "sounds/recoil.ogg"},
        Effect{"Pressure", AudioManager::playPressure, "sounds/pressure.ogg"},
        Effect{"Win", AudioManager::playWin, "sounds/win.ogg"},
        Effect{"Lose", AudioManager::playLose, "sounds/lose.ogg"},
        Effect{"Star", AudioManager::playStar, "sounds/star.ogg"},
        Effect{"SwitchBubble", AudioManager::playSwitchBubble, "sounds/switch_bubble.ogg"},
        Effect{"ClearBubbles", AudioManager::playClearBubbles, "sounds/clear_bubbles.ogg"}),
    [](const auto& info) { return std::string(info.param.name); });

// init runs once, before the first toggle, so a switch value cached there would let Win and Lose
// through. Only Bomb and Star fall while the sound is on.
TEST_F(AudioManagerTest, TheSwitchIsReadAtEachCall) {
    AudioManager::init();
    AudioManager::playBomb();
    Config::toggleSound();
    AudioManager::playWin();
    AudioManager::playLose();
    Config::toggleSound();
    AudioManager::playStar();
    EXPECT_EQ(played(), (std::vector<std::string>{"sounds/bomb.ogg", "sounds/star.ogg"}));
}

TEST_F(AudioManagerTest, InitPreloadsTheFifteenEffectsInOrder) {
    RecordingSoundBackend recording;
    // The swap must come before init, or the loads would go to the headless backend and the
    // recording would stay empty.
    reef::Director::getInstance().setBackend(&recording);
    AudioManager::init();
    std::vector<std::string> loaded;
    for (const std::string& path : recording.loaded) {
        loaded.push_back(path.substr(ASSETS.size() + 1));
    }
    EXPECT_EQ(loaded,
              (std::vector<std::string>{
                  "sounds/shoot.ogg", "sounds/fix_bubble.ogg", "sounds/bomb.ogg",
                  "sounds/laser.ogg", "sounds/double.ogg", "sounds/lighting.ogg",
                  "sounds/push_up.ogg", "sounds/pull_down.ogg", "sounds/recoil.ogg",
                  "sounds/pressure.ogg", "sounds/win.ogg", "sounds/lose.ogg", "sounds/star.ogg",
                  "sounds/switch_bubble.ogg", "sounds/clear_bubbles.ogg"}));
    AudioManager::playBomb();
    // Still 15 after an effect was played: playing uses the preloaded sound and does not load it
    // again.
    EXPECT_EQ(recording.loaded.size(), 15u);
    AudioManager::end();
    EXPECT_TRUE(recording.live.empty());
    // recording is a local object, so the Director must be pointed back at the fixture's backend
    // before the test returns and TearDown runs.
    reef::Director::getInstance().setBackend(&backend);
}

TEST_F(AudioManagerTest, WithoutSoundFilesTheGameStaysSilent) {
    reef::FileUtils::getInstance().setSearchPaths({dir.path});
    AudioManager::init();
    AudioManager::playBomb();
    EXPECT_TRUE(backend.getPlayedSounds().empty());
}

}  // namespace
