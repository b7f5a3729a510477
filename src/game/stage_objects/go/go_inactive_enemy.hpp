#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

class GOCurtain;
class GOPowerPlug;

/// Holds a placed enemy out of play until its curtain has opened or its plug is powered; then the enemy
/// wakes by its own range like any other.
class GOInactiveEnemy final : public StageObject<GOInactiveEnemy> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Ref<GOCurtain> parentCurtain;
    Ref<GOPowerPlug> parentPlug;
    Ref<HXBaseObject> targetEnemy;

    static void Describe(Description<GOInactiveEnemy>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;
};

}  // namespace headlong
