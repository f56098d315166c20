/*
 * Runs a select screen whose pages lie side by side on one sliding layer. buildFrame() has to come
 * first, since addPagesLayer() and addDots() hang their layers on the ones it makes. Swipes and
 * keyboard focus change currentPage, and alignPage() brings the pages and the white dot to it;
 * taps and chosen items go to openAt(). Once goTo() has accepted a scene, leaving shuts out
 * further touches while the layers slide off, and the scene is replaced when the slide ends.
 */
#include "game/screens/PagedSelectLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CallFunc.h"
#include "engine/core/Callback.h"
#include "engine/core/Director.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/MoveBy.h"
#include "engine/core/MoveTo.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "game/board/Layout.h"
#include "game/present/AudioManager.h"
#include "game/present/BTouchHelper.h"
#include "game/screens/ScreenSprites.h"

void PagedSelectLayer::buildFrame() {
    for (const char* frame : {"menu_bg.png", "black.png", "level_select_bg.png"}) {
        ScreenSprites::addFrame(this, frame, Layout::HALF_WIDTH, Layout::HALF_HEIGHT);
    }
    // The content waits one screen to the right and the controls one screen to the left until
    // slideIn() brings both to the origin.
    contentLayer = reef::Layer::create();
    contentLayer->setPosition(Layout::WIDTH, 0);
    addChild(contentLayer.get(), SLIDING_Z);
    controlsLayer = reef::Layer::create();
    controlsLayer->setPosition(-Layout::WIDTH, 0);
    addChild(controlsLayer.get(), SLIDING_Z);
    reef::MenuItemSprite* back =
        ScreenSprites::item("back_normal.png", "back_selected.png",
                            reef::bindMember(this, &PagedSelectLayer::menuBackCallback));
    back->setPosition(Layout::BACK_LEVEL_X, Layout::BACK_LEVEL_Y);
    controlsLayer->addChild(reef::Menu::create(back, nullptr));
}

void PagedSelectLayer::addPagesLayer() {
    pagesLayer = reef::Layer::create();
    contentLayer->addChild(pagesLayer.get(), SLIDING_Z);
}

void PagedSelectLayer::addDots(int pages, float width) {
    pageCount = pages;
    pageWidth = width;
    currentPage = 0;
    dotsLayer = reef::Layer::create();
    // Centres the row: with four pages the first dot lies one and a half gaps left of the middle
    // of the screen.
    dotsLayer->setPosition(Layout::HALF_WIDTH - (pages - 1) * Layout::PAGE_DOT_GAP / 2.0f, 0);
    controlsLayer->addChild(dotsLayer.get(), SLIDING_Z);
    currentDot =
        ScreenSprites::addFrame(dotsLayer.get(), "page_dot_white.png", 0, Layout::PAGE_DOT_Y, 1);
    for (int page = 0; page < pages; ++page) {
        ScreenSprites::addFrame(dotsLayer.get(), "page_dot_black.png", page * Layout::PAGE_DOT_GAP,
                                Layout::PAGE_DOT_Y);
    }
}

void PagedSelectLayer::slideIn() {
    contentLayer->runAction(reef::MoveTo::create(SLIDE_SECONDS, reef::Vec2(0, 0)));
    controlsLayer->runAction(reef::MoveTo::create(SLIDE_SECONDS, reef::Vec2(0, 0)));
}

void PagedSelectLayer::listenToInput() {
    reef::EventDispatcher& dispatcher = reef::Director::getInstance().getEventDispatcher();
    reef::EventListenerTouchOneByOne* touches = reef::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = reef::bindMember(this, &PagedSelectLayer::onTouchBegan);
    touches->onTouchMoved = reef::bindMember(this, &PagedSelectLayer::onTouchMoved);
    touches->onTouchEnded = reef::bindMember(this, &PagedSelectLayer::onTouchEnded);
    dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
    reef::EventListenerKeyboard* keys = reef::EventListenerKeyboard::create();
    keys->onKeyReleased = reef::bindMember(this, &PagedSelectLayer::onKeyReleased);
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
}

