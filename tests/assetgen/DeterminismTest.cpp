/*
 * Checks that the generator gives the same files on each run, that it reports a target it cannot
 * write to, and that the contact sheet has room for every frame. Each test works in its own
 * TempDir, and the determinism test compares that folder with the built assets through
 * folderContents().
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "tests/assetgen/AssetFiles.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/ContactSheet.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keys are paths relative to dir, so two folders in different places can be compared. Names
// starting with a dot are left out.
std::map<std::string, std::string> folderContents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
            files[fs::relative(entry.path(), dir).string()] = bytesOf(entry.path());
        }
    }
    return files;
}

class TempDir {
public:
    TempDir() {
        std::random_device seed;
        path_ = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(seed()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The build's own run wrote the assets folder from clean; one more run into an empty folder is
// the second build, and it must give the same files with the same bytes.
TEST(Determinism, ASecondRunWritesTheSameBytesAsTheBuild) {
    TempDir fresh;
    ASSERT_TRUE(assetgen::AssetGenerator::generate(fresh.path()));
    auto again = folderContents(fresh.path());
    auto built = folderContents(assetfiles::assetsDir());
    ASSERT_FALSE(again.empty());
    // Equal counts, plus every new file being found in the build, rule out extra files on either
    // side.
    EXPECT_EQ(again.size(), built.size());
    for (const auto& [name, bytes] : again) {
        EXPECT_TRUE(built.count(name) && built.at(name) == bytes)
            << name << " differs from the build";
    }
}

TEST(Determinism, AnUnwritableFolderIsReportedNotIgnored) {
    TempDir dir;
    fs::path blocked = dir.path() / "file_not_folder";
    // The unnamed stream closes at the end of this statement, leaving a regular file where
    // generate() needs a folder.
    std::ofstream(blocked) << "x";
    EXPECT_FALSE(assetgen::AssetGenerator::generate(blocked));
}

TEST(ContactSheet, ShowsEveryFrameInOnePicture) {
    TempDir dir;
    fs::path file = dir.path() / "contact.png";
    auto sheets = assetgen::AssetGenerator::sheets();
    ASSERT_TRUE(assetgen::ContactSheet::write(sheets, file));
    auto picture = assetfiles::loadPng(file);
    ASSERT_TRUE(picture);
    std::size_t frames = 0;
    for (const auto& sheet : sheets) {
        frames += sheet.frames().size();
    }
    // Cells of 170 pixels, twelve to a row.
    EXPECT_EQ(cairo_image_surface_get_height(picture.get()), int((frames + 11) / 12) * 170);
}

}  // namespace
