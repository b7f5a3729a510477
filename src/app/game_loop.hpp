#pragma once

#include <fstream>
#include <optional>

#include "app/frame_stats.hpp"
#include "app/input_script.hpp"
#include "app/options.hpp"
#include "engine/audio/sound_output.hpp"
#include "engine/audio/sound_recording.hpp"
#include "engine/engine.hpp"
#include "engine/platform/devices.hpp"
#include "engine/platform/frame_pacer.hpp"

namespace headlong {

/// Runs the game frame by frame, in a window or headless, until it quits.
class GameLoop {
public:
    /// Fails when a file of the options cannot be used, or no window can be opened.
    GameLoop(Engine& runningEngine, const Options& chosenOptions);

    /// Returns whether it ended well.
    bool Run();

private:
    bool IsDone() const;
    float NextFrameTime();
    void RunFrame();
    void RecordSound(float seconds);
    void WriteResults();

    Engine& engine;
    const Options& options;
    InputScript script;
    std::ofstream trace;
    std::optional<Devices> devices;
    std::optional<SoundOutput> sound;
    std::optional<SoundRecording> recording;
    std::vector<float> recorded;
    double recordedSeconds = 0;
    std::int64_t recordedFrames = 0;  ///< Of stereo samples.
    FramePacer pacer;
    FrameStats stats;
    std::int64_t frame = 0;
    /// Of the run's own clock, since freed memory was last handed back.
    float secondsSinceTrim = 0;
};

}  // namespace headlong
