/*
 * Checks the text table behind TextFactory: the keys the game uses, the fallback for a missing key
 * or unusable file, and the choice of language. The table is loaded through FileUtils' search
 * paths when the shared instance is first requested, so a test sets paths, files or locale before
 * that request. To load again it must purge the instance.
 */
#include "engine/core/FileUtils.h"
#include "game/present/AssetsHelper.h"
#include "game/present/TextFactory.h"
#include "tests/persist/PersistTestBase.h"

namespace {

class TextFactoryTest : public PersistTestBase {
protected:
    void SetUp() override {
        PersistTestBase::SetUp();
        // The search paths belong to a shared FileUtils, so they are saved here and put back in
        // TearDown() for the tests that follow.
        savedPaths = reef::FileUtils::getInstance().getSearchPaths();
        reef::FileUtils::getInstance().setSearchPaths({MC_ASSETS_DIR});
    }
    void TearDown() override {
        reef::FileUtils::getInstance().setSearchPaths(savedPaths);
        PersistTestBase::TearDown();
    }
    std::vector<std::string> savedPaths;
};

TEST_F(TextFactoryTest, AnswersEveryTextKeyTheGameAsksFor) {
    const char* keys[] = {"test",
                          "combo_label",
                          "level_label",
                          "high_score",
                          "best_level",
                          "final_score_name",
                          "arcade_best_score",
                          "arcade_best_level",
                          "classical_all_score",
                          "classical_all_star",
                          "puzzle_all_score",
                          "puzzle_all_star",
                          "shoot_bubbles",
                          "clear_bubbles",
                          "play_game_time",
                          "best_comb_count",
                          "level_broken"};
    TextFactory* texts = TextFactory::sharedInstance();
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        // "Undefined" is what get() answers for an unknown key, so a key missing from the table
        // shows up here and not as a null pointer.
        EXPECT_STRNE(texts->get(key), "Undefined");
        EXPECT_STRNE(texts->get(key), "");
    }
    EXPECT_STREQ(texts->get("combo_label"), "Combo");
}

TEST_F(TextFactoryTest, AMissingKeyIsUndefinedForBothForms) {
    TextFactory* texts = TextFactory::sharedInstance();
    EXPECT_STREQ(texts->get("no_such_key"), "Undefined");
    EXPECT_STREQ(texts->get(std::string("no_such_key")), "Undefined");
    EXPECT_STREQ(texts->get(std::string("")), "Undefined");
    // The cast picks the const char* form. A null key has to be answered there, since building a
    // std::string from a null pointer is undefined behaviour.
    EXPECT_STREQ(texts->get(static_cast<const char*>(nullptr)), "Undefined");
    EXPECT_STREQ(texts->get(std::string("level_label")), texts->get("level_label"));
}

TEST_F(TextFactoryTest, LoadingLogsTheFileAndTheTestText) {
    TextFactory* texts = TextFactory::sharedInstance();
    ASSERT_GE(logLines.size(), 2u);
    // Fixed positions work because the log starts empty for each test and the first request for
    // the instance does the loading.
    EXPECT_EQ(logLines[0], "[TextFactory] Read file");
    EXPECT_EQ(logLines[1], std::string("[TextFactory] ") + texts->get("test"));
    EXPECT_FALSE(logged("[TextFactory] Language: Chinese"));
}

TEST_F(TextFactoryTest, AMissingOrBrokenTableAnswersUndefined) {
    reef::FileUtils::getInstance().setSearchPaths({dir.path});
    EXPECT_STREQ(TextFactory::sharedInstance()->get("test"), "Undefined");
    EXPECT_TRUE(logged("[TextFactory] Undefined"));

    // Without the purge the instance loaded above would answer again and the cut-off file would
    // never be read.
    TextFactory::purge();
    dir.write("fonts/text_en.plist", "<plist><dict><key>test</key><string>cut");
    EXPECT_STREQ(TextFactory::sharedInstance()->get("test"), "Undefined");
}

TEST_F(TextFactoryTest, TheEnglishTableIsUsedWhateverTheDeviceLanguage) {
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv() may invalidate the pointer from getenv(). Afterwards the pointer
    // serves only to tell an unset variable from an empty one.
    const std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("LC_ALL", "zh_CN.UTF-8", 1);
    AssetsHelper::init();
    EXPECT_EQ(AssetsHelper::Language, 1);
    EXPECT_FALSE(AssetsHelper::isChinese());
    EXPECT_STREQ(TextFactory::sharedInstance()->get("combo_label"), "Combo");
    EXPECT_FALSE(logged("[TextFactory] Language: Chinese"));
    if (saved != nullptr) {
        ::setenv("LC_ALL", savedValue.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
    // Run again under the restored locale, so that no state from the forced one is left for later
    // tests.
    AssetsHelper::init();
}

}  // namespace
