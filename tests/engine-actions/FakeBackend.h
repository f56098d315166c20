#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Backend.h"

// A backend for engine tests: pictures "load" with fixed sizes without being decoded, input
// is queued by the test and handed out on the next fixed step, frames are kept for checks.
class FakeBackend : public reef::Backend {
public:
    static constexpr int DEFAULT_TEXTURE_SIZE = 64;

    reef::Size getFrameSize() const override { return reef::Size(640.0f, 1136.0f); }
    double now() override { return clock; }
    void pollEvents(std::vector<reef::InputEvent>& out) override {
        out.insert(out.end(), queued.begin(), queued.end());
        queued.clear();
    }
    reef::TextureHandle loadTexture(const std::string& fullPath, int& wide, int& high) override {
        wide = DEFAULT_TEXTURE_SIZE;
        high = DEFAULT_TEXTURE_SIZE;
        loadedPaths.push_back(fullPath);
        return ++lastHandle;
    }
    void releaseTexture(reef::TextureHandle) override {}
    void render(const reef::DrawList& drawList) override {
        lastFrame = drawList;
        clock += 1.0 / 60.0;
    }
    reef::SoundHandle loadSound(const std::string&) override { return 0; }
    void playSound(reef::SoundHandle) override {}
    void releaseSound(reef::SoundHandle) override {}
    void stopAllSounds() override {}

    void touch(reef::InputEvent::Type type, reef::Vec2 at, int id = 1) {
        queued.push_back(reef::InputEvent::touch(type, id, at));
    }

    std::vector<reef::InputEvent> queued;
    std::vector<std::string> loadedPaths;
    reef::DrawList lastFrame;
    reef::TextureHandle lastHandle = 0;
    double clock = 0.0;
};
