#pragma once

#include <filesystem>
#include <vector>

namespace assetgen {

// A small synthesiser: tones that sweep in pitch, filtered noise, envelopes, and an Ogg Vorbis
// writer. Mono, 44.1 kHz.
class SoundSynth {
public:
    static constexpr int RATE = 44100;
    enum class Wave { SINE, TRIANGLE, SQUARE, SAW };

    explicit SoundSynth(double seconds);

    // A tone from `at` for `length` seconds gliding from f0 to f1 Hz; it rises over `attack`
    // and dies away with the time constant `decay`.
    void tone(double at, double length, double f0, double f1, double gain, Wave wave, double attack,
              double decay);
    // Noise through a one-pole low-pass at `cutoff` Hz, with the same envelope.
    void noise(double at, double length, double gain, double cutoff, double attack, double decay,
               unsigned seed);
    // Scales the sound to a common loudness without letting its peaks clip.
    void normalise(double targetRms, double maxPeak);

    const std::vector<float>& samples() const { return samples_; }
    bool writeOgg(const std::filesystem::path& file, int serial) const;

private:
    static double envelope(double t, double length, double attack, double decay);

    std::vector<float> samples_;
};

}  // namespace assetgen
