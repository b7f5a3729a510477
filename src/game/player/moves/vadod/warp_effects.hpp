#pragma once

#include <string>
#include "game/items/effects/one_shot_effect.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class VadodJumpDisc;

/// The end of a warp: throws the body onwards in a burst of sparks and, if the disc is still there, strikes.
void BurstOutOfWarp(HXBaseObject& body, std::string_view side, float speedBefore, Ref<VadodJumpDisc> disc);

/// The whirl round whoever warps to a disc.
class VadodSpin final : public StageObject<VadodSpin> {
public:
    static constexpr int kPoolSize = 32;

    float relativeX = 0;
    float yOffset = 0;
    float zOffset = 0;
    float rotationSpeed = 0;  ///< Degrees per tick.
    /// A `MoveOwner` says when it ends; any other parent despawns it itself.
    Ref<HXBaseObject> parentObject;

    static void Describe(Description<VadodSpin>& type);

    static Ref<VadodSpin> SpawnOn(HXBaseObject& parent);

    void ObjectCreated() override;
    void Tick() override;

private:
    float genericTimer = 0;
};

/// The blow at the end of a warp. It hits each enemy once.
class JumpDiscWarpImpact final : public StageObject<JumpDiscWarpImpact, OneShotEffect> {
public:
    static constexpr int kPoolSize = 8;
    /// Before the enemies, so that its box is off by the time that their invincibility ends.
    static constexpr int kTickOrder = TickOrder::kPlayer;

    HXHitBox hbAttack;
    float attackPower = 0;
    float hitboxDurationDefault = 0;  ///< Ticks.
    float attackEnemyInvTime = 0;
    Vec2 attackKnockback;
    std::string faction;
    Ref<HXBaseObject> parentObject;

    static void Describe(Description<JumpDiscWarpImpact>& type);

    void ObjectCreated() override;
    void Tick() override;

private:
    float hitboxDurationRemaining = 0;
};

}  // namespace headlong
