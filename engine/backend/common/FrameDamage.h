#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backend/common/Letterbox.h"
#include "engine/core/DrawList.h"

namespace reef {

// Where two frames can differ on screen, worked out from their draw lists, so that a window
// drawn in software redraws and presents only those pixels. A pixel lies outside the damage
// only when the same pictures cover it, in the same order, in both frames.
class FrameDamage {
public:
    static constexpr int BAND_HEIGHT = 32;  // damage is gathered in bands of window rows
    // Damage in one band less than this many columns apart is drawn as one span.
    static constexpr int SPAN_GAP = 24;
    static constexpr size_t SPANS_PER_BAND = 4;
    static constexpr size_t MAX_REGIONS = 8;

    // Window-pixel rectangles inside `output` that cover every pixel where `next` may differ
    // from `shown`; none when the frames are the same. Valid until the next call.
    const std::vector<SDL_Rect>& between(const DrawList& shown, const DrawList& next, Size output);

private:
    struct Item {
        uint64_t key;  // what is drawn: picture, blending, corners, colours, texture spots
        SDL_Rect bounds;
    };

    void itemsOf(const DrawList& list, const Letterbox& box, std::vector<Item>& out) const;
    void damageChanged(size_t from, size_t shownTo, size_t nextTo);
    void damage(const SDL_Rect& bounds);
    void gatherRegions(int height);

    // How often a picture is drawn in the changed part of each frame, and how many of those
    // are taken as the same in both.
    struct Count {
        uint32_t shown = 0, next = 0, shownKept = 0, nextKept = 0;
    };
    struct Span {
        int left = 0, right = 0;  // damaged columns [left, right)
    };
    // The damaged spans of one band, left to right, none touching another.
    struct Band {
        Span spans[SPANS_PER_BAND];
        size_t count = 0;
        void add(Span span);
    };
    void joinClosestRegions();

    // Reused between frames.
    std::vector<Item> shownItems;
    std::vector<Item> nextItems;
    std::vector<uint64_t> shownKept;
    std::vector<uint64_t> nextKept;
    std::unordered_map<uint64_t, Count> counts;
    std::vector<Band> bands;  // per band of rows, the columns damaged in it
    std::vector<SDL_Rect> found;
    int width = 0;
};

}  // namespace reef
