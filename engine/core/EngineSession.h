#pragma once

#include <string>

namespace reef {

class Backend;

// One run of the engine's process-wide services, brought up and down in one place. While it
// lives the director drives the given backend and the settings store reads `settingsFile`
// (where it was told before when empty). On the way down the running scene goes first and the
// sounds are stopped, so textures and sounds go back to the backend while it still exists; then the
// backend is let go, then the settings store, and the autorelease pool is drained. The backend is
// borrowed: declare it before the session, so that it outlives it.
class EngineSession {
public:
    explicit EngineSession(Backend& backend, const std::string& settingsFile = "");
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;
};

}  // namespace reef
