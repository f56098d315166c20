/*
 * Runs the sprite and animation factories against sprite sheets loaded through a headless engine
 * and checks which frames they choose. The fixture loads three sheets into the shared frame cache,
 * and the frame helper looks expected names up in that same cache, so a match means the same frame
 * object and not merely an equal one. The tests then walk through tables or enum ranges:
 * animations, bubbles, praise words, stars and creatures, with the inputs for which a factory must
 * give null.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Animation.h"
#include "engine/core/EngineSession.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/board/Animal.h"
#include "game/board/Bubble.h"
#include "game/present/AnimationFactory.h"
#include "game/present/SpriteFactory.h"
#include "tests/board/BoardTestBase.h"

namespace {

// The factories against the generated sprite sheets, loaded by the headless backend.
class AssetsFactoryTest : public BoardTestBase {
protected:
    // The search paths are saved first and replaced before the sheets are loaded, because the
    // relative sheet names are resolved through them.
    void SetUp() override {
        BoardTestBase::SetUp();
        savedPaths = reef::FileUtils::getInstance().getSearchPaths();
        reef::FileUtils::getInstance().setSearchPaths({MC_ASSETS_DIR, MC_SOURCE_DIR "/assets"});
        engine.emplace(backend);
        for (const char* sheet :
             {"images/bubbles.plist", "images/game_common.plist", "images/level_common.plist"}) {
            reef::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
            // A sheet that fails to load ends the set-up here, with its name, instead of showing
            // up later as many wrong frames.
            ASSERT_TRUE(reef::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(sheet))
                << sheet;
        }
    }

    // The order matters: the board's objects go while the engine still runs, then the engine ends,
    // and last the shared FileUtils gets back the paths that other tests expect.
    void TearDown() override {
        BoardTestBase::TearDown();
        engine.reset();
        reef::FileUtils::getInstance().setSearchPaths(savedPaths);
    }

    static reef::SpriteFrame* frame(const std::string& name) {
        return reef::SpriteFrameCache::getInstance().findSpriteFrame(name);
    }

    // Declared before the engine that is built on it, so it is destroyed after it. The optional
    // lets SetUp start the engine only once the search paths are in place.
    reef::HeadlessBackend backend;
    std::optional<reef::EngineSession> engine;
    std::vector<std::string> savedPaths;
};

// A row of the animation table: make points to the factory function under test, delay is the time
// of one frame in seconds, and firstFrame names the frame that must come first.
struct NamedAnimation {
    const char* name;
    reef::Animation* (*make)();
    size_t frames;
    float delay;
    const char* firstFrame;
};

TEST_F(AssetsFactoryTest, EveryNamedAnimationBuildsWithItsFrames) {
    const NamedAnimation rows[] = {
        {"explode", AnimationFactory::createBubbleExplode, 5, 0.07f, "explode_001.png"},
        {"fixed", AnimationFactory::createBubbleFixed, 5, 0.08f, "bubble_fixed_001.png"},
        {"blink", AnimationFactory::createBubbleBlink, 5, 0.05f, "bubble_blink_001.png"},
        {"ink", AnimationFactory::createInkBubble, 6, 0.2f, "ink_001.png"},
        {"ink explode", AnimationFactory::createInkBubbleExplode, 5, 0.05f, "ink_explode_001.png"},
        {"deadline", AnimationFactory::createDeadline, 10, 0.2f, "deadline_001.png"},
        {"failed tortoise", AnimationFactory::createLevelFailedTortoise, 2, 0.2f,
         "level_failed_tortoise_001.png"},
        {"tortoise", AnimationFactory::createTortoise, 3, 0.5f, "tortoise_001.png"},
        {"sleep tortoise", AnimationFactory::createSleepTortoise, 4, 0.5f,
         "sleep_tortoise_001.png"},
        {"egg break", AnimationFactory::createTortoiseEggBreak, 2, 0.5f, "tortoise_egg_003.png"},
        {"2004", AnimationFactory::create2004Ani, 9, 0.1f, "200004_moveright_001.png"},
        {"2008", AnimationFactory::create2008Ani, 9, 0.1f, "200008_moveright_001.png"},
        {"2010", AnimationFactory::create2010Ani, 9, 0.1f, "200010_moveright_001.png"},
        {"2020", AnimationFactory::create2020Ani, 7, 0.1f, "200020_moveright_001.png"},
    };
    for (const NamedAnimation& row : rows) {
        reef::Animation* animation = row.make();
        ASSERT_NE(animation, nullptr) << row.name;
        EXPECT_EQ(animation->getFrameCount(), row.frames) << row.name;
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), row.delay) << row.name;
        EXPECT_EQ(animation->getLoops(), 1u) << row.name;
        // Guards the front() call below, which is undefined on an empty list.
        ASSERT_FALSE(animation->getFrames().empty()) << row.name;
        EXPECT_EQ(animation->getFrames().front().get(), frame(row.firstFrame)) << row.name;
    }
}

TEST_F(AssetsFactoryTest, InkAnimationGoesThereAndBack) {
    // The way back repeats the last frame, so three pictures make six frames and frame 3 is shown
    // twice in a row.
    reef::Animation* ink = AnimationFactory::createInkBubble();
    const std::vector<std::string> order = {"ink_001.png", "ink_002.png", "ink_003.png",
                                            "ink_003.png", "ink_002.png", "ink_001.png"};
    ASSERT_EQ(ink->getFrameCount(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(ink->getFrames()[i].get(), frame(order[i])) << i;
    }
    // Six frames of 0.2 s each.
    EXPECT_FLOAT_EQ(ink->getDuration(), 1.2f);
}

TEST_F(AssetsFactoryTest, CreateWithFirstAfterLastHasNoFrames) {
    // An empty range still gives an animation object, just without frames, and the flag for going
    // there and back doesn't change that.
    EXPECT_EQ(AnimationFactory::create("explode_%03d.png", 4, 2, 0.1f, false)->getFrameCount(), 0u);
    EXPECT_EQ(AnimationFactory::create("explode_%03d.png", 4, 2, 0.1f, true)->getFrameCount(), 0u);
    // The range asks for frames 4 to 9, but the sheets end at 5, so 2 remain.
    EXPECT_EQ(AnimationFactory::create("explode_%03d.png", 4, 9, 0.1f, false)->getFrameCount(), 2u)
        << "frames missing from the sheets are left out";
}

TEST_F(AssetsFactoryTest, EveryBubbleKindHasItsFrame) {
    // Walks the enum by number, so a kind added between these two ends is tested too and needs a
    // frame in the sheets.
    for (int t = COLOR_A; t <= BUBBLE_COLOR; ++t) {
        const auto type = static_cast<BubbleTypes>(t);
        Bubble* b = SpriteFactory::product(type, 100, 100);
        ASSERT_NE(b, nullptr) << t;
        EXPECT_EQ(b->getSprite()->getSpriteFrame(), frame(SpriteFactory::bubbleFrameName(type)));
        EXPECT_FLOAT_EQ(b->getSprite()->getContentSize().width, 64) << t;
    }
    for (int p = PROPS_STAR; p <= PROPS_PULL_DOWN; ++p) {
        // A fresh bubble for each prop, so that one left from the pass before can't satisfy the
        // check.
        Bubble* b = SpriteFactory::product(COLOR_A, 0, 0);
        SpriteFactory::addProps(b, static_cast<PropsTypes>(p));
        EXPECT_EQ(b->getProps(), p);
    }
}

TEST_F(AssetsFactoryTest, PraiseWordsByCount) {
    // Most words are checked at both ends of their range, for instance 12 and 14 for wonderful and
    // 15 and 19 for awesome. Counts below 4 fall through to the same word as 20 and more, and that
    // word has one frame for both languages.
    const struct {
        int count;
        bool chinese;
        const char* frame;
    } rows[] = {
        {4, false, "cool.png"},         {5, false, "cool.png"},       {6, false, "good.png"},
        {7, false, "good.png"},         {8, false, "great.png"},      {9, false, "great.png"},
        {10, false, "excellent.png"},   {11, false, "excellent.png"}, {12, false, "wonderful.png"},
        {14, false, "wonderful.png"},   {15, false, "awesome.png"},   {19, false, "awesome.png"},
        {20, false, "amazing.png"},     {100, false, "amazing.png"},  {3, false, "amazing.png"},
        {12, true, "wonderful_cn.png"}, {4, true, "cool_cn.png"},     {19, true, "awesome_cn.png"},
        {20, true, "amazing.png"},      {0, true, "amazing.png"}};
    for (const auto& row : rows) {
        EXPECT_EQ(SpriteFactory::praiseWordFrameName(row.count, row.chinese), row.frame)
            << row.count << (row.chinese ? " cn" : "");
        reef::Sprite* word = SpriteFactory::productPraiseWord(row.count, row.chinese);
        ASSERT_NE(word, nullptr) << row.frame;
        EXPECT_EQ(word->getSpriteFrame(), frame(row.frame));
    }
    // Leaving out the language gives the English word.
    EXPECT_EQ(SpriteFactory::productPraiseWord(12)->getSpriteFrame(), frame("wonderful.png"));
}

TEST_F(AssetsFactoryTest, LevelStarsByCount) {
    // The name is put together as star_00 plus one digit, which fits the counts 0 to 3; 4 has no
    // picture and must give null.
    for (int stars = 0; stars <= 3; ++stars) {
        reef::Sprite* s = SpriteFactory::productLevelStar(stars);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getSpriteFrame(), frame("star_00" + std::to_string(stars) + ".png"));
    }
    EXPECT_EQ(SpriteFactory::productLevelStar(4), nullptr);
}

TEST_F(AssetsFactoryTest, CreaturesGetTheirSpriteAndAnimation) {
    // Runs from the empty type to one past the last, so both ends that must give null are covered
    // by the same loop.
    for (int t = ANIMAL_NONE; t <= ANIMAL_2020 + 1; ++t) {
        Animal* animal = Animal::make();
        animal->setType(static_cast<AnimalTypes>(t));
        // Set before the sprite is made, since its position is compared with these values below.
        animal->setX(200);
        animal->setY(600);
        reef::Sprite* sprite = SpriteFactory::productAnimal(animal);
        if (t == ANIMAL_NONE || t > ANIMAL_2020) {
            EXPECT_EQ(sprite, nullptr) << t;
            continue;
        }
        ASSERT_NE(sprite, nullptr) << t;
        EXPECT_EQ(sprite->getSpriteFrame(),
                  frame(SpriteFactory::animalFrameName(static_cast<AnimalTypes>(t))));
        EXPECT_EQ(sprite->getPosition(), reef::Vec2(200, 600));
        // An egg lies still until it is hit, so it starts with no action, while the other
        // creatures start with their looping animation.
        EXPECT_EQ(sprite->getNumberOfRunningActions(), t == ANIMAL_TORTOISE_EGG ? 0u : 1u) << t;
    }
    EXPECT_EQ(SpriteFactory::productAnimal(nullptr), nullptr);
}

}  // namespace
