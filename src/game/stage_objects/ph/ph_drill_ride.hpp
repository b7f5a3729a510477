#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;
class Sprite;

/// A flying drill that a player rides hanging below it. It waits at its home; a player who touches it is
/// carried along its heading, turning towards `targetAngle`, through the breakable walls in its way, until
/// it blows up, throws the rider on and goes home. Given a carrier it follows that and catches nobody, and
/// a boss may launch it as a shot that a player can catch.
class PHDrillRide final : public StageObject<PHDrillRide> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kBitRadius = 24;     ///< Of the circle that the bits spin on.
    static constexpr float kRiderBehind = 104;  ///< Where the rider hangs.
    static constexpr float kBlastShake = 15;

    HXObjectState state = &PHDrillRide::State_Default;
    Array<Ref<Object>> drills;  ///< The bits that spin round its axis.
    HXHitBox hbTouch;           ///< Where a player takes hold.
    HXHitBox hbAttack;          ///< Hurts players and breaks what it meets; on for good after its first run.
    float targetAngle = 0;      ///< Degrees: where a ride turns to.
    float duration = 120;       ///< Ticks of a ride.
    float projectileDuration = 120;
    float projectileGrabDelay = 0;  ///< Ticks of a launched drill's flight before it can be caught.
    float startVelocity = 0;        ///< Pixels per tick, at the catch.
    float acceleration = 0;
    float topSpeed = 0;
    float turnSpeed = 0;  ///< Degrees per tick.
    bool explodeOnTerrain = false;
    Asset<Sprite> digSprite;
    Ref<HXBaseObject> parent;  ///< A carrier that it follows.
    Asset<AudioClip> sfxDrill;
    Asset<AudioClip> sfxExplode;
    Array<Asset<AudioClip>> sfxBreakTerrain;  ///< In turn.
    float projectileSpeed = 4;
    float projectileAcceleration = 0.1f;

    Vec2 start;  ///< Home.
    float drillSpeed = 0;
    float drillOffset = 0;  ///< Degrees of the bits' spin.
    float genericTimer = 0;
    float startAngle = 0;
    int currentSound = 0;
    Vec2 parentOffset;  ///< From the carrier.

    static void Describe(Description<PHDrillRide>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;
    void OnDeactivation() override;

    void State_Default();
    void State_Move();
    void State_Projectile();

    /// Throws the rider off along the heading; nothing without one.
    void DismountPlayer();
    /// Back home, which follows the carrier.
    void ResetPosition();
    /// The rider, or null.
    HXPlayer* TargetPlayer() { return hold.Rider(); }

private:
    /// The first player that may take hold and touches it, with `fromRest` the sounds of a catch at home.
    bool Catch(bool fromRest, bool skipsLostHeroes);
    void Fly(float speed);
    void SpinBits();
    void HurtPlayers();
    void Seat();
    void Explode();
    void BreakWalls();
    void Reset();

    RideHold hold;
};

}  // namespace headlong
