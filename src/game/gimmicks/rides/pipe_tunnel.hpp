#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/runtime/terrain/plane_layer_ids.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;

/// A tube with an opening at each end. A player who touches one is pulled in as a ball, carried to the centre
/// line, around a bend and out of the other opening, and shot out as a ball that hurts what it hits. It can
/// move the player to another collision plane and drawing order on the way.
///
/// Openings face right (0), up (90), left (180) or down (270): the way a player entering through it travels.
class PipeTunnel final : public StageObject<PipeTunnel> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kReentryDelay = 10;  ///< Ticks after an exit before it takes anyone.

    HXHitBox hbPipeEntry;
    HXHitBox hbPipeExit;
    float entryAngle = 0;  ///< Degrees: the way a player entering here travels.
    float exitAngle = 0;
    float entryInputLock = 0;  ///< Ticks for which one leaving through the entry stays an inert ball.
    float exitInputLock = 0;
    float curveLength = 180;  ///< Degrees of arc.
    float curveRadius = 100;  ///< Pixels, around the object.
    float launchSpeed = 18;   ///< Pixels per tick.
    bool changeLayers = false;
    PlaneLayerIDs entryLayer = PlaneLayerIDs::FG_PLANE_A;  ///< For one leaving through the entry.
    PlaneLayerIDs exitLayer = PlaneLayerIDs::FG_PLANE_A;
    PlaneLayerIDs transitionLayer = PlaneLayerIDs::FG_PLANE_A;  ///< Inside.
    bool changeSpriteOrder = false;
    int entrySpriteOrder = 3;
    int exitSpriteOrder = 3;
    Asset<AudioClip> sfxEntry;
    Asset<AudioClip> sfxExit;

    bool reverseTravel = false;  ///< It came in through the exit.
    float currentMovementAngle = 0;
    float movementVelocity = 0;  ///< Degrees per tick at a radius of 100, signed by the sense of the bend.
    float curveDistanceTravelled = 0;
    float timeSinceExit = kReentryDelay;

    static void Describe(Description<PipeTunnel>& type);
    /// Only the four straight directions lead anywhere.
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_TravelStraight();
    void State_TravelCurve();
    void State_ExitStraight();

    void PipeEnter(HXPlayer& player);
    void PipeExit(HXPlayer& player);
    /// For a challenge that starts over.
    void Reset();
    /// The player inside, or null.
    HXPlayer* TargetPlayer() { return hold.Rider(); }

    HXObjectState state = &PipeTunnel::State_Default;

private:
    void PuffSmoke();
    void TakeEntering();
    bool Takes(HXPlayer& player, const HXHitBox& opening, float openingAngle);
    void AlignWith(HXPlayer& player, const HXHitBox& opening, float openingAngle);
    /// The rider, held for this tick; null, and the pipe empty again, once it has been taken out of the ball.
    HXPlayer* Hold();
    void StartBend(HXPlayer& player);
    bool PastFarEdge(const HXPlayer& player, const HXHitBox& opening, float openingAngle) const;
    void Shoot(HXPlayer& player, float openingAngle);
    void SetSpriteOrder(HXPlayer& player, int order);

    RideHold hold;
    Ref<HXPlayer> carried;  ///< Whom it last held, to hand its pose back to.
    Vec2 particleSpawn;
    Vec2 particleVelocity;
    float particleTimer = 99;
};

}  // namespace headlong
