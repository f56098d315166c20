/*
 * Rebuilds a board bubble by bubble in a new grid, so shots can be tried without changing the
 * source. The visible colours are gathered first, because guesses for inked bubbles draw on the
 * complete list.
 */
#include "tools/levelcheck/BoardCopy.h"

#include <vector>

#include "game/board/Bubble.h"
#include "game/present/SpriteFactory.h"

namespace {
// Relies on the colour types being consecutive in the enum, from COLOR_A to COLOR_H.
bool isColour(BubbleTypes type) {
    return type >= COLOR_A && type <= COLOR_H;
}
}  // namespace

BoardCopy::BoardCopy(const BubbleGrid& board, reef::Random* guess) : grid(BubbleGrid::create()) {
    grid->setGridMode(board.getGridMode());
    // Duplicates are kept on purpose: a colour shown by three bubbles is in the list three times.
    std::vector<BubbleTypes> colours;
    for (const reef::RefPtr<Bubble>& bubble : board.getAllBubbles()) {
        if (isColour(bubble->getType()) && !bubble->isBlackened()) {
            colours.push_back(bubble->getType());
        }
    }
    for (const reef::RefPtr<Bubble>& bubble : board.getAllBubbles()) {
        const reef::Vec2 at =
            Bubble::gridCenter(bubble->getColumn(), bubble->getRow(), board.getGridMode());
        BubbleTypes type = bubble->getType();
        if (guess != nullptr && bubble->isBlackened() && isColour(type) && !colours.empty()) {
            type = guess->pick(colours);
        }
        Bubble* copy = SpriteFactory::product(type, at.x, at.y);
        // A type the factory makes no bubble for leaves its cell empty in the copy.
        if (copy == nullptr) {
            continue;
        }
        copy->setCell(bubble->getColumn(), bubble->getRow());
        // Only the kind of prop matters to a tried shot; its picture stays with the board.
        copy->setProps(bubble->getProps(), nullptr);
        grid->add(copy);
    }
}
