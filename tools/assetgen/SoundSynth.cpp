/*
 * Mixes mono sounds in a float buffer and encodes them as Ogg Vorbis. The constructor fixes the
 * length with silence; tone and noise then add their samples to what is already there, so notes
 * may overlap. Both shape every sample with the same envelope. Nothing bounds the sum until
 * normalise scales the whole buffer, so that call belongs after the last note and before writeOgg,
 * which only reads the samples.
 */
#include "tools/assetgen/SoundSynth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "tools/assetgen/MathConstants.h"

namespace assetgen {

namespace {
constexpr double CLICK_FREE = 0.004;  // seconds faded at both ends of every note
constexpr float QUALITY = 0.5f;
constexpr int BLOCK = 1024;

// Phase counts whole cycles, and only its fraction picks the point on the wave. The triangle
// starts at its top: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
double waveAt(SoundSynth::Wave wave, double phase) {
    double p = phase - std::floor(phase);
    switch (wave) {
        case SoundSynth::Wave::SINE:
            return std::sin(2 * PI * p);
        case SoundSynth::Wave::TRIANGLE:
            return 4.0 * std::abs(p - 0.5) - 1.0;
        case SoundSynth::Wave::SQUARE:
            return p < 0.5 ? 0.8 : -0.8;
        case SoundSynth::Wave::SAW:
            return 2.0 * p - 1.0;
    }
    return 0.0;
}

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// Without flush, libogg hands out a page only once enough data has gathered; with flush, it also
// gives up a part-filled one. Stops at the first short write.
bool writePages(ogg_stream_state& stream, FILE* out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, page.header_len, out) != size_t(page.header_len) ||
            std::fwrite(page.body, 1, page.body_len, out) != size_t(page.body_len)) {
            return false;
        }
    }
    return true;
}
}  // namespace

// The sample count is rounded down: 0.5 seconds gives 22050 zeros.
SoundSynth::SoundSynth(double seconds) : samples_(static_cast<std::size_t>(seconds * RATE), 0.0f) {}

// Multiplies three factors: a linear rise, an exponential fall that starts when the attack ends,
// and a short fade at both ends. With a length of 1 s, t = 0.002 gives an edge factor of 0.5. An
// attack or decay of zero switches that factor off instead of dividing by it.
double SoundSynth::envelope(double t, double length, double attack, double decay) {
    double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    double fall = decay > 0.0 ? std::exp(-std::max(0.0, t - attack) / decay) : 1.0;
    double edges = std::min(1.0, std::min(t, length - t) / CLICK_FREE);
    return rise * fall * std::max(0.0, edges);
}

void SoundSynth::tone(double at, double length, double f0, double f1, double gain, Wave wave,
                      double attack, double decay) {
    std::size_t start = static_cast<std::size_t>(at * RATE);
    std::size_t count = static_cast<std::size_t>(length * RATE);
    double phase = 0.0;
    // The part of a note that runs past the end of the buffer is dropped; the buffer never grows.
    for (std::size_t i = 0; i < count && start + i < samples_.size(); ++i) {
        double t = double(i) / RATE;
        // Exponential glide, so a sweep sounds even across octaves.
        double frequency = f0 * std::pow(f1 / f0, t / length);
        // The phase is summed step by step because the frequency changes with each sample;
        // computing it as frequency times t would bend the pitch of a glide.
        phase += frequency / RATE;
        samples_[start + i] +=
            static_cast<float>(gain * envelope(t, length, attack, decay) * waveAt(wave, phase));
    }
}

void SoundSynth::noise(double at, double length, double gain, double cutoff, double attack,
                       double decay, unsigned seed) {
    std::size_t start = static_cast<std::size_t>(at * RATE);
    std::size_t count = static_cast<std::size_t>(length * RATE);
    // The share of the gap to the new input that the one-pole filter closes per sample; a higher
    // cutoff brings it nearer to 1.
    double alpha = 1.0 - std::exp(-2.0 * PI * cutoff / RATE);
    double filtered = 0.0;
    unsigned state = seed;
    // Low-passed noise loses level as the cutoff drops; this keeps "gain" meaning the same.
    double makeUp = std::sqrt(std::max(1.0, 0.5 / alpha));
    for (std::size_t i = 0; i < count && start + i < samples_.size(); ++i) {
        // A linear congruential generator that relies on unsigned wrap-around, so a seed gives the
        // same noise on each run. The low 8 bits, the least random ones, are dropped before
        // scaling to -1..1.
        state = state * 1664525u + 1013904223u;
        double white = (state >> 8) / double(1u << 24) * 2.0 - 1.0;
        filtered += alpha * (white - filtered);
        double t = double(i) / RATE;
        samples_[start + i] +=
            static_cast<float>(gain * makeUp * envelope(t, length, attack, decay) * filtered);
    }
}

void SoundSynth::normalise(double targetRms, double maxPeak) {
    double sum = 0.0;
    double peak = 0.0;
    for (float s : samples_) {
        sum += double(s) * s;
        peak = std::max(peak, double(std::abs(s)));
    }
    // Silence stays as it is, since both divisions below would be by zero.
    if (samples_.empty() || peak <= 0.0) {
        return;
    }
    double rms = std::sqrt(sum / samples_.size());
    // The smaller factor wins. With an rms of 0.1, a peak of 0.8 and targets of 0.2 and 0.9, the
    // factors are 2 and 1.125, so the peak limit decides and the sound stays quieter than asked.
    double scale = std::min(targetRms / rms, maxPeak / peak);
    for (float& s : samples_) {
        s = static_cast<float>(s * scale);
    }
}

bool SoundSynth::writeOgg(const std::filesystem::path& file, int serial) const {
    std::unique_ptr<FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, RATE, QUALITY) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", file.stem().c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushed so that the audio starts on a fresh page, as Vorbis in Ogg requires.
    bool ok = writePages(stream, out.get(), true);

    std::size_t done = 0;
    bool ended = false;
    while (ok && !ended) {
        std::size_t chunk = std::min<std::size_t>(BLOCK, samples_.size() - done);
        if (chunk == 0) {
            // Zero samples tell the encoder that the input is over; it then releases its last
            // blocks and marks the final packet.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            std::copy(samples_.begin() + done, samples_.begin() + done + chunk, buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            done += chunk;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // The write stands before "&& ok", so pages are still taken from the stream after
                // a failure, and the failure is kept.
                ok = writePages(stream, out.get(), false) && ok;
                ended = ended || packet.e_o_s != 0;
            }
        }
        ended = ended || (chunk == 0);
    }
    ok = writePages(stream, out.get(), true) && ok;
    // The block and the analysis state go before the info, because the analysis state refers to
    // it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ok;
}

}  // namespace assetgen
