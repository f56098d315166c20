/*
 * Feeds generated sine tones into a SoundMixer and checks the samples it gives back: the gain of a
 * single effect, the ceiling under many, the limiter's recovery and stopping. No audio device is
 * involved, so time passes only as far as mix is asked for samples. The mixer is handed a pointer
 * and a sample count, and the tests keep their tone vectors alive until mixing is over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/SoundMixer.h"

using reef::SoundMixer;

namespace {

constexpr int RATE = 44100;
constexpr int CHANNELS = 2;
constexpr size_t BLOCK = 2048;  // 1024 stereo frames, as the device asks for them

// A sine at `level` of full scale, `seconds` long, both channels alike.
std::vector<int16_t> tone(float level, float seconds, float hertz = 440.0f) {
    const auto frames = static_cast<size_t>(seconds * RATE);
    std::vector<int16_t> samples;
    for (size_t i = 0; i < frames; ++i) {
        const auto value = static_cast<int16_t>(
            std::lround(level * INT16_MAX * std::sin(2.0 * M_PI * hertz * i / RATE)));
        samples.push_back(value);
        samples.push_back(value);
    }
    return samples;
}

int peakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    // Widening to int first lets INT16_MIN become 32768, a value int16_t can't hold.
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

std::vector<int16_t> mixBlocks(SoundMixer& mixer, size_t blocks) {
    // The device's buffer holds whatever was there before: every sample must be written.
    std::vector<int16_t> out(blocks * BLOCK, INT16_MIN);
    // BLOCK counts single samples of both channels, not frames, and so does the offset.
    for (size_t b = 0; b < blocks; ++b) mixer.mix(out.data() + b * BLOCK, BLOCK);
    return out;
}

TEST(SoundMixer, ALoneEffectPlaysAtTheEffectGainUntouched) {
    SoundMixer mixer(RATE, CHANNELS);
    const std::vector<int16_t> click = tone(0.85f, 0.05f);
    mixer.play(click.data(), click.size());
    // The buffer is as long as the effect, so a single mix call plays it to its end.
    std::vector<int16_t> out(click.size());
    mixer.mix(out.data(), out.size());
    for (size_t i = 0; i < click.size(); ++i) {
        ASSERT_NEAR(out[i], SoundMixer::EFFECT_GAIN * click[i], 0.51f) << i;
    }
    EXPECT_FLOAT_EQ(mixer.getLimiterGain(), 1.0f);
    EXPECT_EQ(mixer.getPlaying(), 0u);  // it ended within the block
}

TEST(SoundMixer, AnyPileOfFullScaleEffectsStaysUnderTheCeiling) {
    for (size_t voices : {2u, 5u, 16u, 40u}) {
        SoundMixer mixer(RATE, CHANNELS);
        const std::vector<int16_t> loud = tone(1.0f, 0.3f);
        for (size_t v = 0; v < voices; ++v) mixer.play(loud.data(), loud.size());
        // Eight blocks are 8192 frames, about 0.19 s, so the 0.3 s tones are still sounding
        // throughout.
        const std::vector<int16_t> out = mixBlocks(mixer, 8);
        EXPECT_LE(peakOf(out), static_cast<int>(SoundMixer::CEILING * INT16_MAX) + 1) << voices;
        // Without a lower bound a mixer that gave silence would pass.
        EXPECT_GT(peakOf(out), INT16_MAX / 2) << voices;
        EXPECT_LE(mixer.getPlaying(), SoundMixer::MAX_VOICES);
    }
}

TEST(SoundMixer, TheGainComesBackAfterTheLoudMoment) {
    SoundMixer mixer(RATE, CHANNELS);
    const std::vector<int16_t> loud = tone(1.0f, 0.1f);
    for (int v = 0; v < 8; ++v) mixer.play(loud.data(), loud.size());
    // Six blocks are 6144 frames and outlast the 4410 frames of the tones; the gain read next is
    // thus still low after they ended.
    mixBlocks(mixer, 6);
    const float limited = mixer.getLimiterGain();
    EXPECT_LT(limited, 0.5f);
    // Silence for the release time and a block more: full gain again.
    mixBlocks(mixer,
              static_cast<size_t>(SoundMixer::RELEASE_SECONDS * RATE * CHANNELS / BLOCK) + 2);
    EXPECT_FLOAT_EQ(mixer.getLimiterGain(), 1.0f);
}

TEST(SoundMixer, StoppingTakesEveryPlayOfThoseSamplesAway) {
    SoundMixer mixer(RATE, CHANNELS);
    const std::vector<int16_t> a = tone(0.5f, 1.0f);
    const std::vector<int16_t> b = tone(0.5f, 1.0f, 220.0f);
    mixer.play(a.data(), a.size());
    mixer.play(a.data(), a.size());
    mixer.play(b.data(), b.size());
    // Plays are matched by their sample pointer: both plays of a go and b stays.
    mixer.stop(a.data());
    EXPECT_EQ(mixer.getPlaying(), 1u);
    mixer.stopAll();
    EXPECT_EQ(mixer.getPlaying(), 0u);
    EXPECT_EQ(peakOf(mixBlocks(mixer, 1)), 0);
}

}  // namespace
