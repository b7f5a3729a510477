/*
 * Gathers frame timings and writes them as one line of JSON, in milliseconds. Logic times are kept
 * singly for their percentile; the rest need only sums or a maximum.
 */
#include "app/frame_stats.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace headlong {

void FrameStats::Add(const Frame& frame) {
    logicTimes.push_back(static_cast<float>(frame.logic));
    drawTotal += frame.draw;
    processorTotal += frame.processor;
    longestLoad = std::max(longestLoad, frame.load);
}

std::string FrameStats::Json() const {
    constexpr double kMilliseconds = 1000;
    std::vector<float> sorted = logicTimes;
    std::ranges::sort(sorted);
    // Turns a sum of seconds into a mean in milliseconds, and is 0 without frames to avoid
    // dividing by zero.
    const double perFrame = sorted.empty() ? 0 : kMilliseconds / static_cast<double>(sorted.size());
    // Rounds down to a real sample: of 200, index 197.
    const double p99 = sorted.empty() ? 0 : sorted[(sorted.size() - 1) * 99 / 100];
    return fmt::format(
        R"({{"frames":{},"logic_ms_mean":{:.4f},"logic_ms_p99":{:.4f},"draw_ms_mean":{:.4f},"cpu_ms_mean":{:.4f},)"
        R"("load_ms_max":{:.4f}}})",
        sorted.size(), std::accumulate(sorted.begin(), sorted.end(), 0.0) * perFrame, p99 * kMilliseconds,
        drawTotal * perFrame, processorTotal * perFrame, longestLoad * kMilliseconds);
}

}  // namespace headlong
