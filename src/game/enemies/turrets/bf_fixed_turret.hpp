#pragma once

#include "engine/math/vector.hpp"
#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;
class HXPlayer;
class SpriteRenderer;

/// A gun emplacement that sleeps shut until a player comes near, then opens, swings its head toward where
/// the player stood at the end of its last burst and fires bursts of eight from a spinning barrel cluster.
/// Beaten, it blows up and closes for good.
class BFFixedTurret final : public RegularEnemy<BFFixedTurret> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::AfterRegistration,
                                         .facing = Facing::None,
                                         .flashesParts = true,
                                         .stopsAnimatorWhenFrozen = true,
                                         .ice = {.offset = {0, -8}, .scale = Vec2(1, 2), .frontOrder = {}},
                                         .death = DeathForm::BlastOut,
                                         .reward = Reward::None,
                                         .blast = {.stopsAnimator = true}};
    static constexpr int kBurstLength = 8;  ///< Shots, whatever `burstSize` says.
    static constexpr float kRespawnTicks = 120;
    static constexpr float kRespawnHealth = 5;

    Ref<Object> turret;      ///< The head.
    Ref<Object> barrels;     ///< Spun about its upright axis.
    Ref<Object> shootPoint;  ///< Where shots appear.
    Ref<Object> resetPoint;  ///< Where the head looks while the player is out of range.
    Array<Ref<SpriteRenderer>> barrelSprites;
    Ref<SpriteRenderer> warning;  ///< A bar that shrinks as a burst charges.
    float activateRange = 320;    ///< Pixels.
    float attackRange = 480;      ///< Pixels.
    Asset<AnimatorController> projectileAnimator;
    float rotationSpeed = 2;       ///< Degrees per tick.
    float cannonOffset = 90;       ///< Degrees from the head's rotation to its firing axis.
    bool canTrack = false;         ///< Keyed by its clips: shut, it neither aims, fires nor takes hits.
    int burstSize = 4;             ///< Unused: a burst is always `kBurstLength`.
    float burstDelayShort = 0.1f;  ///< Seconds between the shots of a burst.
    float burstDelayLong = 0.5f;   ///< Seconds of charge before a burst.
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxSpinUp;
    Asset<AudioClip> sfxActivate;

    Ref<HXPlayer> targetPlayer;
    Vec3 targetPosition;  ///< Where the head aims.
    Vec3 warningScale;
    int shotCount = 0;
    float shotTimer = 0;  ///< Seconds.

    static void Describe(Description<BFFixedTurret>& type);

    void Begin() override;
    void Tick() override;

    void State_Idle();
    void State_Tracking();
    void State_Shooting();
    void State_Off() {}
    /// Not entered by the turret itself: a closed turret that is put in it opens again.
    void State_Respawn();

    void SetTarget();
    void SetBarrelColours();
    void Shoot();

protected:
    void OnHit(DamageResult result) override;
    void BreakApart() override;
    void ShapeDebris(Debris& piece, int sprite) override;
    void EndDeath() override;

private:
    void Pulse();
    float DistanceToTarget() const;
    void SpinBarrels(float degreesPerTick);

    float barrelSpin = 0;  ///< Degrees about the cluster's upright axis.
};

}  // namespace headlong
