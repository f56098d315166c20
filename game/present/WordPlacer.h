#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"

// Finds places for the words a resolution shows on the board, so that each stays whole inside
// the board and readable: no word covers another of the same resolution or one still rising
// from an earlier one, a word too wide for the board is shown smaller, and score pop-ups that
// find no free place near their bubble join the nearest pop-up placed, which then shows their
// sum in the room it was given. The praise word and the combo label are placed first, then the
// pop-ups in their order.
class WordPlacer {
public:
    // A word on the board swells to `swell` times its size and rises by `rise` while shown.
    WordPlacer(float swell, float rise);

    // A praise word or a combo label, wanted at its present position.
    void addWord(reef::Node* node, int z);
    // A score pop-up of `score`, wanted at its present position.
    void addScore(reef::Label* label, int z, unsigned score);

    struct Placed {
        reef::RefPtr<reef::Node> node;
        int z;
    };
    // Places everything added since the last call inside `area` (in the space of the words'
    // parent-to-be) and hands back the words to show, in the order they were added.
    std::vector<Placed> place(const reef::Rect& area);

    // The text of a score pop-up.
    static std::string scoreText(unsigned score);

    // Candidate places around the wanted one, in steps of half the word's size, this many
    // steps out each way; a pop-up looks only this far before it joins another.
    static constexpr int WORD_SEARCH_STEPS = 12;
    static constexpr int SCORE_SEARCH_STEPS = 16;

    // The most candidates along one axis.
    static constexpr int MAX_SPAN = 2 * std::max(WORD_SEARCH_STEPS, SCORE_SEARCH_STEPS) + 1;

private:
    struct Pending {
        reef::RefPtr<reef::Node> node;
        int z = 0;
        bool isScore = false;
        unsigned score = 0;
        // The half size the word takes at its biggest.
        reef::Size half;
        bool placed = false;
        bool shown = true;
    };
    struct Taken {
        reef::RefPtr<reef::Node> node;
        // At its biggest, from where it starts up to where it has risen.
        reef::Rect footprint;
    };

    static_assert(MAX_SPAN <= 64, "a row of candidates is one 64-bit mask");
    // Which candidates around a start are whole inside the area and free of every word taken:
    // bit dx + reach of row dy + reach.
    struct FreePlaces {
        int reach = 0;
        std::array<uint64_t, MAX_SPAN> columnsInRow{};
        // The free candidate nearest the start, as the offsets in steps; false when none is.
        bool nearest(int& dx, int& dy) const;
    };

    void measure(Pending& word, const reef::Rect& area) const;
    // True when the word found a free place; else it stands whole at the nearest place.
    bool placeNear(Pending& word, const reef::Rect& area, int steps);
    void take(const Pending& word);
    FreePlaces freePlaces(const Pending& word, reef::Vec2 start, const reef::Rect& area,
                          int reach) const;
    reef::Rect footprintAt(const Pending& word, reef::Vec2 at) const;
    // The pop-up's score goes to the nearest placed pop-up; false when there is none.
    static bool joinNearest(Pending& score, std::vector<Pending>& words);

    float swell;
    float rise;
    std::vector<Pending> pending;
    std::vector<Taken> taken;
};
