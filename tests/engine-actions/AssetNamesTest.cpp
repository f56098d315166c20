/*
 * Checks that an asset file cannot make its reader open a picture outside the assets. Each case
 * writes an asset file that names such a picture, opens it with the reader for that kind of file,
 * and then looks at two records: the log must hold the refusal, and the backend's list of loaded
 * paths must not hold the picture. The font and frame caches outlive a single read, so they are
 * emptied between rounds.
 */
#include <algorithm>
#include <string>

#include "engine/core/Label.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/SpriteFrameCache.h"
#include "tests/engine-actions/EngineFixture.h"

using namespace reef;

namespace {

struct ReaderCase {
    const char* name;
    // The asset file and its text, with "@" where it names its picture.
    const char* file;
    // Must contain an "@": the test replaces the first one without checking, and
    // std::string::replace throws if find came back empty-handed.
    const char* text;
};

// A picture that exists beside the assets folder: reaching it is what must not happen.
class AssetNamesTest : public EngineFixture, public ::testing::WithParamInterface<ReaderCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Lies next to the test folder, not in it: for a folder /tmp/t it is /tmp/t_outside.png.
        // The file really exists, so a missing picture cannot be the reason that nothing was
        // loaded.
        outside = dir.parent_path() / (dir.filename().string() + "_outside.png");
        std::ofstream(outside, std::ios::binary) << "picture";
    }
    void TearDown() override {
        // Being outside the test folder, it has to be removed by name.
        std::filesystem::remove(outside);
        SpriteFrameCache::getInstance().removeSpriteFrames();
        EngineFixture::TearDown();
    }
    // Opens the asset file with the reader that owns its kind.
    static void open(const std::string& file) {
        // Particle files and sprite sheets both end in .plist, so the folder tells them apart. A
        // new case must follow this naming to reach its reader. What the reader returns is
        // ignored, because the test judges by the log and the loaded paths.
        if (file.ends_with(".fnt")) {
            Label::createWithBMFont(file, "A");
        } else if (file.starts_with("effects/")) {
            ParticleSystem::create(file);
        } else {
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(file);
        }
    }
    bool refusalLogged() const {
        return std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
            // Matches the wording of the log message, so a change to that text must be made here
            // too.
            return line.find("which is not inside the assets: it is not opened") !=
                   std::string::npos;
        });
    }
    std::filesystem::path outside;
};

}  // namespace

TEST_P(AssetNamesTest, APictureNamedOutsideTheAssetsIsRefusedAndNeverOpened) {
    const ReaderCase c = GetParam();
    // The asset files sit one folder deep, so two steps up from effects/ in /tmp/t lead to /tmp,
    // where the picture is. The absolute path tried with it reaches the same file.
    const std::string climbing = "../../" + dir.filename().string() + "_outside.png";
    for (const std::string& named : {outside.string(), climbing}) {
        SCOPED_TRACE(named);
        std::string text = c.text;
        text.replace(text.find('@'), 1, named);
        writeFile(c.file, text);
        // Both records start empty for each name; otherwise a refusal logged for the absolute path
        // would also satisfy the check for the climbing one.
        logLines.clear();
        backend.loadedPaths.clear();
        open(c.file);
        EXPECT_TRUE(refusalLogged());
        for (const std::string& loaded : backend.loadedPaths) {
            // Searches for the end of the name, so the picture is found however the path to it was
            // written.
            EXPECT_EQ(loaded.find("_outside.png"), std::string::npos) << loaded;
        }
        // The next round writes other text under the same file name, and a cached font or sheet
        // could answer for it without the file being read.
        BMFont::purgeCache();
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }
}

// Three kinds of file that name a picture in different places: the particle file's texture key,
// the sheet's metadata and the font's page line.
INSTANTIATE_TEST_SUITE_P(
    Readers, AssetNamesTest,
    ::testing::Values(
        ReaderCase{"ParticleDefinition", "effects/spark.plist",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>texture</key><string>@</string>"
                   "<key>maxParticles</key><integer>5</integer></dict></plist>\n"},
        ReaderCase{"SpriteSheet", "images/sheet.plist",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>frames</key><dict><key>a.png</key><dict><key>x</key><integer>0</integer>"
                   "<key>y</key><integer>0</integer><key>w</key><integer>8</integer>"
                   "<key>h</key><integer>8</integer></dict></dict><key>metadata</key><dict>"
                   "<key>texture</key><string>@</string></dict></dict></plist>\n"},
        ReaderCase{
            "BitmapFont", "fonts/tiny.fnt",
            "info face=\"tiny\" size=12\n"
            "common lineHeight=12 base=10 scaleW=64 scaleH=32 pages=1\n"
            "page id=0 file=\"@\"\n"
            "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0\n"}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });
