/*
 * Sets up the process a fuzz target runs in and hands it files to read. start makes a scratch
 * folder per process, puts it ahead of the assets in the search paths and, on request, brings up a
 * headless backend with the game scene's sheets. The other calls work on the folder that start
 * recorded, so start has to come first.
 */
#include "tests/fuzz/FuzzWorld.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "game/board/Layout.h"
#include "game/present/AssetsHelper.h"

namespace {

// Empty until start fills it; the path then ends with '/', which lets writeScratch append a file
// name directly.
std::string& scratchFolder() {
    static std::string folder;
    return folder;
}

// The generated assets of the main build unless the caller names another folder.
std::string assetsFolder() {
    const char* given = std::getenv("MC_ASSETS_DIR");
    return given != nullptr ? given : MC_DEFAULT_ASSETS_DIR;
}

}  // namespace

void FuzzWorld::start(bool withGameFrames) {
    // A fuzz run reads damaged input millions of times; the readers' log lines would drown it.
    reef::setLogSink([](const std::string&) {});
    // Memory-backed when the system has it: the readers that save flush on every input.
    std::error_code error;
    // The error_code overload returns false instead of throwing, so a system without /dev/shm
    // falls back to the temporary folder.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // The process id keeps parallel fuzz jobs out of each other's files; a folder left by an
    // earlier process with the same id is removed first.
    const auto folder = base / ("mc_fuzz_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    scratchFolder() = folder.string() + "/";
    reef::FileUtils::getInstance().setSearchPaths(
        {scratchFolder(), assetsFolder(), std::string(MC_SOURCE_DIR) + "/assets"});
    reef::FileUtils::getInstance().setWritablePath(scratchFolder());
    reef::UserDefault::setFilePath(scratchFolder() + "settings.xml");
    // The folder string was constructed before this handler is registered, so it is destroyed only
    // after the handler has run.
    std::atexit([] { std::filesystem::remove_all(scratchFolder()); });
    if (!withGameFrames) {
        return;
    }
    // Static because the Director gets a bare pointer, which must stay valid after start returns.
    static std::unique_ptr<reef::HeadlessBackend> backend =
        std::make_unique<reef::HeadlessBackend>();
    reef::Director::getInstance().setBackend(backend.get());
    Layout::init(reef::Director::DESIGN_WIDTH, reef::Director::DESIGN_HEIGHT);
    AssetsHelper::init();
    AssetsHelper::loadGameScene();
}

const std::string& FuzzWorld::scratch() {
    return scratchFolder();
}

void FuzzWorld::writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path path = scratchFolder() + name;
    std::filesystem::create_directories(path.parent_path());
    // Truncating keeps the tail of a longer earlier input out of the file; the stream closes on
    // return, before a reader opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void FuzzWorld::clearScratch() {
    // Removes the entries but keeps the folder itself, which the search paths still name.
    for (const auto& entry : std::filesystem::directory_iterator(scratchFolder())) {
        std::filesystem::remove_all(entry.path());
    }
}

void FuzzWorld::drain() {
    reef::AutoreleasePool::getInstance().drain();
}
