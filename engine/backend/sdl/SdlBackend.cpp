#include "engine/backend/sdl/SdlBackend.h"

#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <utility>

#include "engine/backend/common/Letterbox.h"
#include "engine/backend/sdl/RendererProbe.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace reef {

namespace {

// Escape and Backspace stand for the phone's back key on a desktop.
constexpr std::array<std::pair<SDL_Keycode, KeyCode>, 13> KEYS{{
    {SDLK_ESCAPE, KeyCode::KEY_BACK},
    {SDLK_BACKSPACE, KeyCode::KEY_BACK},
    {SDLK_AC_BACK, KeyCode::KEY_BACK},
    {SDLK_SPACE, KeyCode::KEY_SPACE},
    {SDLK_RETURN, KeyCode::KEY_ENTER},
    {SDLK_KP_ENTER, KeyCode::KEY_ENTER},
    {SDLK_TAB, KeyCode::KEY_TAB},
    {SDLK_LEFT, KeyCode::KEY_LEFT_ARROW},
    {SDLK_RIGHT, KeyCode::KEY_RIGHT_ARROW},
    {SDLK_UP, KeyCode::KEY_UP_ARROW},
    {SDLK_DOWN, KeyCode::KEY_DOWN_ARROW},
    {SDLK_p, KeyCode::KEY_P},
    {SDLK_m, KeyCode::KEY_M},
}};

constexpr std::array<std::pair<SDL_GameControllerButton, ControllerButtons>, 12> BUTTONS{{
    {SDL_CONTROLLER_BUTTON_A, ControllerButtons::A},
    {SDL_CONTROLLER_BUTTON_B, ControllerButtons::B},
    {SDL_CONTROLLER_BUTTON_X, ControllerButtons::X},
    {SDL_CONTROLLER_BUTTON_Y, ControllerButtons::Y},
    {SDL_CONTROLLER_BUTTON_START, ControllerButtons::START},
    {SDL_CONTROLLER_BUTTON_BACK, ControllerButtons::SELECT},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ControllerButtons::LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ControllerButtons::RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, ControllerButtons::DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ControllerButtons::DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ControllerButtons::DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ControllerButtons::DPAD_RIGHT},
}};

constexpr std::array<std::pair<SDL_GameControllerAxis, ControllerAxes>, 4> AXES{{
    {SDL_CONTROLLER_AXIS_LEFTX, ControllerAxes::LEFT_X},
    {SDL_CONTROLLER_AXIS_LEFTY, ControllerAxes::LEFT_Y},
    {SDL_CONTROLLER_AXIS_RIGHTX, ControllerAxes::RIGHT_X},
    {SDL_CONTROLLER_AXIS_RIGHTY, ControllerAxes::RIGHT_Y},
}};

// The effects are mixed by the game's own mixer, in place of SDL_mixer's music.
void mixEffects(void* mixer, Uint8* stream, int bytes) {
    static_cast<SoundMixer*>(mixer)->mix(reinterpret_cast<int16_t*>(stream),
                                         static_cast<size_t>(bytes) / sizeof(int16_t));
}

// F11 and Alt+Enter belong to the window, not to the game.
bool isFullscreenKey(const SDL_Keysym& key) {
    return key.sym == SDLK_F11 ||
           ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0);
}

KeyCode keyFor(SDL_Keycode sym) {
    for (const auto& [sdlKey, key] : KEYS) {
        if (sdlKey == sym) return key;
    }
    return KeyCode::KEY_NONE;
}

Size designSize() {
    return Size(Director::DESIGN_WIDTH, Director::DESIGN_HEIGHT);
}

// True when the renderer's OpenGL is a rasteriser running on the CPU (Mesa's llvmpipe or
// softpipe: a machine without a GPU driver, or a virtual display). Every frame it shades the
// whole window in software anyway, several times what drawing only the changes costs.
bool rasterisedByTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
    if (name == nullptr) return false;
    return RendererProbe::isCpuRasteriser(reinterpret_cast<const char*>(name));
}

