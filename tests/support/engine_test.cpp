/*
 * Runs a real engine by hand, one frame at a time, for the tests built on it. Tests add content as
 * YAML, load or place objects from it, feed keys and pad buttons, and then call `Step`, through
 * which the waiting helpers advance time too. Input is only fed between frames, so a key needs a
 * step before the game can answer it. Faults collect until `TakeFaults` empties them, and what is
 * left at the end fails the test.
 */
#include "support/engine_test.hpp"

#include <cstdlib>
#include <fstream>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/catalog.hpp"
#include "engine/content/node.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/user_files.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/tree_builder.hpp"
#include "engine/scene/world_state.hpp"

namespace headlong {
namespace {

/// Nests YAML text, however it is indented itself, below a key.
std::string Nested(std::string_view yaml) {
    constexpr std::string_view kIndent = "    ";
    // The first line has no newline before it, so it gets its indent here. Each line moves by the
    // same four spaces, which keeps the nesting inside the text: "a:\n  b" becomes "    a:\n
    // b".
    std::string nested(kIndent);
    for (const char c : yaml) {
        nested += c;
        if (c == '\n') nested += kIndent;
    }
    return nested;
}

}  // namespace

EngineTest::EngineTest() : engine({}) {
    UserFiles::SetFolder(dataFolder.Path());
    AudioSource::observer = [this](const AudioClip& clip) { soundsPlayed.push_back(clip.name); };
}

EngineTest::~EngineTest() {
    // The observer is static and holds `this`, so it must be cleared before this test is gone.
    AudioSource::observer = nullptr;
    // Faults become failures before `HasFailure` is asked, so a test that fails by a fault alone
    // prints its log too.
    for (const std::string& fault : TakeFaults()) ADD_FAILURE() << fault;
    if (!HasFailure()) return;
    for (const log::Capture::Line& line : logged.lines) fmt::print(stderr, "log: {}\n", line.message);
}

void EngineTest::Define(std::string_view yaml) {
    Catalog::AddText(yaml, "test");
}

void EngineTest::Load(std::string_view scene) {
    Scenes::Load(scene);
    Step();
}

void EngineTest::LoadObjects(std::string_view yaml) {
    // The counter gives each scene its own name, `TestScene1`, then `TestScene2`, so one test can
    // load several.
    const std::string name = fmt::format("TestScene{}", ++scenesDefined);
    Define(fmt::format("scenes:\n  {}:\n{}", name, Nested(yaml)));
    Load(name);
}

Ref<Object> EngineTest::Place(std::string_view yaml) {
    // The leading dash makes the single object a list of one, the form a scene has.
    const std::vector<Object*> placed = TreeBuilder::BuildScene(Node::Parse("-\n" + Nested(yaml), "test"));
    World::Current().Awaken(placed, false);
    return placed.empty() ? nullptr : placed.front();
}

void EngineTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) engine.Step(1 / framesPerSecond);
}

int EngineTest::StepUntil(const std::function<bool()>& done, int limit) {
    // `done` is asked before the first step, so a condition that already holds returns 0 and runs
    // no frame. A timeout returns -1 and the test carries on, so callers must still check what
    // they waited for.
    for (int frames = 0; frames <= limit; ++frames) {
        if (done()) return frames;
        Step();
    }
    ADD_FAILURE() << "still waiting after " << limit << " frames";
    return -1;
}

void EngineTest::StepSeconds(float seconds) {
    Step(RoundToInt(seconds * framesPerSecond));
}

void EngineTest::Hold(KeyCode key) {
    Input::Feed::Key(key, true);
}

void EngineTest::Release(KeyCode key) {
    Input::Feed::Key(key, false);
}

void EngineTest::Tap(KeyCode key) {
    Hold(key);
    Step();
    Release(key);
}

void EngineTest::Press(KeyCode key, int times) {
    for (int i = 0; i < times; ++i) {
        Tap(key);
        // The frame after the release lets the game see the key up, so the next tap counts as a
        // new press.
        Step();
    }
}

void EngineTest::PressPad(int button) {
    Input::Feed::PadButton(1, button, true);
    Step();
    Input::Feed::PadButton(1, button, false);
    Step();
}

Image EngineTest::Screenshot() {
    return Camera::Screenshot();
}

void EngineTest::Shoot(std::string_view name) {
    if (const char* folder = std::getenv("HEADLONG_SHOTS")) {
        std::ofstream(fmt::format("{}/{}.png", folder, name), std::ios::binary) << Screenshot().EncodePng();
    }
}

std::vector<std::string> EngineTest::MistakesIn(std::string_view yaml) {
    // Drops earlier faults, so that only those of this YAML are returned.
    TakeFaults();
    Define(yaml);
    engine.CheckContent({.everyClassPlaced = false});
    return TakeFaults();
}

std::vector<std::string> EngineTest::TakeFaults() {
    std::vector<std::string> faults = ReportedFaults();
    ForgetFaults();
    return faults;
}

}  // namespace headlong
