#pragma once

#include <optional>

#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/player/hold_for.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class AudioClip;
class HXBaseObject;
class HXPlayer;

/// What gimmicks do to the players and the mech that they carry, launch and block.
struct Riders {
    /// A launch gives back the air moves of the jump in progress.
    static void RefreshAirMoves(HXPlayer& player);
    /// What a launch or a release leaves of invincibility, at least.
    static void GrantLaunchGuard(HXPlayer& player, float ticks);

    /// How a player hangs from a bar.
    struct BarGrip {
        Vec2 hang{0, -32};    ///< From the bar to the hands' hold, before any sliding.
        bool slides = false;  ///< It keeps its x and may shimmy; else it is put at the bar's middle.
        Asset<AudioClip> sound;
    };
    /// Puts a player into the hanging state on `bar`, which its hanging step then follows.
    static void GrabBar(HXPlayer& player, HXBaseObject& bar, const BarGrip& grip);

    /// Moves a rider with what carries it, and hands it `share` of the move (half, unless a ride says
    /// otherwise) for its next jump.
    static void CarryRider(HXBaseObject& rider, Vec2 displacement, float share = 0.5f);

    /// How a solid box meets a player.
    struct SolidBoxOptions {
        /// A player in the second half of the dragon boost is pushed out but keeps its speed.
        bool boostKeepsVelocity = true;
        bool pushOut = true;     ///< Else the player is only stopped against it, not moved out.
        float landingAngle = 0;  ///< The ground angle of a player that lands on top.
    };

    /// Pushes a player out of a solid box by the shorter way and stops it against the side it meets: on the
    /// top it lands. Returns the side, for the gimmick's own response. A knocked-out player is met like any
    /// other: a box that lets such players through leaves them out itself.
    static HXCollision::Side SolidBoxResponse(const HXBaseObject& solid, const HXHitBox& box,
                                              HXPlayer& player, SolidBoxOptions options);
    static HXCollision::Side SolidBoxResponse(const HXBaseObject& solid, const HXHitBox& box,
                                              HXPlayer& player) {
        return SolidBoxResponse(solid, box, player, {});
    }
};

/// A ride's hold on the player it carries: the player is held in a state in which it does not move itself,
/// the ride places it every tick, and hands it back. A rider that has gone is let go of; whether one that
/// something else has taken out of the held state still rides is the ride's own rule (`LetGoIfTaken`).
class RideHold {
public:
    /// Holds `player` for `why`, off the ground, with its air moves given back.
    void Take(HXPlayer& player, HoldFor why = HoldFor::Ride);

    /// The rider, or null once it has gone or been let go of.
    HXPlayer* Rider();
    explicit operator bool() { return Rider() != nullptr; }
    /// Whether the rider is still in the state that it was taken into.
    bool InHeldState() const;
    /// Lets go, untouched, of a rider that something else has taken out of the held state.
    void LetGoIfTaken();

    /// Puts the rider at `at`, turned to `angle` degrees.
    void Place(Vec2 at, float angle = 0);

    struct Letting {
        std::optional<Vec2> velocity;          ///< Empty leaves its own.
        float invincibility = 0;               ///< At least this many ticks of it.
        std::optional<bool> onGround = false;  ///< The state it is handed back to; empty judges by its own.
    };
    /// Hands the rider back to its own states, whatever state it is in now.
    void Release(const Letting& how);
    void Release() { Release(Letting{}); }

    /// Carries the rider along the line from `from` to `to` at `speed` pixels a tick, `progress` running from
    /// 0 to 1; ends at one point arrive at once. Whether it has arrived.
    bool CarryAlong(Vec2 from, Vec2 to, float speed, float& progress);
    /// Hands back a rider that was carried through a passage with the speed it went in with: its ground speed
    /// if it comes out on the ground, else its velocity.
    void ReleaseWithSpeed(Vec2 velocity, float groundVel);

private:
    Ref<HXPlayer> rider;
    HXObjectState heldState;
};

}  // namespace headlong
