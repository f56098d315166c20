#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

// Ways to make the disk refuse a save for as long as one of these lives, made without root
// and without planting anything where the settings go.

// Writes past a few bytes fail with EFBIG, as on a full disk.
class FileSizeLimit {
public:
    static constexpr rlim_t SMALL_FILE = 16;

    explicit FileSizeLimit(rlim_t bytes = SMALL_FILE) {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, SIG_DFL);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
};

// No new file can be opened (EMFILE): the temporary file of a save cannot even be made.
class NoFileHandles {
public:
    NoFileHandles() {
        ::getrlimit(RLIMIT_NOFILE, &saved);
        // The lowest free descriptor: every descriptor from there on is refused.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit none = saved;
        none.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoFileHandles() { ::setrlimit(RLIMIT_NOFILE, &saved); }
    NoFileHandles(const NoFileHandles&) = delete;
    NoFileHandles& operator=(const NoFileHandles&) = delete;

private:
    rlimit saved{};
};
