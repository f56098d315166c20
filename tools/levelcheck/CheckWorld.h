#pragma once

#include <optional>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "game/host/DesktopHostActivity.h"
#include "game/module/GameSession.h"

// The game as the bot plays it: started up the way the launcher starts it, on a headless
// backend at the design size, with the generated assets, the level files and a settings file
// of its own in a temporary folder, so that a check never touches a player's progress.
class CheckWorld {
public:
    // assetsDir holds the generated assets, sourceAssetsDir the committed ones (the levels).
    CheckWorld(const std::string& assetsDir, const std::string& sourceAssetsDir);
    ~CheckWorld();
    CheckWorld(const CheckWorld&) = delete;
    CheckWorld& operator=(const CheckWorld&) = delete;

    // False when the generated bubble sheet could not be found.
    bool isReady() const { return ready; }
    reef::HeadlessBackend& getBackend() { return backend; }

private:
    reef::HeadlessBackend backend;
    DesktopHostActivity host;
    std::string dataDir;
    std::optional<GameSession> session;
    bool ready = false;
};
