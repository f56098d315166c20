#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/common/Letterbox.h"
#include "engine/backend/common/ScreenshotBackend.h"
#include "engine/backend/common/SdlDrawListRenderer.h"

namespace reef {

// The backend of tests and of `marble-cove --headless`: no window and no sound device. Its clock
// advances exactly 1/60 s per rendered frame, input is what the caller injects, pictures are
// real (SDL2_image) so sizes are true, and the sounds that would have played are recorded.
// Pixels are drawn only when asked for, by SDL's software renderer into a surface, with the same
// renderer code as the window.
class HeadlessBackend : public ScreenshotBackend {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    // The frame is the size a window would have; the design area is letter-boxed into it.
    explicit HeadlessBackend(Size frameSize = Size(640.0f, 1136.0f));
    ~HeadlessBackend() override;

    Size getFrameSize() const override { return frameSize; }
    double now() override { return static_cast<double>(presentedFrames) * FRAME_SECONDS; }
    void pollEvents(std::vector<InputEvent>& out) override;
    TextureHandle loadTexture(const std::string& fullPath, int& pixelsWide,
                              int& pixelsHigh) override;
    void releaseTexture(TextureHandle texture) override;
    void prefetchPictures(const std::vector<std::string>& fullPaths) override;
    void render(const DrawList& drawList) override;
    SoundHandle loadSound(const std::string& fullPath) override;
    void playSound(SoundHandle sound) override;
    void releaseSound(SoundHandle sound) override;
    void stopAllSounds() override;
    bool saveScreenshot(const std::string& path) override;

    // Injected input, in design coordinates (y up), delivered at the next pollEvents.
    void touchDown(float x, float y, int touchId = 0);
    void touchMove(float x, float y, int touchId = 0);
    void touchUp(float x, float y, int touchId = 0);
    void touchCancel(float x, float y, int touchId = 0);
    // Down and up at one point, delivered in the same step.
    void tap(float x, float y, int touchId = 0);
    // A press and release of the key, with the KeyModifiers bits held.
    void pressKey(KeyCode key, int32_t modifiers = MODIFIER_NONE);
    void keyDown(KeyCode key, int32_t modifiers = MODIFIER_NONE);
    void keyUp(KeyCode key, int32_t modifiers = MODIFIER_NONE);
    // A game pad: a press and release of a button, a stick's new value, the pad coming and going.
    void pressButton(ControllerButtons button, int padId = 0);
    void buttonDown(ControllerButtons button, int padId = 0);
    void buttonUp(ControllerButtons button, int padId = 0);
    void moveStick(ControllerAxes axis, float value, int padId = 0);
    void connectPad(int padId = 0);
    void disconnectPad(int padId = 0);
    // The window losing and regaining the player's attention.
    void loseFocus();
    void gainFocus();
    // A click at a window pixel (y down), mapped through the letter-box like a mouse.
    void clickWindow(float windowX, float windowY);
    void requestQuit();
    void inject(const InputEvent& event) { pending.push_back(event); }

    unsigned long getPresentedFrames() const { return presentedFrames; }
    size_t getTextureCount() const { return drawer ? drawer->getTextureCount() : 0; }

    // Full paths of the sounds played since the start or the last clear, in order.
    const std::vector<std::string>& getPlayedSounds() const { return playedSounds; }
    void clearPlayedSounds() { playedSounds.clear(); }
    int getStopAllSoundsCalls() const { return stopAllCalls; }

    // Draws the last rendered frame into the surface and returns it (owned by the backend);
    // null if the software renderer could not be made.
    SDL_Surface* renderLastFrame();
    // One pixel of the last frame at a window pixel (y down from the top-left).
    Color4B pixelAt(int windowX, int windowY);

private:
    void touch(InputEvent::Type type, float x, float y, int touchId);

    Size frameSize;
    Letterbox letterbox;
    SurfacePtr surface;
    SDL_Renderer* softwareRenderer = nullptr;
    std::unique_ptr<SdlDrawListRenderer> drawer;
    DrawList lastFrame;
    bool lastFrameDrawn = false;
    unsigned long presentedFrames = 0;
    std::vector<InputEvent> pending;
    std::unordered_map<SoundHandle, std::string> sounds;
    SoundHandle nextSound = 1;
    std::vector<std::string> playedSounds;
    int stopAllCalls = 0;
};

}  // namespace reef
