#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace reef {

// Mixes the playing effects into the sound device's 16-bit samples, so that any number of them
// at once never clips: every effect sits a little below full gain, and a limiter turns the whole
// mix down for as long as their sum would reach the ceiling, and back up slowly after. Effects
// are played from the game's thread while the device's thread mixes; the two meet under a lock.
class SoundMixer {
public:
    // A lone effect, made at up to 85 % of full scale, keeps some room for a second one.
    static constexpr float EFFECT_GAIN = 0.7f;
    // The mix never goes above this share of full scale (about -1 dBFS).
    static constexpr float CEILING = 0.89f;
    // After a loud moment the gain climbs back to 1 over this long.
    static constexpr float RELEASE_SECONDS = 0.3f;
    static constexpr size_t MAX_VOICES = 32;

    // `channels` interleaved samples per frame at `sampleRate` frames a second.
    SoundMixer(int sampleRate, int channels);

    // Starts one play of `count` interleaved samples, borrowed until it ends or is stopped.
    // With MAX_VOICES playing, the oldest gives way.
    void play(const int16_t* samples, size_t count);
    // Stops every play of those samples (before they are freed).
    void stop(const int16_t* samples);
    void stopAll();
    size_t getPlaying() const;
    // The limiter's gain on top of EFFECT_GAIN (1: not limiting).
    float getLimiterGain() const;

    // Fills `out` with the next `count` interleaved samples of the mix.
    void mix(int16_t* out, size_t count);

private:
    struct Voice {
        const int16_t* samples;
        size_t count;
        size_t at;
    };

    float releasePerFrame;
    int channels;
    mutable std::mutex lock;
    std::vector<Voice> voices;
    std::vector<float> sum;
    float limiterGain = 1.0f;
};

}  // namespace reef
