#include "tools/levelcheck/CheckWorld.h"

#include <unistd.h>

#include <filesystem>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/UserDefault.h"
#include "game/board/Layout.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/present/AssetsHelper.h"
#include "game/present/TextFactory.h"

CheckWorld::CheckWorld(const std::string& assetsDir, const std::string& sourceAssetsDir) {
    // The game's log lines would drown the bot's report.
    reef::setLogSink([](const std::string&) {});
    reef::Director::getInstance().reset();
    reef::AutoreleasePool::getInstance().drain();
    dataDir = (std::filesystem::temp_directory_path() /
               ("mc_levelcheck_" + std::to_string(::getpid())))
                  .string();
    std::filesystem::create_directories(dataDir);
    reef::UserDefault::destroyInstance();
    reef::UserDefault::setFilePath(dataDir + "/settings.xml");

    backend = std::make_unique<reef::HeadlessBackend>();
    reef::Director::getInstance().setBackend(backend.get());
    Layout::init(reef::Director::DESIGN_WIDTH, reef::Director::DESIGN_HEIGHT);
    reef::FileUtils::getInstance().setSearchPaths({assetsDir, sourceAssetsDir});
    AssetsHelper::init();
    AssetsHelper::loadGameScene();
    ready = reef::SpriteFrameCache::getInstance().findSpriteFrame("a.png") != nullptr;
}

CheckWorld::~CheckWorld() {
    ArcadeSessionManager::purgeArcadeSessionManager();
    TextFactory::purge();
    reef::Director::getInstance().reset();
    reef::AutoreleasePool::getInstance().drain();
    reef::Director::getInstance().setBackend(nullptr);
    backend.reset();
    reef::UserDefault::destroyInstance();
    std::filesystem::remove_all(dataDir);
    reef::resetLogSink();
}