// A player's own choice of SDL renderer stands.
bool playerChoseTheRenderer() {
    return std::getenv("SDL_RENDER_DRIVER") != nullptr;
}

}  // namespace

SdlBackend::~SdlBackend() {
    if (window != nullptr) savePlacement();
    closeControllers();
    closeAudio();
    drawer.reset();  // its textures belong to the renderer
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // Only SDL_Quit lets go of what SDL keeps for the desktop session (its D-Bus link).
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
}

Size SdlBackend::firstWindowSize(Size usableScreen) {
    const Size design = designSize();
    float height = usableScreen.height * FIRST_HEIGHT_OF_SCREEN;
    float width = height * design.width / design.height;
    if (width > usableScreen.width * FIRST_HEIGHT_OF_SCREEN) {
        width = usableScreen.width * FIRST_HEIGHT_OF_SCREEN;
        height = width * design.height / design.width;
    }
    if (width < 1.0f || height < 1.0f) return design / 2.0f;
    return Size(std::floor(width), std::floor(height));
}

bool SdlBackend::open(std::string& error) {
    // The probe's child starts SDL's video of its own, so it goes first; it runs while this
    // process starts its own video and opens the window.
    RendererProbe probe;
    if (!playerChoseTheRenderer()) probe.start();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no window can be opened: ") + SDL_GetError();
        return false;
    }
    videoStarted = true;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 720, 1280};
    const Size first =
        firstWindowSize(Size(static_cast<float>(usable.w), static_cast<float>(usable.h)));
    const std::optional<WindowPlacement> saved = savedPlacement();
    windowedArea = saved ? saved->area
                         : WindowPlacement::Area{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                 static_cast<int>(first.width),
                                                 static_cast<int>(first.height)};
    window = SDL_CreateWindow(WINDOW_TITLE, windowedArea.x, windowedArea.y, windowedArea.width,
                              windowedArea.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = std::string("no window can be opened: ") + SDL_GetError();
        return false;
    }
    if (saved && saved->fullscreen) toggleFullscreen();
    if (!openRenderer(probe, error)) return false;
    clockStart = SDL_GetPerformanceCounter();
    return true;
}

bool SdlBackend::openRenderer(RendererProbe& probe, std::string& error) {
    bool cpuOpenGl = false;
    renderer = makeRenderer(probe, cpuOpenGl);
    if (renderer == nullptr) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return false;
    }
    drawer = std::make_unique<SdlDrawListRenderer>(renderer);
    if (cpuOpenGl) {
        log(drawer->drawsInSoftware()
                ? "[sdl] OpenGL is drawn by the CPU here: drawing in software, changes only"
                : "[sdl] OpenGL is drawn by the CPU here, but the window has no framebuffer "
                  "of its own: drawing with OpenGL");
    }
    return true;
}

SDL_Renderer* SdlBackend::makeRenderer(RendererProbe& probe, bool& cpuOpenGl) const {
    // Software drawing goes to the window's own pixels, not to a texture of SDL's presented
    // through OpenGL: that would bring back the cost software drawing is chosen to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    constexpr Uint32 ACCELERATED = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* made = nullptr;
    if (!playerChoseTheRenderer() && probe.answer() == RendererProbe::Answer::CPU) {
        // OpenGL never enters this process.
        cpuOpenGl = true;
        made = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        return made != nullptr ? made : SDL_CreateRenderer(window, -1, ACCELERATED);
    }
    made = SDL_CreateRenderer(window, -1, ACCELERATED);
    // Where the probe could not tell, OpenGL is asked itself (and then stays loaded).
    cpuOpenGl = made != nullptr && !playerChoseTheRenderer() && rasterisedByTheCpu(made);
    if (cpuOpenGl) {
        SDL_DestroyRenderer(made);
        made = nullptr;
    }
    if (made == nullptr) made = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // A display with no framebuffer of its own for a window keeps OpenGL.
    if (made == nullptr && cpuOpenGl) made = SDL_CreateRenderer(window, -1, ACCELERATED);
    return made;
}