// Gives each picture an item of its own size so that it can be focused and chosen without a touch.
// The pictures must already be in place and pageWidth set by addDots().
void PagedSelectLayer::addFocusItems(const std::vector<reef::RefPtr<reef::Sprite>>& pictures) {
    std::vector<reef::MenuItem*> items;
    for (const reef::RefPtr<reef::Sprite>& picture : pictures) {
        const reef::Size size = picture->getContentSize();
        // Both corners go through world space so that the offsets and scales of the parents in
        // between are counted. Corners at (100, 200) and (180, 280) give an item of 80 by 80
        // centred on (140, 240).
        const reef::Vec2 low =
            pagesLayer->convertToNodeSpace(picture->convertToWorldSpace(reef::Vec2::ZERO));
        const reef::Vec2 high = pagesLayer->convertToNodeSpace(
            picture->convertToWorldSpace(reef::Vec2(size.width, size.height)));
        reef::MenuItem* item =
            reef::MenuItem::create(reef::bindMember(this, &PagedSelectLayer::pictureChosen));
        item->setFocusCallback(reef::bindMember(this, &PagedSelectLayer::pictureFocused));
        item->setAnchorPoint(reef::Vec2::ANCHOR_MIDDLE);
        item->setContentSize(reef::Size(high.x - low.x, high.y - low.y));
        item->setPosition((low + high) / 2.0f);
        items.push_back(item);
    }
    reef::Menu* menu = reef::Menu::createWithArray(items);
    // Touches keep their own way here: swipes and taps on the pictures.
    menu->setTouchEnabled(false);
    pagesLayer->addChild(menu, SLIDING_Z);
}

void PagedSelectLayer::pictureFocused(reef::Ref* item) {
    const float x = static_cast<reef::Node*>(item)->getPositionX();
    // Page n is centred on HALF_WIDTH + n * pageWidth, so rounding gives the nearest page: an item
    // 1.3 page widths right of the first centre belongs to page 1, counted from 0. The clamp holds
    // outliers to existing pages and gives 0 when there are none.
    const int page = std::clamp(static_cast<int>(std::lround((x - Layout::HALF_WIDTH) / pageWidth)),
                                0, std::max(pageCount - 1, 0));
    if (page != currentPage) {
        currentPage = page;
        alignPage();
    }
}

void PagedSelectLayer::pictureChosen(reef::Ref* item) {
    if (!leaving) {
        openAt(static_cast<reef::Node*>(item)->getPosition());
    }
}

bool PagedSelectLayer::onTouchBegan(reef::Touch* touch, reef::Event*) {
    if (leaving) {
        return false;
    }
    touchStart = touch->getLocation();
    return true;
}

void PagedSelectLayer::onTouchMoved(reef::Touch* touch, reef::Event*) {
    if (leaving || !pagesLayer) {
        return;
    }
    pagesLayer->setPositionX(pagesLayer->getPositionX() + touch->getDelta().x);
}

void PagedSelectLayer::onTouchEnded(reef::Touch* touch, reef::Event*) {
    if (leaving || !pagesLayer) {
        return;
    }
    const reef::Vec2 end = touch->getLocation();
    const float distance = touchStart.distance(end);
    // Three cases by length: a long move turns one page, a short one is a tap, and anything
    // between only slides back. The page stops at the ends, so with four pages a swipe left on
    // page 3 stays at min(4, 3) = 3.
    if (distance > Layout::WORLD_GESTURE_LENGTH) {
        const bool towardsLeft = touchStart.x - end.x > 0;
        currentPage =
            towardsLeft ? std::min(currentPage + 1, pageCount - 1) : std::max(currentPage - 1, 0);
    } else if (distance <= Layout::WORLD_CLICK_MOVE_LENGTH) {
        // The pages rest shifted left by currentPage widths, so the shift is added back: with
        // pages 480 wide, a tap at x 100 on page 2 becomes 1060.
        const reef::Vec2 onPages(end.x + currentPage * pageWidth, end.y);
        if (openAt(onPages)) {
            return;
        }
        refuseAt(onPages);
    }
    alignPage();
}

