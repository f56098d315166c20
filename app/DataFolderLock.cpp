/*
 * Takes an exclusive flock through a descriptor that stays open as long as the lock is needed.
 * Only a lock held elsewhere makes acquire fail; other errors are logged and the game runs on
 * unlocked.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace {

void warnUnlocked(const std::string& folder, int reason) {
    reef::logWarning("[Launcher] cannot lock the data folder %s: %s", folder.c_str(),
                     std::strerror(reason));
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    if (fd >= 0) ::close(fd);
}

bool DataFolderLock::acquire(const std::string& folder, std::string& error) {
    const std::string path = (std::filesystem::path(folder) / LOCK_FILE).string();
    const int opened = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (opened < 0) {
        warnUnlocked(folder, errno);
        return true;
    }
    if (::flock(opened, LOCK_EX | LOCK_NB) == 0) {
        // An earlier lock is released only once the new one is held, so a failed call leaves it in
        // place.
        if (fd >= 0) ::close(fd);
        fd = opened;
        return true;
    }
    // Saved before close, which may overwrite errno.
    const int reason = errno;
    ::close(opened);
    if (reason == EWOULDBLOCK) {
        error = "the game is already running with the data folder " + folder +
                "; close it first (or use --data DIR for another folder)";
        return false;
    }
    warnUnlocked(folder, reason);
    return true;
}
