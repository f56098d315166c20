#pragma once

#include <map>
#include <string>

#include "engine/core/Backend.h"

namespace reef {

// Sound effects by file name over the Director's backend. Without a backend, or when a
// file cannot be loaded, everything is silent and playEffect answers 0.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    void preloadEffect(const std::string& path);
    // One play of the effect; the game always plays at pitch 1, centred, full gain, which is
    // all a backend does. Answers a play id (never 0) or 0 when nothing plays.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopAllEffects();
    // Shuts audio down: every loaded effect is given back to the backend.
    void end();
    // The backend is going away (or being replaced): its sound handles die with it and are
    // not given back. A backend found at another address is noticed by itself, but a new one
    // built where the old one was needs this call.
    void forgetBackend();

private:
    AudioEngine() = default;
    Backend* currentBackend();
    SoundHandle soundFor(const std::string& path, Backend* backend);

    std::map<std::string, SoundHandle> sounds;
    Backend* soundsBackend = nullptr;
    unsigned lastPlayId = 0;
};

}  // namespace reef
