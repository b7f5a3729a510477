#pragma once

#include "game/gimmicks/riders.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXPlayer;
class HXPusher;

/// A shaft whose wall a hero in the air clings to: touching the wall inside the zone turns the hero onto it,
/// curled up, to run up it with up and down it with down, or, without `haltMomentum`, to be shot straight up
/// it, until a jump throws the hero off and away from the wall. It holds one hero at a time.
class BFWallRunZone final : public StageObject<BFWallRunZone>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kRunSpeed = 4;    ///< Px per tick, up or down the wall.
    static constexpr float kShotSpeed = 24;  ///< Px per tick, up it, without `haltMomentum`.
    static constexpr float kLeapOff = 12;    ///< Px per tick, away from the wall, of a jump.
    static constexpr float kPushHold = -2;   ///< What it sets the `pushTimer` of every hero it touches to.

    HXHitBox hbTouch;
    /// `FACING_RIGHT` serves a wall on the hero's right, which it climbs at 90 degrees; `FACING_LEFT` one on
    /// its left, at 270. The hero faces away from the wall.
    HXDirection cornerDirection = FACING_RIGHT;
    bool haltMomentum = true;  ///< The hero sets its own speed on the wall; else it is shot up.
    Ref<HXPusher> pusher;      ///< Once it has pushed, `haltMomentum` holds for good.
    Ref<HXPlayer> targetPlayer;

    static void Describe(Description<BFWallRunZone>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    /// Its rider climbs with up, or is shot up without it, and goes over the top by itself.
    RideHint RideFor(const HXPlayer& hero, int heldTicks) override;

private:
    void LookForARider();
    bool Catches(const HXPlayer& player) const;
    void Catch(HXPlayer& player);
    void Run(HXPlayer& player);
    /// Sets the rider's speed along the wall for `up` px per tick upward.
    void Climb(HXPlayer& player, float up) const;
    void LeapOff(HXPlayer& player) const;
    void RunOff(HXPlayer& player);

    RideHold hold;
};

}  // namespace headlong
