#pragma once

#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"

// The engine as the bot plays it: the Director on a headless backend at the design size, the
// generated sheets of the game screen, the level files, and a settings file of its own in a
// temporary folder, so that a check never touches a player's progress.
class CheckWorld {
public:
    // assetsDir holds the generated assets, sourceAssetsDir the committed ones (the levels).
    CheckWorld(const std::string& assetsDir, const std::string& sourceAssetsDir);
    ~CheckWorld();
    CheckWorld(const CheckWorld&) = delete;
    CheckWorld& operator=(const CheckWorld&) = delete;

    // False when the generated bubble sheet could not be found.
    bool isReady() const { return ready; }
    reef::HeadlessBackend& getBackend() { return *backend; }

private:
    std::unique_ptr<reef::HeadlessBackend> backend;
    std::string dataDir;
    bool ready = false;
};
