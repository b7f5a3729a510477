#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXWaterSurface;

/// A foot soldier with a sword. It runs at its target along any slope, slashes twice, then leaps spinning,
/// turns blows aside with its guard, hops walls and wades slowly through water. Beaten, it sinks into a
/// splash and hides, and may come back where it started once the view is far from there. Ships drop them too.
class AquaTrooper final : public RegularEnemy<AquaTrooper> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .resetsSensors = true,
        .killAnimation = "KO",
        .blockSound = true,
        .ice = {.frontOrder = std::nullopt, .backOrder = -2},
        .reward = Reward::Shade,
        .debrisShakes = true,
        .burstBlasts = false,
    };
    static constexpr float kHitPause = 4;      ///< Ticks of invincibility beyond which it stands still.
    static constexpr float kMinClipTicks = 3;  ///< A clip is awaited no sooner than this.
    static constexpr float kWallJumpSpeed = 9;
    static constexpr float kRespawnMargin = 1200;

    Vec2 detectRange;  ///< Half the box round it in which a target draws an attack.
    Ref<HXWaterSurface> targetWaterSurface;
    HXHitBox hbAttack;      ///< The sword.
    HXHitBox hbTouch;       ///< Its body, which pushers move.
    float walkSpeed = 0;    ///< Pixels per tick, across, in a wall jump.
    float runSpeed = 0;     ///< Pixels per tick.
    float attackDelay = 0;  ///< Ticks on the ground between attacks.
    Vec2 jumpVelocity;      ///< Of a leap: forward and up.
    float jumpHeightVariation = 0;
    bool respawnEnabled = false;
    bool targetEnemies = false;  ///< Enemies of other sides are fair game too.
    bool lineOfSight = false;
    Asset<AudioClip> sfxSpin;

    /// In an attack: 0 the first slash, 1 the second, 2 the spin, -1 landing from it. Between attacks, 2 or
    /// more leads to the spin next and less to the slashes.
    int nextAttack = 1;
    bool inWater = false;
    Vec2 start;
    HXDirection startDirection = FACING_LEFT;
    HXActivationMode startActivationMode = XY_RANGE;
    float startAngle = 0;
    float startHealth = 0;

    static void Describe(Description<AquaTrooper>& type);

    void Begin() override;
    void Tick() override;
    bool CanBeTargeted() const override;

    void State_Default();
    void State_Walk();
    void State_Block();
    void State_AttackStart();
    void State_Attack();
    void State_Jump();
    void State_Hide();

    /// A ship lets it go: it falls spinning, sword out.
    void Action_SpawnFromShip();
    /// A slash: a hop forward on the first, a downward cut on the second.
    void Action_SwordSwipe();
    void Action_PlaySound(Asset<AudioClip> clip);
    void Action_Jump(float jumpStrengthX, float jumpStrengthY);

protected:
    std::optional<DamageResult> ReplaceDamageCheck(DamageSlot slot, HXBaseObject& attacker) override;
    void OnHit(DamageResult result) override;
    void DropReward() override;
    void EndDeath() override { state = &AquaTrooper::State_Hide; }

private:
    bool HeldByTheHit() const;
    void Pursue();
    void UpdateGravity();
    bool CheckForTargetInRange(float xRange, float yRange) const;
    void PushersCheck();
    void RespawnCheck();
    void Move();
    void StrikePlayers();
    float Gravity() const;
};

}  // namespace headlong
