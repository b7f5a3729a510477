#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/respawn_watch.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class Sprite;

/// A rocket on a short straight rail. A player who touches it climbs aboard; it fires, runs off the rail's
/// end at an angle and flies and slides on while the rocket burns, smashing what breaks and ramming enemies,
/// until it stops and the rider steps off, or meets a wall, throws the rider and bursts. It comes back
/// unseen.
class RocketSled final : public StageObject<RocketSled> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kRailStart = 58;     ///< Behind the sled, where its rail begins.
    static constexpr float kLaunchBefore = 91;  ///< It leaves the rail this far before the rail ends.
    static constexpr float kRamReach = 64;      ///< How far ahead of the sled it rams.
    static constexpr float kSlowest = 2;  ///< Pixels per tick: below it, it has stopped, and rams nothing.

    Ref<Object> objRail;  ///< Templates.
    Ref<Object> objRailEndRight;
    Ref<Object> objRailEndLeft;
    float railLengthFull = 256;  ///< Pixels.
    float launchAngle = 15;      ///< Degrees above the level.
    float maxSpeed = 14;         ///< Pixels per tick.
    float acceleration = 0.4f;   ///< Pixels per tick per tick, while the rocket burns.
    HXHitBox hbTouch;
    Vec2 playerOffset;       ///< Where the rider sits.
    float initialWait = 30;  ///< Ticks from boarding to ignition.
    float rocketTime = 180;  ///< Ticks of burn.
    float groundFriction = 0.2f;
    Asset<Sprite> digSprite;
    float collisionDelayAfterLaunch = 20;  ///< Ticks through terrain after the launch.
    bool respawnEnabled = true;
    Asset<AudioClip> sfxMount;
    Asset<AudioClip> sfxLaunch;  ///< The roar, looped.
    Asset<AudioClip> sfxDie;
    Asset<AudioClip> sfxFlameOut;
    Array<Asset<AudioClip>> sfxBreakTerrain;  ///< In turn.

    HXHitBox hbBreak;  ///< Its ram, ahead of it; only while it has a rider.
    Vec2 startPos;
    float distanceTravelled = 0;
    float dustTimer = 0.1f;
    float initialRocketTimer = 180;
    int currentSound = 0;

    static void Describe(Description<RocketSled>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;
    void WhenDisabled() override;

    void State_Waiting();
    void State_Rail();
    void State_Flying();
    void State_Death();
    void State_Inactive();

    void Action_Dismount(bool crashed);
    /// The rider, or null.
    HXPlayer* TargetPlayer() { return hold.Rider(); }
    bool FlameLit() const;

    HXObjectState state = &RocketSled::State_Waiting;

private:
    void LayRail();
    void Mount(HXPlayer& player);
    void Seat(bool onRail);
    void Thrust();
    void ShakeForRider() const;
    void ExhaustPuff();
    void GroundSlide();
    void Smash();
    void FlameOut();
    void Wreck();
    void Reset();

    RideHold hold;
    RespawnWatch respawn;
    Ref<Object> rail;
    Ref<Object> flame;
    Ref<AudioSource> audioChannel;
};

}  // namespace headlong
