#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/engine.hpp"
#include "engine/input/key_code.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/world.hpp"
#include "support/temporary_folder.hpp"

namespace headlong {

/// A fresh engine with the game's content, an empty scene, and neither display nor sound card.
/// A fault that the test has not taken fails it.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    /// Adds content for this test alone: YAML with sections such as `templates:` and `scenes:`.
    void Define(std::string_view yaml);

    /// Loads a scene and runs its first frame.
    void Load(std::string_view scene);
    /// The same for a scene given as a YAML list of objects.
    void LoadObjects(std::string_view yaml);

    /// Adds one object, written as in a scene, to the running scene. It begins with the next frame.
    Ref<Object> Place(std::string_view yaml);
    template <class T>
    Ref<T> Place(std::string_view yaml) {
        return Place(yaml)->GetInChildren<T>(Inactive::Include);
    }

    void Step(int frames = 1);
    /// Steps until `done`, and returns how many frames that took. Fails the test after `limit` frames.
    int StepUntil(const std::function<bool()>& done, int limit = 600);
    /// Steps until a `T` is in the scene, and returns it. Fails the test after `limit` frames.
    template <class T>
    Ref<T> Await(int limit = 120) {
        StepUntil([] { return static_cast<bool>(FindFirst<T>()); }, limit);
        return FindFirst<T>();
    }
    /// As many frames as that time takes at the current frame rate.
    void StepSeconds(float seconds);

    /// Keys change with the next frame.
    void Hold(KeyCode key);
    void Release(KeyCode key);
    /// Holds a key for one frame, which it runs.
    void Tap(KeyCode key);
    /// Taps a key and steps a frame more, `times` over: one press, as a menu sees it.
    void Press(KeyCode key, int times = 1);
    /// The same with a button of the first pad (docs/input.md numbers them; 10 is Start).
    void PressPad(int button);

    /// The screen as the cameras would draw it now.
    Image Screenshot();
    /// Writes the screen to `name`.png in the folder that HEADLONG_SHOTS names, if it names one, for a person
    /// to look at what a long play test saw.
    void Shoot(std::string_view name);

    /// The faults reported so far, which then no longer fail the test.
    std::vector<std::string> TakeFaults();
    /// What the content check reports of content defined for this test, and nothing reported before.
    std::vector<std::string> MistakesIn(std::string_view yaml);

    float framesPerSecond = 60;
    std::vector<std::string> soundsPlayed;  ///< The name of each clip that has been started.
    log::Capture logged;
    TemporaryFolder dataFolder;  ///< Where the user's files go.
    Engine engine;

private:
    int scenesDefined = 0;
};

}  // namespace headlong
