/*
 * Plays a repeatable run of shots on one level: the caller asks beforeFrame() ahead of each frame,
 * and colour and aim follow from the shot number alone.
 */
#include "bench/base/BusyBoard.h"

#include "bench/base/BenchWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "game/board/Layout.h"

BusyBoard::BusyBoard()
    : board(BenchWorld::levelBoard(MODE_CLASSICAL, LEVEL)),
      driver(std::make_unique<BoardPlayDriver>(MODE_CLASSICAL, board.get())) {
    if (reef::Sprite* background = reef::Sprite::createWithSpriteFrameName("play_bg.png")) {
        background->setPosition(Layout::HALF_WIDTH, Layout::HALF_HEIGHT);
        driver->getScene()->addChild(background, -10);
    }
}

bool BusyBoard::beforeFrame() {
    BubbleLayer* layer = driver->getLayer();
    if (layer->isLevelCleared() || layer->isLevelFailed()) {
        return false;
    }
    if (!layer->isShooting() && ++quiet > FRAMES_BETWEEN_SHOTS) {
        quiet = 0;
        // Steps of 7 modulo 17 scatter the aim over 17 directions from -0.8 to 0.8: shots 0, 1 and
        // 2 give -0.8, -0.1 and 0.6.
        const float ratio = -0.8f + 1.6f * static_cast<float>((shots * 7) % 17) / 16.0f;
        driver->fire(static_cast<BubbleTypes>(COLOR_A + shots % 5), ratio);
        ++shots;
    }
    return true;
}
