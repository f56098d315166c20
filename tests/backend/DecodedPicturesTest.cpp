#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/backend/common/DecodedPictures.h"

using reef::DecodedPictures;

namespace {

class DecodedPicturesTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(testing::TempDir()) /
              ("decoded_pictures_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        path = (dir / "picture.png").string();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(surface);
    }
    void TearDown() override {
        DecodedPictures::keepForTheProcess(true);
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::string path;
};

TEST_F(DecodedPicturesTest, KeptPicturesAreSharedAndOutliveTheirUsers) {
    DecodedPictures::Picture first = DecodedPictures::load(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(DecodedPictures::load(path), first);
    EXPECT_EQ(first.use_count(), 2) << "the process keeps its own reference";
}

TEST_F(DecodedPicturesTest, WithoutKeepingAPictureLivesOnlyWhileSomeoneUsesIt) {
    DecodedPictures::keepForTheProcess(false);
    DecodedPictures::Picture first = DecodedPictures::load(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_EQ(DecodedPictures::load(path), first) << "still shared while in use";
}

TEST_F(DecodedPicturesTest, AnUnreadableFileGivesNothing) {
    EXPECT_FALSE(DecodedPictures::load((dir / "absent.png").string()));
    std::filesystem::resize_file(path, 10);
    EXPECT_FALSE(DecodedPictures::load(path));
}

}  // namespace
