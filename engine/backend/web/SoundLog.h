#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Backend.h"

namespace reef {

// The page's backend: the SDL window's, with one log line per effect played ("[web] sound
// sounds/win.ogg"), so the page's console tells its tests what happened in a game (a cluster
// removed, a level won) without the game knowing it runs in a browser.
class SoundLog : public Backend {
public:
    static constexpr const char* PREFIX = "[web] sound ";

    // Borrowed; it must outlive this.
    explicit SoundLog(Backend& inner) : inner(inner) {}

    Size getFrameSize() const override { return inner.getFrameSize(); }
    double now() override { return inner.now(); }
    void pollEvents(std::vector<InputEvent>& out) override { inner.pollEvents(out); }
    TextureHandle loadTexture(const std::string& fullPath, int& pixelsWide,
                              int& pixelsHigh) override {
        return inner.loadTexture(fullPath, pixelsWide, pixelsHigh);
    }
    void releaseTexture(TextureHandle texture) override { inner.releaseTexture(texture); }
    void render(const DrawList& drawList) override { inner.render(drawList); }
    SoundHandle loadSound(const std::string& fullPath) override;
    void playSound(SoundHandle sound) override;
    void releaseSound(SoundHandle sound) override;
    void stopAllSounds() override { inner.stopAllSounds(); }

private:
    Backend& inner;
    std::unordered_map<SoundHandle, std::string> names;
};

}  // namespace reef
