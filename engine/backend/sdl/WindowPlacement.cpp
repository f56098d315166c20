/*
 * Turns a window's position, size and fullscreen flag into one line of text and back, and tests
 * whether such a place can still be seen. Loading reads the whole file and hands it to the parser,
 * which gives either a fully checked placement or nothing. Saving writes the formatted line to a
 * side file first.
 */
#include "engine/backend/sdl/WindowPlacement.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace reef {

std::optional<WindowPlacement> WindowPlacement::parse(const std::string& text) {
    std::istringstream in(text);
    std::string tag;
    WindowPlacement placement;
    int fullscreen = -1;
    std::string rest;
    if (!(in >> tag >> placement.area.x >> placement.area.y >> placement.area.width >>
          placement.area.height >> fullscreen) ||
        tag != TAG || (in >> rest)) {
        return std::nullopt;
    }
    // With both sides and both coordinates bounded here, the sums in isOnAScreen stay at 32768 or
    // less for a parsed area.
    const auto sideOk = [](int side) { return side >= MIN_SIDE && side <= MAX_SIDE; };
    if (!sideOk(placement.area.width) || !sideOk(placement.area.height) ||
        (fullscreen != 0 && fullscreen != 1) || placement.area.x < -MAX_SIDE ||
        placement.area.x > MAX_SIDE || placement.area.y < -MAX_SIDE ||
        placement.area.y > MAX_SIDE) {
        return std::nullopt;
    }
    placement.fullscreen = fullscreen == 1;
    return placement;
}

std::string WindowPlacement::format() const {
    std::ostringstream out;
    out << TAG << ' ' << area.x << ' ' << area.y << ' ' << area.width << ' ' << area.height << ' '
        << (fullscreen ? 1 : 0) << '\n';
    return out.str();
}

bool WindowPlacement::isOnAScreen(const std::vector<Area>& screens) const {
    for (const Area& screen : screens) {
        // The horizontal overlap: an 800 wide window at x -760 shows 40 points on a screen
        // starting at 0, under MIN_VISIBLE, while at -752 it shows 48 and passes.
        const int left = std::max(area.x, screen.x);
        const int right = std::min(area.x + area.width, screen.x + screen.width);
        const bool topInside =
            area.y >= screen.y && area.y + MIN_VISIBLE <= screen.y + screen.height;
        if (topInside && right - left >= MIN_VISIBLE) return true;
    }
    return false;
}

std::optional<WindowPlacement> WindowPlacement::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str());
}

bool WindowPlacement::save(const std::string& path) const {
    // Written aside and moved over, so a run killed mid-write leaves the old placement whole.
    const std::string aside = path + ".new";
    {
        std::ofstream file(aside, std::ios::binary | std::ios::trunc);
        file << format();
        // Flushing brings a write error out before the rename replaces the old file.
        if (!file.flush()) return false;
    }
    return std::rename(aside.c_str(), path.c_str()) == 0;
}

}  // namespace reef
