/*
 * Builds the season pages of the current mode and opens the levels of a chosen season. init()
 * reads the mode first, since the frames, the star counts and the locks depend on it, then makes
 * the layers and fills the pages. Each season picture carries its season number as its tag, and
 * only unlocked ones enter seasonPictures, so openAt() can turn a hit straight into
 * goToLevelScene(). That stores the season and then changes scene, unless the screen is already
 * leaving.
 */
#include "game/screens/WorldSelectScene.h"

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "game/board/Layout.h"
#include "game/levels/Season.h"
#include "game/persist/AchivementManager.h"
#include "game/persist/GameConfig.h"
#include "game/present/AssetsHelper.h"
#include "game/present/BTouchHelper.h"
#include "game/present/LayoutUtils.h"
#include "game/screens/LevelScene.h"
#include "game/screens/MenuScene.h"
#include "game/screens/ScreenSprites.h"

namespace {

// The picture is a format that takes the season number; the lock and the coming picture are plain
// frame names shared by their pages.
struct SeasonFrames {
    const char* picture;
    const char* lock;
    const char* coming;
};

constexpr SeasonFrames PUZZLE_FRAMES = {"world_select_%02d.png", "season_lock.png",
                                        "world_coming.png"};
constexpr SeasonFrames CLASSICAL_FRAMES = {
    "world_classical_select_%02d.png", "season_classical_lock.png", "world_classical_coming.png"};

// Every mode other than puzzle gets the classical frames; init() picks the highest open season by
// the same rule, so the two must change together.
const SeasonFrames& framesOf(GameModes mode) {
    return mode == MODE_PUZZLE ? PUZZLE_FRAMES : CLASSICAL_FRAMES;
}

std::string starText(int stars, int outOf) {
    return std::to_string(stars) + "/" + std::to_string(outOf);
}

}  // namespace