// The resting place is recorded here, so the picture must have its final position before this
// call.
void PagedSelectLayer::addLocked(reef::Node* target, reef::Node* shaken) {
    lockedPictures.push_back(Locked{target, shaken, shaken->getPosition()});
}

bool PagedSelectLayer::refuseAt(const reef::Vec2& point) {
    for (const Locked& locked : lockedPictures) {
        if (!BTouchHelper::isTouch(locked.target.get(), point)) {
            continue;
        }
        // A quick shake of the head, back to where it rests however often it is tapped.
        reef::Node* shaken = locked.shaken.get();
        shaken->stopAllActions();
        shaken->setPosition(locked.home);
        const reef::Vec2 out(SHAKE_REACH, 0);
        // The steps cancel out: from home to +R, -R, +R and back, R being SHAKE_REACH. The outer
        // steps cover half the distance in half the time, which keeps the speed even.
        shaken->runAction(reef::Sequence::create(
            reef::MoveBy::create(SHAKE_STEP_SECONDS / 2, out),
            reef::MoveBy::create(SHAKE_STEP_SECONDS, out * -2.0f),
            reef::MoveBy::create(SHAKE_STEP_SECONDS, out * 2.0f),
            reef::MoveBy::create(SHAKE_STEP_SECONDS / 2, out * -1.0f), nullptr));
        AudioManager::playLocked();
        return true;
    }
    return false;
}

// Stopping the old move first lets a quick second swipe start from where the pages are. Page 2 of
// width 480 rests at x -960.
void PagedSelectLayer::alignPage() {
    pagesLayer->stopAllActions();
    pagesLayer->runAction(
        reef::MoveTo::create(ALIGN_SECONDS, reef::Vec2(-currentPage * pageWidth, 0)));
    if (currentDot) {
        currentDot->stopAllActions();
        currentDot->runAction(reef::MoveTo::create(
            ALIGN_SECONDS, reef::Vec2(static_cast<float>(currentPage * Layout::PAGE_DOT_GAP),
                                      Layout::PAGE_DOT_Y)));
    }
}

void PagedSelectLayer::onKeyReleased(reef::KeyCode key, reef::Event*) {
    if (key == reef::KeyCode::KEY_BACK) {
        menuBackCallback(nullptr);
    }
}

void PagedSelectLayer::goTo(reef::Scene* scene) {
    if (leaving) {
        return;
    }
    nextScene = scene;
    leaveScene();
}

void PagedSelectLayer::leaveScene() {
    leaving = true;
    contentLayer->stopAllActions();
    contentLayer->runAction(reef::MoveTo::create(SLIDE_SECONDS, contentLeavePosition()));
    controlsLayer->stopAllActions();
    // Both slides last SLIDE_SECONDS, so the callback after the controls' move comes when the
    // content has finished its own.
    controlsLayer->runAction(reef::Sequence::create(
        reef::MoveTo::create(SLIDE_SECONDS, reef::Vec2(-Layout::WIDTH, 0)),
        reef::CallFunc::create(reef::bindMember(this, &PagedSelectLayer::leaveSceneCallback)),
        nullptr));
}

void PagedSelectLayer::leaveSceneCallback() {
    // The scene is moved out of the member, so cleanup() of this layer does not tear down a scene
    // the director has taken over.
    reef::RefPtr<reef::Scene> next = std::move(nextScene);
    if (next) {
        reef::Director::getInstance().replaceScene(next.get());
    }
}

void PagedSelectLayer::cleanup() {
    // The screen chosen but not shown yet (the game closed during the slide) was built, and
    // its callbacks hold it.
    if (reef::RefPtr<reef::Scene> next = std::move(nextScene)) {
        nextScene = nullptr;
        // The director was never given this scene, so its cleanup has to be started from here.
        next->cleanup();
    }
    reef::Layer::cleanup();
}
