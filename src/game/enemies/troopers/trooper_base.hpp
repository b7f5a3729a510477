#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXWaterSurface;

/// What every trooper does alike: it stands still while reeling from a blow, chases the nearest target,
/// splashes through its one water surface, bursts where its dead fall meets the terrain, then hides until its
/// start lies far beyond the view and comes back there whole. A trooper class derives from
///     class SwordTrooper final : public RegularEnemy<SwordTrooper, TrooperBase> {
/// and names the states that go on while it reels in `RunsWhileReeling`.
class TrooperBase : public EnemyBase {
public:
    static constexpr float kHitPause = 4;          ///< Ticks of invincibility beyond which it reels.
    static constexpr float kRespawnMargin = 1200;  ///< Pixels beyond the view at which it comes back.
    static constexpr float kPursuitRange = 10000;
    static constexpr float kEnemyPursuitRange = 360;

    Vec2 detectRange;  ///< Half the box round it in which a target draws an attack.
    Ref<HXWaterSurface> targetWaterSurface;
    HXHitBox hbAttack;  ///< Its clips alone switch it on.
    float walkSpeed = 0;
    Vec2 jumpVelocity;  ///< Of a leap: across, and up.
    bool respawnEnabled = false;
    bool targetEnemies = false;  ///< Enemies of other sides are fair game too.

    bool inWater = false;
    Vec2 start;
    HXDirection startDirection = FACING_LEFT;
    HXActivationMode startActivationMode = XY_RANGE;
    float startAngle = 0;
    float startHealth = 0;

    static void Describe(Description<TrooperBase>& type);

    void Begin() override;
    void Tick() override;
    bool CanBeTargeted() const override;

    void State_Hide();

    /// Leaves the ground forwards.
    void Action_Jump(float jumpStrengthX, float jumpStrengthY);
    void Action_PlaySound(Asset<AudioClip> clip);

    /// Whether a player, or with `targetEnemies` an enemy of another side, stands strictly inside the box.
    bool CheckForTargetInRange(float xRange, float yRange) const;
    /// Faces the nearest player, or an enemy of another side close by.
    void Pursue();

protected:
    /// The states that go on while it reels; by default its death, its ice and its hiding.
    virtual bool RunsWhileReeling() const;
    /// Whether it splashes through its surface now.
    virtual bool CrossesWater() const { return true; }
    /// Pixels below it that a player may stand and still be found.
    virtual float ReachBelow(float yRange) const { return yRange; }
    /// Each tick of its hiding, before it looks to come back.
    virtual void WhileHidden() {}
    /// Where it starts again once it comes back.
    virtual void EnterRespawnState() = 0;

    void EndDeath() override { state = &TrooperBase::State_Hide; }

    /// Falls in the air, slower in water; stands on the ground.
    void UpdateGravity(float gravity, float waterGravity);

private:
    void RespawnCheck();
};

}  // namespace headlong
