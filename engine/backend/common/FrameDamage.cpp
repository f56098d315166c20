#include "engine/backend/common/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/core/Director.h"

namespace reef {

namespace {

constexpr size_t QUAD = 6;
constexpr size_t TRIANGLE = 3;

uint64_t keyOf(const DrawBatch& batch, size_t from, size_t count) {
    const std::string_view bytes(reinterpret_cast<const char*>(&batch.vertices[from]),
                                 count * sizeof(Vertex));
    const uint64_t drawn = std::hash<std::string_view>{}(bytes);
    const uint64_t with = (static_cast<uint64_t>(batch.texture) << 1) |
                          (batch.blend == BlendMode::ADDITIVE ? 1u : 0u);
    return drawn ^ (with + 0x9E3779B97F4A7C15ull + (drawn << 6) + (drawn >> 2));
}

}  // namespace

const std::vector<SDL_Rect>& FrameDamage::between(const DrawList& shown, const DrawList& next,
                                                  Size output) {
    width = static_cast<int>(output.width);
    const int height = static_cast<int>(output.height);
    if (!(shown.clearColor == next.clearColor)) {
        found.assign(1, SDL_Rect{0, 0, width, height});
        return found;
    }
    const Letterbox box =
        Letterbox::fit(output, Size(Director::DESIGN_WIDTH, Director::DESIGN_HEIGHT));
    itemsOf(shown, box, shownItems);
    itemsOf(next, box, nextItems);
    bands.assign(static_cast<size_t>((height + BAND_HEIGHT - 1) / BAND_HEIGHT), Span{});

    // What both frames begin and end with is drawn alike over alike.
    const size_t common = std::min(shownItems.size(), nextItems.size());
    size_t first = 0;
    while (first < common && shownItems[first].key == nextItems[first].key) ++first;
    size_t last = 0;
    while (last < common - first &&
           shownItems[shownItems.size() - 1 - last].key == nextItems[nextItems.size() - 1 - last].key)
        ++last;
    damageChanged(first, shownItems.size() - last, nextItems.size() - last);
    gatherRegions(height);
    return found;
}

void FrameDamage::itemsOf(const DrawList& list, const Letterbox& box,
                          std::vector<Item>& out) const {
    out.clear();
    for (const DrawBatch& batch : list.batches) {
        const size_t whole = batch.vertices.size() - batch.vertices.size() % TRIANGLE;
        for (size_t from = 0; from < whole;) {
            const size_t count = from + QUAD <= whole ? QUAD : TRIANGLE;
            float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
            for (size_t i = from; i < from + count; ++i) {
                const Vec2 at = box.designToWindow(batch.vertices[i].pos);
                left = std::min(left, at.x);
                right = std::max(right, at.x);
                top = std::min(top, at.y);
                bottom = std::max(bottom, at.y);
            }
            // A pixel more all round: edges are rounded and smoothed when drawn.
            const int x = static_cast<int>(std::floor(left)) - 1;
            const int y = static_cast<int>(std::floor(top)) - 1;
            const SDL_Rect bounds{x, y, static_cast<int>(std::ceil(right)) + 1 - x,
                                  static_cast<int>(std::ceil(bottom)) + 1 - y};
            out.push_back(Item{keyOf(batch, from, count), bounds});
            from += count;
        }
    }
}

// Between the common start and end, a picture drawn in one frame and not the other is damage.
// Pictures drawn in both are damage too if their order changed, since what lies on top did.
void FrameDamage::damageChanged(size_t from, size_t shownTo, size_t nextTo) {
    counts.clear();
    for (size_t i = from; i < shownTo; ++i) ++counts[shownItems[i].key].shown;
    for (size_t i = from; i < nextTo; ++i) ++counts[nextItems[i].key].next;
    shownKept.clear();
    nextKept.clear();
    for (size_t i = from; i < shownTo; ++i) {
        Count& count = counts[shownItems[i].key];
        if (count.shownKept < std::min(count.shown, count.next)) {
            ++count.shownKept;
            shownKept.push_back(shownItems[i].key);
        } else {
            damage(shownItems[i].bounds);
        }
    }
    for (size_t i = from; i < nextTo; ++i) {
        Count& count = counts[nextItems[i].key];
        if (count.nextKept < std::min(count.shown, count.next)) {
            ++count.nextKept;
            nextKept.push_back(nextItems[i].key);
        } else {
            damage(nextItems[i].bounds);
        }
    }
    if (shownKept == nextKept) return;
    for (size_t i = from; i < shownTo; ++i) damage(shownItems[i].bounds);
    for (size_t i = from; i < nextTo; ++i) damage(nextItems[i].bounds);
}

void FrameDamage::damage(const SDL_Rect& bounds) {
    const int left = std::max(bounds.x, 0);
    const int right = std::min(bounds.x + bounds.w, width);
    const int lastBand = static_cast<int>(bands.size()) - 1;
    if (left >= right || bounds.y + bounds.h <= 0 || bounds.y > (lastBand + 1) * BAND_HEIGHT)
        return;
    const int top = std::clamp(bounds.y / BAND_HEIGHT, 0, lastBand);
    const int bottom = std::clamp((bounds.y + bounds.h - 1) / BAND_HEIGHT, 0, lastBand);
    for (int band = top; band <= bottom; ++band) {
        Span& span = bands[static_cast<size_t>(band)];
        if (span.left >= span.right) {
            span = Span{left, right};
        } else {
            span = Span{std::min(span.left, left), std::max(span.right, right)};
        }
    }
}

// Neighbouring damaged bands become one rectangle; too many rectangles are joined across the
// smallest gaps, since each costs a pass over the whole draw list.
void FrameDamage::gatherRegions(int height) {
    std::vector<SDL_Rect>& out = found;
    out.clear();
    bool open = false;
    for (size_t band = 0; band < bands.size(); ++band) {
        const Span& span = bands[band];
        if (span.left >= span.right) {
            open = false;
            continue;
        }
        const int top = static_cast<int>(band) * BAND_HEIGHT;
        const int bottom = std::min(top + BAND_HEIGHT, height);
        if (!open) {
            out.push_back(SDL_Rect{span.left, top, span.right - span.left, bottom - top});
            open = true;
            continue;
        }
        SDL_Rect& run = out.back();
        const int left = std::min(run.x, span.left);
        const int right = std::max(run.x + run.w, span.right);
        run = SDL_Rect{left, run.y, right - left, bottom - run.y};
    }
    while (out.size() > MAX_REGIONS) {
        size_t closest = 0;
        for (size_t i = 1; i + 1 < out.size(); ++i) {
            const int gap = out[i + 1].y - (out[i].y + out[i].h);
            const int best = out[closest + 1].y - (out[closest].y + out[closest].h);
            if (gap < best) closest = i;
        }
        SDL_Rect joined;
        SDL_UnionRect(&out[closest], &out[closest + 1], &joined);
        out[closest] = joined;
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(closest) + 1);
    }
}

}  // namespace reef