void SdlBackend::startLate() {
    lateStarted = true;
    openAudioOnce();
    // Pads present at the start arrive as connections at the next poll.
    padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void SdlBackend::openAudioOnce() {
    if (audioTried) return;
    audioTried = true;
    openAudio();
    for (const auto& [sound, fullPath] : soundFiles) {
        if (audioOpen) decodeSound(sound, fullPath);
    }
    soundFiles.clear();
}

void SdlBackend::openAudio() {
    // Without SDL_AUDIODRIVER, try the machine's real sound systems one by one, leaving out the
    // ones that talk to a local card (ALSA, sndio) where there is none: they would fill the
    // terminal with complaints before failing.
    std::vector<std::string> drivers;
    if (std::getenv("SDL_AUDIODRIVER") != nullptr) {
        drivers.push_back("");
    } else {
        std::error_code ignored;
        const bool soundCard = std::filesystem::exists("/dev/snd", ignored);
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
            const std::string name = SDL_GetAudioDriver(i);
            if (name == "disk" || name == "dummy" ||
                ((name == "alsa" || name == "sndio") && !soundCard)) {
                continue;
            }
            drivers.push_back(name);
        }
    }
    std::string reason = "no sound driver";
    for (const std::string& driver : drivers) {
        if (tryAudioDriver(driver, reason)) return;
    }
    logWarning("[sdl] no sound device (%s): playing silently", reason.c_str());
}

bool SdlBackend::tryAudioDriver(const std::string& driver, std::string& reason) {
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, SOUND_CHUNK_SAMPLES) != 0) {
        reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    mixer = std::make_unique<SoundMixer>(rate, channels);
    Mix_HookMusic(mixEffects, mixer.get());
    audioOpen = true;
    return true;
}

void SdlBackend::closeAudio() {
    while (!decodingSounds.empty()) collectSound(decodingSounds.begin()->first, false);
    if (audioOpen) Mix_HookMusic(nullptr, nullptr);
    mixer.reset();
    for (auto& entry : chunks) {
        if (entry.second != nullptr) Mix_FreeChunk(entry.second);
    }
    chunks.clear();
    soundFiles.clear();
    if (!audioOpen) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen = false;
}

Size SdlBackend::getFrameSize() const {
    int width = 0;
    int height = 0;
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return designSize();
    }
    return Size(static_cast<float>(width), static_cast<float>(height));
}

float SdlBackend::pixelGrid() const {
    // Only the software copies place pictures by the nearest pixel; OpenGL keeps sub-pixel
    // positions, which it draws smoothly.
    if (!drawsInSoftware()) return 0.0f;
    const float scale = Letterbox::fit(getFrameSize(), designSize()).getScale();
    return scale > 0.0f ? 1.0f / scale : 0.0f;
}

double SdlBackend::now() {
    const Uint64 ticks = (paused ? pauseStart : SDL_GetPerformanceCounter()) - clockStart;
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()) -
           pausedSeconds;
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
#ifndef __EMSCRIPTEN__
    // Each frame starts by waiting for its time, also with vsync: a present that did not wait,
    // or no present at all, must not let the loop spin through frames nobody sees. Waiting
    // here rather than after the present lets a run that ends with its last frame end at once.
    // The browser paces its own animation frames.
    waitForNextFrame();
#endif
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event, out);
#ifndef __EMSCRIPTEN__
    // A minimised window runs no frames: wait here until it comes back or is closed. A browser
    // tab cannot wait; it sends no animation frames while hidden, and the clock holds.
    while (paused && !quitRequested && SDL_WaitEvent(&event)) handleEvent(event, out);
#endif
}

Vec2 SdlBackend::toDesign(float windowX, float windowY) const {
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
    const Size pixels = getFrameSize();
    // Mouse positions come in window points; the letter-box is laid out in pixels.
    const float toPixelsX = pointsWide > 0 ? pixels.width / static_cast<float>(pointsWide) : 1.0f;
    const float toPixelsY = pointsHigh > 0 ? pixels.height / static_cast<float>(pointsHigh) : 1.0f;
    return Letterbox::fit(pixels, designSize())
        .windowToDesign(Vec2(windowX * toPixelsX, windowY * toPixelsY));
}

