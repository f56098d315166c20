#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/board/GameUtils.h"
#include "game/module/GameSession.h"
#include "tests/engine-files/TempDir.h"

// The whole game as a player's device runs it, on the headless backend: the real assets and
// levels, the real start-up and shutdown, and a settings file of its own in a temporary folder
// that survives relaunches, as it survives the process on a phone.
class HeadlessGame {
public:
    static constexpr const char* SETTINGS_FILE = "settings.xml";
    static constexpr unsigned RANDOM_SEED = 20261223u;

    HeadlessGame() {
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", "en_US.UTF-8", 1);
        reef::FileUtils::getInstance().setSearchPaths({MC_ASSETS_DIR, MC_SOURCE_DIR "/assets"});
        reef::FileUtils::getInstance().setWritablePath(folder.path);
    }
    ~HeadlessGame() { stop(); }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // A new process: only the settings file is carried over from the last run. The game's
    // random draws are seeded afterwards, as the launcher's --seed does, so a run replays.
    void launch() {
        stop();
        session.emplace(backend, settingsPath());
        session->start();
        GameUtils::seed(RANDOM_SEED + static_cast<unsigned>(launches));
        ++launches;
    }

    // The end of the process: the game's shutdown, then every singleton is forgotten.
    void stop() { session.reset(); }

    // One fixed step and its drawing, as the launcher runs them; false once the game has ended.
    bool frame() {
        reef::Director& director = reef::Director::getInstance();
        if (director.isEnded()) {
            return false;
        }
        director.stepFrame();
        director.drawFrame();
        ++framesRun;
        if (afterFrame) {
            afterFrame();
        }
        return !director.isEnded();
    }
    void frames(int count) {
        for (int i = 0; i < count && frame(); ++i) {
        }
    }

    bool isEnded() const { return reef::Director::getInstance().isEnded(); }
    reef::Scene* scene() const { return reef::Director::getInstance().getRunningScene(); }

    std::string settingsPath() const { return folder.file(SETTINGS_FILE); }
    // Files the store set aside because it could not read them.
    int brokenFiles() const {
        int found = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
            found += entry.path().filename().string().find(".broken") != std::string::npos;
        }
        return found;
    }

    // Called after every frame, to watch the game as it runs.
    std::function<void()> afterFrame;

    reef::HeadlessBackend backend;
    TempDir folder;
    long framesRun = 0;
    int launches = 0;

private:
    std::optional<GameSession> session;
};
