#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/common/FrameDamage.h"
#include "engine/backend/common/ScreenshotBackend.h"
#include "engine/backend/common/SdlDrawListRenderer.h"
#include "engine/backend/common/WorkerThreads.h"
#include "engine/backend/sdl/SoundMixer.h"
#include "engine/backend/sdl/WindowPlacement.h"

namespace reef {

class RendererProbe;

// The player's backend: a resizable window showing the whole design area letter-boxed, the
// mouse and touch fingers as touches, Escape/Backspace/Android back as the back key, the keys
// and game pads the game plays with, and SDL2_mixer sound mixed without clipping
// (SoundMixer) that falls back to silence on a machine without a sound device. F11 and
// Alt+Enter switch fullscreen; the window comes back where the player left it. pollEvents
// paces the frames to 60 a second; minimising or hiding the window holds the frame loop there
// and the clock.
class SdlBackend : public ScreenshotBackend {
public:
    static constexpr const char* WINDOW_TITLE = "Marble Cove";
    static constexpr float FIRST_HEIGHT_OF_SCREEN = 0.9f;
    // Samples mixed at a time: an effect starts within one chunk (12 ms at 44.1 kHz), and
    // closing the device waits for two chunks to drain (SDL's audio thread sleeps them out).
    // The first frame needs no sound, so the device opens once that frame has been shown for a
    // frame's time, or for an effect played before then; the game pads start at that moment
    // too.
    static constexpr int SOUND_CHUNK_SAMPLES = 512;
    // The order of a window's pixels almost everywhere (X11, Windows, macOS) with an alpha byte
    // on top: the pictures a window will show are decoded into it, and a window of another
    // order turns them once more when first drawn.
    static constexpr Uint32 USUAL_TRANSLUCENT_FORMAT = SDL_PIXELFORMAT_ARGB8888;
    static constexpr int MOUSE_TOUCH_ID = 0;
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr float STICK_FULL = 32767.0f;

    SdlBackend() = default;
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Where the window's placement is kept between runs (before open; none: not kept).
    void setPlacementFile(const std::string& path) { placementFile = path; }
    // Opens the window (where the placement file left it), its renderer, the game pads and the
    // sound device; false with the reason when there is no window to be had. A missing sound
    // device is not a failure.
    bool open(std::string& error);
    // The picture the window shows as its icon; false when it cannot be read.
    bool setWindowIcon(const std::string& path);
    void toggleFullscreen();
    bool isFullscreen() const;
    // The window's placement now (its windowed place while fullscreen).
    WindowPlacement currentPlacement() const;
    bool savePlacement() const;

    Size getFrameSize() const override;
    double now() override;
    void pollEvents(std::vector<InputEvent>& out) override;
    TextureHandle loadTexture(const std::string& fullPath, int& pixelsWide,
                              int& pixelsHigh) override;
    void releaseTexture(TextureHandle texture) override;
    // A texture of getRenderer() whose pixels came from elsewhere, taken over like a loaded one.
    TextureHandle adoptTexture(SDL_Texture* texture, const std::string& source, int& pixelsWide,
                               int& pixelsHigh);
    SDL_Renderer* getRenderer() const { return renderer; }
    void prefetchPictures(const std::vector<std::string>& fullPaths) override;
    void render(const DrawList& drawList) override;
    SoundHandle loadSound(const std::string& fullPath) override;
    void playSound(SoundHandle sound) override;
    void releaseSound(SoundHandle sound) override;
    void stopAllSounds() override;
    bool saveScreenshot(const std::string& path) override;
    float pixelGrid() const override;
    // Waits in the window system's queue, not frame by frame, once the window has nothing of
    // its own under way (isSettled).
    double waitForInput(double seconds) override;

    // Turns one SDL event into the core's input (tests feed events through here too).
    void handleEvent(const SDL_Event& event, std::vector<InputEvent>& out);
    bool isAudioOpen() const { return audioOpen; }
    // Effects being mixed now.
    size_t getPlayingSounds() const { return mixer ? mixer->getPlaying() : 0; }
    // SDL's keys, pad buttons and sticks in the core's terms.
    static int32_t modifiersFor(Uint16 sdlModifiers);
    static ControllerButtons buttonFor(Uint8 sdlButton);
    static ControllerAxes axisFor(Uint8 sdlAxis);
    static float stickValue(Sint16 sdlValue);
    bool isPaused() const { return paused; }
    // Frames actually drawn and presented (a frame like the one shown is not).
    unsigned long getPresentedFrames() const { return presentedFrames; }
    // Window pixels drawn again so far, summed over every present.
    unsigned long long getRedrawnPixels() const { return redrawnPixels; }
    SDL_Window* getWindow() const { return window; }
    // Whether frames are drawn in software into the window's own pixels, presenting only what
    // changed (when the only OpenGL at hand is itself drawn by the CPU, or there is none).
    bool drawsInSoftware() const { return drawer && drawer->drawsInSoftware(); }