void SdlBackend::handleEvent(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
            quitRequested = true;
            out.push_back(InputEvent::keyEvent(InputEvent::Type::QUIT, KeyCode::KEY_NONE));
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window, out);
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            pause(out);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            resume();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key, out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            handleMouse(event, out);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            handleController(event, out);
            break;
        default:
            break;
    }
}

void SdlBackend::handleWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            pause(out);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            resume();
            shown = false;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            shown = false;  // what the window showed is damaged or the wrong size
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.push_back(InputEvent::plain(InputEvent::Type::FOCUS_LOST));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back(InputEvent::plain(InputEvent::Type::FOCUS_GAINED));
            break;
        default:
            break;
    }
}

void SdlBackend::pause(std::vector<InputEvent>& out) {
    if (paused) return;
    paused = true;
    pauseStart = SDL_GetPerformanceCounter();
    // Fingers and the mouse cannot stay down across a trip to the background.
    if (mouseDown) {
        out.push_back(
            InputEvent::touch(InputEvent::Type::TOUCH_CANCELLED, MOUSE_TOUCH_ID, mouseLast));
        mouseDown = false;
    }
    for (const auto& [finger, id] : fingers) {
        out.push_back(InputEvent::touch(InputEvent::Type::TOUCH_CANCELLED, id, fingerLast[finger]));
    }
    fingers.clear();
    fingerLast.clear();
}

void SdlBackend::resume() {
    if (!paused) return;
    paused = false;
    pausedSeconds += static_cast<double>(SDL_GetPerformanceCounter() - pauseStart) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::handleKey(const SDL_KeyboardEvent& event, std::vector<InputEvent>& out) {
    if (event.repeat != 0) return;
    if (isFullscreenKey(event.keysym)) {
        if (event.type == SDL_KEYDOWN) toggleFullscreen();
        return;
    }
    const KeyCode key = keyFor(event.keysym.sym);
    if (key == KeyCode::KEY_NONE) return;
    const auto type =
        event.type == SDL_KEYDOWN ? InputEvent::Type::KEY_PRESSED : InputEvent::Type::KEY_RELEASED;
    out.push_back(InputEvent::keyEvent(type, key, modifiersFor(event.keysym.mod)));
}

int32_t SdlBackend::modifiersFor(Uint16 sdlModifiers) {
    int32_t bits = MODIFIER_NONE;
    if ((sdlModifiers & KMOD_SHIFT) != 0) bits |= MODIFIER_SHIFT;
    if ((sdlModifiers & KMOD_ALT) != 0) bits |= MODIFIER_ALT;
    if ((sdlModifiers & KMOD_CTRL) != 0) bits |= MODIFIER_CTRL;
    return bits;
}

ControllerButtons SdlBackend::buttonFor(Uint8 sdlButton) {
    for (const auto& [sdl, button] : BUTTONS) {
        if (sdl == sdlButton) return button;
    }
    return ControllerButtons::NONE;
}

ControllerAxes SdlBackend::axisFor(Uint8 sdlAxis) {
    for (const auto& [sdl, axis] : AXES) {
        if (sdl == sdlAxis) return axis;
    }
    return ControllerAxes::NONE;
}

float SdlBackend::stickValue(Sint16 sdlValue) {
    return std::clamp(static_cast<float>(sdlValue) / STICK_FULL, -1.0f, 1.0f);
}

void SdlBackend::handleController(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            openController(event.cdevice.which, out);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(event.cdevice.which, out);
            return;
        case SDL_CONTROLLERAXISMOTION: {
            const ControllerAxes axis = axisFor(event.caxis.axis);
            if (axis != ControllerAxes::NONE) {
                out.push_back(
                    InputEvent::padAxis(event.caxis.which, axis, stickValue(event.caxis.value)));
            }
            return;
        }
        default: {
            const ControllerButtons button = buttonFor(event.cbutton.button);
            if (button == ControllerButtons::NONE) return;
            const auto type = event.type == SDL_CONTROLLERBUTTONDOWN
                                  ? InputEvent::Type::PAD_BUTTON_PRESSED
                                  : InputEvent::Type::PAD_BUTTON_RELEASED;
            out.push_back(InputEvent::padButton(type, event.cbutton.which, button));
            return;
        }
    }
}

