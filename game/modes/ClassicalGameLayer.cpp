#include "game/modes/ClassicalGameLayer.h"

#include "game/persist/GameConfig.h"
#include "game/play/ClassicalBubbleLayer.h"

ClassicalGameLayer* ClassicalGameLayer::create(BubbleGrid* grid) {
    auto* layer = new ClassicalGameLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    layer->initWithBubbleGrid(grid);
    return layer;
}

BubbleLayer* ClassicalGameLayer::createBubbleLayer() const {
    return ClassicalBubbleLayer::create();
}

void ClassicalGameLayer::showCoinCount() {
    addLevelLabel(GameConfig::getClassicalCurrentLevel());
}
