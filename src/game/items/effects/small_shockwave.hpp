#pragma once

#include <string>

#include "game/items/effects/one_shot_effect.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// A wave that a heavy landing throws up from the ground. It hurts whoever is of another faction.
class SmallShockwave final : public StageObject<SmallShockwave, OneShotEffect> {
public:
    static constexpr int kPoolSize = 32;

    HXHitBox hbTouch;
    std::string faction;
    bool instantKill = false;  ///< It finishes off all but the sturdiest enemies.

    static void Describe(Description<SmallShockwave>& type);

    void ObjectCreated() override;
    void Tick() override;
};

}  // namespace headlong
