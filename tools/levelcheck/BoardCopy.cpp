#include "tools/levelcheck/BoardCopy.h"

#include "game/board/Bubble.h"
#include "game/present/SpriteFactory.h"

BoardCopy::BoardCopy(const BubbleGrid& board) : grid(BubbleGrid::create()) {
    grid->setGridMode(board.getGridMode());
    for (const reef::RefPtr<Bubble>& bubble : board.getAllBubbles()) {
        const reef::Vec2 at =
            Bubble::gridCenter(bubble->getColumn(), bubble->getRow(), board.getGridMode());
        Bubble* copy = SpriteFactory::product(bubble->getType(), at.x, at.y);
        if (copy == nullptr) {
            continue;
        }
        copy->setCell(bubble->getColumn(), bubble->getRow());
        // Only the kind of prop matters to a tried shot; its picture stays with the board.
        copy->setProps(bubble->getProps(), nullptr);
        grid->add(copy);
    }
}
