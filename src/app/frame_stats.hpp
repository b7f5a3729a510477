#pragma once

#include <string>
#include <vector>

namespace headlong {

/// The timings that `--stats` prints. All are given in seconds.
class FrameStats {
public:
    struct Frame {
        double logic = 0;      ///< Stepping the engine, less loading.
        double draw = 0;       ///< Drawing and presenting.
        double load = 0;       ///< Loading a scene.
        double processor = 0;  ///< Processor time of all threads over the whole frame.
    };

    void Add(const Frame& frame);
    std::string Json() const;

private:
    std::vector<float> logicTimes;
    double drawTotal = 0;
    double processorTotal = 0;
    double longestLoad = 0;
};

}  // namespace headlong
