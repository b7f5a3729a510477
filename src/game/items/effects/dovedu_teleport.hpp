#pragma once

#include "game/items/effects/one_shot_effect.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// The flash in which a Dovedu appears or vanishes. Its clip sets `animationFinished` at its end. One who
/// teleports may pin it to himself, so that it follows him; each use starts free again.
class DoveduTeleport final : public StageObject<DoveduTeleport, AnchoredEffect> {
public:
    static constexpr int kPoolSize = 1;

    void ResetStaticVars() override { classID = -1; }
    void ObjectCreated() override;
    void Tick() override;
};

}  // namespace headlong
