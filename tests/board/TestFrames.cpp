/*
 * Fills the shared sprite frame cache with small placeholder frames, so that lookups by name
 * succeed without image files. registerAll gathers one list of names, the fixed ones first and
 * then the numbered series that numbered expands, and hands it to registerNames. That method puts
 * one frame in the cache for each name, all cut from a single texture. A test has to register the
 * names before the code it exercises looks them up.
 */
#include "tests/board/TestFrames.h"

#include <cstdio>

#include "engine/core/SpriteFrame.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture2D.h"

namespace {

constexpr float FRAME_SIZE = 64.0f;

}  // namespace

std::vector<std::string> TestFrames::numbered(const char* format, int first, int last) {
    std::vector<std::string> names;
    // Both ends are included, so 2 to 5 gives four names, and a first above last gives an empty
    // list.
    for (int n = first; n <= last; ++n) {
        // A name has room for 63 characters and the terminator; snprintf cuts a longer one short
        // instead of writing past the buffer.
        char name[64];
        std::snprintf(name, sizeof name, format, n);
        names.emplace_back(name);
    }
    return names;
}

void TestFrames::registerNames(const std::vector<std::string>& names) {
    reef::Texture2D* texture = reef::Texture2D::create(nullptr, 1, 128, 128, "test_frames.png");
    for (const std::string& name : names) {
        // Each frame covers the whole texture of 128 by 128 but is given a size of 64 by 64, half
        // of it each way.
        reef::SpriteFrame* frame = reef::SpriteFrame::create(texture, reef::Rect(0, 0, 128, 128),
                                                             reef::Size(FRAME_SIZE, FRAME_SIZE));
        reef::SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
    }
}

void TestFrames::registerAll() {
    std::vector<std::string> names = {"a.png",
                                      "b.png",
                                      "c.png",
                                      "d.png",
                                      "e.png",
                                      "f.png",
                                      "g.png",
                                      "h.png",
                                      "bomb.png",
                                      "laser.png",
                                      "color.png",
                                      "star.png",
                                      "thunder.png",
                                      "push_up.png",
                                      "double_score.png",
                                      "pull_down.png",
                                      "cool.png",
                                      "good.png",
                                      "great.png",
                                      "excellent.png",
                                      "wonderful.png",
                                      "awesome.png",
                                      "amazing.png",
                                      "cool_cn.png",
                                      "good_cn.png",
                                      "great_cn.png",
                                      "excellent_cn.png",
                                      "wonderful_cn.png",
                                      "awesome_cn.png",
                                      "bubble_fixed_001.png"};
    // The format and both ends go to numbered: star_%03d.png from 0 to 3 gives star_000.png up to
    // star_003.png, beside the plain star.png above. The bubble_fixed series starts at 2 because
    // its first frame is already in the fixed list.
    const struct {
        const char* format;
        int first;
        int last;
    } series[] = {
        {"ink_%03d.png", 1, 3},
        {"explode_%03d.png", 1, 5},
        {"bubble_fixed_%03d.png", 2, 5},
        {"bubble_blink_%03d.png", 1, 5},
        {"ink_explode_%03d.png", 1, 5},
        {"deadline_%03d.png", 1, 10},
        {"level_failed_tortoise_%03d.png", 1, 2},
        {"tortoise_%03d.png", 1, 3},
        {"sleep_tortoise_%03d.png", 1, 4},
        {"tortoise_egg_%03d.png", 1, 4},
        {"200004_moveright_%03d.png", 1, 9},
        {"200008_moveright_%03d.png", 1, 9},
        {"200010_moveright_%03d.png", 1, 9},
        {"200020_moveright_%03d.png", 1, 7},
        {"star_%03d.png", 0, 3},
    };
    for (const auto& s : series) {
        for (const std::string& name : numbered(s.format, s.first, s.last)) {
            names.push_back(name);
        }
    }
    registerNames(names);
}
