#include "tools/levelcheck/FlightSimulator.h"

#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/present/SpriteFactory.h"

namespace {
// More flight steps than any shot takes from the muzzle to the ceiling with its bounces.
constexpr int STEP_LIMIT = 2000;
}  // namespace

FlightSimulator::FlightSimulator(BubbleGrid* grid, reef::Vec2 from, float scroll, float floor,
                                 const std::vector<CreatureMotion>& walking)
    : board(grid), start(from), offset(scroll), bottom(floor), creatures(walking) {
    for (const CreatureMotion& creature : creatures) {
        reef::RefPtr<reef::Sprite> standIn(reef::Sprite::create());
        standIn->setContentSize(creature.sprite->getContentSize());
        standIns.push_back(standIn);
    }
}

Flight FlightSimulator::fly(BubbleTypes type, float ratio) const {
    Flight flight;
    reef::RefPtr<Bubble> shot(SpriteFactory::product(type, start.x, start.y));
    if (!shot) {
        return flight;
    }
    shot->setRatio(ratio);
    const float dt = reef::Director::getInstance().getAnimationInterval();
    const bool laser = type == BUBBLE_LASER;
    for (int step = 0; step < STEP_LIMIT; ++step) {
        shot->update(dt, offset, board);
        // Two flight steps a frame; the creatures walk once a frame.
        const float walked = dt * static_cast<float>((step + 1) / 2);
        for (size_t i = 0; i < creatures.size(); ++i) {
            standIns[i]->setPosition(creatures[i].sprite->getPosition() +
                                     creatures[i].velocity * walked);
            if (shot->reflectBubble(standIns[i].get(), static_cast<int>(offset))) {
                // The game counts one hit a flight on the creature it strikes first.
                if (!shot->isHitAnimal()) {
                    flight.trapHits += creatures[i].trap ? 1 : 0;
                }
                shot->setBounced(true);
                shot->setHitAnimal(true);
            }
        }
        if (shot->getPositionY() <= bottom || (laser && shot->isBounced())) {
            return flight;
        }
        const BubbleList neighbours = shot->getNeighborBubbles(board);
        if (laser) {
            for (const reef::RefPtr<Bubble>& touched : neighbours) {
                if (shot->isCollide(touched.get())) {
                    flight.cut.insert(touched);
                }
            }
            continue;
        }
        const bool atCeiling = shot->getPositionY() > static_cast<float>(Layout::BOUND_Y_MAX);
        if (shot->checkCollision(neighbours) || atCeiling) {
            flight.landed = chooseCell(*shot, flight);
            return flight;
        }
    }
    return flight;
}

bool FlightSimulator::chooseCell(const Bubble& shot, Flight& flight) const {
    flight.column = shot.getColumn();
    flight.row = shot.getRow();
    if (!board->contain(Bubble::gridIndex(flight.column, flight.row))) {
        return true;
    }
    flight.column = shot.getLastColumn();
    flight.row = shot.getLastRow();
    // A shot that crossed two taken cells in one step lands somewhere hard to foresee: the bot
    // does not aim there.
    return !board->contain(Bubble::gridIndex(flight.column, flight.row));
}
