#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Backend.h"

/// A backend for engine tests: pictures have the sizes the test gives them by file name,
/// input is whatever the test queues, time advances 1/60 s per rendered frame.
class RecordingBackend : public reef::Backend {
public:
    void setPictureSize(const std::string& fileName, int wide, int high);
    void queue(const reef::InputEvent& input) { queued.push_back(input); }

    reef::Size getFrameSize() const override { return reef::Size(640, 1136); }
    double now() override { return clock; }
    void pollEvents(std::vector<reef::InputEvent>& out) override;
    reef::TextureHandle loadTexture(const std::string& fullPath, int& pixelsWide,
                                    int& pixelsHigh) override;
    void releaseTexture(reef::TextureHandle texture) override;
    void render(const reef::DrawList& drawList) override;
    reef::SoundHandle loadSound(const std::string&) override { return 0; }
    void playSound(reef::SoundHandle) override {}
    void releaseSound(reef::SoundHandle) override {}
    float pixelGrid() const override { return grid; }
    float grid = 0.0f;  // design units per output pixel that snapped layers are placed on
    void stopAllSounds() override {}

    int renderCount = 0;
    int liveTextures() const { return static_cast<int>(loaded.size()); }
    reef::DrawList lastFrame;
    /// Seconds added to the clock per rendered frame.
    double frameTime = 1.0 / 60.0;
    double clock = 0.0;

private:
    std::map<std::string, std::pair<int, int>> sizes;
    std::map<reef::TextureHandle, std::string> loaded;
    std::vector<reef::InputEvent> queued;
    reef::TextureHandle nextHandle = 1;
};
