/*
 * Supplies the classical choices to the shared game layer: a classical bubble layer for the board,
 * and the stored current level as the label text.
 */
#include "game/modes/ClassicalGameLayer.h"

#include "game/persist/GameConfig.h"
#include "game/play/ClassicalBubbleLayer.h"

ClassicalGameLayer* ClassicalGameLayer::create(BubbleGrid* grid) {
    return createOnBoard(new ClassicalGameLayer(), grid);
}

BubbleLayer* ClassicalGameLayer::createBubbleLayer() const {
    return ClassicalBubbleLayer::create();
}

void ClassicalGameLayer::showCoinCount() {
    addLevelLabel(GameConfig::getClassicalCurrentLevel());
}
