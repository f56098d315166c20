/*
 * Brings up a complete game session for the bot and takes it down again. The session is created
 * first, then the search paths and the host are set, and only then is it started. One frame is
 * stepped before the bubble sheet is looked for.
 */
#include "tools/levelcheck/CheckWorld.h"

#include <unistd.h>

#include <filesystem>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "game/host/HostActivity.h"
#include "game/present/AssetsHelper.h"

CheckWorld::CheckWorld(const std::string& assetsDir, const std::string& sourceAssetsDir) {
    // The game's log lines would drown the bot's report.
    reef::setLogSink([](const std::string&) {});
    // The process id keeps checks that run side by side out of each other's folder.
    dataDir =
        (std::filesystem::temp_directory_path() / ("mc_levelcheck_" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(dataDir);
    session.emplace(backend, dataDir + "/settings.xml");
    reef::FileUtils::getInstance().setSearchPaths({assetsDir, sourceAssetsDir});
    HostActivity::install(&host);
    session->start();
    reef::Director::getInstance().stepFrame();
    ready = reef::FileUtils::getInstance().isFileExist("images/" + AssetsHelper::BUBBLES_PLIST +
                                                       ".plist");
}

CheckWorld::~CheckWorld() {
    // The session ends first, while the host is still installed and its settings folder still
    // exists.
    session.reset();
    HostActivity::install(nullptr);
    std::filesystem::remove_all(dataDir);
    reef::resetLogSink();
}
