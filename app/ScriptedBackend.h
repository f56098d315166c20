#pragma once

#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/LauncherOptions.h"
#include "engine/backend/common/ScreenshotBackend.h"

// Stands between the Director and the real backend for a launcher run: counts the drawn frames,
// adds the scripted input of each frame to what the backend reports, takes the screenshots that
// were asked for, and closes the run (QUIT) after the last frame of --frames.
class ScriptedBackend : public reef::ScreenshotBackend {
public:
    // `inner` is borrowed and must outlive this.
    ScriptedBackend(reef::ScreenshotBackend& inner, InputScript script, int lastFrame,
                    std::vector<LauncherOptions::Screenshot> screenshots);

    reef::Size getFrameSize() const override { return inner.getFrameSize(); }
    double now() override { return inner.now(); }
    void pollEvents(std::vector<reef::InputEvent>& out) override;
    reef::TextureHandle loadTexture(const std::string& fullPath, int& pixelsWide,
                                    int& pixelsHigh) override {
        return inner.loadTexture(fullPath, pixelsWide, pixelsHigh);
    }
    void releaseTexture(reef::TextureHandle texture) override { inner.releaseTexture(texture); }
    void prefetchPictures(const std::vector<std::string>& fullPaths) override {
        inner.prefetchPictures(fullPaths);
    }
    void render(const reef::DrawList& drawList) override;
    reef::SoundHandle loadSound(const std::string& fullPath) override {
        return inner.loadSound(fullPath);
    }
    void playSound(reef::SoundHandle sound) override { inner.playSound(sound); }
    void releaseSound(reef::SoundHandle sound) override { inner.releaseSound(sound); }
    void stopAllSounds() override { inner.stopAllSounds(); }
    float pixelGrid() const override { return inner.pixelGrid(); }
    bool saveScreenshot(const std::string& path) override { return inner.saveScreenshot(path); }
    // The inner backend's wait, never past the frame of the next scripted event, screenshot or
    // the last frame; the frames waited through count as drawn (each would have shown the same).
    double waitForInput(double seconds) override;

    // Takes the screenshots still owed once the run is over (those of the last frame when the
    // run had no --frames); answers one line per screenshot that could not be made.
    std::vector<std::string> finish();

    int getDrawnFrames() const { return drawnFrames; }
    bool reachedLastFrame() const { return lastFrame > 0 && drawnFrames >= lastFrame; }

private:
    void takeScreenshots(int frame);
    // Frames that may pass before the next one something is due in.
    int framesBeforeDue() const;

    reef::ScreenshotBackend& inner;
    InputScript script;
    size_t nextEvent = 0;
    int lastFrame;  // 0: no limit
    std::vector<LauncherOptions::Screenshot> pendingShots;
    std::vector<std::string> failures;
    int drawnFrames = 0;
};
