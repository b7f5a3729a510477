#pragma once

#include <functional>
#include <string>

#include "game/runtime/stage/stage_pausing.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// A pooled stage object that notes what the runtime does to it.
class TestProbe final : public StageObject<TestProbe>, public PauseAware {
public:
    static constexpr int kPoolSize = 4;
    static inline int staticResets = 0;

    std::string hooks;  ///< Their names in order, each followed by a space.
    int ticks = 0;
    std::function<void()> whenCreated;
    std::function<void()> whenDeactivated;

    void Tick() override { ++ticks; }
    void ObjectCreated() override;
    void OnActivation() override { hooks += "on "; }
    void OnDeactivation() override;
    void ResetStaticVars() override { ++staticResets; }
    void ExecutePrePauseActions() override { hooks += "pause "; }
    void ExecutePostPauseActions() override { hooks += "resume "; }
};

}  // namespace headlong
