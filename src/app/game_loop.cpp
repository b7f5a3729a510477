#include "app/game_loop.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "app/output_file.hpp"
#include "app/trace.hpp"
#include "engine/base/fault.hpp"
#include "engine/base/log.hpp"
#include "engine/platform/process_memory.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/device.hpp"
#include "engine/render/warm_up.hpp"
#include "engine/scene/pose_check.hpp"

namespace headlong {
namespace {

constexpr int kHeadlessFrameRate = 60;
/// How often the memory that drawing frees (the graphics driver's shader builds, replaced atlas pages) is
/// handed back, and the shader compiler's code let go. Each time takes about a tenth of a millisecond.
constexpr float kTrimPeriod = 1;

/// Processor time of every thread of the program, the graphics driver's too.
double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Work>
double SecondsFor(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Of a frame that builds ahead, after its first state: where the driver holds the states already, a frame or
/// two builds them all; where it does not, each takes 25 to 100 ms and a frame builds one.
constexpr double kBuildAheadSeconds = 0.008;

/// The software renderer builds each shader as machine code with a compiler of its own, a library of some
/// 110 MB of code and constants: it reads up to half of them for a scene's first shaders, parts for each new
/// one, and none of them while it draws.
constexpr std::string_view kShaderCompiler = "libLLVM";

/// Loading leaves many freed pieces behind (parsed files, pictures before they were packed), and so does the
/// graphics driver as it builds shaders for what it draws. Handing the free pages back keeps them from adding
/// to what the rest of the run holds; so does letting go of the shader compiler's pages, which come back from
/// the system's file cache for the next shader it builds.
void ReturnFreedMemory() {
    ProcessMemory::ReturnFreedHeap();
    ProcessMemory::ReleaseUnwritten(kShaderCompiler);
}

void RequireWritten(std::ofstream& stream, const std::filesystem::path& file) {
    if (!stream.flush()) Fail(fmt::format("cannot write {}", file.string()));
}

}  // namespace

GameLoop::GameLoop(Engine& runningEngine, const Options& chosenOptions)
    : engine(runningEngine), options(chosenOptions) {
    if (!options.input.empty()) script = InputScript(options.input);
    if (!options.trace.empty()) {
        OpenForWriting(trace, options.trace, "--trace");
        RequireWritten(trace, options.trace);
    }
    ReturnFreedMemory();
    if (!options.recordAudio.empty()) {
        recording.emplace(options.recordAudio, SoundOutput::kSampleRate);
        sound.emplace(SoundOutput::Target::Recording);
    }
    if (options.headless) return;
    Window::Show();
    buildsAhead = options.scene.empty();
    devices.emplace();
    if (!sound) sound.emplace();
}

bool GameLoop::Run() {
    while (!IsDone()) RunFrame();
    WriteResults();
    return !options.strict || ReportedFaults().empty();
}

bool GameLoop::IsDone() const {
    return Program::isQuitting || frame == options.frames || (options.strict && !ReportedFaults().empty());
}

float GameLoop::NextFrameTime() {
    if (options.headless) return 1.0f / static_cast<float>(options.fps.value_or(kHeadlessFrameRate));
    const int refreshRate = Display::CurrentResolution().refreshRate;
    const float measured =
        pacer.NextFrame(options.fps.value_or(Display::vSync ? refreshRate : Display::targetFrameRate));
    return options.fps ? 1.0f / static_cast<float>(*options.fps) : measured;
}

void GameLoop::RunFrame() {
    const double processorStart = options.stats ? ProcessorSeconds() : 0;
    const float seconds = NextFrameTime();
    if (devices) devices->Poll();
    script.Feed(frame);

    const double stepTime = SecondsFor([&] { engine.Step(seconds); });
    double warmUpTime = 0;
    if (engine.LoadTime() > 0) {
        ReturnFreedMemory();
        if (!options.headless) warmUpTime = SecondsFor([&] { WarmUpLoadedScene(); });
    } else if (!toBuildAhead.empty()) {
        BuildAhead();
    }
    if (options.strict) CheckPoses();
    if (sound) sound->Update();
    if (recording) RecordSound(seconds);
    const double drawTime = options.headless ? 0 : SecondsFor([] {
        Camera::RenderAll();
        Window::Present();
    });
    secondsSinceTrim += seconds;
    if (secondsSinceTrim >= kTrimPeriod) {
        ReturnFreedMemory();
        secondsSinceTrim = 0;
    }

    if (options.stats) {
        stats.Add({.logic = stepTime - engine.LoadTime(),
                   .draw = drawTime,
                   .load = engine.LoadTime() + warmUpTime,
                   .processor = ProcessorSeconds() - processorStart});
    }
    // Each line goes out with its frame, so that a script can follow a run in a window as it plays.
    if (trace.is_open()) trace << TraceLine(frame) << std::endl;
    ++frame;
}

void GameLoop::WarmUpLoadedScene() {
    if (std::exchange(buildsAhead, false)) {
        // Its own first, as far as its first frames have not built them as they drew.
        toBuildAhead = DrawStatesOfMadeMaterials();
        const size_t own = toBuildAhead.size();
        for (const DrawState& state : DrawStatesOfEveryMaterial()) {
            if (!std::binary_search(toBuildAhead.begin(), toBuildAhead.begin() + own, state))
                toBuildAhead.push_back(state);
        }
        builtAhead = 0;
        buildAheadSince = std::chrono::steady_clock::now();
        return;
    }
    // Another scene builds what it holds as it loads, and nothing more is built in its frames.
    toBuildAhead.clear();
    Device::WarmUp(DrawStatesOfMadeMaterials());
    ReturnFreedMemory();
}

void GameLoop::BuildAhead() {
    const auto start = std::chrono::steady_clock::now();
    do {
        Device::BuildAhead(std::span(toBuildAhead).subspan(builtAhead++, 1));
    } while (builtAhead < toBuildAhead.size() &&
             std::chrono::steady_clock::now() - start < std::chrono::duration<double>(kBuildAheadSeconds));
    if (builtAhead < toBuildAhead.size()) return;
    log::Info("{} kinds of draw were built for the scenes to come, in {:.2f} s", toBuildAhead.size(),
              std::chrono::duration<double>(std::chrono::steady_clock::now() - buildAheadSince).count());
    toBuildAhead.clear();
    ReturnFreedMemory();
}

/// The samples that the frame's time brings, counted from the start so that no fraction is lost.
void GameLoop::RecordSound(float seconds) {
    recordedSeconds += seconds;
    const auto due = static_cast<std::int64_t>(std::llround(recordedSeconds * SoundOutput::kSampleRate));
    recorded.resize(static_cast<size_t>(due - recordedFrames) * 2);
    sound->Mix(recorded);
    recording->Write(recorded);
    recordedFrames = due;
}

void GameLoop::WriteResults() {
    if (trace.is_open()) RequireWritten(trace, options.trace);
    if (recording) recording->Close();
    if (!options.screenshot.empty()) {
        const std::string png = Camera::Screenshot().EncodePng();
        std::ofstream file;
        OpenForWriting(file, options.screenshot, "--screenshot", std::ios::binary);
        file << png;
        RequireWritten(file, options.screenshot);
    }
    if (options.stats) fmt::print("{}\n", stats.Json());
}

}  // namespace headlong