void SdlBackend::openController(int deviceIndex, std::vector<InputEvent>& out) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        logWarning("[sdl] cannot open the game pad %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (controllers.count(instance) != 0) {
        SDL_GameControllerClose(pad);  // SDL counted one more opening of the same pad
        return;
    }
    controllers[instance] = pad;
    out.push_back(InputEvent::plain(InputEvent::Type::PAD_CONNECTED, instance));
}

void SdlBackend::closeController(SDL_JoystickID instance, std::vector<InputEvent>& out) {
    auto found = controllers.find(instance);
    if (found == controllers.end()) return;
    SDL_GameControllerClose(found->second);
    controllers.erase(found);
    out.push_back(InputEvent::plain(InputEvent::Type::PAD_DISCONNECTED, instance));
}

void SdlBackend::closeControllers() {
    for (auto& entry : controllers) SDL_GameControllerClose(entry.second);
    controllers.clear();
    if (padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padsStarted = false;
}

bool SdlBackend::setWindowIcon(const std::string& path) {
    if (window == nullptr) return false;
    const DecodedPictures::Picture picture = DecodedPictures::decodeOnce(path);
    if (picture == nullptr) {
        logWarning("[sdl] cannot read the window icon %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(window, picture.get());
    return true;
}

bool SdlBackend::isFullscreen() const {
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::toggleFullscreen() {
    if (window == nullptr) return;
    const bool leaving = isFullscreen();
    if (!leaving) {
        SDL_GetWindowPosition(window, &windowedArea.x, &windowedArea.y);
        SDL_GetWindowSize(window, &windowedArea.width, &windowedArea.height);
    }
    if (SDL_SetWindowFullscreen(window, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        logWarning("[sdl] cannot switch fullscreen: %s", SDL_GetError());
    }
    shown = false;
}

WindowPlacement SdlBackend::currentPlacement() const {
    WindowPlacement placement;
    placement.area = windowedArea;
    placement.fullscreen = isFullscreen();
    if (window != nullptr && !placement.fullscreen) {
        SDL_GetWindowPosition(window, &placement.area.x, &placement.area.y);
        SDL_GetWindowSize(window, &placement.area.width, &placement.area.height);
    }
    return placement;
}

bool SdlBackend::savePlacement() const {
    return !placementFile.empty() && window != nullptr && currentPlacement().save(placementFile);
}

std::optional<WindowPlacement> SdlBackend::savedPlacement() const {
    if (placementFile.empty()) return std::nullopt;
    std::optional<WindowPlacement> saved = WindowPlacement::load(placementFile);
    if (!saved) return std::nullopt;
    std::vector<WindowPlacement::Area> screens;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(i, &bounds) == 0) {
            screens.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    // A window on a screen that has gone keeps its size but opens in the middle.
    if (!saved->isOnAScreen(screens)) {
        saved->area.x = SDL_WINDOWPOS_CENTERED;
        saved->area.y = SDL_WINDOWPOS_CENTERED;
    }
    return saved;
}

void SdlBackend::handleFinger(const SDL_TouchFingerEvent& event, std::vector<InputEvent>& out) {
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
    const Vec2 at = toDesign(event.x * static_cast<float>(pointsWide),
                             event.y * static_cast<float>(pointsHigh));
    auto known = fingers.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (known != fingers.end()) return;
        fingers[event.fingerId] = nextFingerId++;
        fingerLast[event.fingerId] = at;
        out.push_back(
            InputEvent::touch(InputEvent::Type::TOUCH_BEGAN, fingers[event.fingerId], at));
        return;
    }
    if (known == fingers.end()) return;  // began before a pause cancelled it
    const int id = known->second;
    fingerLast[event.fingerId] = at;
    if (event.type == SDL_FINGERMOTION) {
        out.push_back(InputEvent::touch(InputEvent::Type::TOUCH_MOVED, id, at));
        return;
    }
    out.push_back(InputEvent::touch(InputEvent::Type::TOUCH_ENDED, id, at));
    fingers.erase(known);
    fingerLast.erase(event.fingerId);
}

void SdlBackend::handleMouse(const SDL_Event& event, std::vector<InputEvent>& out) {
    // SDL also reports fingers as a mouse; those already came in as fingers.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) return;
        mouseLast =
            toDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        out.push_back(InputEvent::touch(InputEvent::Type::TOUCH_MOVED, MOUSE_TOUCH_ID, mouseLast));
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    mouseLast = toDesign(static_cast<float>(button.x), static_cast<float>(button.y));
    if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown) {
        mouseDown = true;
        out.push_back(InputEvent::touch(InputEvent::Type::TOUCH_BEGAN, MOUSE_TOUCH_ID, mouseLast));
    } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown) {
        mouseDown = false;
        out.push_back(InputEvent::touch(InputEvent::Type::TOUCH_ENDED, MOUSE_TOUCH_ID, mouseLast));
    }
}

TextureHandle SdlBackend::loadTexture(const std::string& fullPath, int& pixelsWide,
                                      int& pixelsHigh) {
    return drawer ? drawer->loadTexture(fullPath, pixelsWide, pixelsHigh) : 0;
}

TextureHandle SdlBackend::adoptTexture(SDL_Texture* texture, const std::string& source,
                                       int& pixelsWide, int& pixelsHigh) {
    return drawer ? drawer->adoptTexture(texture, source, pixelsWide, pixelsHigh) : 0;
}

void SdlBackend::releaseTexture(TextureHandle texture) {
    if (drawer) drawer->releaseTexture(texture);
}

void SdlBackend::prefetchPictures(const std::vector<std::string>& fullPaths) {
    DecodedPictures::prefetch(fullPaths);
}

void SdlBackend::render(const DrawList& drawList) {
    if (!drawer) return;
    if (!lateStarted && shown && SDL_GetPerformanceCounter() - firstShown >= frameTicks()) {
        startLate();
    }
    // A frame that shows what the window already shows is neither drawn nor presented, so a
    // screen where nothing moves costs next to nothing.
    frameRepeated = shown && drawList == lastFrame;
    if (!frameRepeated) {
        present(drawList);
        lastFrame = drawList;
        if (!shown) firstShown = SDL_GetPerformanceCounter();
        shown = true;
        ++presentedFrames;
    }
}

void SdlBackend::present(const DrawList& drawList) {
    const Size output = getFrameSize();
    if (!drawer->drawsInSoftware()) {
        drawer->draw(drawList, output);
        SDL_RenderPresent(renderer);
        return;
    }
    // Drawn straight into the window's pixels; only what changed is drawn and sent.
    drawer->setCanvas(SDL_GetWindowSurface(window));
    const SDL_Rect whole{0, 0, static_cast<int>(output.width), static_cast<int>(output.height)};
    const std::span<const SDL_Rect> changed =
        shown ? std::span<const SDL_Rect>(damage.between(lastFrame, drawList, output))
              : std::span<const SDL_Rect>(&whole, 1);
    for (const SDL_Rect& region : changed) {
        drawer->draw(drawList, output, &region);
        redrawnPixels +=
            static_cast<unsigned long long>(region.w) * static_cast<unsigned long long>(region.h);
    }
    SDL_RenderFlush(renderer);
    if (!changed.empty()) {
        SDL_UpdateWindowSurfaceRects(window, changed.data(), static_cast<int>(changed.size()));
    }
}

Uint64 SdlBackend::frameTicks() {
    return SDL_GetPerformanceFrequency() / FRAMES_PER_SECOND;
}

void SdlBackend::waitForNextFrame() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frame = frameTicks();
    const Uint64 now = SDL_GetPerformanceCounter();
    if (lastPresent != 0 && now - lastPresent < frame) {
        SDL_Delay(static_cast<Uint32>((frame - (now - lastPresent)) * 1000 / frequency));
    }
    lastPresent = SDL_GetPerformanceCounter();
}

bool SdlBackend::isSettled() const {
    return shown && frameRepeated && lateStarted && getPlayingSounds() == 0 && !mouseDown &&
           fingers.empty() && SDL_NumJoysticks() == 0 && !paused && !quitRequested;
}

double SdlBackend::waitForInput(double seconds) {
#ifdef __EMSCRIPTEN__
    // The browser owns the page's loop, which must never block.
    (void)seconds;
    return 0.0;
#else
    if (!isSettled() || seconds <= 0.0) return 0.0;
    const Uint64 start = SDL_GetPerformanceCounter();
    // The input stays queued for the next frame's pollEvents. The wait leaves SDL's mark of
    // the end of a poll in front of it, at which that poll would stop a frame early.
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0)) == 1)
        SDL_FlushEvent(SDL_POLLSENTINEL);
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
#endif
}

