#pragma once

#include <string>
#include <vector>

// The times of one stage of the frame, one sample per frame, in milliseconds.
class FrameTimes {
public:
    explicit FrameTimes(std::string stage) : stage(std::move(stage)) {}

    void add(double milliseconds) { samples.push_back(milliseconds); }
    // The sample below which the given fraction of the samples lie (0.5 median, 0.99 p99).
    double percentile(double fraction) const;
    // "frame.<stage>.median_ms 0.012" and the p99 and max lines, for the budget script.
    std::string report() const;

private:
    std::string stage;
    std::vector<double> samples;
};
