/*
 * Points the asset lookup at a new folder for the lifetime of one object and then hands the
 * earlier search paths back.
 */
#include "tests/board/LevelFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/FileUtils.h"

LevelFiles::LevelFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "board-levels-XXXXXX").string();
    // mkdtemp writes the final name over the six X characters, so it needs the string's own
    // writable buffer.
    const char* made = mkdtemp(pattern.data());
    root = made != nullptr ? made : pattern;
    savedSearchPaths = reef::FileUtils::getInstance().getSearchPaths();
    reef::FileUtils::getInstance().setSearchPaths({root});
}

LevelFiles::~LevelFiles() {
    reef::FileUtils::getInstance().setSearchPaths(savedSearchPaths);
    // The overload with an error code keeps a failed delete from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void LevelFiles::write(const std::string& relativePath, const std::string& content) const {
    const std::filesystem::path path = std::filesystem::path(root) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
}
