/*
 * Stands in for a window by keeping everything in memory. Injected input collects in one queue
 * until pollEvents() hands it over, and render() merely stores the draw list and counts the frame.
 * The stored frame is turned into pixels by renderLastFrame(), which pixelAt() and
 * saveScreenshot() both go through. Sounds are reduced to handles and paths, and playing one
 * appends its path to a record.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <fstream>

#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace reef {

HeadlessBackend::HeadlessBackend(Size frameSize)
    : frameSize(frameSize),
      letterbox(Letterbox::fit(frameSize, Size(Director::DESIGN_WIDTH, Director::DESIGN_HEIGHT))),
      surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(frameSize.width),
                                             static_cast<int>(frameSize.height), 32,
                                             SDL_PIXELFORMAT_ABGR8888)) {
    // The renderer draws into the surface's own memory, so the surface has to outlive it. If
    // either cannot be made, drawer stays null: textures then load as 0 and renderLastFrame()
    // returns null, while input, the clock and sounds go on working.
    if (surface) softwareRenderer = SDL_CreateSoftwareRenderer(surface.get());
    if (softwareRenderer == nullptr) {
        logWarning("[headless] no software renderer: %s", SDL_GetError());
        return;
    }
    drawer = std::make_unique<SdlDrawListRenderer>(
        softwareRenderer, SdlDrawListRenderer::PictureLoading::SHARED_ON_FIRST_DRAW);
    drawer->setCanvas(surface.get());
}

HeadlessBackend::~HeadlessBackend() {
    drawer.reset();  // its textures belong to the renderer
    // The surface is a member and is released after this body, so the renderer goes before the
    // pixels it draws into.
    if (softwareRenderer != nullptr) SDL_DestroyRenderer(softwareRenderer);
}

void HeadlessBackend::pollEvents(std::vector<InputEvent>& out) {
    // Events are appended in the order they were injected, after whatever the caller's vector
    // already holds, and each is delivered once.
    out.insert(out.end(), pending.begin(), pending.end());
    pending.clear();
}

TextureHandle HeadlessBackend::loadTexture(const std::string& fullPath, int& pixelsWide,
                                           int& pixelsHigh) {
    return drawer ? drawer->loadTexture(fullPath, pixelsWide, pixelsHigh) : 0;
}

void HeadlessBackend::releaseTexture(TextureHandle texture) {
    if (drawer) drawer->releaseTexture(texture);
}

void HeadlessBackend::prefetchPictures(const std::vector<std::string>& fullPaths) {
    DecodedPictures::prefetch(fullPaths);
}

void HeadlessBackend::render(const DrawList& drawList) {
    // A copy is kept because drawing may come much later, or not at all. A second render() before
    // any reading replaces the first frame, though both advance the clock.
    lastFrame = drawList;
    lastFrameDrawn = false;
    ++presentedFrames;
}

SDL_Surface* HeadlessBackend::renderLastFrame() {
    if (!drawer) return nullptr;
    // The flag lets many pixelAt() calls on one frame share a single drawing; render() clears it.
    if (!lastFrameDrawn) {
        drawer->draw(lastFrame, frameSize);
        // SDL may hold render commands back in a batch; flushing carries them out before the
        // surface's memory is read directly.
        SDL_RenderFlush(softwareRenderer);
        lastFrameDrawn = true;
    }
    return surface.get();
}

Color4B HeadlessBackend::pixelAt(int windowX, int windowY) {
    SDL_Surface* pixels = renderLastFrame();
    if (pixels == nullptr || windowX < 0 || windowY < 0 || windowX >= pixels->w ||
        windowY >= pixels->h) {
        return Color4B::TRANSPARENT_BLACK;
    }
    // The pitch is in bytes and may include padding, so the row is found with a byte pointer and
    // only then indexed in 32-bit pixels. With a pitch of 2560, pixel (3, 2) lies at byte 2 * 2560
    // + 3 * 4 = 5132.
    const auto* row = static_cast<const uint8_t*>(pixels->pixels) + windowY * pixels->pitch;
    const uint32_t value = reinterpret_cast<const uint32_t*>(row)[windowX];
    Color4B color;
    SDL_GetRGBA(value, pixels->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
    // This brings the surface up to date before saving, and a null result also covers the case
    // where there is no drawer to call.
    if (renderLastFrame() == nullptr) return false;
    return drawer->savePng(path, frameSize);
}

SoundHandle HeadlessBackend::loadSound(const std::string& fullPath) {
    // No device to decode for: a sound exists when its file can be read, as the window's
    // mixer would need.
    if (!std::ifstream(fullPath, std::ios::binary)) {
        logWarning("[headless] cannot load sound %s", fullPath.c_str());
        return 0;
    }
    // Handles count up from 1, so 0 is free to mean failure. Loading the same path twice gives two
    // independent handles.
    const SoundHandle handle = nextSound++;
    sounds[handle] = fullPath;
    return handle;
}

void HeadlessBackend::playSound(SoundHandle sound) {
    // An unknown or released handle is ignored. The path is copied into the record, so releasing
    // the sound later does not change what was played.
    auto found = sounds.find(sound);
    if (found != sounds.end()) playedSounds.push_back(found->second);
}

void HeadlessBackend::releaseSound(SoundHandle sound) {
    sounds.erase(sound);
}

void HeadlessBackend::stopAllSounds() {
    // Only the call is counted; loaded sounds and the record of played ones stay as they are.
    ++stopAllCalls;
}

void HeadlessBackend::touch(InputEvent::Type type, float x, float y, int touchId) {
    pending.push_back(InputEvent::touch(type, touchId, Vec2(x, y)));
}

void HeadlessBackend::touchDown(float x, float y, int touchId) {
    touch(InputEvent::Type::TOUCH_BEGAN, x, y, touchId);
}

void HeadlessBackend::touchMove(float x, float y, int touchId) {
    touch(InputEvent::Type::TOUCH_MOVED, x, y, touchId);
}

void HeadlessBackend::touchUp(float x, float y, int touchId) {
    touch(InputEvent::Type::TOUCH_ENDED, x, y, touchId);
}

void HeadlessBackend::touchCancel(float x, float y, int touchId) {
    touch(InputEvent::Type::TOUCH_CANCELLED, x, y, touchId);
}

void HeadlessBackend::tap(float x, float y, int touchId) {
    // Both events are queued together, so one pollEvents() delivers them in this order. To hold a
    // touch across frames, call touchDown() and touchUp() with a poll in between.
    touchDown(x, y, touchId);
    touchUp(x, y, touchId);
}

void HeadlessBackend::pressKey(KeyCode key, int32_t modifiers) {
    keyDown(key, modifiers);
    keyUp(key, modifiers);
}

void HeadlessBackend::keyDown(KeyCode key, int32_t modifiers) {
    pending.push_back(InputEvent::keyEvent(InputEvent::Type::KEY_PRESSED, key, modifiers));
}

void HeadlessBackend::keyUp(KeyCode key, int32_t modifiers) {
    pending.push_back(InputEvent::keyEvent(InputEvent::Type::KEY_RELEASED, key, modifiers));
}

void HeadlessBackend::pressButton(ControllerButtons button, int padId) {
    buttonDown(button, padId);
    buttonUp(button, padId);
}

void HeadlessBackend::buttonDown(ControllerButtons button, int padId) {
    pending.push_back(InputEvent::padButton(InputEvent::Type::PAD_BUTTON_PRESSED, padId, button));
}

void HeadlessBackend::buttonUp(ControllerButtons button, int padId) {
    pending.push_back(InputEvent::padButton(InputEvent::Type::PAD_BUTTON_RELEASED, padId, button));
}

void HeadlessBackend::moveStick(ControllerAxes axis, float value, int padId) {
    // The value is passed on as given, with no clamping or dead zone applied here.
    pending.push_back(InputEvent::padAxis(padId, axis, value));
}

void HeadlessBackend::connectPad(int padId) {
    pending.push_back(InputEvent::plain(InputEvent::Type::PAD_CONNECTED, padId));
}

void HeadlessBackend::disconnectPad(int padId) {
    pending.push_back(InputEvent::plain(InputEvent::Type::PAD_DISCONNECTED, padId));
}

void HeadlessBackend::loseFocus() {
    pending.push_back(InputEvent::plain(InputEvent::Type::FOCUS_LOST));
}

void HeadlessBackend::gainFocus() {
    pending.push_back(InputEvent::plain(InputEvent::Type::FOCUS_GAINED));
}

void HeadlessBackend::clickWindow(float windowX, float windowY) {
    // Touches are queued in design coordinates, so the window pixel is converted first. The tap
    // uses the default touch id 0, the same one as a plain touchDown().
    const Vec2 at = letterbox.windowToDesign(Vec2(windowX, windowY));
    tap(at.x, at.y);
}

void HeadlessBackend::requestQuit() {
    // Quitting waits its turn in the queue behind input injected earlier. The event carries no
    // key, hence KEY_NONE.
    pending.push_back(InputEvent::keyEvent(InputEvent::Type::QUIT, KeyCode::KEY_NONE));
}

}  // namespace reef
