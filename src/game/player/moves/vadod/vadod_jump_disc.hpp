#pragma once

#include <string>
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;

/// Vadod's disc, or her motorbike thrown like one. It flies, homes on what it hits, hangs, and comes back;
/// its thrower can warp to it meanwhile.
class VadodJumpDisc final : public StageObject<VadodJumpDisc, HXBase360> {
public:
    static constexpr int kPoolSize = 4;
    static constexpr float SINGLE_VadodDiscWarp_TimeLimit = 25;

    float travelSpeed = 0;
    float travelTime = 0;
    float hangTime = 0;  ///< A thrower may change it for one throw.
    float gravityStrength = 0;
    float velocityDeceleration = 4;
    float maxHomingVelocityDelta = 3;
    float maxReversalHomingVelocityDelta = 5;
    float maxDistanceFromParent = 0;
    Vec2 targetDetachDistance;  ///< Further than this outside its target's box, a hanging disc lets go.
    HXHitBox hbTouch;
    float attackPower = 0;
    float attackHitStun = 0;
    float attackEnemyInvTime = 0;

    HXObjectState state;
    Ref<HXBaseObject> parentObject;
    std::string faction;
    bool longSpecials = false;
    bool parentIsWarping = false;
    bool parentHasWarpedSuccessfully = false;
    Ref<HXBaseObject> targetEnemy;
    float hitStun = 0;
    Vec2 attackKnockback;
    Ref<Animator> animator;

    static void Describe(Description<VadodJumpDisc>& type);

    static Ref<VadodJumpDisc> SpawnFrom(HXBaseObject& thrower, std::string_view side);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void Throw(float aimDegrees, HXDirection facing, Vec2 throwerVelocity);
    /// Back to its pool, and out of its thrower's hands.
    void Remove();
    /// For a pusher that it touches, whose box is given in the world.
    void Push(const Rect& pusher, Vec2 pushVelocity, bool instantEjection);

    bool AwaitsWarp() const { return !parentIsWarping && !parentHasWarpedSuccessfully; }
    bool IsInRangeOf(const HXBaseObject& body) const {
        return Distance(position, body.position) <= maxDistanceFromParent;
    }
    bool HasLivingTarget() const;
    /// It hangs, and its thrower stops in a whirl. Returns the sideways speed that she had.
    float BeginWarp();
    /// One step of a warp: aims the body's velocity and counts its time down. True once it has arrived.
    bool PullIn(HXBaseObject& body, float& ticksLeft) const;
    void EndWarp();

    void State_Default();
    void State_Hang();
    void State_Return();

private:
    bool IsFrozen() const { return hitStun > attackHitStun / 2; }
    void Move();
    void Decelerate();
    void PursueTarget();
    Rect TargetArea() const;
    void KeepInsideBoundaries();
    void StartReturn();
    void HitPlayers();

    float authoredHangTime = 0;
    float genericTimer = 0;  ///< Ticks left; on the way back, the share of it that is done.
    Vec2 startPoint;
};

}  // namespace headlong