bool SdlBackend::saveScreenshot(const std::string& path) {
    if (!drawer) return false;
    // What was presented is gone from the back buffer: draw the same frame again, unshown.
    if (drawer->drawsInSoftware()) drawer->setCanvas(SDL_GetWindowSurface(window));
    drawer->draw(lastFrame, getFrameSize());
    return drawer->savePng(path, getFrameSize());
}

SoundHandle SdlBackend::loadSound(const std::string& fullPath) {
    if (!std::ifstream(fullPath, std::ios::binary)) {
        logWarning("[sdl] cannot load sound %s", fullPath.c_str());
        return 0;
    }
    const SoundHandle handle = nextSound++;
    chunks[handle] = nullptr;
    // The game loads every effect at start-up, before its first frame, and plays none of them
    // before the player does something: they are decoded in the background, once the device
    // they are decoded for is open.
    if (audioOpen) {
        decodeSound(handle, fullPath);
    } else if (!audioTried) {
        soundFiles[handle] = fullPath;
    }
    return handle;
}

void SdlBackend::decodeSound(SoundHandle sound, const std::string& fullPath) {
    decodingSounds[sound] = WorkerThreads::shared().run<DecodedSound>(
        [fullPath] {
            Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
            return DecodedSound{
                chunk, chunk == nullptr ? fullPath + ": " + Mix_GetError() : std::string()};
        },
        WorkerThreads::Urgency::WHEN_IDLE);
}

