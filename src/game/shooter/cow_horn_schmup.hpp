#pragma once

#include "game/shooter/hx_schmup_enemy.hpp"

namespace headlong {

/// A horned drifter that wobbles along a straight line through the view, shooting at the view's middle line
/// now and then. Shot down, it drops a crystal and fires one last shot at the ship.
class CowHornSchmup final : public SchmupEnemy<CowHornSchmup> {
public:
    Vec2 speed;        ///< Pixels per second, in the view.
    Vec2 wiggle;       ///< Pixels, each way.
    Vec2 wiggleSpeed;  ///< Radians per second.
    Vec2 startPosition;
    float shootTimer = 0;  ///< Ticks.

    static void Describe(Description<CowHornSchmup>& type);

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void ActivationEffects() override;

    void State_Active();
    void State_Death();

protected:
    HXObjectState DeathState() const override { return &CowHornSchmup::State_Death; }
    void Killed() override;
};

/// Where a drifter is along its wobbling line, `time` seconds after it set off.
Vec2 DriftAt(Vec2 start, Vec2 speed, Vec2 wiggle, Vec2 wiggleSpeed, float time);

}  // namespace headlong