    // The first window size: about 90 % of the usable screen height at the design's aspect.
    static Size firstWindowSize(Size usableScreen);

private:
    bool openRenderer(RendererProbe& probe, std::string& error);
    // The GPU's renderer, unless its OpenGL runs on the CPU (then `cpuOpenGl`): SDL's software
    // one; null when neither can be had.
    SDL_Renderer* makeRenderer(RendererProbe& probe, bool& cpuOpenGl) const;
    void present(const DrawList& drawList);
    // Opens the sound device the first time it is asked, and starts decoding the sounds
    // loaded before then.
    void openAudioOnce();
    // What the first frame does without: the sound device (if no effect opened it earlier) and
    // the game pads.
    void startLate();
    void openAudio();
    bool tryAudioDriver(const std::string& driver, std::string& reason);
    void closeAudio();
    void decodeSound(SoundHandle sound, const std::string& fullPath);
    // Takes a sound decoded in the background over; one not begun yet is decoded now when
    // `wanted`, else dropped.
    void collectSound(SoundHandle sound, bool wanted);
    Vec2 toDesign(float windowX, float windowY) const;
    void pause(std::vector<InputEvent>& out);
    void resume();
    void handleWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out);
    void handleKey(const SDL_KeyboardEvent& event, std::vector<InputEvent>& out);
    void handleController(const SDL_Event& event, std::vector<InputEvent>& out);
    void openController(int deviceIndex, std::vector<InputEvent>& out);
    void closeController(SDL_JoystickID instance, std::vector<InputEvent>& out);
    void closeControllers();
    std::optional<WindowPlacement> savedPlacement() const;
    void handleFinger(const SDL_TouchFingerEvent& event, std::vector<InputEvent>& out);
    void handleMouse(const SDL_Event& event, std::vector<InputEvent>& out);
    void waitForNextFrame();
    // The last frame was the one already shown, the sound device and pads have been started,
    // no sound plays, no button or finger is down, and there is no pad (SDL polls pads every
    // millisecond of a wait).
    bool isSettled() const;
    static Uint64 frameTicks();

    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawListRenderer> drawer;
    FrameDamage damage;
    DrawList lastFrame;
    bool shown = false;          // the window shows lastFrame
    bool frameRepeated = false;  // the last frame rendered was lastFrame again
    unsigned long presentedFrames = 0;
    unsigned long long redrawnPixels = 0;
    Uint64 lastPresent = 0;
    Uint64 firstShown = 0;

    std::string placementFile;
    // The window's last place and size while it was not fullscreen.
    WindowPlacement::Area windowedArea;

    bool lateStarted = false;
    bool audioTried = false;
    bool audioOpen = false;
    std::unique_ptr<SoundMixer> mixer;
    std::unordered_map<SoundHandle, Mix_Chunk*> chunks;  // null chunk: silent machine
    struct DecodedSound {
        Mix_Chunk* chunk;
        std::string failure;  // the file and SDL_mixer's reason, where it could not be decoded
    };
    // Sounds still being decoded in the background.
    std::unordered_map<SoundHandle, WorkerThreads::Task<DecodedSound>> decodingSounds;
    // Sounds loaded before the device was open, decoded once it is.
    std::unordered_map<SoundHandle, std::string> soundFiles;
    SoundHandle nextSound = 1;

    Uint64 clockStart = 0;
    double pausedSeconds = 0.0;
    Uint64 pauseStart = 0;
    bool paused = false;
    bool quitRequested = false;

    bool mouseDown = false;
    Vec2 mouseLast;
    std::unordered_map<SDL_FingerID, int> fingers;  // SDL finger -> touch id
    std::unordered_map<SDL_FingerID, Vec2> fingerLast;
    int nextFingerId = MOUSE_TOUCH_ID + 1;

    bool padsStarted = false;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers;
};

}  // namespace reef