// When create() gives null the scene is still returned, only without this layer.
reef::Scene* WorldSelectScene::scene() {
    reef::Scene* scene = reef::Scene::create();
    if (WorldSelectScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

WorldSelectScene* WorldSelectScene::create() {
    return reef::initialised(new WorldSelectScene());
}

WorldSelectScene::~WorldSelectScene() {
    reef::logDebug("WorldSelectScene deconstructor begin");
    reef::logDebug("WorldSelectScene deconstructor end");
}

// The order matters: buildFrame() makes the content layer that the total stars are added to, and
// addPagesLayer() must come before addPage(), which adds its sprites to that layer.
bool WorldSelectScene::init() {
    if (!reef::Layer::init()) {
        return false;
    }
    browsedMode = GameConfig::getCurrentGameMode();
    AssetsHelper::loadWorldSelectScene();
    buildFrame();
    addPagesLayer();
    addTotalStars();
    const int maxSeason = browsedMode == MODE_PUZZLE ? GameConfig::getPuzzleMaxSeason()
                                                     : GameConfig::getClassicalMaxSeason();
    // The dots are given the same page width that addPage() uses as the step between pictures, so
    // paging and placement agree.
    addDots(PAGE_COUNT, static_cast<float>(Layout::WORLD_PIC_WIDTH));
    for (int index = 0; index < PAGE_COUNT; ++index) {
        addPage(index, maxSeason);
    }
    // Runs after the loop because addPage() is what fills seasonPictures; earlier, the list would
    // be empty and no picture could take the focus.
    addFocusItems(seasonPictures);
    slideIn();
    listenToInput();
    return true;
}

// The star is placed from the label's measured width, so it stays right of the text however many
// digits the count has. Without a label there is nothing to measure from, and the star is left out
// too.
void WorldSelectScene::addTotalStars() {
    const int stars = AchivementManager::sharedAchivementManager()->getAllStar(browsedMode);
    reef::Label* total =
        reef::Label::createWithBMFont(AssetsHelper::FONT_DEFAULT, starText(stars, ALL_STARS));
    if (total == nullptr) {
        return;
    }
    total->setPosition(Layout::TOTAL_STAR_X, Layout::TOTAL_STAR_Y);
    contentLayer->addChild(total);
    ScreenSprites::addFrame(
        contentLayer.get(), "star.png",
        total->getPositionX() + total->getContentSize().width / 2 + Layout::TOTAL_STAR_GAP,
        total->getPositionY());
}

// A page ends up in one of three states: a coming picture past the last season, a locked picture
// with a lock and a collect sign, or an open picture with its stars. Index 0 is season 1 at the
// screen's centre, and index 2 is season 3, two picture widths further right.
void WorldSelectScene::addPage(int index, int maxSeason) {
    const SeasonFrames& frames = framesOf(browsedMode);
    const int season = index + 1;
    const float x = Layout::HALF_WIDTH + index * Layout::WORLD_PIC_WIDTH;
    const float y = Layout::HALF_HEIGHT;
    if (season > Season::SEASON_COUNT) {
        ScreenSprites::addFrame(pagesLayer.get(), frames.coming, x, y);
        return;
    }
    reef::Sprite* picture = ScreenSprites::addFrame(
        pagesLayer.get(), ScreenSprites::numbered(frames.picture, season), x, y);
    // Without its picture the page stays empty: no lock, no stars and nothing to open.
    if (picture == nullptr) {
        return;
    }
    picture->setTag(season);
    if (season > maxSeason) {
        // The lock is the part that shakes, so the picture is registered as locked only when the
        // lock exists. It lies at z 1, above the picture at z 0.
        if (reef::Sprite* lock = ScreenSprites::addFrame(pagesLayer.get(), frames.lock, x, y, 1)) {
            addLocked(picture, lock);
        }
        // Numbered by index, not by season: a locked season 3 shows collect_en_02.png.
        if (reef::Sprite* collect = reef::Sprite::createWithSpriteFrameName(
                ScreenSprites::numbered("collect_en_%02d.png", index))) {
            LayoutUtils::outCentreTop(picture, collect, COLLECT_GAP, 0);
            pagesLayer->addChild(collect, 2);
        }
        return;
    }
    // Reached only by open seasons, which is what keeps a locked one from being opened by a tap or
    // by the focus.
    seasonPictures.emplace_back(picture);
    addSeasonStars(picture, season);
}

// The label sits on the picture's centre and the star hangs below it by half the label's height
// plus the gap. Both use z 2 so that they draw over the picture.
void WorldSelectScene::addSeasonStars(reef::Sprite* picture, int season) {
    const int stars =
        AchivementManager::sharedAchivementManager()->getSeasonStar(browsedMode, season);
    reef::Label* label =
        reef::Label::createWithBMFont(AssetsHelper::FONT_DEFAULT, starText(stars, SEASON_STARS));
    if (label == nullptr) {
        return;
    }
    label->setPosition(picture->getPosition());
    pagesLayer->addChild(label, 2);
    ScreenSprites::addFrame(
        pagesLayer.get(), "star.png", label->getPositionX(),
        label->getPositionY() - label->getContentSize().height / 2 - Layout::WORLD_STAR_GAP, 2);
}

void WorldSelectScene::onEnter() {
    PagedSelectLayer::onEnter();
    reef::logDebug("WorldSelectScene onEnter");
}

void WorldSelectScene::onEnterTransitionDidFinish() {
    PagedSelectLayer::onEnterTransitionDidFinish();
    reef::logDebug("WorldSelectScene: transition did finish");
}

void WorldSelectScene::onExit() {
    reef::logDebug("WorldSelectScene onExit");
    PagedSelectLayer::onExit();
}

// The point is compared with pictures that are children of the pages layer, so it has to be in
// that layer's space. A tap on a locked or coming page matches nothing here and gives false.
bool WorldSelectScene::openAt(const reef::Vec2& point) {
    for (const reef::RefPtr<reef::Sprite>& picture : seasonPictures) {
        if (BTouchHelper::isTouch(picture.get(), point)) {
            goToLevelScene(picture->getTag());
            return true;
        }
    }
    return false;
}

// The distance grows with the page shown: the first page leaves to one screen width, the third to
// three.
reef::Vec2 WorldSelectScene::contentLeavePosition() const {
    return reef::Vec2(static_cast<float>(Layout::WIDTH * (currentPage + 1)), 0);
}

void WorldSelectScene::menuBackCallback(reef::Ref*) {
    // Tested before the menu scene is built, so a repeated press while leaving doesn't create
    // another one.
    if (!leaving) {
        goTo(MenuScene::scene());
    }
}

void WorldSelectScene::goToLevelScene(int season) {
    if (leaving) {
        return;
    }
    // The season is stored before the level scene is created, so whatever that scene reads while
    // it is being built already sees the new choice.
    GameConfig::setCurrentSeason(season);
    goTo(LevelScene::scene());
}
