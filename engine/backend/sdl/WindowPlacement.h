#pragma once

#include <optional>
#include <string>
#include <vector>

namespace reef {

// Where the player left the window: its position and size in screen points and whether it was
// fullscreen, kept in a one-line text file of the data folder between runs. A file that is
// missing, damaged, or names a place on no screen of this machine gives the default placement.
struct WindowPlacement {
    static constexpr const char* FILE_NAME = "window.txt";
    static constexpr const char* TAG = "window";
    static constexpr int MIN_SIDE = 120;
    static constexpr int MAX_SIDE = 16384;
    // At least this much of the window's title bar must lie on some screen.
    static constexpr int MIN_VISIBLE = 48;

    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    Area area;
    bool fullscreen = false;

    // "window X Y WIDTH HEIGHT FULLSCREEN"; nothing when the text is not that.
    static std::optional<WindowPlacement> parse(const std::string& text);
    std::string format() const;
    // Whether the window's top edge shows on one of these screens.
    bool isOnAScreen(const std::vector<Area>& screens) const;

    static std::optional<WindowPlacement> load(const std::string& path);
    bool save(const std::string& path) const;
};

}  // namespace reef
