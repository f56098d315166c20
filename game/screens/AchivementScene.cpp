/*
 * Shows the player's totals as two columns of labels, names on the left and values on the right,
 * over a panel that slides in from the side. init builds two sliding layers, one with the panel
 * and labels and one with the back button, then starts their moves and registers the input
 * listeners. The back button and the back key both end in leaveScene, which slides the layers out
 * again and swaps to the menu scene when the move is over. The leaving flag makes that exit run
 * once.
 */
#include "game/screens/AchivementScene.h"

#include "engine/core/CallFunc.h"
#include "engine/core/Callback.h"
#include "engine/core/Director.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Label.h"
#include "engine/core/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/MoveTo.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/board/Layout.h"
#include "game/persist/AchivementManager.h"
#include "game/persist/GameConfig.h"
#include "game/present/AssetsHelper.h"
#include "game/present/LayoutUtils.h"
#include "game/present/TextFactory.h"
#include "game/screens/MenuScene.h"
#include "game/screens/ScreenSprites.h"

namespace {

// The text keys of the ten rows, top to bottom.
constexpr const char* ROW_KEYS[AchivementScene::ROW_COUNT] = {
    "puzzle_all_star",   "puzzle_all_score",  "classical_all_star", "classical_all_score",
    "arcade_best_level", "arcade_best_score", "shoot_bubbles",      "clear_bubbles",
    "play_game_time",    "best_comb_count"};

std::string unsignedText(uint32_t value) {
    return std::to_string(value);
}

}  // namespace

