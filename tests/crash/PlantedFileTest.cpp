/*
 * Checks that saving the settings leaves another file alone when a link to that file already sits
 * at a name the save may use for its temporary files. Each case plants one link in the settings
 * folder, saves a whole generation, then compares the linked file with its first text and reads
 * the settings back through a new store instance. The linked file lives in a second scratch
 * folder, so it shares no folder with the settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "tests/crash/Generation.h"
#include "tests/crash/ScratchFolder.h"

namespace {

constexpr int SAVED_GENERATION = 3;
constexpr const char* VICTIM_TEXT = "a file of someone else's that no save may touch\n";

// Something put in the settings folder by another program or another user, where a save
// writes its temporary files, and pointing at a file of theirs.
struct Plant {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* label;
    std::function<void(const ScratchFolder&, const std::string& victim)> put;
};

// GoogleTest finds this overload by argument lookup and prints the label for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const Plant& plant, std::ostream* out) {
    *out << plant.label;
}

void symlinkAt(const ScratchFolder& folder, const char* name, const std::string& victim) {
    std::filesystem::create_symlink(victim, folder.file(name));
}

class PlantedFileTest : public ::testing::TestWithParam<Plant> {
protected:
    void SetUp() override {
        reef::setLogSink([](const std::string&) {});
        victim = elsewhere.file("victim.txt");
        std::FILE* out = std::fopen(victim.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fputs(VICTIM_TEXT, out);
        std::fclose(out);
        relaunch();
    }
    // The store is a process-wide instance, so it is dropped and its path cleared here, before the
    // scratch folders are removed with the fixture's members.
    void TearDown() override {
        reef::UserDefault::destroyInstance();
        reef::UserDefault::setFilePath("");
        reef::resetLogSink();
    }
    // Drops the instance with its values in memory, so the next read has to come from the file.
    // The path is set before getInstance is called again.
    void relaunch() {
        reef::UserDefault::destroyInstance();
        reef::UserDefault::setFilePath(folder.file("settings.xml"));
    }

    ScratchFolder folder;
    ScratchFolder elsewhere;
    std::string victim;
};

// The save goes to the settings file alone, through none of the planted names.
TEST_P(PlantedFileTest, ASaveNeverWritesThroughAPlantedName) {
    GetParam().put(folder, victim);
    Generation::write(reef::UserDefault::getInstance(), SAVED_GENERATION);
    // The save has to succeed in spite of the planted name; giving up without writing would fail
    // here.
    EXPECT_TRUE(reef::UserDefault::getInstance().flush());

    EXPECT_EQ(elsewhere.read("victim.txt"), VICTIM_TEXT) << "a save wrote into a planted file";
    // Renaming a planted symbolic link over the settings file would leave the victim's text whole
    // but turn settings.xml into a link, which the check above cannot see.
    EXPECT_FALSE(std::filesystem::is_symlink(folder.file("settings.xml")));
    relaunch();
    EXPECT_EQ(Generation::read(reef::UserDefault::getInstance()), SAVED_GENERATION);
}

std::string labelOf(const ::testing::TestParamInfo<Plant>& info) {
    return info.param.label;
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantedFileTest,
                         ::testing::Values(Plant{"LinkAtTheTemporaryName",
                                                 [](const ScratchFolder& f, const std::string& v) {
                                                     symlinkAt(f, "settings.xml.tmp", v);
                                                 }},
                                           Plant{"HardLinkAtTheTemporaryName",
                                                 [](const ScratchFolder& f, const std::string& v) {
                                                     // A hard link is an ordinary file that shares its
                                                     // data with the victim, so a check for symbolic
                                                     // links does not notice it, and truncating it in
                                                     // place would empty the victim.
                                                     std::filesystem::create_hard_link(
                                                         v, f.file("settings.xml.tmp"));
                                                 }},
                                           Plant{"LinkAtTheLastGoodCopysTemporaryName",
                                                 [](const ScratchFolder& f, const std::string& v) {
                                                     symlinkAt(f, "settings.xml.last-good.tmp", v);
                                                 }}),
                         labelOf);

}  // namespace