void SdlBackend::collectSound(SoundHandle sound, bool wanted) {
    auto decoding = decodingSounds.find(sound);
    if (decoding == decodingSounds.end()) return;
    // One asked for before its turn is decoded now, so no effect the game plays goes unheard.
    if (wanted || !decoding->second.cancel()) {
        const DecodedSound decoded = decoding->second.get();
        chunks[sound] = decoded.chunk;
        if (decoded.chunk == nullptr)
            logWarning("[sdl] cannot load sound %s", decoded.failure.c_str());
    }
    decodingSounds.erase(decoding);
}

void SdlBackend::playSound(SoundHandle sound) {
    // An effect played before the first frame was shown is not lost: the device opens for it.
    openAudioOnce();
    collectSound(sound, true);
    auto found = chunks.find(sound);
    if (found == chunks.end() || found->second == nullptr || !mixer) return;
    const Mix_Chunk* chunk = found->second;
    mixer->play(reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen / sizeof(int16_t));
}

void SdlBackend::releaseSound(SoundHandle sound) {
    soundFiles.erase(sound);
    collectSound(sound, false);
    auto found = chunks.find(sound);
    if (found == chunks.end()) return;
    if (found->second != nullptr) {
        if (mixer) mixer->stop(reinterpret_cast<const int16_t*>(found->second->abuf));
        Mix_FreeChunk(found->second);
    }
    chunks.erase(found);
}

void SdlBackend::stopAllSounds() {
    if (mixer) mixer->stopAll();
}

}  // namespace reef
