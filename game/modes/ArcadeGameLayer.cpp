#include "game/modes/ArcadeGameLayer.h"

#include "game/persist/ArcadeSessionManager.h"
#include "game/play/ArcadeBubbleLayer.h"
#include "game/util/U.h"

namespace {
ArcadeSessionManager* session() {
    return ArcadeSessionManager::sharedArcadeSessionManager();
}
}  // namespace

ArcadeGameLayer* ArcadeGameLayer::create(BubbleGrid* grid) {
    return createOnBoard(new ArcadeGameLayer(), grid);
}

BubbleLayer* ArcadeGameLayer::createBubbleLayer() const {
    return ArcadeBubbleLayer::create();
}

unsigned ArcadeGameLayer::getScore() const {
    return session()->getScore();
}

std::string ArcadeGameLayer::firstScoreText() const {
    return std::to_string(session()->getScore());
}

void ArcadeGameLayer::fillQueue() {
    reef::RefPtr<Bubble> savedCurrent = session()->getCurrentBubble();
    reef::RefPtr<Bubble> savedNext = session()->getNextBubble();
    // The run in memory lets go of them: this layer holds the queue from now on.
    session()->setCurrentBubble(nullptr);
    session()->setNextBubble(nullptr);
    takeCurrent(savedOrDrawn(savedCurrent.get(), gunPosition()));
    takeNext(savedOrDrawn(savedNext.get(), slotPosition()));
}

Bubble* ArcadeGameLayer::savedOrDrawn(Bubble* saved, reef::Vec2 at) {
    // A bubble still shown by an earlier screen is not taken over.
    const bool usable = saved && saved->getSprite() && !saved->getSprite()->getParent();
    if (!usable) {
        return drawBubble(at.x, at.y);
    }
    grid->addBubbleExclude(saved);
    saved->setPosition(at);
    return saved;
}

void ArcadeGameLayer::onSwitch() {
    U::dout("switchBubble");
}

unsigned ArcadeGameLayer::addPoints(unsigned points) {
    ArcadeSessionManager* run = session();
    run->setScore(run->getScore() + points * run->getScoreFactor());
    return run->getScore();
}

void ArcadeGameLayer::save(int level) {
    ArcadeSessionManager* run = session();
    if (bubbleLayer) {
        bubbleLayer->save();
    }
    run->setCurrentBubble(currentBubble.get());
    run->setNextBubble(nextBubble.get());
    grid->setLevelNumber(level);
    run->save(grid.get());
    // The saved text holds the queue; the next scene rebuilds it from there.
    run->setCurrentBubble(nullptr);
    run->setNextBubble(nullptr);
}
