#pragma once

#include <string>
#include <vector>

namespace headlong {

/// The timings that `--stats` prints. All are given in seconds.
class FrameStats {
public:
    void Add(double logic, double draw, double load);
    std::string Json() const;

private:
    std::vector<float> logicTimes;
    double drawTotal = 0;
    double longestLoad = 0;
};

}  // namespace headlong
