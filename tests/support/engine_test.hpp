#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/engine.hpp"
#include "engine/scene/world.hpp"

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
    /// As many frames as that time takes at the current frame rate.
    void StepSeconds(float seconds);

    /// The faults reported so far, which then no longer fail the test.
    std::vector<std::string> TakeFaults();

    float framesPerSecond = 60;
    log::Capture logged;
    Engine engine;

private:
    int scenesDefined = 0;
};

}  // namespace headlong
