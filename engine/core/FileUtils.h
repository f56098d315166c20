#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace reef {

/// File access through search paths (the assets folder, the committed levels) and the
/// writable folder for the settings file.
class FileUtils {
public:
    static FileUtils& getInstance();

    void addSearchPath(const std::string& dir, bool front = false);
    void setSearchPaths(const std::vector<std::string>& dirs);
    const std::vector<std::string>& getSearchPaths() const;
    /// The first existing path for `name` (an absolute path is taken as is); "" if none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    /// The whole file; "" if it cannot be read.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    /// An XML property list's top dictionary; an empty map if it is missing or does not parse.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueMap getValueMapFromData(const char* data, size_t size) const;
    /// Writes crash-safely: a new temporary file of a fresh name in the same folder
    /// ("<file>.tmp-<process>-<n>", never a link or an existing file), fsync, rename over the
    /// old file, fsync of the folder; false if it failed and the old file is untouched. Missing
    /// parent folders are created; temporary files left by killed writes are removed.
    bool writeStringToFile(const std::string& content, const std::string& absolutePath) const;
    /// Ends with '/'. Default: defaultDataDir() of the environment; "" when it names none.
    std::string getWritablePath() const;
    /// The game's data folder on the desktop: $XDG_DATA_HOME/marble-cove when that is an
    /// absolute path, else $HOME/.local/share/marble-cove when HOME is; "" when neither is.
    static std::string defaultDataDir(const char* xdgDataHome, const char* home);
    void setWritablePath(const std::string& dir);
    /// The folder part of a path with its trailing '/' ("" for a bare name): files named
    /// inside a sheet or font description sit next to it.
    static std::string directoryOf(const std::string& path);
    /// A file named inside the asset file `namedIn`, relative to `folder` ("" for the assets
    /// folder itself, or the asset file's own folder), as a name inside the assets; "" (and a
    /// log line) for a name that is absolute or climbs out of them. An asset file opened by its
    /// full path keeps what it names inside its own folder.
    static std::string assetNamedIn(const std::string& namedIn, const std::string& folder,
                                    const std::string& name);

    static constexpr const char* TEMPORARY_SUFFIX = ".tmp-";
    static constexpr int TEMPORARY_ATTEMPTS = 100;

private:
    FileUtils() = default;
    static std::string withTrailingSlash(const std::string& dir);
    std::vector<std::string> searchPaths;
    std::string writablePath;
};

}  // namespace reef
