#include "game/present/WordPlacer.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {
struct PlaceStep {
    int dx;
    int dy;
};

// Offsets around the wanted place, nearest first; among equally near ones, lower first.
std::vector<PlaceStep> makePlaceSteps(int reach) {
    std::vector<PlaceStep> steps;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            steps.push_back(PlaceStep{dx, dy});
        }
    }
    std::stable_sort(steps.begin(), steps.end(), [](const PlaceStep& a, const PlaceStep& b) {
        return a.dx * a.dx + a.dy * a.dy < b.dx * b.dx + b.dy * b.dy;
    });
    return steps;
}

const std::vector<PlaceStep>& placeSteps(int reach) {
    static const std::vector<PlaceStep> words = makePlaceSteps(WordPlacer::WORD_SEARCH_STEPS);
    static const std::vector<PlaceStep> scores = makePlaceSteps(WordPlacer::SCORE_SEARCH_STEPS);
    return reach == WordPlacer::SCORE_SEARCH_STEPS ? scores : words;
}

bool wordsOverlap(const reef::Rect& a, const reef::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

bool wordInside(const reef::Rect& box, const reef::Rect& area) {
    return box.getMinX() >= area.getMinX() && box.getMaxX() <= area.getMaxX() &&
           box.getMinY() >= area.getMinY() && box.getMaxY() <= area.getMaxY();
}
}  // namespace

WordPlacer::WordPlacer(float swell, float rise) : swell(swell), rise(rise) {}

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

bool WordPlacer::fitsAt(const Pending& word, reef::Vec2 at, const reef::Rect& area) const {
    const reef::Rect box = footprintAt(word, at);
    if (!wordInside(box, area)) {
        return false;
    }
    return std::none_of(taken.begin(), taken.end(),
                        [&box](const Taken& other) { return wordsOverlap(box, other.footprint); });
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
    for (const PlaceStep& step : placeSteps(steps)) {
        const reef::Vec2 at(start.x + static_cast<float>(step.dx) * word.half.width,
                            start.y + static_cast<float>(step.dy) * word.half.height);
        if (fitsAt(word, at, area)) {
            word.node->setPosition(at);
            word.placed = true;
            break;
        }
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
