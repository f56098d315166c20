#pragma once

#include <map>
#include <set>
#include <vector>

#include "engine/core/RefPtr.h"
#include "game/board/GameEnums.h"

class Bubble;

// Orders bubbles by their creation number, so that sets of bubbles are visited in the same
// order on every run of the same game (replays, bots and tests depend on it).
struct BubbleOrder {
    using is_transparent = void;
    bool operator()(const Bubble* a, const Bubble* b) const;
    bool operator()(const reef::RefPtr<Bubble>& a, const reef::RefPtr<Bubble>& b) const;
    bool operator()(const Bubble* a, const reef::RefPtr<Bubble>& b) const;
    bool operator()(const reef::RefPtr<Bubble>& a, const Bubble* b) const;
};

// An ordered set of bubbles; it holds one reference to each member.
using BubbleSet = std::set<reef::RefPtr<Bubble>, BubbleOrder>;
// An ordered list of bubbles; it holds one reference to each entry.
using BubbleList = std::vector<reef::RefPtr<Bubble>>;
// The neighbour cells of a bubble inside the board, by direction; an empty cell maps to null.
using NeighborMap = std::map<Directions, reef::RefPtr<Bubble>>;
// A set of bubble kinds, iterated in ascending type order.
using BubbleTypeSet = std::set<BubbleTypes>;
