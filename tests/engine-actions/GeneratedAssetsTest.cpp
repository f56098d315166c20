/*
 * Runs the generated fonts and particle effects through the real loaders, one test per file path.
 * The shared fixture adds the assets folder to the search paths, or skips the test when there is
 * no fonts folder. Each font must have the glyphs a score needs and lay out two lines. Each effect
 * must emit after a restart and then leave the scene by itself.
 */
#include <filesystem>
#include <string>

#include "engine/core/Label.h"
#include "engine/core/ParticleSystem.h"
#include "tests/engine-actions/EngineFixture.h"

using namespace reef;

namespace {

const char* const FONTS[] = {
    "fonts/top_score.fnt",       "fonts/score.fnt",   "fonts/comb.fnt",
    "fonts/comb_cn.fnt",         "fonts/default.fnt", "fonts/default_small.fnt",
    "fonts/default_small_cn.fnt"};

const char* const EFFECTS[] = {"effects/bomb.plist",
                               "effects/bomb_track.plist",
                               "effects/bubble_fix_exploding.plist",
                               "effects/exploding_ring.plist",
                               "effects/laser_track.plist",
                               "effects/pull_down.plist",
                               "effects/push_up.plist",
                               "effects/star_exploding.plist",
                               "effects/star_fix_exploding.plist",
                               "effects/stone_down.plist",
                               "effects/track.plist"};

}  // namespace

// The fonts and particle effects the game names, as the asset generator makes them.
class GeneratedAssetsTest : public EngineFixture,
                            public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The base SetUp replaces the search paths, so the assets folder has to be added after it.
        // The base TearDown restores the saved list, which also removes this entry.
        EngineFixture::SetUp();
        if (!std::filesystem::exists(std::string(MC_ASSETS_DIR) + "/fonts")) {
            // Skipping in SetUp leaves out the test body, but TearDown still runs and cleans up.
            GTEST_SKIP() << "assets are not generated in this build";
        }
        FileUtils::getInstance().addSearchPath(MC_ASSETS_DIR);
    }
};

// Separate suites keep the two path lists apart: a TEST_P runs for every value its own suite is
// instantiated with.
class GeneratedFontTest : public GeneratedAssetsTest {};
class GeneratedEffectTest : public GeneratedAssetsTest {};

TEST_P(GeneratedFontTest, EveryDigitAndScoreSignIsDrawn) {
    const BMFont* font = BMFont::load(GetParam());
    ASSERT_NE(font, nullptr) << GetParam();
    for (char ch : std::string("0123456789+x/")) {
        EXPECT_NE(font->findGlyph(static_cast<uint32_t>(ch)), nullptr) << GetParam() << " " << ch;
    }
    Label* label = Label::createWithBMFont(GetParam(), "+300\nx 2");
    EXPECT_GT(label->getContentSize().width, 0.0f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2.0f * font->getLineHeight());
    EXPECT_NE(label->getTexture(), nullptr) << "the page picture loads";
}

TEST_P(GeneratedEffectTest, EmitsOnceRestartedAndEndsWhenItHasADuration) {
    ParticleSystem* effect = ParticleSystem::create(GetParam());
    EXPECT_NE(effect->getTexture(), nullptr) << GetParam();
    // Self-removal makes the end visible: the effect is the scene's sole child, so a child count
    // of 0 means it has finished.
    effect->setAutoRemoveOnFinish(true);
    scene->addChild(effect);
    effect->stopSystem();
    effect->resetSystem();
    steps(10);
    EXPECT_GT(effect->getParticleCount(), 0u) << GetParam();
    // A negative duration means the effect emits until it is stopped, so it would never finish
    // without this call. The others must run out on their own.
    if (effect->getDuration() < 0.0f) {
        effect->stopSystem();
    }
    // Every effect of the game is short-lived once it stops emitting.
    steps(60 * 10);
    EXPECT_EQ(scene->getChildrenCount(), 0u) << GetParam() << " is still on screen";
}

INSTANTIATE_TEST_SUITE_P(Game, GeneratedFontTest, ::testing::ValuesIn(FONTS));
INSTANTIATE_TEST_SUITE_P(Game, GeneratedEffectTest, ::testing::ValuesIn(EFFECTS));
