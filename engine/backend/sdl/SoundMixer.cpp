#include "engine/backend/sdl/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace reef {

namespace {

constexpr float FULL_SCALE = static_cast<float>(std::numeric_limits<int16_t>::max());

}  // namespace

SoundMixer::SoundMixer(int sampleRate, int channelCount)
    : releasePerFrame(1.0f / (RELEASE_SECONDS * static_cast<float>(std::max(sampleRate, 1)))),
      channels(std::max(channelCount, 1)) {}

void SoundMixer::play(const int16_t* samples, size_t count) {
    if (samples == nullptr || count == 0) return;
    std::lock_guard<std::mutex> hold(lock);
    if (voices.size() >= MAX_VOICES) voices.erase(voices.begin());
    voices.push_back(Voice{samples, count, 0});
}

void SoundMixer::stop(const int16_t* samples) {
    std::lock_guard<std::mutex> hold(lock);
    std::erase_if(voices, [samples](const Voice& voice) { return voice.samples == samples; });
}

void SoundMixer::stopAll() {
    std::lock_guard<std::mutex> hold(lock);
    voices.clear();
}

size_t SoundMixer::getPlaying() const {
    std::lock_guard<std::mutex> hold(lock);
    return voices.size();
}

float SoundMixer::getLimiterGain() const {
    std::lock_guard<std::mutex> hold(lock);
    return limiterGain;
}

void SoundMixer::mix(int16_t* out, size_t count) {
    std::lock_guard<std::mutex> hold(lock);
    const auto frames = static_cast<float>(count / static_cast<size_t>(channels));
    if (voices.empty()) {
        // Most blocks are silence (a still menu, a paused game): no summing and no rounding for
        // them, only the limiter coming back to full gain as it would over silence.
        std::fill_n(out, count, int16_t{0});
        limiterGain = std::min(1.0f, limiterGain + releasePerFrame * frames);
        return;
    }
    sum.assign(count, 0.0f);
    for (Voice& voice : voices) {
        const size_t take = std::min(count, voice.count - voice.at);
        for (size_t i = 0; i < take; ++i) {
            sum[i] += EFFECT_GAIN * static_cast<float>(voice.samples[voice.at + i]);
        }
        voice.at += take;
    }
    std::erase_if(voices, [](const Voice& voice) { return voice.at >= voice.count; });

    float peak = 0.0f;
    for (float sample : sum) peak = std::max(peak, std::fabs(sample));
    // The gain drops at once to what keeps this block under the ceiling, and rises slowly.
    const float limit = CEILING * FULL_SCALE;
    const float allowed = peak > limit ? limit / peak : 1.0f;
    limiterGain = std::min(allowed, limiterGain + releasePerFrame * frames);
    for (size_t i = 0; i < count; ++i) {
        out[i] = static_cast<int16_t>(std::lround(sum[i] * limiterGain));
    }
}

}  // namespace reef
