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
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

TEST(Determinism, TwoRunsWriteTheSameBytesAsTheBuild) {
    TempDir first;
    TempDir second;
    ASSERT_TRUE(assetgen::AssetGenerator::generate(first.path()));
    ASSERT_TRUE(assetgen::AssetGenerator::generate(second.path()));
    auto a = folderContents(first.path());
    auto b = folderContents(second.path());
    auto built = folderContents(assetfiles::assetsDir());
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(a.size(), built.size());
    for (const auto& [name, bytes] : a) {
        EXPECT_TRUE(b.count(name) && b.at(name) == bytes) << name << " differs between runs";
        EXPECT_TRUE(built.count(name) && built.at(name) == bytes)
            << name << " differs from the build";
    }
}

TEST(Determinism, AnUnwritableFolderIsReportedNotIgnored) {
    TempDir dir;
    fs::path blocked = dir.path() / "file_not_folder";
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
