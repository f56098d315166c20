/*
 * Checks how decoded PNG pictures are shared, kept, prefetched and turned to another channel
 * order. The fixture writes real PNG files into a directory of its own; the tests fetch them
 * through DecodedPictures and judge the result by pointer, reference count or a direct IMG_Load of
 * the same file. Keeping and the order for translucent pictures are process-wide settings that
 * outlive a test, so TearDown sets both again. A test that needs another setting makes it before
 * the load or prefetch it is meant to affect.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/common/ChannelOrder.h"
#include "engine/backend/common/DecodedPictures.h"

using reef::DecodedPictures;

namespace {

class DecodedPicturesTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep the paths apart, so neither a parallel run nor a
        // picture kept from an earlier test can stand in for this test's files.
        dir = std::filesystem::path(testing::TempDir()) /
              ("decoded_pictures_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        path = (dir / "picture.png").string();
        // SDL zeroes a new surface, so picture.png holds 4 by 4 fully transparent pixels, enough
        // for tests that look at pointers and counts rather than colours.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(surface);
    }
    void TearDown() override {
        // Static state has to be reset here, or a test run after one that turned keeping off would
        // see its reference counts come out one lower.
        DecodedPictures::keepForTheProcess(true);
        DecodedPictures::turnTranslucentTo(SDL_PIXELFORMAT_UNKNOWN);
        std::filesystem::remove_all(dir);
    }

    // A picture of `size` pixels a side whose every pixel differs from its neighbours.
    std::string writePattern(const std::string& name, int size) const {
        const std::string file = (dir / name).string();
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        // Neighbours differ by 0x01020304, so all four channels change from pixel to pixel and a
        // swapped channel or shifted row shows up. The first value is 7 * 0x01020304 = 0x070E151C;
        // later ones wrap, which is well defined for Uint32. A flat index works because a 32-bit
        // surface has no padding between rows.
        for (int i = 0; i < size * size; ++i) pixels[i] = 0x01020304u * static_cast<Uint32>(i + 7);
        EXPECT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(surface);
        return file;
    }

    // Strict comparison: the formats must match as well as the bytes. Rows are compared one at a
    // time over w * BytesPerPixel, since the pitch may include padding whose content means
    // nothing.
    static bool samePixels(SDL_Surface* a, SDL_Surface* b) {
        if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
        for (int y = 0; y < a->h; ++y) {
            if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                            static_cast<Uint8*>(b->pixels) + y * b->pitch,
                            static_cast<size_t>(a->w) * a->format->BytesPerPixel) != 0)
                return false;
        }
        return true;
    }

    // Every pixel of both reads as the same colour and alpha, whatever their layouts.
    static bool sameColours(SDL_Surface* a, SDL_Surface* b) {
        if (a->w != b->w || a->h != b->h) return false;
        for (int y = 0; y < a->h; ++y) {
            for (int x = 0; x < a->w; ++x) {
                Uint8 ca[4];
                Uint8 cb[4];
                // Reads four bytes per pixel, so both surfaces must have 32-bit formats;
                // SDL_GetRGBA then undoes each layout before the channels are compared.
                const auto at = [x, y](SDL_Surface* s) {
                    return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                                      y * s->pitch + x * 4);
                };
                SDL_GetRGBA(at(a), a->format, &ca[0], &ca[1], &ca[2], &ca[3]);
                SDL_GetRGBA(at(b), b->format, &cb[0], &cb[1], &cb[2], &cb[3]);
                if (std::memcmp(ca, cb, sizeof ca) != 0) return false;
            }
        }
        return true;
    }

    std::filesystem::path dir;
    std::string path;
};

TEST_F(DecodedPicturesTest, KeptPicturesAreSharedAndOutliveTheirUsers) {
    DecodedPictures::Picture first = DecodedPictures::load(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(DecodedPictures::load(path), first);
    // The temporary from the second load is gone by now, which leaves `first` and the process's
    // own reference.
    EXPECT_EQ(first.use_count(), 2) << "the process keeps its own reference";
}

TEST_F(DecodedPicturesTest, WithoutKeepingAPictureLivesOnlyWhileSomeoneUsesIt) {
    DecodedPictures::keepForTheProcess(false);
    DecodedPictures::Picture first = DecodedPictures::load(path);
    ASSERT_TRUE(first);
    // A count of one shows that whatever lets the next load find this picture does not own it.
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_EQ(DecodedPictures::load(path), first) << "still shared while in use";
}

TEST_F(DecodedPicturesTest, AnUnreadableFileGivesNothing) {
    EXPECT_FALSE(DecodedPictures::load((dir / "absent.png").string()));
    // Ten bytes keep the 8-byte PNG signature but cut off the first chunk, so the file still looks
    // like a PNG and fails while being decoded, unlike the absent one above.
    std::filesystem::resize_file(path, 10);
    EXPECT_FALSE(DecodedPictures::load(path));
}

TEST_F(DecodedPicturesTest, PrefetchedPicturesAreTheFilesOwnPixels) {
    DecodedPictures::keepForTheProcess(false);
    const std::vector<std::string> files{writePattern("a.png", 64), writePattern("b.png", 33),
                                         writePattern("c.png", 5)};
    DecodedPictures::prefetch(files);
    for (size_t i = 0; i < files.size(); ++i) {
        // The first file is fetched with load and the others with decodeOnce, so both ways of
        // collecting a prefetched picture are compared with the file.
        DecodedPictures::Picture prefetched =
            i == 0 ? DecodedPictures::load(files[i]) : DecodedPictures::decodeOnce(files[i]);
        SDL_Surface* direct = IMG_Load(files[i].c_str());
        ASSERT_TRUE(prefetched && direct) << files[i];
        EXPECT_TRUE(samePixels(prefetched.get(), direct)) << files[i];
        SDL_FreeSurface(direct);
    }
}

TEST_F(DecodedPicturesTest, APictureForOneUserIsNeitherSharedNorKept) {
    DecodedPictures::prefetch({path});
    DecodedPictures::Picture first = DecodedPictures::decodeOnce(path);
    ASSERT_TRUE(first);
    // One reference means that neither the process nor the prefetched pictures still hold it.
    EXPECT_EQ(first.use_count(), 1);
    DecodedPictures::Picture second = DecodedPictures::decodeOnce(path);
    ASSERT_TRUE(second);
    // `first` is still alive here, so a different pointer proves a different picture and not a
    // reused address.
    EXPECT_NE(second, first) << "the prefetched picture was taken by the first user";
    EXPECT_NE(DecodedPictures::load(path), first);
}

TEST_F(DecodedPicturesTest, AFileChangedSinceItsPrefetchIsDecodedAgain) {
    const std::string file = writePattern("changing.png", 6);
    DecodedPictures::prefetch({file});
    // Overwrites the same path after the prefetch. The side goes from 6 to 9 pixels, so the width
    // alone tells which content was returned.
    writePattern("changing.png", 9);
    DecodedPictures::Picture picture = DecodedPictures::decodeOnce(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, 9);
}

TEST_F(DecodedPicturesTest, ABrokenPrefetchedFileGivesNothingAndItsReason) {
    std::filesystem::resize_file(path, 10);
    DecodedPictures::prefetch({path, (dir / "absent.png").string()});
    // Clearing after the prefetch means that the reason checked below has to be set during
    // decodeOnce, not left over from the earlier failure.
    SDL_ClearError();
    EXPECT_FALSE(DecodedPictures::decodeOnce(path));
    EXPECT_STRNE(IMG_GetError(), "");
    EXPECT_FALSE(DecodedPictures::decodeOnce((dir / "absent.png").string()));
}

TEST_F(DecodedPicturesTest, TranslucentPicturesComeInTheOrderAskedForWithTheirOwnColours) {
    DecodedPictures::keepForTheProcess(false);
    const std::string ahead = writePattern("ahead.png", 17);
    const std::string now = writePattern("now.png", 6);
    // Set before the prefetch, so `ahead` is covered by the setting when decoded early and `now`
    // when decoded on request. The pattern's varying alpha is what makes both pictures
    // translucent.
    DecodedPictures::turnTranslucentTo(SDL_PIXELFORMAT_ARGB8888);
    DecodedPictures::prefetch({ahead});
    for (const std::string& file : {ahead, now}) {
        DecodedPictures::Picture turned = DecodedPictures::decodeOnce(file);
        SDL_Surface* direct = IMG_Load(file.c_str());
        ASSERT_TRUE(turned && direct) << file;
        EXPECT_EQ(turned->format->format, SDL_PIXELFORMAT_ARGB8888) << file;
        // Guards the test itself: if the file already decoded to ARGB8888, the checks around this
        // one would pass without any turning.
        EXPECT_NE(direct->format->format, SDL_PIXELFORMAT_ARGB8888) << "the file's own order";
        EXPECT_TRUE(sameColours(turned.get(), direct)) << file;
        SDL_FreeSurface(direct);
    }
}

TEST_F(DecodedPicturesTest, APictureWithAnotherUserIsTurnedInACopy) {
    const std::string file = writePattern("shared.png", 9);
    DecodedPictures::Picture shared = DecodedPictures::load(file);
    ASSERT_TRUE(shared);
    const Uint32 before = shared->format->format;
    // `shared` was loaded while keeping is on, so it has a second owner and its pixels may not be
    // rewritten in place.
    DecodedPictures::Picture turned = reef::ChannelOrder::turned(shared, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(turned);
    EXPECT_NE(turned.get(), shared.get());
    EXPECT_EQ(shared->format->format, before) << "the other user's pixels stay as they were";
    EXPECT_EQ(turned->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_TRUE(sameColours(turned.get(), shared.get()));
    // When nothing needs turning the same pointer comes back, with no copy made.
    EXPECT_EQ(reef::ChannelOrder::turned(turned, SDL_PIXELFORMAT_ARGB8888), turned)
        << "already in that order";
}

}  // namespace
