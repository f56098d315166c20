#pragma once

#include <array>
#include <cstddef>

namespace reef {

// How long the page's last frames took inside the program, in milliseconds: the browser owns
// the frame loop, so the page's budget script reads them here (through the exported
// reef_web_frame_* functions) rather than from a benchmark.
class FrameTimes {
public:
    static constexpr std::size_t KEPT = 8192;

    static FrameTimes& shared();

    // Milliseconds on the browser's clock; the page measures from its own start.
    static double nowMs();
    // Tells the page when the first frame was drawn (Module.firstFrameMs, on the page's clock
    // from the start of its loading), the start-up figure of its budgets, and calls
    // Module.onFirstFrame where the page has one.
    static void markFirstFrame();
    void add(double milliseconds);
    // Frames recorded so far (the oldest are dropped beyond KEPT).
    std::size_t count() const { return recorded; }
    // The i-th of the last min(count, KEPT) frames, oldest first.
    double at(std::size_t i) const;
    void clear() { recorded = 0; }

private:
    std::array<float, KEPT> times{};
    std::size_t recorded = 0;
};

}  // namespace reef
