#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/stage_objects/as/as_missile_seat.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class Collider;

/// A missile hanging in a launch rack that points down at the deck. A player who touches one rolls up on its
/// back: the rack swings level and every missile in the racks fires in turn, climbs to a set height, levels
/// off and stops, a platform in the sky from which the rider steps off.
class ASMissileRide final : public StageObject<ASMissileRide> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float ANGLE_OFFSET = 26.5f;  ///< Degrees of its tilt in the rack, and of its climb.
    static constexpr float kRackDown = -50;       ///< Degrees of the rack at rest.

    HXHitBox hbTouch;
    Ref<Object> parentObject;  ///< The rack, which carries it until it launches.
    Ref<Object> mask;
    Ref<Object> jetFlame;
    float targetHeight = 0;  ///< World y where the climb levels off.
    Ref<Object> removeWall;  ///< Gone once a ride starts.
    Asset<AudioClip> sfxRaise;
    Asset<AudioClip> sfxLaunch;  ///< Looped while it flies.

    float spawnTimer = 0;   ///< Ticks since the rack began to swing up.
    float launchTimer = 0;  ///< Ticks of wait before launch, then pixels per tick of flight.
    MissileSeat seat;
    HXObjectState state = &ASMissileRide::State_Default;

    static void Describe(Description<ASMissileRide>& type);

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void State_Default();
    void State_Open();
    void State_Launch();
    void State_Rest() {}

private:
    void StartRide(HXPlayer& rider);
    void Launch();
    void Arrive();
    void PlayLoop();

    Ref<Collider> boxCollider;
    Ref<AudioSource> audioChannel;
};

}  // namespace headlong
