#pragma once

#include <chrono>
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
#include "engine/render/warm_up.hpp"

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
    void WarmUpLoadedScene();
    void BuildAhead();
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
    /// On a machine whose graphics driver has not yet built the game's kinds of draw, each costs 25 to 100
    /// ms, and a stage brings 40 or 50 as it loads: seconds over its budget. Opened at the front, the game
    /// builds the kinds that every material can draw in over the first scene's frames, its splash and title,
    /// which play anyway; the stage that a player then opens finds its own built already.
    bool buildsAhead = false;
    std::vector<DrawState> toBuildAhead;
    size_t builtAhead = 0;
    std::chrono::steady_clock::time_point buildAheadSince;
    FramePacer pacer;
    FrameStats stats;
    std::int64_t frame = 0;
    /// Of the run's own clock, since freed memory was last handed back.
    float secondsSinceTrim = 0;
};

}  // namespace headlong
