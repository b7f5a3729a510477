#pragma once

#include <string>

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// An ice spike that an icicle bomb raises from the ground. It hurts whoever is of another faction while it
/// grows, stands and sinks back.
class BossIcicle final : public StageObject<BossIcicle> {
public:
    static constexpr int kPoolSize = 32;
    static constexpr float kGrowthPerTick = 0.05f;  ///< A growth unit is 20 ticks.
    static constexpr float kFullHeight = 68;        ///< Of the box's top, when grown.
    static constexpr float kSunkenTop = 6;          ///< What the box's top loses as soon as it sinks.

    std::string faction;  ///< Players of it are spared; the spawner sets its own.
    HXHitBox hbTouch;     ///< Its top follows the growth; the other edges are authored.
    float duration = 2;   ///< Growth units at full height.
    float sizeTimer = 0;  ///< Growth units since it was raised.

    static void Describe(Description<BossIcicle>& type);

    void ObjectCreated() override;
    void Tick() override;

private:
    void HurtPlayers();
    void Grow();
};

}  // namespace headlong
