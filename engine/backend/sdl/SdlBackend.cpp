#include "engine/backend/sdl/SdlBackend.h"

#include <SDL_opengl.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <utility>

#include "engine/backend/common/Letterbox.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace reef {

namespace {

// Escape and Backspace stand for the phone's back key on a desktop.
constexpr std::array<std::pair<SDL_Keycode, KeyCode>, 15> KEYS{{
    {SDLK_ESCAPE, KeyCode::KEY_BACK},
    {SDLK_BACKSPACE, KeyCode::KEY_BACK},
    {SDLK_AC_BACK, KeyCode::KEY_BACK},
    {SDLK_SPACE, KeyCode::KEY_SPACE},
    {SDLK_RETURN, KeyCode::KEY_ENTER},
    {SDLK_TAB, KeyCode::KEY_TAB},
    {SDLK_LEFT, KeyCode::KEY_LEFT_ARROW},
    {SDLK_RIGHT, KeyCode::KEY_RIGHT_ARROW},
    {SDLK_UP, KeyCode::KEY_UP_ARROW},
    {SDLK_DOWN, KeyCode::KEY_DOWN_ARROW},
    {SDLK_MENU, KeyCode::KEY_MENU},
    {SDLK_p, KeyCode::KEY_P},
    {SDLK_q, KeyCode::KEY_Q},
    {SDLK_r, KeyCode::KEY_R},
    {SDLK_s, KeyCode::KEY_S},
}};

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
    const std::string rasteriser(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (rasteriser.find(cpu) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

SdlBackend::~SdlBackend() {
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no window can be opened: ") + SDL_GetError();
        return false;
    }
    videoStarted = true;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 720, 1280};
    const Size first =
        firstWindowSize(Size(static_cast<float>(usable.w), static_cast<float>(usable.h)));
    window = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              static_cast<int>(first.width), static_cast<int>(first.height),
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = std::string("no window can be opened: ") + SDL_GetError();
        return false;
    }
    if (!openRenderer(error)) return false;
    openAudio();
    clockStart = SDL_GetPerformanceCounter();
    return true;
}

bool SdlBackend::openRenderer(std::string& error) {
    bool cpuOpenGl = false;
    renderer = makeRenderer(cpuOpenGl);
    if (renderer == nullptr) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return false;
    }
    drawer = std::make_unique<SdlDrawListRenderer>(renderer);
    if (cpuOpenGl) {
        log(drawer->drawsInSoftware() ? "[sdl] OpenGL is drawn by the CPU here: drawing in software, changes only"
                     : "[sdl] OpenGL is drawn by the CPU here, but the window has no framebuffer "
                       "of its own: drawing with OpenGL");
    }
    return true;
}

SDL_Renderer* SdlBackend::makeRenderer(bool& cpuOpenGl) const {
    // Software drawing goes to the window's own pixels, not to a texture of SDL's presented
    // through OpenGL: that would bring back the cost software drawing is chosen to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    constexpr Uint32 ACCELERATED = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* made = SDL_CreateRenderer(window, -1, ACCELERATED);
    // A player's own choice of SDL renderer stands.
    cpuOpenGl = made != nullptr && std::getenv("SDL_RENDER_DRIVER") == nullptr &&
                rasterisedByTheCpu(made);
    if (cpuOpenGl) {
        SDL_DestroyRenderer(made);
        made = nullptr;
    }
    if (made == nullptr) made = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // A display with no framebuffer of its own for a window keeps OpenGL.
    if (made == nullptr && cpuOpenGl) made = SDL_CreateRenderer(window, -1, ACCELERATED);
    return made;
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
    log("[sdl] no sound device (%s): playing silently", reason.c_str());
}

bool SdlBackend::tryAudioDriver(const std::string& driver, std::string& reason) {
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(SOUND_CHANNELS);
    audioOpen = true;
    return true;
}

void SdlBackend::closeAudio() {
    if (audioOpen) Mix_HaltChannel(-1);
    for (auto& entry : chunks) {
        if (entry.second != nullptr) Mix_FreeChunk(entry.second);
    }
    chunks.clear();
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

double SdlBackend::now() {
    const Uint64 ticks = (paused ? pauseStart : SDL_GetPerformanceCounter()) - clockStart;
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()) -
           pausedSeconds;
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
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
    const KeyCode key = keyFor(event.keysym.sym);
    if (key == KeyCode::KEY_NONE) return;
    const auto type =
        event.type == SDL_KEYDOWN ? InputEvent::Type::KEY_PRESSED : InputEvent::Type::KEY_RELEASED;
    out.push_back(InputEvent::keyEvent(type, key));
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

void SdlBackend::releaseTexture(TextureHandle texture) {
    if (drawer) drawer->releaseTexture(texture);
}

void SdlBackend::render(const DrawList& drawList) {
    if (!drawer) return;
    // A frame that shows what the window already shows is neither drawn nor presented, so a
    // screen where nothing moves costs next to nothing.
    if (!shown || !(drawList == lastFrame)) {
        present(drawList);
        lastFrame = drawList;
        shown = true;
        ++presentedFrames;
    }
#ifndef __EMSCRIPTEN__
    // Also with vsync: a present that did not wait, or no present at all, must not let the
    // loop spin through frames nobody sees. The browser paces its own animation frames.
    waitForNextFrame();
#endif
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
    for (const SDL_Rect& region : changed) drawer->draw(drawList, output, &region);
    SDL_RenderFlush(renderer);
    if (!changed.empty()) {
        SDL_UpdateWindowSurfaceRects(window, changed.data(), static_cast<int>(changed.size()));
    }
}

void SdlBackend::waitForNextFrame() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = frequency / FRAMES_PER_SECOND;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (lastPresent != 0 && now - lastPresent < frameTicks) {
        SDL_Delay(static_cast<Uint32>((frameTicks - (now - lastPresent)) * 1000 / frequency));
    }
    lastPresent = SDL_GetPerformanceCounter();
}

bool SdlBackend::saveScreenshot(const std::string& path) {
    if (!drawer) return false;
    // What was presented is gone from the back buffer: draw the same frame again, unshown.
    if (drawer->drawsInSoftware()) drawer->setCanvas(SDL_GetWindowSurface(window));
    drawer->draw(lastFrame, getFrameSize());
    return drawer->savePng(path, getFrameSize());
}

SoundHandle SdlBackend::loadSound(const std::string& fullPath) {
    Mix_Chunk* chunk = nullptr;
    if (audioOpen) {
        chunk = Mix_LoadWAV(fullPath.c_str());
        if (chunk == nullptr) {
            log("[sdl] cannot load sound %s: %s", fullPath.c_str(), Mix_GetError());
            return 0;
        }
    } else if (!std::ifstream(fullPath, std::ios::binary)) {
        log("[sdl] cannot load sound %s", fullPath.c_str());
        return 0;
    }
    const SoundHandle handle = nextSound++;
    chunks[handle] = chunk;
    return handle;
}

void SdlBackend::playSound(SoundHandle sound) {
    auto found = chunks.find(sound);
    if (found == chunks.end() || found->second == nullptr) return;
    // Every effect plays once at full gain; with all channels busy it is simply not heard.
    Mix_PlayChannel(-1, found->second, 0);
}

void SdlBackend::releaseSound(SoundHandle sound) {
    auto found = chunks.find(sound);
    if (found == chunks.end()) return;
    if (found->second != nullptr) Mix_FreeChunk(found->second);
    chunks.erase(found);
}

void SdlBackend::stopAllSounds() {
    if (audioOpen) Mix_HaltChannel(-1);
}

}  // namespace reef
