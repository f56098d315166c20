#pragma once

#include <string>

// The data folder belongs to one copy of the game at a time: two copies saving into one settings
// file would each write their own progress over the other's. The lock is an flock on a file in
// the folder, held while this object lives; the system lets go of it when the process ends,
// however it ends, so a crashed run never leaves the folder locked.
class DataFolderLock {
public:
    static constexpr const char* LOCK_FILE = "marble-cove.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False, with the reason in error, when another copy of the game holds the folder. A folder
    // that cannot hold a lock at all is used without one (the store reports its own failures).
    bool acquire(const std::string& folder, std::string& error);

private:
    int fd = -1;
};
