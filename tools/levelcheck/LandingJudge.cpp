/*
 * Predicts what a simulated flight would do to the board, without lasting changes to it. A laser's
 * cut, a lost shot and a landed shot each take their own path through judge. A landed shot is
 * really added to the grid, explodes finds what it bursts, and countFalls takes those bubbles out
 * to see what drops and then puts them back. The grid is changed during a call, so one board
 * cannot serve two calls at once.
 */
#include "tools/levelcheck/LandingJudge.h"

#include <map>
#include <vector>

#include "engine/core/RefPtr.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/play/BubbleLayer.h"
#include "game/present/SpriteFactory.h"

namespace {
int starsIn(const BubbleSet& bubbles) {
    int stars = 0;
    for (const reef::RefPtr<Bubble>& bubble : bubbles) {
        stars += bubble->getProps() == PROPS_STAR ? 1 : 0;
    }
    return stars;
}
}  // namespace

LandingJudge::LandingJudge(BubbleGrid* grid, bool playsSpecials, bool burstsInk)
    : board(grid), specials(playsSpecials), ink(burstsInk) {}

ShotOutcome LandingJudge::judge(BubbleTypes type, const Flight& flight) const {
    ShotOutcome outcome;
    if (!flight.cut.empty()) {
        outcome.cleared = static_cast<int>(flight.cut.size());
        outcome.starsWon = starsIn(flight.cut);
        countFalls(flight.cut, outcome);
        return outcome;
    }
    if (!flight.landed) {
        // A lost shot changes nothing, so all bubbles are left.
        outcome.left = static_cast<int>(board->getAllBubbles().size());
        return outcome;
    }
    const reef::Vec2 at = Bubble::gridCenter(flight.column, flight.row, board->getGridMode());
    reef::RefPtr<Bubble> shot(SpriteFactory::product(type, at.x, at.y));
    if (!shot) {
        return outcome;
    }
    shot->setCell(flight.column, flight.row);
    board->add(shot.get());
    // Ink beside the landing cell bursts before the shot's cluster is looked at.
    const BubbleSet inks = inkNeighbours(*shot);
    BubbleSet exploding = explodes(shot.get());
    // Quiet means that nothing explodes: a cluster too small, but also a bomb with no neighbours
    // or a colour bubble that finds only single colours.
    const bool quiet = exploding.empty();
    if (quiet) {
        outcome.sameNeighbours = sameNeighbours(*shot);
        outcome.row = flight.row;
    } else {
        outcome.cleared = static_cast<int>(exploding.size());
        outcome.starsWon = starsIn(exploding);
    }
    // Cleared and starsWon were counted before the inks join the set, so ink that is merely
    // touched shows up in inkTouched alone.
    outcome.inkTouched = static_cast<int>(inks.size());
    exploding.insert(inks.begin(), inks.end());
    // The shot's own bubble is taken out of the count either way; a quiet one is added back.
    exploding.insert(shot);
    countFalls(exploding, outcome);
    // With 30 bubbles on the board, a quiet shot that touches no ink and drops nothing makes 31,
    // is taken out for the count of 30, and is added back here for 31.
    if (quiet) {
        ++outcome.left;
    }
    // countFalls has put the shot back with the others, so it still has to leave the board.
    board->remove(shot.get(), true);
    return outcome;
}

// The shot must already be on the board. Without specials, bomb and colour bubbles go through the
// ordinary cluster search like the rest.
BubbleSet LandingJudge::explodes(Bubble* shot) const {
    BubbleSet set;
    if (specials && shot->getType() == BUBBLE_BOMB) {
        for (const reef::RefPtr<Bubble>& near : shot->getNeighborBubbles(board)) {
            set.insert(near);
            // The bomb reaches two rings: its neighbours and their neighbours. The second ring
            // leads back to the bomb itself, hence the erase after the loops.
            for (const reef::RefPtr<Bubble>& second : near->getNeighborBubbles(board)) {
                set.insert(second);
            }
        }
        set.erase(reef::RefPtr<Bubble>(shot));
        return set;
    }
    if (specials && shot->getType() == BUBBLE_COLOR) {
        return colourBubbleCluster(shot);
    }
    shot->setJumpVisited(true);
    board->checkJump(shot, set);
    board->resetCheckJumpBubbles();
    // The size is compared before the shot is erased, so a shot that the search put in the set
    // counts towards the minimum.
    if (set.size() < BubbleLayer::CLUSTER_MIN) {
        return {};
    }
    set.erase(reef::RefPtr<Bubble>(shot));
    return set;
}

BubbleSet LandingJudge::colourBubbleCluster(Bubble* shot) const {
    BubbleSet set;
    shot->setJumpVisited(true);
    board->checkJumpByColorBubble(shot, set);
    board->resetCheckJumpBubbles();
    set.erase(reef::RefPtr<Bubble>(shot));
    // A single bubble of a colour touching the colour bubble stays.
    std::map<BubbleTypes, int> counts;
    for (const reef::RefPtr<Bubble>& member : set) {
        ++counts[member->getType()];
    }
    // The counts stay fixed while the set shrinks, so the order of the members does not matter.
    // With two red bubbles and one blue, both reds stay in the set and the blue one is dropped
    // from it.
    for (auto it = set.begin(); it != set.end();) {
        it = counts[(*it)->getType()] == 1 ? set.erase(it) : std::next(it);
    }
    return set;
}

void LandingJudge::countFalls(const BubbleSet& exploding, ShotOutcome& outcome) const {
    // These references keep the bubbles alive while they are off the board, and the list is what
    // the board is restored from.
    std::vector<reef::RefPtr<Bubble>> taken(exploding.begin(), exploding.end());
    for (const reef::RefPtr<Bubble>& bubble : taken) {
        board->remove(bubble.get(), true);
    }
    BubbleSet falling;
    board->checkFallBubbles(falling);
    outcome.fallen = static_cast<int>(falling.size());
    outcome.starsLost = starsIn(falling);
    // The falling bubbles are still on the board here and have to be subtracted: 40 bubbles with 6
    // taken out and 5 falling leave 29.
    outcome.left = static_cast<int>(board->getAllBubbles().size()) - outcome.fallen;
    for (const reef::RefPtr<Bubble>& bubble : taken) {
        // The removed mark is cleared before the bubble goes back, so that later tries find it as
        // it was.
        bubble->setRemoved(false);
        board->add(bubble.get());
    }
}

int LandingJudge::sameNeighbours(const Bubble& shot) const {
    int same = 0;
    for (const reef::RefPtr<Bubble>& near : shot.getNeighborBubbles(board)) {
        same += near->getType() == shot.getType() ? 1 : 0;
    }
    return same;
}

BubbleSet LandingJudge::inkNeighbours(const Bubble& shot) const {
    BubbleSet inks;
    if (!ink) {
        return inks;
    }
    for (const reef::RefPtr<Bubble>& near : shot.getNeighborBubbles(board)) {
        if (near->getType() == BUBBLE_INK) {
            inks.insert(near);
        }
    }
    return inks;
}
