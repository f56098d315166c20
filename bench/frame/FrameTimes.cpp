/*
 * Turns the collected samples into nearest-rank percentiles and prints three of them as text
 * lines; sorting works on a copy, so the samples keep their order.
 */
#include "bench/frame/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double FrameTimes::percentile(double fraction) const {
    if (samples.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::ceil(fraction * static_cast<double>(sorted.size()));
    // Ten samples at 0.99 give rank 10, index 9; fraction 0 is raised to rank 1.
    const size_t index = std::min(sorted.size() - 1, static_cast<size_t>(std::max(1.0, rank)) - 1);
    return sorted[index];
}

std::string FrameTimes::report() const {
    char text[256];
    std::snprintf(text, sizeof text,
                  "frame.%s.median_ms %.4f\nframe.%s.p99_ms %.4f\nframe.%s.max_ms %.4f\n",
                  stage.c_str(), percentile(0.5), stage.c_str(), percentile(0.99), stage.c_str(),
                  percentile(1.0));
    return text;
}
