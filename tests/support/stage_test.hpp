#pragma once

#include "game/runtime/hx_stage.hpp"
#include "support/engine_test.hpp"

namespace headlong {

/// An `EngineTest` in a stage.
class StageTest : public EngineTest {
protected:
    /// Loads the stage kit and a YAML list of further objects, a line or block for each, and steps until the
    /// objects are registered.
    void LoadStage(std::string_view objects = "");

    /// Loads a real scene, and steps until its objects are registered.
    void Enter(std::string_view scene);

    template <class T>
    static int CountActive() {
        int count = 0;
        for ([[maybe_unused]] T& active : T::Active()) ++count;
        return count;
    }
};

}  // namespace headlong
