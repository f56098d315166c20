/*
 * Decodes the generated sounds to float samples and judges them by numbers: format, length, peak,
 * loudness and rough pitch. decode gives the samples, and rms and crossingRate reduce them to one
 * value each. The per-sound checks also cover sounds that only the game's sources name, while the
 * loudness comparison uses the manifest's list alone.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

#include "tests/assetgen/AssetFiles.h"
#include "tests/assetgen/AssetManifest.h"
#include "tests/assetgen/SourceNames.h"

namespace {

using assetfiles::assetsDir;

struct Decoded {
    bool opened = false;
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;  // first channel
};

Decoded decode(const std::filesystem::path& file) {
    Decoded result;
    OggVorbis_File vf;
    // A file that does not open comes back with opened false and rate 0, so callers must check
    // before dividing by the rate.
    if (ov_fopen(file.c_str(), &vf) != 0) {
        return result;
    }
    result.opened = true;
    vorbis_info* info = ov_info(&vf, -1);
    result.rate = info->rate;
    result.channels = info->channels;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long got = ov_read_float(&vf, &pcm, 4096, &section);
        // Zero is the end of the stream and a negative value an error; either way the samples read
        // so far are kept.
        if (got <= 0) {
            break;
        }
        // The library owns the pcm buffer and reuses it, so the samples are copied out before the
        // next read.
        result.samples.insert(result.samples.end(), pcm[0], pcm[0] + got);
    }
    ov_clear(&vf);
    return result;
}

double rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) {
        sum += double(s) * s;
    }
    // No samples count as silence, which avoids dividing by zero.
    return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

class SoundTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SoundTest, IsAShortAudibleOggVorbisEffectThatDoesNotClip) {
    Decoded sound = decode(assetsDir() / "sounds" / (GetParam() + ".ogg"));
    ASSERT_TRUE(sound.opened) << GetParam() << ".ogg is not Ogg Vorbis";
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_TRUE(sound.channels == 1 || sound.channels == 2);
    // Only one channel is stored, so the count is the same for mono and stereo: 44100 samples last
    // one second.
    double seconds = double(sound.samples.size()) / sound.rate;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 2.0);
    float peak = 0;
    for (float s : sound.samples) {
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_LT(peak, 0.99f) << "clips";
    EXPECT_GT(rms(sound.samples), 0.03) << "too quiet to hear";
}

INSTANTIATE_TEST_SUITE_P(EverySound, SoundTest,
                         ::testing::ValuesIn(sourcenames::withGameStems(manifest::sounds(),
                                                                        "sounds", ".ogg")));

TEST(Sounds, LevelsAreCloseEnoughThatNoneIsJarring) {
    double loudest = 0;
    double quietest = 1e9;
    for (const auto& name : manifest::sounds()) {
        double level = rms(decode(assetsDir() / "sounds" / (name + ".ogg")).samples);
        loudest = std::max(loudest, level);
        quietest = std::min(quietest, level);
    }
    // A sound that failed to decode has level 0 and stops here, before the division.
    ASSERT_GT(quietest, 0.0);
    EXPECT_LT(loudest / quietest, 3.0);
}

// Zero crossings per second over a stretch: a rough pitch.
double crossingRate(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    long crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        // Zero counts as positive. A steady tone crosses twice per cycle, so 440 Hz gives a rate
        // of about 880.
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    }
    return crossings * 44100.0 / double(to - from);
}

TEST(Sounds, TheRisingSweepRisesAndTheFallingSweepFalls) {
    struct Case {
        std::string name;
        bool rises;
    };
    for (const Case& c : {Case{"push_up", true}, Case{"pull_down", false}}) {
        auto samples = decode(assetsDir() / "sounds" / (c.name + ".ogg")).samples;
        ASSERT_GT(samples.size(), 4000u) << c.name;
        std::size_t quarter = samples.size() / 4;
        double early = crossingRate(samples, 0, quarter);
        // The third quarter is compared with the first, which leaves out the end of the sound.
        double late = crossingRate(samples, quarter * 2, quarter * 3);
        // The two checks together demand a clear change: rates of 1000 and 1200 fail for either
        // direction, 1000 and 1400 count as rising.
        EXPECT_EQ(late > early * 1.3, c.rises) << c.name << " " << early << " -> " << late;
        EXPECT_EQ(early > late * 1.3, !c.rises) << c.name << " " << early << " -> " << late;
    }
}

}  // namespace
