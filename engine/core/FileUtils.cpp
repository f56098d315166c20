/*
 * Finds files along an ordered list of folders, reads them whole, and replaces files in one step.
 * Every read resolves its name first, so a name found nowhere and a failed read both end in an
 * empty result. Writes skip the search paths: the text goes to a temporary file beside the target,
 * which is then renamed over it. One shared instance holds the search paths and the writable
 * folder, while the static helpers work on path text alone.
 */
#include "engine/core/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/PlistReader.h"

namespace reef {

namespace {

const char* const APP_FOLDER = "marble-cove";

// stat follows links, so a link to a regular file counts, while a folder does not.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// One write may take only part of the text: if 4 of 10 bytes are accepted, the cursor moves on by
// 4 and 6 are left. A call interrupted by a signal wrote nothing and is repeated.
bool writeAll(int fd, const std::string& text) {
    const char* cursor = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, cursor, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        cursor += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A temporary file of this call's own beside the target: O_EXCL refuses any name that exists
// (a leftover, a file planted there, a hard link) and O_NOFOLLOW a link, so a write can never
// land in another file.
int createTemporary(const std::string& target, std::string& temporary) {
    // Shared by all calls, so one process does not repeat a name: for "a.xml" in process 412 the
    // names run "a.xml.tmp-412-0", "a.xml.tmp-412-1" and on.
    static unsigned serial = 0;
    for (int attempt = 0; attempt < FileUtils::TEMPORARY_ATTEMPTS; ++attempt) {
        temporary = target + FileUtils::TEMPORARY_SUFFIX + std::to_string(::getpid()) + "-" +
                    std::to_string(serial++);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try; other errors, such as a missing folder,
        // would come back each time.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Temporary files of writes that were killed before their rename; a link among them is
// removed itself, never what it points to.
void removeLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + FileUtils::TEMPORARY_SUFFIX;
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code ignored;
        // rfind from position 0 tests only the start of the name. Folders are passed over, as
        // unlink is meant for files.
        if (name.rfind(prefix, 0) == 0 && !entry->is_directory(ignored)) {
            ::unlink(entry->path().c_str());
        }
    }
}

// After a failed read `out` may hold part of the file, so callers must drop it and return an empty
// value of their own.
template <typename Container>
bool readWholeFile(const std::string& path, Container& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

const std::vector<std::string>& FileUtils::getSearchPaths() const {
    return searchPaths;
}

std::string FileUtils::withTrailingSlash(const std::string& dir) {
    // An empty dir stays empty, because adding the slash would turn it into the root folder.
    if (dir.empty() || dir.back() == '/') {
        return dir;
    }
    return dir + '/';
}

void FileUtils::addSearchPath(const std::string& dir, bool front) {
    const std::string path = withTrailingSlash(dir);
    // Adding a known folder again moves it instead of listing it twice. The slash is added before
    // comparing, so "levels" and "levels/" are the same entry.
    auto existing = std::find(searchPaths.begin(), searchPaths.end(), path);
    if (existing != searchPaths.end()) {
        searchPaths.erase(existing);
    }
    searchPaths.insert(front ? searchPaths.begin() : searchPaths.end(), path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& dirs) {
    searchPaths.clear();
    for (const std::string& dir : dirs) {
        addSearchPath(dir);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return "";
    }
    if (filename.front() == '/') {
        return isRegularFile(filename) ? filename : "";
    }
    // Order decides: the first folder holding the file hides files of the same name in later ones.
    for (const std::string& dir : searchPaths) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    const std::string path = fullPathForFilename(filename);
    if (path.empty() || !readWholeFile(path, text)) {
        return "";
    }
    return text;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<uint8_t> data;
    const std::string path = fullPathForFilename(filename);
    if (path.empty() || !readWholeFile(path, data)) {
        return {};
    }
    return data;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    const std::string text = getStringFromFile(filename);
    return getValueMapFromData(text.data(), text.size());
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const {
    return PlistReader::parseDictionary(data, size);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& absPath) const {
    const std::filesystem::path target(absPath);
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // The error code keeps this from throwing. It is not tested here, since a folder that could
    // not be made shows up when the temporary file fails to open.
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    std::string temporary;
    const int fd = createTemporary(absPath, temporary);
    if (fd < 0) {
        logWarning("[FileUtils] cannot create %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    // The content must reach the disk before the rename; otherwise a crash could leave the final
    // name on an incomplete file.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    // Kept for the log, as close may overwrite errno.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        logWarning("[FileUtils] cannot write %s: %s", temporary.c_str(), std::strerror(savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    // Both names lie in the same folder, so the rename swaps the file in one step and readers see
    // either the old content or the new.
    if (::rename(temporary.c_str(), absPath.c_str()) != 0) {
        logWarning("[FileUtils] cannot replace %s: %s", absPath.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is only durable once the folder entry reaches the disk.
    syncDirectory(folder.string());
    // By now this call's own temporary file has taken the target's name, so it is not among those
    // removed.
    removeLeftoverTemporaries(target);
    return true;
}

std::string FileUtils::getWritablePath() const {
    // Until a folder is set, the environment is read on each call; setting "" goes back to that
    // default.
    if (!writablePath.empty()) {
        return writablePath;
    }
    return withTrailingSlash(defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

// The XDG rules: a path in these variables that is not absolute is not to be used, and an unset
// or unusable $XDG_DATA_HOME means $HOME/.local/share.
std::string FileUtils::defaultDataDir(const char* xdgDataHome, const char* home) {
    // An empty variable fails this test too and falls through to HOME: "/home/me" gives
    // "/home/me/.local/share/marble-cove".
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return withTrailingSlash(xdgDataHome) + APP_FOLDER;
    }
    if (home != nullptr && home[0] == '/') {
        return withTrailingSlash(home) + ".local/share/" + APP_FOLDER;
    }
    return "";
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath = withTrailingSlash(dir);
}

std::string FileUtils::assetNamedIn(const std::string& namedIn, const std::string& folder,
                                    const std::string& name) {
    namespace fs = std::filesystem;
    // Only the part of the folder below the assets may be climbed out of.
    const bool fullFolder = !folder.empty() && folder.front() == '/';
    // Resolves "." and ".." in the text alone. With folder "gui/", "../img/a.png" becomes
    // "img/a.png", but "../../a.png" becomes "../a.png" and is refused. A full folder is left out
    // of the join, so there even "../a.png" is refused.
    const fs::path joined = (fs::path(fullFolder ? "" : folder) / name).lexically_normal();
    // A NUL is refused because C file calls would end the name there. The filename and "." tests
    // turn away names that come down to a folder, such as "img/" or "img/..".
    const bool inside = !name.empty() && name.find('\0') == std::string::npos &&
                        !fs::path(name).is_absolute() && joined.has_filename() && joined != "." &&
                        *joined.begin() != "..";
    if (inside) {
        // A full folder is put in front as it stands, so it must already end with '/', as
        // directoryOf leaves it.
        return (fullFolder ? folder : std::string()) + joined.generic_string();
    }
    constexpr size_t QUOTED = 80;
    logWarning("[FileUtils] %s names \"%s\", which is not inside the assets: it is not opened",
               namedIn.c_str(), name.substr(0, QUOTED).c_str());
    return "";
}

std::string FileUtils::directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace reef
