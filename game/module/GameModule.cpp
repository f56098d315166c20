/*
 * Starts the game's services in order, wires the scenes together and puts the menu on screen, then
 * later lets the services go. The started flag links the two halves: initLoad sets it, and end
 * does its work only while it is set. forgetEverything does not look at the flag and drops the
 * shared objects directly.
 */
#include "game/module/GameModule.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "game/board/GameUtils.h"
#include "game/board/Layout.h"
#include "game/host/GamePlatform.h"
#include "game/host/PlatformUtils.h"
#include "game/modes/ArcadeScene.h"
#include "game/modes/ClassicalScene.h"
#include "game/modes/PuzzleScene.h"
#include "game/modes/SceneRouter.h"
#include "game/persist/AchivementManager.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/persist/GameConfig.h"
#include "game/present/AssetsHelper.h"
#include "game/present/AudioManager.h"
#include "game/present/TextFactory.h"
#include "game/screens/LoadingScene.h"
#include "game/screens/MenuScene.h"

namespace {

constexpr int LANGUAGE_ENGLISH = 0;
constexpr int LANGUAGE_CHINESE = 1;

}  // namespace

void GameModule::initLoad() {
    initSystems();
    connectScenes();
    started = true;
    reef::Director& director = reef::Director::getInstance();
    // A scene that is already running is kept, so the menu opens only when the director has none.
    if (director.getRunningScene() == nullptr) {
        director.runWithScene(MenuScene::scene());
    }
}

// The order matters: Layout must be set from the window size before its width and height are
// logged, and AssetsHelper must be started before logLanguage reads its Language.
void GameModule::initSystems() {
    const reef::Size size = reef::Director::getInstance().getWinSize();
    Layout::init(size.width, size.height);
    AssetsHelper::init();
    logLanguage();
    reef::log("[GameModule] View width,height: %d, %d", Layout::WIDTH, Layout::HEIGHT);
    GameUtils::init();
    PlatformUtils::init();
    AudioManager::init();
    GameConfig::isFirstInstall();
    TextFactory::sharedInstance();
}

void GameModule::connectScenes() {
    LoadingScene::setGameSceneMaker(TARGET_CLASSICAL, [] { return ClassicalScene::scene(); });
    LoadingScene::setGameSceneMaker(TARGET_PUZZLE, [] { return PuzzleScene::scene(); });
    LoadingScene::setGameSceneMaker(TARGET_ARCADE, [] { return ArcadeScene::scene(); });
    SceneRouter::setLoadingSceneMaker(&LoadingScene::scene);
}

void GameModule::logLanguage() {
    if (AssetsHelper::Language == LANGUAGE_CHINESE) {
        reef::log("[GameModule] Language: Chinese");
    } else if (AssetsHelper::Language == LANGUAGE_ENGLISH) {
        reef::log("[GameModule] Language: English");
    }
}

void GameModule::end() {
    if (!started) {
        return;
    }
    // Cleared before the work below, so a second call returns at once until initLoad has run
    // again.
    started = false;
    ArcadeSessionManager::sharedArcadeSessionManager();
    ArcadeSessionManager::purgeArcadeSessionManager();
    AchivementManager::sharedAchivementManager();
    AchivementManager::purgeAchivementManager();
    AudioManager::end();
}

void GameModule::forgetEverything() {
    AchivementManager::purgeAchivementManager();
    ArcadeSessionManager::purgeArcadeSessionManager();
    TextFactory::purge();
    GamePlatform::purge();
    // Comes after the purges, so that objects still waiting in the pool are released too.
    reef::AutoreleasePool::getInstance().drain();
}
