#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/InputEvent.h"
#include "engine/core/Types.h"

namespace reef {

using SoundHandle = uint32_t;  // 0 = none

/// The contract every backend (SDL window, headless) implements for the core.
class Backend {
public:
    virtual ~Backend() = default;

    /// Window pixels.
    virtual Size getFrameSize() const = 0;
    /// Monotonic seconds (headless: advances 1/60 per present).
    virtual double now() = 0;
    /// Appends the input since the last call, converted to design coordinates.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    /// 0 on failure.
    virtual TextureHandle loadTexture(const std::string& fullPath, int& pixelsWide,
                                      int& pixelsHigh) = 0;
    virtual void releaseTexture(TextureHandle texture) = 0;
    /// Pictures a screen is about to load: a backend may start decoding them in the background,
    /// side by side, so that their loadTexture finds them done. Only a hint.
    virtual void prefetchPictures(const std::vector<std::string>& fullPaths) { (void)fullPaths; }
    /// One frame, letter-boxed into the window at the 640x1136 design size.
    virtual void render(const DrawList& drawList) = 0;
    /// 0 on failure (the game stays silent).
    virtual SoundHandle loadSound(const std::string& fullPath) = 0;
    virtual void playSound(SoundHandle sound) = 0;
    virtual void releaseSound(SoundHandle sound) = 0;
    virtual void stopAllSounds() = 0;
    /// Design units per output pixel on which a moving layer is placed (0: anywhere). A
    /// backend that copies pictures by the nearest pixel shows a layer moved by a fraction of
    /// a pixel the same, except that every picture on it may round differently and so be
    /// drawn again; placed on whole pixels, the layer moves all at once, a pixel at a time.
    virtual float pixelGrid() const { return 0.0f; }
    /// Asked between frames when the game has nothing running, scheduled or held: waits up to
    /// `seconds` for the player's next input, unless the backend itself still has something
    /// under way (a frame not yet shown twice, a sound playing, a device to open). Answers the
    /// seconds it waited (0: it did not).
    virtual double waitForInput(double seconds) {
        (void)seconds;
        return 0.0;
    }
};

}  // namespace reef