// The scene is returned even when the layer could not be made; it is then empty.
reef::Scene* AchivementScene::scene() {
    reef::Scene* scene = reef::Scene::create();
    if (AchivementScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

AchivementScene* AchivementScene::create() {
    return reef::initialised(new AchivementScene());
}

bool AchivementScene::init() {
    if (!reef::Layer::init()) {
        return false;
    }
    AssetsHelper::loadAchivementScene();
    // Added to this layer and not to a sliding one, so the background stays still while the rest
    // moves.
    ScreenSprites::addFrame(this, "menu_bg.png", Layout::HALF_WIDTH, Layout::HALF_HEIGHT);
    contentLayer = reef::Layer::create();
    // The content waits one screen width to the right and the controls one to the left; the moves
    // at the end of init bring both to (0, 0).
    contentLayer->setPosition(Layout::WIDTH, 0);
    addChild(contentLayer.get(), SLIDING_Z);
    controlsLayer = reef::Layer::create();
    controlsLayer->setPosition(-Layout::WIDTH, 0);
    addChild(controlsLayer.get(), SLIDING_Z);
    if (reef::Sprite* panel = ScreenSprites::addFrame(contentLayer.get(), "statistics_layer.png",
                                                      Layout::HALF_WIDTH, Layout::HALF_HEIGHT)) {
        // placeColumn finds the panel by this tag, so the panel has to be in contentLayer before
        // the two label columns are built.
        panel->setTag(PANEL_TAG);
    }
    reef::MenuItemSprite* back =
        ScreenSprites::item("back_normal.png", "back_selected.png",
                            reef::bindMember(this, &AchivementScene::menuBackCallback));
    back->setPosition(Layout::BACK_GRADE_X, Layout::BACK_GRADE_Y);
    controlsLayer->addChild(reef::Menu::create(back, nullptr), 1);
    initLeftLabel();
    initRightLabel();
    contentLayer->runAction(reef::MoveTo::create(SLIDE_SECONDS, reef::Vec2(0, 0)));
    controlsLayer->runAction(reef::MoveTo::create(SLIDE_SECONDS, reef::Vec2(0, 0)));

    reef::EventDispatcher& dispatcher = reef::Director::getInstance().getEventDispatcher();
    reef::EventListenerTouchOneByOne* touches = reef::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = reef::bindMember(this, &AchivementScene::onTouchBegan);
    dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
    reef::EventListenerKeyboard* keys = reef::EventListenerKeyboard::create();
    keys->onKeyReleased = reef::bindMember(this, &AchivementScene::onKeyReleased);
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// The case numbers follow the order of ROW_KEYS, so a row moved in one must move in the other, or
// a name stands beside the wrong value.
std::string AchivementScene::valueText(int row) {
    AchivementManager* records = AchivementManager::sharedAchivementManager();
    switch (row) {
        case 0:
            return std::to_string(records->getAllStar(MODE_PUZZLE));
        case 1:
            return unsignedText(records->getAllScore(MODE_PUZZLE));
        case 2:
            return std::to_string(records->getAllStar(MODE_CLASSICAL));
        case 3:
            return unsignedText(records->getAllScore(MODE_CLASSICAL));
        case 4:
            return std::to_string(GameConfig::getArcadeBestLevel());
        case 5:
            return unsignedText(GameConfig::getArcadeBestScore());
        case 6:
            return unsignedText(static_cast<uint32_t>(GameConfig::getShootBubbleCount()));
        case 7:
            return unsignedText(static_cast<uint32_t>(GameConfig::getClearBubbleCount()));
        case 8:
            // Whole minutes, rounded down and never split into hours: 59 seconds give "0min" and
            // 3700 give "61min".
            return std::to_string(static_cast<uint32_t>(GameConfig::getPlayGameTime()) /
                                  SECONDS_PER_MINUTE) +
                   "min";
        // Row 9, the best combo count; a row outside the table would land here too.
        default:
            return std::to_string(GameConfig::getBestCombCount());
    }
}

// The label becomes a child of contentLayer, so it slides with the panel. It has no position yet:
// placeColumn sets that once the whole column exists, because the spacing comes from one of the
// labels.
reef::Label* AchivementScene::createWordLabel(const std::string& text) {
    reef::Label* label = reef::Label::createWithBMFont(AssetsHelper::isChinese()
                                                           ? AssetsHelper::FONT_DEFAULT_SMALL_CN
                                                           : AssetsHelper::FONT_DEFAULT_SMALL,
                                                       text);
    if (label != nullptr) {
        contentLayer->addChild(label, LABEL_Z);
    }
    return label;
}

void AchivementScene::initLeftLabel() {
    // Starts as nulls, and a label that could not be made stays null; placeColumn copes with both
    // a missing anchor and a missing row.
    reef::Label* labels[ROW_COUNT] = {};
    for (int row = 0; row < ROW_COUNT; ++row) {
        labels[row] = createWordLabel(TextFactory::sharedInstance()->get(ROW_KEYS[row]));
    }
    placeColumn(labels, true);
}

void AchivementScene::initRightLabel() {
    reef::Label* labels[ROW_COUNT] = {};
    for (int row = 0; row < ROW_COUNT; ++row) {
        labels[row] = createWordLabel(valueText(row));
    }
    placeColumn(labels, false);
}

// Stacks the column around the anchor row, whose label height sets the spacing for all ten. Each
// column measures its own anchor, so names and values line up row by row only while both anchor
// labels are equally high.
void AchivementScene::placeColumn(reef::Label* const (&labels)[ROW_COUNT], bool left) {
    const reef::Node* panel = contentLayer->getChildByTag(PANEL_TAG);
    reef::Label* anchor = labels[ANCHOR_ROW];
    // With no panel to align to or no anchor to measure, the labels stay where they were created.
    if (panel == nullptr || anchor == nullptr) {
        return;
    }
    const float pitch = anchor->getContentSize().height + Layout::ACHIVEMENT_LAYER_ITEM_GAP;
    for (int row = 0; row < ROW_COUNT; ++row) {
        // A missing label leaves a gap; the other rows keep their places, as the offset depends on
        // the row number alone.
        if (labels[row] == nullptr) {
            continue;
        }
        // The anchor row 5 sits at the top gap itself, row 0 five pitches further up and row 9
        // four pitches down. With a gap of 10 and a pitch of 40, they get 10, 210 and -150. The
        // cast drops any fraction.
        const int along =
            static_cast<int>(Layout::ACHIVEMENT_LAYER_TOP_GAP + (ANCHOR_ROW - row) * pitch);
        if (left) {
            LayoutUtils::inCentreLeft(panel, labels[row], Layout::ACHIVEMENT_LAYER_LEFT_GAP, along);
        } else {
            LayoutUtils::inCentreRight(panel, labels[row], Layout::ACHIVEMENT_LAYER_RIGHT_GAP,
                                       along);
        }
    }
}

// Claims every touch that reaches the layer; as init turned swallowing on, it goes no further.
bool AchivementScene::onTouchBegan(reef::Touch*, reef::Event*) {
    return true;
}

void AchivementScene::onKeyReleased(reef::KeyCode key, reef::Event*) {
    if (key == reef::KeyCode::KEY_BACK) {
        leaveScene();
    }
}

void AchivementScene::onEnter() {
    reef::Layer::onEnter();
    reef::logDebug("AchivementScene onEnter");
}

void AchivementScene::onEnterTransitionDidFinish() {
    reef::Layer::onEnterTransitionDidFinish();
    reef::logDebug("AchivementScene: transition did finish");
}

void AchivementScene::onExit() {
    reef::logDebug("AchivementScene onExit");
    reef::Layer::onExit();
}

void AchivementScene::menuBackCallback(reef::Ref*) {
    leaveScene();
}

// Mirrors the entrance: each layer returns to the side it came from.
void AchivementScene::leaveScene() {
    // Without this, another press during the slide would stop it and start it over, putting off
    // the scene change.
    if (leaving) {
        return;
    }
    leaving = true;
    // Back can be pressed while the entrance is still running; its move would otherwise pull the
    // layer towards (0, 0) against this one.
    contentLayer->stopAllActions();
    contentLayer->runAction(
        reef::MoveTo::create(SLIDE_SECONDS, reef::Vec2(static_cast<float>(Layout::WIDTH), 0)));
    controlsLayer->stopAllActions();
    // Both slides last equally long, so a callback after this one is enough to change the scene
    // once both are out.
    controlsLayer->runAction(reef::Sequence::create(
        reef::MoveTo::create(SLIDE_SECONDS, reef::Vec2(static_cast<float>(-Layout::WIDTH), 0)),
        reef::CallFunc::create(reef::bindMember(this, &AchivementScene::leaveSceneCallback)),
        nullptr));
}

void AchivementScene::leaveSceneCallback() {
    reef::Director::getInstance().replaceScene(MenuScene::scene());
}
