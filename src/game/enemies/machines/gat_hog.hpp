#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;

/// An armoured hog on wheels with a gatling for a snout. It idles, revs, then drives along its stretch of
/// floor firing bursts at a player ahead, and turns back at the ends. The first defeat only breaks its
/// shell: with its health back it hops about its stretch, firing between hops, until it is beaten again.
class GatHog final : public RegularEnemy<GatHog> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::AfterRegistration,
                                         .flashesParts = true,
                                         .resetsSensors = true,
                                         .killAnimation = "KO",
                                         .ice = {.scale = Vec2{2, 1}, .frontOrder = {}},
                                         .debrisShakes = true};

    HXHitBox walkRange;   ///< Its left and right, from where it was placed, bound the drive and the hops.
    float moveSpeed = 0;  ///< Pixels per tick.
    float shotPeriodWhenActive = 8;  ///< Ticks between the shots of a burst.
    float shotPeriodWhenHopping = 10;
    float dustPeriodWhenActive = 3;  ///< Ticks between puffs of its exhaust.
    float dustPeriodWhenHopping = 8;
    Asset<AnimatorController> projectileAnimator;
    Asset<AudioClip> sfxRev;
    Asset<AudioClip> sfxCharge;
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxJump;
    Asset<AudioClip> sfxLand;

    float shootTimer = 0;  ///< Ticks, of the burst.
    float shootProjectileTimer = 0;
    float dustTimer = 0;
    Vec2 start;
    float startHealth = 0;
    bool pinchMode = false;  ///< Its shell is broken.
    HXActivationMode originalActivationMode = XY_RANGE;

    static void Describe(Description<GatHog>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void SetDeath(float x, float y) override;

    void State_Default();
    void State_Active();
    void State_Hopping();

    /// A shot from `yOffset` above its middle, due `leftoverTime` ticks before the end of this frame.
    void Action_FireBlaster(float yOffset, float leftoverTime);

protected:
    void OnHit(DamageResult result) override;

private:
    /// How a burst is fired: while driving or while hopping.
    struct Burst {
        float restart;     ///< Ticks after which a new burst starts.
        float unseen;      ///< What the clock holds while nobody is in range.
        float period;      ///< Ticks between shots.
        float height;      ///< Of the muzzle.
        float reachAbove;  ///< Pixels above it that it still shoots at.
    };

    bool HasPlayerInRange(float reachAbove) const;
    void FireBursts(const Burst& burst, bool countDust);
    void BlowExhaust(float period);
    void BreakShell();
    void ThrowPiece(int sprite, Vec2 offset);
    void Hop();
    void LevelOut();
    void Land();
    void Flip() { direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT; }
};

}  // namespace headlong
