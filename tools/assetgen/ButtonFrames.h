#pragma once

#include <string>

#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

// The round icon buttons that several sheets share (sound, back, pause, the overlay items),
// each with its normal and selected picture and a short word under the icon.
class ButtonFrames {
public:
    static constexpr double ICON_BUTTON = 96.0;
    static constexpr double BACK_BUTTON = 88.0;

    enum class Icon {
        PLAY,
        REPLAY,
        HOME,
        SOUND_ON,
        SOUND_OFF,
        LEVELS,
        NEXT,
        PAUSE,
        RANK,
        BACK,
        AIM_ON,
        AIM_OFF
    };

    // Adds "<stem>_normal.png" and "<stem>_selected.png".
    static void addPair(SpriteSheet& sheet, const std::string& stem, Icon icon,
                        const std::string& word, double size);
    // The three sound pictures: "sound_normal.png", "sound_disable.png", "sound_selected.png".
    static void addSound(SpriteSheet& sheet, double size);
    // The three pictures of the aim guide's switch: "aim_guide_normal.png" (on),
    // "aim_guide_disable.png" (off) and "aim_guide_selected.png".
    static void addAimGuide(SpriteSheet& sheet, double size);
    static void drawIconButton(cairo_t* cr, double w, double h, Icon icon, const std::string& word,
                               bool pressed);
};

}  // namespace assetgen
