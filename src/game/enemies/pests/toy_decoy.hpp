#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXPlayer;
class HXWaterSurface;

/// A wind-up toy bomb in a grinning mask that waddles back and forth and burns whoever it bumps. Knocked down
/// to its last strength, the mask flies off, its fuse lights and it runs at the hero, to go off in a big
/// blast a couple of seconds later. Bosses throw them from the pool already unmasked and running. Struck down
/// by a hero it only bursts, harmlessly: its big blast comes at the end of its fuse, or in another's blast.
class ToyDecoy final : public RegularEnemy<ToyDecoy> {
public:
    static constexpr int kPoolSize = 8;
    static constexpr EnemyOptions kEnemy{.gate = TickGate::AfterRegistration,
                                         .facing = Facing::Reversed,
                                         .startsSwitchedOff = true,
                                         .resetsSensors = true,
                                         .reward = Reward::None,
                                         .burstBlasts = false};
    static constexpr float kUnmaskedHealth = 15;  ///< At or below which the mask breaks off.
    static constexpr float kFuseTicks = 120;
    static constexpr float kTouchDamage = 0.5f;
    static constexpr float kTopChaseSpeed = 5;  ///< Pixels per tick.
    static constexpr float kBlastShake = 20;

    float walkSpeed = -3;  ///< Pixels per tick at the start, whichever way it faces; negative is leftwards.
    HXHitBox hbAttack;     ///< Its body, which burns.
    Ref<HXWaterSurface> targetWaterSurface;  ///< The water line that it splashes through, if any.
    bool respawnEnabled = false;             ///< Once the view has left it, it comes back where it started.
    bool hasMask = true;                     ///< Its mask's pieces fly when it bursts too.
    Asset<AudioClip> sfxFuse;
    Array<Asset<Sprite>> maskDebrisSprites{3};

    Vec2 start;  ///< Where it was placed, or spawned.
    HXDirection startDirection = FACING_LEFT;
    ComingBack comeBack;
    bool inWater = false;
    float particleTimer = 0;  ///< Ticks towards the next puff of its fuse.
    Ref<HXPlayer> targetPlayer;

    static void Describe(Description<ToyDecoy>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    /// One handed out from the pool runs at the hero at once, at the strength of an unmasked one; it keeps
    /// its mask flag and fuse time as its thrower leaves them.
    void ObjectCreated() override;
    void Tick() override;

    /// Waddles, masked, turning at walls.
    void State_Default();
    /// Its fuse burns as it runs at the hero.
    void State_Chase();

    using EnemyBase::Action_Debris;
    /// Throws piece `sprite` of `sprites`, spread as one of the four pieces of its body.
    void Action_Debris(const Array<Asset<Sprite>>& sprites, int sprite);
    /// It goes off in a big blast that hurts whatever is near.
    void SelfDestruct();

protected:
    void OnHit(DamageResult result) override;
    void BreakApart() override;
    void EndDeath() override;

private:
    void CommonChecks();
    void Burn();
    void ComeBackCheck();
    void ThrowPieces(Array<Asset<Sprite>>& sprites);
    void Unmask();
    void RunAtTheHero();

    bool goingOff = false;  ///< In a blast of its own, rather than bursting under a blow.
};

}  // namespace headlong
