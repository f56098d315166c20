/*
 * Checks how the renderer probe tells CPU rasterisers from GPUs by name, where it keeps its
 * answer, and when it reuses that answer. The first two tests call static functions with plain
 * strings. The session tests point the environment at a scratch folder and an unreachable display,
 * so a CPU or GPU answer can only come from the cache file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/RendererProbe.h"
#include "tests/engine-files/TempDir.h"

namespace {

using reef::RendererProbe;

TEST(RendererProbe, KnowsMesasCpuRasterisersFromGpus) {
    const struct {
        const char* name;
        bool cpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(RendererProbe::isCpuRasteriser(c.name), c.cpu) << c.name;
}

// Letters, digits and hyphens stay, while colons, dots and slashes each become an underscore. A
// relative or null folder, or an empty or null display, gives an empty path.
TEST(RendererProbe, CachesOnlyInAnAbsoluteRuntimeFolderUnderAPlainName) {
    EXPECT_EQ(RendererProbe::cachePath("/run/user/1000", ":0"),
              "/run/user/1000/marble-cove-renderer-_0");
    EXPECT_EQ(RendererProbe::cachePath("/run/user/1000", "wayland-1"),
              "/run/user/1000/marble-cove-renderer-wayland-1");
    // A display name cannot reach outside the folder.
    EXPECT_EQ(RendererProbe::cachePath("/run/user/1000", "../../etc/x"),
              "/run/user/1000/marble-cove-renderer-______etc_x");
    EXPECT_EQ(RendererProbe::cachePath("run/user", ":0"), "");
    EXPECT_EQ(RendererProbe::cachePath(nullptr, ":0"), "");
    EXPECT_EQ(RendererProbe::cachePath("/run/user/1000", ""), "");
    EXPECT_EQ(RendererProbe::cachePath("/run/user/1000", nullptr), "");
}

// The environment of one session: its runtime folder and display, restored afterwards.
class ProbeSession : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, so TearDown can unset it again instead of
            // leaving it set but empty.
            saved.emplace_back(name,
                               value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        ::setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        // No X server answers here, so a probe that runs cannot open a window.
        ::setenv("DISPLAY", ":4242", 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    // Must match the name cachePath builds for the display chosen in SetUp, where ":4242" becomes
    // "_4242".
    std::string cacheFile() const { return runtime.file("marble-cove-renderer-_4242"); }

    TempDir runtime;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// The word before the first space decides the answer; the renderer's name follows it.
TEST_F(ProbeSession, AnAnswerKeptForTheDisplayIsUsedWithoutAProbe) {
    for (const auto& [stored, expected] :
         {std::pair{"cpu llvmpipe (LLVM 15.0.6, 256 bits)\n", RendererProbe::Answer::CPU},
          std::pair{"gpu AMD Radeon\n", RendererProbe::Answer::GPU}}) {
        std::ofstream(cacheFile()) << stored;
        RendererProbe probe;
        probe.start();
        EXPECT_EQ(probe.answer(), expected) << stored;
    }
}

TEST_F(ProbeSession, AProbeThatCannotOpenAWindowAnswersUnknownAndKeepsNothing) {
    // Contents that are neither cpu nor gpu force a real probe, and finding them unchanged shows
    // that its failure wrote nothing.
    std::ofstream(cacheFile()) << "damaged\n";
    RendererProbe probe;
    probe.start();
    EXPECT_EQ(probe.answer(), RendererProbe::Answer::UNKNOWN);
    std::ifstream kept(cacheFile());
    std::string word;
    kept >> word;
    EXPECT_EQ(word, "damaged") << "an unknown answer must not be remembered";
}

}  // namespace
