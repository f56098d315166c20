#include "game/present/WordPlacer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <limits>

namespace {
// The candidates i in [first, end) whose footprint overlaps low..high along one axis.
struct CandidateRange {
    int first;
    int end;
};

// The candidates' footprints step along the axis by half the word's size, so both their
// edges only grow with i: those starting before `high` are a leading run, those ending after
// `low` a trailing one, and the overlapping ones where the two meet. Found by halving rather
// than by testing each of the candidates against every word still rising.
template <typename MinOf, typename MaxOf>
CandidateRange overlapping(const std::array<reef::Rect, WordPlacer::MAX_SPAN>& footprints, int span,
                           float low, float high, MinOf minOf, MaxOf maxOf) {
    const auto begin = footprints.begin();
    const auto end = begin + span;
    const auto startsBefore =
        std::partition_point(begin, end, [&](const reef::Rect& r) { return minOf(r) < high; });
    const auto endsAfter =
        std::partition_point(begin, end, [&](const reef::Rect& r) { return !(low < maxOf(r)); });
    return CandidateRange{static_cast<int>(endsAfter - begin),
                          static_cast<int>(std::max(startsBefore, endsAfter) - begin)};
}

// The mask of bits 0 .. count - 1.
uint64_t bitsBelow(int count) {
    return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
}

}  // namespace

WordPlacer::WordPlacer(float swell, float rise) : swell(swell), rise(rise) {}

bool WordPlacer::FreePlaces::nearest(int& dx, int& dy) const {
    // Nearest first, and among equally near ones the lowest row, then the leftmost: in each row
    // the free bit nearest the middle, of the two on either side the left one on a tie.
    int best = std::numeric_limits<int>::max();
    for (int row = 0; row < MAX_SPAN; ++row) {
        const uint64_t columns = columnsInRow[row];
        if (columns == 0) {
            continue;
        }
        const uint64_t left = columns & bitsBelow(reach + 1);
        const uint64_t right = columns & ~bitsBelow(reach);
        const int leftDx = left != 0 ? 63 - std::countl_zero(left) - reach : -MAX_SPAN;
        const int rightDx = right != 0 ? std::countr_zero(right) - reach : MAX_SPAN;
        const int column = -leftDx <= rightDx ? leftDx : rightDx;
        const int rowDy = row - reach;
        const int distance = column * column + rowDy * rowDy;
        if (distance < best) {
            best = distance;
            dx = column;
            dy = rowDy;
        }
    }
    return best != std::numeric_limits<int>::max();
}

void WordPlacer::addWord(reef::Node* node, int z) {
    Pending word;
    word.node = node;
    word.z = z;
    pending.push_back(word);
}

void WordPlacer::addScore(reef::Label* label, int z, unsigned score) {
    Pending word;
    word.node = label;
    word.z = z;
    word.isScore = true;
    word.score = score;
    pending.push_back(word);
}

std::string WordPlacer::scoreText(unsigned score) {
    char text[24];
    std::snprintf(text, sizeof text, "+%u", score);
    return text;
}

void WordPlacer::measure(Pending& word, const reef::Rect& area) const {
    reef::Node* node = word.node.get();
    const reef::Size size = node->getContentSize();
    if (size.width > 0.0f && size.height > 0.0f) {
        // A word too wide or too tall for the board at its biggest is shown smaller.
        const float room = std::min(area.size.width / (size.width * swell),
                                    (area.size.height - rise) / (size.height * swell));
        node->setScale(std::min(node->getScale(), room));
    }
    const float scale = node->getScale() * swell;
    word.half = reef::Size(size.width * scale / 2.0f, size.height * scale / 2.0f);
}

reef::Rect WordPlacer::footprintAt(const Pending& word, reef::Vec2 at) const {
    return reef::Rect(at.x - word.half.width, at.y - word.half.height, 2.0f * word.half.width,
                      2.0f * word.half.height + rise);
}

WordPlacer::FreePlaces WordPlacer::freePlaces(const Pending& word, reef::Vec2 start,
                                              const reef::Rect& area, int reach) const {
    // A candidate's footprint is the same along one axis for every candidate of its column (or
    // row), so the overlaps are worked out per column and per row once and combined as bits: a
    // pop-up that finds no free place tries every candidate, against every word still rising.
    const int span = 2 * reach + 1;
    std::array<reef::Rect, MAX_SPAN> columns;
    std::array<reef::Rect, MAX_SPAN> rows;
    FreePlaces free;
    free.reach = reach;
    uint64_t insideColumns = 0;
    // What all the candidates together cover: a word outside it is skipped at once.
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
    for (int i = 0; i < span; ++i) {
        const auto step = static_cast<float>(i - reach);
        columns[i] = footprintAt(word, reef::Vec2(start.x + step * word.half.width, start.y));
        rows[i] = footprintAt(word, reef::Vec2(start.x, start.y + step * word.half.height));
        if (columns[i].getMinX() >= area.getMinX() && columns[i].getMaxX() <= area.getMaxX()) {
            insideColumns |= uint64_t{1} << i;
        }
        left = std::min(left, columns[i].getMinX());
        right = std::max(right, columns[i].getMaxX());
        bottom = std::min(bottom, rows[i].getMinY());
        top = std::max(top, rows[i].getMaxY());
    }
    for (int i = 0; i < span; ++i) {
        if (rows[i].getMinY() >= area.getMinY() && rows[i].getMaxY() <= area.getMaxY()) {
            free.columnsInRow[i] = insideColumns;
        }
    }
    for (const Taken& other : taken) {
        if (other.footprint.getMaxX() <= left || other.footprint.getMinX() >= right ||
            other.footprint.getMaxY() <= bottom || other.footprint.getMinY() >= top) {
            continue;
        }
        const CandidateRange across = overlapping(
            columns, span, other.footprint.getMinX(), other.footprint.getMaxX(),
            [](const reef::Rect& r) { return r.getMinX(); },
            [](const reef::Rect& r) { return r.getMaxX(); });
        if (across.first == across.end) {
            continue;
        }
        const uint64_t overlappingColumns = bitsBelow(across.end) & ~bitsBelow(across.first);
        const CandidateRange down = overlapping(
            rows, span, other.footprint.getMinY(), other.footprint.getMaxY(),
            [](const reef::Rect& r) { return r.getMinY(); },
            [](const reef::Rect& r) { return r.getMaxY(); });
        for (int i = down.first; i < down.end; ++i) {
            free.columnsInRow[i] &= ~overlappingColumns;
        }
    }
    return free;
}

bool WordPlacer::placeNear(Pending& word, const reef::Rect& area, int steps) {
    const reef::Vec2 wanted = word.node->getPosition();
    // Into the board first, so a word wanted against a wall starts from the nearest place
    // where it is whole.
    const float lowX = area.getMinX() + word.half.width;
    const float highX = area.getMaxX() - word.half.width;
    const float lowY = area.getMinY() + word.half.height;
    const float highY = area.getMaxY() - word.half.height - rise;
    const reef::Vec2 start(std::clamp(wanted.x, lowX, std::max(lowX, highX)),
                           std::clamp(wanted.y, lowY, std::max(lowY, highY)));
    word.node->setPosition(start);
    int dx = 0;
    int dy = 0;
    if (freePlaces(word, start, area, steps).nearest(dx, dy)) {
        word.node->setPosition(reef::Vec2(start.x + static_cast<float>(dx) * word.half.width,
                                          start.y + static_cast<float>(dy) * word.half.height));
        word.placed = true;
    }
    return word.placed;
}

void WordPlacer::take(const Pending& word) {
    taken.push_back(Taken{word.node, footprintAt(word, word.node->getPosition())});
}

bool WordPlacer::joinNearest(Pending& score, std::vector<Pending>& words) {
    Pending* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const reef::Vec2 at = score.node->getPosition();
    for (Pending& other : words) {
        if (!other.isScore || !other.placed) {
            continue;
        }
        const float distance = other.node->getPosition().distanceSquared(at);
        if (distance < best) {
            best = distance;
            nearest = &other;
        }
    }
    if (nearest == nullptr) {
        return false;
    }
    nearest->score += score.score;
    // The longer sum keeps to the room the pop-up was given.
    reef::Node* node = nearest->node.get();
    const float before = node->getContentSize().width;
    static_cast<reef::Label*>(node)->setString(scoreText(nearest->score));
    const float after = node->getContentSize().width;
    if (after > before && after > 0.0f) {
        node->setScale(node->getScale() * before / after);
    }
    score.shown = false;
    return true;
}

std::vector<WordPlacer::Placed> WordPlacer::place(const reef::Rect& area) {
    // Words of earlier resolutions that are gone leave their room.
    taken.erase(std::remove_if(taken.begin(), taken.end(),
                               [](const Taken& t) { return t.node->getParent() == nullptr; }),
                taken.end());
    std::vector<Pending> words;
    words.swap(pending);
    for (Pending& word : words) {
        measure(word, area);
    }
    // The praise word and the combo label first, then the pop-ups in their order.
    std::vector<Pending*> order;
    for (Pending& word : words) {
        order.push_back(&word);
    }
    std::stable_partition(order.begin(), order.end(), [](const Pending* w) { return !w->isScore; });
    std::vector<Pending*> homeless;
    for (Pending* word : order) {
        if (placeNear(*word, area, word->isScore ? SCORE_SEARCH_STEPS : WORD_SEARCH_STEPS) ||
            !word->isScore) {
            // Where no place is free, a word still shows, whole, as near as it can.
            take(*word);
        } else {
            homeless.push_back(word);
        }
    }
    // A pop-up with no free place near its bubble joins the nearest one placed; when none is,
    // it looks further.
    for (Pending* score : homeless) {
        if (!joinNearest(*score, words)) {
            placeNear(*score, area, WORD_SEARCH_STEPS);
            take(*score);
        }
    }
    std::vector<Placed> result;
    for (Pending& word : words) {
        if (word.shown) {
            result.push_back(Placed{word.node, word.z});
        }
    }
    return result;
}
