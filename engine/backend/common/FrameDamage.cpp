/*
 * Compares two draw lists and returns the rectangles of the window that must be drawn again. Each
 * list is cut into items, a key for what is drawn and its bounds in pixels; items that differ or
 * changed order are marked in horizontal bands, and the bands' spans are gathered into a few
 * rectangles. between() runs these steps in a fixed order, each filling members that the next one
 * reads. The result is the member found, which the next call overwrites.
 */
#include "engine/backend/common/FrameDamage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Director.h"

namespace reef {

namespace {

constexpr size_t QUAD = 6;
constexpr size_t TRIANGLE = 3;

// Hashes the raw bytes of the vertices, so a change in position, colour or texture spot alters
// what goes into the key. from + count must lie within the batch.
uint64_t keyOf(const DrawBatch& batch, size_t from, size_t count) {
    const std::string_view bytes(reinterpret_cast<const char*>(&batch.vertices[from]),
                                 count * sizeof(Vertex));
    const uint64_t drawn = std::hash<std::string_view>{}(bytes);
    // The shift frees the lowest bit for the blending: handle 5 gives 10 when normal and 11 when
    // additive.
    const uint64_t with = (static_cast<uint64_t>(batch.texture) << 1) |
                          (batch.blend == BlendMode::ADDITIVE ? 1u : 0u);
    return drawn ^ (with + 0x9E3779B97F4A7C15ull + (drawn << 6) + (drawn >> 2));
}

}  // namespace

const std::vector<SDL_Rect>& FrameDamage::between(const DrawList& shown, const DrawList& next,
                                                  Size output) {
    // Kept as a member because damage() cuts spans off at it.
    width = static_cast<int>(output.width);
    const int height = static_cast<int>(output.height);
    // The clear colour can show anywhere, so a new one damages the whole output and no items need
    // comparing.
    if (!(shown.clearColor == next.clearColor)) {
        found.assign(1, SDL_Rect{0, 0, width, height});
        return found;
    }
    const Letterbox box =
        Letterbox::fit(output, Size(Director::DESIGN_WIDTH, Director::DESIGN_HEIGHT));
    itemsOf(shown, box, shownItems);
    itemsOf(next, box, nextItems);
    // Rounded up so that a partial band at the bottom counts: 1000 rows give 32 bands, the last of
    // them 8 rows high.
    bands.assign(static_cast<size_t>((height + BAND_HEIGHT - 1) / BAND_HEIGHT), Band{});

    // What both frames begin and end with is drawn alike over alike.
    const size_t common = std::min(shownItems.size(), nextItems.size());
    // Shown A B C D against next A X C D gives first = 1 and last = 2, which leaves only B and X
    // to look at.
    size_t first = 0;
    while (first < common && shownItems[first].key == nextItems[first].key) ++first;
    size_t last = 0;
    // The limit keeps an item from counting in both the start and the end. With A A against A A A,
    // first is 2 and last stays 0, so the third A is left over as changed.
    while (last < common - first && shownItems[shownItems.size() - 1 - last].key ==
                                        nextItems[nextItems.size() - 1 - last].key)
        ++last;
    damageChanged(first, shownItems.size() - last, nextItems.size() - last);
    gatherRegions(height);
    return found;
}

void FrameDamage::itemsOf(const DrawList& list, const Letterbox& box,
                          std::vector<Item>& out) const {
    out.clear();
    for (const DrawBatch& batch : list.batches) {
        // Vertices left over after the last full triangle are ignored.
        const size_t whole = batch.vertices.size() - batch.vertices.size() % TRIANGLE;
        for (size_t from = 0; from < whole;) {
            // Six vertices at a time are taken as one picture; only a last group of three stands
            // alone, so 9 vertices make two items.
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
            // Corners from 10.4 to 20.2 give x = 9 and a width of 22 - 9 = 13.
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
        // A picture drawn three times before and twice now has a minimum of 2: its first two
        // drawings pair up, and the third is damage.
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
    // Both lists hold the same keys equally often by now, so they can differ only in order. If
    // they do, everything in the changed stretch is damaged, the paired pictures too.
    if (shownKept == nextKept) return;
    for (size_t i = from; i < shownTo; ++i) damage(shownItems[i].bounds);
    for (size_t i = from; i < nextTo; ++i) damage(nextItems[i].bounds);
}

void FrameDamage::damage(const SDL_Rect& bounds) {
    // Columns outside the output are cut off, and bounds with nothing left inside are dropped.
    const int left = std::max(bounds.x, 0);
    const int right = std::min(bounds.x + bounds.w, width);
    const int lastBand = static_cast<int>(bands.size()) - 1;
    if (left >= right || bounds.y + bounds.h <= 0 || bounds.y > (lastBand + 1) * BAND_HEIGHT)
        return;
    const int top = std::clamp(bounds.y / BAND_HEIGHT, 0, lastBand);
    // The last row is y + h - 1: a picture at y = 30 with h = 10 covers rows 30 to 39, hence bands
    // 0 and 1.
    const int bottom = std::clamp((bounds.y + bounds.h - 1) / BAND_HEIGHT, 0, lastBand);
    for (int band = top; band <= bottom; ++band)
        bands[static_cast<size_t>(band)].add({left, right});
}

void FrameDamage::Band::add(Span span) {
    // Spans this one touches or nearly touches become part of it.
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        const Span& other = spans[i];
        // [0, 100) and [120, 200) are 20 columns apart, within SPAN_GAP, and become [0, 200). The
        // grown span is what later neighbours are tested against.
        if (other.right + SPAN_GAP >= span.left && span.right + SPAN_GAP >= other.left) {
            span = Span{std::min(span.left, other.left), std::max(span.right, other.right)};
        } else {
            // Survivors are packed to the front in place. kept never runs ahead of i, so no unread
            // span is overwritten.
            spans[kept++] = other;
        }
    }
    count = kept;
    if (count == SPANS_PER_BAND) {
        // No room: the new span joins its nearest neighbour.
        size_t nearest = 0;
        int best = INT32_MAX;
        for (size_t i = 0; i < count; ++i) {
            // The spans do not overlap here, so one of the two differences is positive, and that
            // one is the distance.
            const int gap = std::max(spans[i].left - span.right, span.left - spans[i].right);
            if (gap < best) {
                best = gap;
                nearest = i;
            }
        }
        // Nothing lies between a span and its nearest neighbour, so joining them keeps the band
        // sorted and its spans apart.
        spans[nearest] = Span{std::min(span.left, spans[nearest].left),
                              std::max(span.right, spans[nearest].right)};
        return;
    }
    // Inserted from the right to keep the spans ordered by their left edge; the full case has
    // returned above, so there is room for one more.
    size_t at = count;
    while (at > 0 && spans[at - 1].left > span.left) {
        spans[at] = spans[at - 1];
        --at;
    }
    spans[at] = span;
    ++count;
}

// A span of a band continues the rectangle above it when it covers the same columns; the
// rest start rectangles of their own. Too many rectangles are joined where that adds the
// least area, since each costs a pass over the whole draw list.
void FrameDamage::gatherRegions(int height) {
    std::vector<SDL_Rect>& out = found;
    out.clear();
    size_t openFrom = 0;  // rectangles that reach the band above start here
    for (size_t band = 0; band < bands.size(); ++band) {
        const int top = static_cast<int>(band) * BAND_HEIGHT;
        // The last band ends at the window's edge, not at a full 32 rows.
        const int bottom = std::min(top + BAND_HEIGHT, height);
        // Fixed before this band adds its own rectangles, so its spans are compared only with
        // earlier ones.
        const size_t openTo = out.size();
        for (size_t i = 0; i < bands[band].count; ++i) {
            const Span& span = bands[band].spans[i];
            bool continued = false;
            for (size_t r = openFrom; r < openTo && !continued; ++r) {
                SDL_Rect& above = out[r];
                if (above.x == span.left && above.x + above.w == span.right &&
                    above.y + above.h == top) {
                    above.h = bottom - above.y;
                    continued = true;
                }
            }
            if (!continued)
                out.push_back(SDL_Rect{span.left, top, span.right - span.left, bottom - top});
        }
        openFrom = openTo;
    }
    while (out.size() > MAX_REGIONS) joinClosestRegions();
}

// Needs at least two rectangles, which holds because it is called only while there are more than
// MAX_REGIONS.
void FrameDamage::joinClosestRegions() {
    std::vector<SDL_Rect>& out = found;
    size_t bestA = 0, bestB = 1;
    long bestCost = LONG_MAX;
    for (size_t a = 0; a < out.size(); ++a) {
        for (size_t b = a + 1; b < out.size(); ++b) {
            SDL_Rect joined;
            SDL_UnionRect(&out[a], &out[b], &joined);
            // The cost is the area drawn in vain: two 10x10 squares with 10 columns between them
            // join to 30x10, so 300 - 200 = 100. Overlapping rectangles can cost less than nothing
            // and are joined first.
            const long cost = static_cast<long>(joined.w) * joined.h -
                              static_cast<long>(out[a].w) * out[a].h -
                              static_cast<long>(out[b].w) * out[b].h;
            if (cost < bestCost) {
                bestCost = cost;
                bestA = a;
                bestB = b;
            }
        }
    }
    SDL_Rect joined;
    SDL_UnionRect(&out[bestA], &out[bestB], &joined);
    out[bestA] = joined;
    // bestB is always greater than bestA, so erasing it leaves the joined rectangle's index valid.
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(bestB));
}

}  // namespace reef
