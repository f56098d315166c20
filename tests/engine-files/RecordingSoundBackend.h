/*
 * Records sound calls in public containers for tests to inspect, while the other backend calls
 * give fixed or empty answers. Loading enters a new handle in `live`, playing looks it up there
 * and releasing removes it, so playing a released sound is recorded as stale.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Backend.h"

// A backend that only knows sounds: it remembers what was loaded, played and released.
class RecordingSoundBackend : public reef::Backend {
public:
    reef::Size getFrameSize() const override { return reef::Size(640, 1136); }
    double now() override { return 0.0; }
    void pollEvents(std::vector<reef::InputEvent>&) override {}
    reef::TextureHandle loadTexture(const std::string&, int&, int&) override { return 0; }
    void releaseTexture(reef::TextureHandle) override {}
    void render(const reef::DrawList&) override {}

    reef::SoundHandle loadSound(const std::string& fullPath) override {
        loaded.push_back(fullPath);
        // The first handle is 1, and a released number is not reused. Loading one path twice gives
        // two handles.
        const reef::SoundHandle handle = ++lastHandle;
        live[handle] = fullPath;
        return handle;
    }
    void playSound(reef::SoundHandle sound) override {
        auto it = live.find(sound);
        played.push_back(it == live.end() ? "<stale handle>" : it->second);
    }
    void releaseSound(reef::SoundHandle sound) override { live.erase(sound); }
    void stopAllSounds() override { ++stops; }

    std::vector<std::string> loaded;
    std::vector<std::string> played;
    std::map<reef::SoundHandle, std::string> live;
    int stops = 0;

private:
    reef::SoundHandle lastHandle = 0;
};
