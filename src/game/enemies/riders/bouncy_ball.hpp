#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

/// A great rubber ball that rolls and bounces over the terrain, which a fire hopper can ride: the ball rolls
/// the way its rider faces, and at a wall rolls back and turns its rider round. Nothing can burst it: a blow
/// that would beat another enemy only knocks it up and throws its rider off.
class BouncyBall final : public RegularEnemy<BouncyBall> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::AfterRegistration,
                                         .facing = Facing::None,
                                         .startsSwitchedOff = true,
                                         .stopsAnimatorWhenFrozen = false,
                                         .killInvincibility = std::nullopt,
                                         .ignoresFreeze = true};
    /// Harmless: it only rolls where its rider drives it.
    static constexpr EnemyTraits kTraits{.harmless = true, .unbeatable = true};
    static constexpr float kTopPush = 2;  ///< Pixels per tick, of the roll that a rider drives.

    Ref<HXBaseObject> parentObject;  ///< Its rider, who mounts and leaves by setting it.
    Ref<Object> ballGraphic;         ///< What turns as it rolls.
    float gravityStrength = -0.375f;
    Asset<AudioClip> sfxHit;  ///< For a blow that would have beaten it.
    Asset<AudioClip> sfxBounce;
    bool dismount = false;  ///< A blow has thrown its rider off; until it lands again.

    static void Describe(Description<BouncyBall>& type);

    void Begin() override;
    void ShaderUpdate() override {}

    void State_Default();

    void ApplyGroundForces();
    void ApplyAirForces();
    void ApplyGravityForce();

protected:
    void OnHit(DamageResult result) override;

private:
    void TakeTheRidersPush();
    void TurnAtWalls();
};

}  // namespace headlong
