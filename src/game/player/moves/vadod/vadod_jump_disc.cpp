#include "game/player/moves/vadod/vadod_jump_disc.hpp"

#include <utility>
#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/move_owner.hpp"
#include "game/player/moves/vadod/warp_effects.hpp"
#include "game/player/player_seams.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {
namespace {

bool IsFinished(const Ref<HXBaseObject>& target) {
    if (const Ref<HXBaseEnemy> enemy = target.As<HXBaseEnemy>()) return enemy->health <= 0;
    if (const Ref<HXPlayer> player = target.As<HXPlayer>()) return player->IsKOdOrRecovering();
    return !target;
}

DamageResult DamageCheck_VadodJumpDisc(HXBaseEnemy& enemy, VadodJumpDisc& disc) {
    if (disc.faction == enemy.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(disc, disc.hbTouch);
    if (!contact) return NO_DAMAGE;
    disc.hitStun = disc.attackHitStun;
    const Ref<HXPlayer> player = disc.parentObject.As<HXPlayer>();
    const bool earnsBadge =
        player && IsVadod(player->characterID) && !enemy.isHarmless && contact == ON_WEAKPOINT;
    if (earnsBadge) player->damageToBadgeUnlock += player->attackPower;
    const DamageResult result =
        enemy.TakeHit(contact, {.from = disc.position,
                                .damage = disc.attackPower,
                                .invincibility = disc.attackEnemyInvTime,
                                .knockback = disc.attackKnockback,
                                .spinsByFacing = true,
                                .earnsFirstHitBonus = static_cast<bool>(player),
                                .drain = ElementDrain::By(player),
                                .finishBadge = earnsBadge ? &HXBaseEnemy::badgeVadod : nullptr,
                                .sparkSpread = 20,
                                .hitSfx = HXAudio::SFX_HIT_MEDIUM});
    if (result == DAMAGED && IsFinished(disc.targetEnemy)) disc.targetEnemy = &enemy;
    return result;
}

const FillsDamageSlot<VadodJumpDisc> check(DamageSlot::VadodJumpDisc, DamageCheck_VadodJumpDisc);
const Breaks<VadodJumpDisc> breaks(Breaker::VadodJumpDisc, [](VadodJumpDisc& disc, BreakTarget) {
    return Blow{.box = disc.hbTouch, .credit = disc.parentObject};
});

Rect Placed(const HXHitBox& box, Vec2 at) {
    return {at + Vec2(box.left, box.bottom), at + Vec2(box.right, box.top)};
}

}  // namespace

DESCRIBE_CLASS(VadodJumpDisc, HXBase360) {
    FIELDS(travelSpeed, travelTime, hangTime, gravityStrength, velocityDeceleration, maxHomingVelocityDelta);
    FIELDS(maxReversalHomingVelocityDelta, maxDistanceFromParent, targetDetachDistance, hbTouch);
    FIELDS(attackPower, attackHitStun, attackEnemyInvTime);
}

Ref<VadodJumpDisc> VadodJumpDisc::SpawnFrom(HXBaseObject& thrower, std::string_view side) {
    const Ref<VadodJumpDisc> disc = Spawn(thrower.position);
    disc->parentObject = &thrower;
    disc->collisionLayer = thrower.collisionLayer;
    disc->faction = side;
    return disc;
}

void VadodJumpDisc::Begin() {
    animator = object->Get<Animator>();
    authoredHangTime = hangTime;
    for (float* tuning : {&maxDistanceFromParent, &targetDetachDistance.x, &targetDetachDistance.y,
                          &velocityDeceleration, &maxHomingVelocityDelta, &maxReversalHomingVelocityDelta})
        *tuning = Abs(*tuning);
    StageObject::Begin();
}

void VadodJumpDisc::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    parentIsWarping = parentHasWarpedSuccessfully = onGround = longSpecials = false;
    targetEnemy = parentObject = nullptr;
    hangTime = authoredHangTime;
    genericTimer = travelTime;
    velocity = {};
    state = &VadodJumpDisc::State_Default;
}

void VadodJumpDisc::Throw(float aimDegrees, HXDirection facing, Vec2 throwerVelocity) {
    velocity = throwerVelocity + Direction(aimDegrees) * Vec2(SignOf(facing), 1) * travelSpeed;
}

void VadodJumpDisc::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
    if (hitStun > 0) hitStun -= HXStage::deltaTime;
    if (!parentObject) return;
    const MoveOwner* owner = MoveOwner::Of(parentObject);
    if (owner && !parentHasWarpedSuccessfully && !owner->IsWarpingToDisc()) parentIsWarping = false;
    if (state != &VadodJumpDisc::State_Return && !IsInRangeOf(*parentObject)) StartReturn();
    if (MoveOwner::KindOf(parentObject) == MoveOwner::Kind::Rival) HitPlayers();
}

void VadodJumpDisc::State_Default() {
    if (!IsFrozen()) {
        velocity.y += gravityStrength * HXStage::deltaTime;
        Move();
    }
    playerSeams.pushDisc(*this);
    genericTimer -= HXStage::deltaTime;
    attackKnockback = velocity * 0.75f;
    if (genericTimer < 0) {
        Decelerate();
        genericTimer = longSpecials ? 2 * hangTime : hangTime;
        state = &VadodJumpDisc::State_Hang;
    }
    PursueTarget();
    KeepInsideBoundaries();
}

void VadodJumpDisc::State_Hang() {
    Decelerate();
    genericTimer -= HXStage::deltaTime;
    if (genericTimer < 0) {
        targetEnemy = nullptr;
        velocity = {};
        groundVel = 0;
        StartReturn();
        if (animator->IsPlaying("Bike")) animator->Play("Default");
    }
    Move();
    playerSeams.pushDisc(*this);
    PursueTarget();
    KeepInsideBoundaries();
}

void VadodJumpDisc::StartReturn() {
    genericTimer = 0;
    startPoint = position;
    state = &VadodJumpDisc::State_Return;
}

void VadodJumpDisc::State_Return() {
    if (parentObject) {
        const float nearness =
            1 - Min(Distance(parentObject->position, startPoint) / maxDistanceFromParent, 1);
        if (!IsFrozen()) genericTimer += (nearness / 8 + 0.04f) * HXStage::deltaTime;
        if (maxDistanceFromParent == 0) genericTimer = 1;
        if (hitStun <= 0) position = startPoint + (parentObject->position - startPoint) * genericTimer;
    }
    if (parentObject && genericTimer < 1 &&
        !HXCollision::CheckTerrainCircleThroughPlatforms(*this, halfWidth))
        return;
    WhiteBurst::Spawn(position);
    Remove();
}

void VadodJumpDisc::Remove() {
    MoveOwner* owner = MoveOwner::Of(std::exchange(parentObject, nullptr));
    if (owner && owner->vadodJumpDisc.Get() == this) owner->vadodJumpDisc = nullptr;
    Despawn();
}

void VadodJumpDisc::Move() {
    if (Dot(velocity, Rotated({0, -1}, groundAngle)) < -HXResources::SINGLE_EPSILON) onGround = false;
    Process360Movement();
}

void VadodJumpDisc::Decelerate() {
    if (targetEnemy) return;
    velocity = MoveTowards(velocity, {}, velocityDeceleration * HXStage::deltaTime);
    groundVel = MoveTowards(groundVel, 0, velocityDeceleration * HXStage::deltaTime);
}

Rect VadodJumpDisc::TargetArea() const {
    HXHitBox box;
    if (const Ref<HXBaseEnemy> enemy = targetEnemy.As<HXBaseEnemy>()) box = enemy->hbWeakpoint;
    if (const Ref<HXPlayer> player = targetEnemy.As<HXPlayer>()) box = player->hbHurt;
    return Placed(box.enabled ? box : HXHitBox(), targetEnemy->position);
}

void VadodJumpDisc::PursueTarget() {
    if (!targetEnemy) return;
    const Rect area = TargetArea();
    if (state != &VadodJumpDisc::State_Default &&
        !area.Grown(targetDetachDistance).Overlaps(Placed(hbTouch, position))) {
        targetEnemy = nullptr;
    } else {
        const Vec2 way = area.Centre() - position;
        const Vec2 wanted = velocity * 0.4f + way * 0.2f;
        const Vec2 share = glm::abs(Normalized(wanted));
        for (const int axis : {0, 1}) {
            const float change = Sign(wanted[axis] - velocity[axis]);
            const bool reverses =
                way[axis] * change > 0 && wanted[axis] * change >= 0 && velocity[axis] * change < 0;
            const float rate = reverses ? maxReversalHomingVelocityDelta : maxHomingVelocityDelta;
            velocity[axis] =
                MoveTowards(velocity[axis], wanted[axis], share[axis] * rate * HXStage::deltaTime);
        }
        EqualizeGroundVelocityToAirVelocity();
    }
    playerSeams.pushDisc(*this);
}

void VadodJumpDisc::Push(const Rect& pusher, Vec2 pushVelocity, bool instantEjection) {
    const Rect clear = pusher.Grown({halfWidth, halfHeight});
    for (const int axis : {0, 1}) {
        if (pushVelocity[axis] == 0) continue;
        const float way = Sign(pushVelocity[axis]);
        const float left = Max(((way > 0 ? clear.max : clear.min)[axis] - position[axis]) * way, 0);
        position[axis] +=
            way * (instantEjection ? left : Min(left, Abs(pushVelocity[axis]) * HXStage::deltaTime));
        if (instantEjection || axis == 1) velocity[axis] = way * Max(velocity[axis] * way, 0);
    }
}

void VadodJumpDisc::KeepInsideBoundaries() {
    if (!parentObject) return;
    const HXCamera& camera = *HXCamera::stageCamera;
    if (camera.enforceBoundaryB) position.y = Max(position.y, camera.yBoundaryB - hbTouch.bottom);
    if (camera.enforceBoundaryT) position.y = Min(position.y, camera.yBoundaryT - hbTouch.top);
    if (camera.enforceBoundaryR) position.x = Min(position.x, camera.xBoundaryR - hbTouch.right);
    if (camera.enforceBoundaryL) position.x = Max(position.x, camera.xBoundaryL - hbTouch.left);
}

/// It pulls a player towards itself.
void VadodJumpDisc::HitPlayers() {
    ForEachFoeTouching(*this, hbTouch, faction, [&](HXPlayer& player) {
        if (player.invincibilityTime > 0 && player.health <= 0) return;
        const Vec2 outward = Direction(Abs(AngleOf(player.position - position)));
        if (!player.AddComboHit(*this, hbTouch, 0.2f, outward * -5.0f + Vec2(0, 3))) return;
        targetEnemy = &player;
        hitStun = attackHitStun;
    });
}

bool VadodJumpDisc::HasLivingTarget() const {
    return !IsFinished(targetEnemy);
}

float VadodJumpDisc::BeginWarp() {
    state = &VadodJumpDisc::State_Hang;
    parentIsWarping = true;
    genericTimer = hangTime;

    HXBaseObject& thrower = *parentObject;
    VadodSpin::SpawnOn(thrower);
    const float speed = Abs(thrower.onGround ? thrower.groundVel : thrower.velocity.x);
    thrower.velocity = {};
    thrower.groundVel = 0;
    return speed;
}

bool VadodJumpDisc::PullIn(HXBaseObject& body, float& ticksLeft) const {
    constexpr float SINGLE_VadodDiscWarp_MinVelocity = 4;
    constexpr float SINGLE_VadodDiscWarp_MaxVelocity = 16;
    const Vec2 way = position - body.position;
    if (Dot(body.velocity, way) < -HXResources::SINGLE_EPSILON) return true;
    const float speed =
        Max(Length(body.velocity), Clamp(maxDistanceFromParent / SINGLE_VadodDiscWarp_TimeLimit,
                                         SINGLE_VadodDiscWarp_MinVelocity, SINGLE_VadodDiscWarp_MaxVelocity));
    body.velocity = Normalized(way) * speed;
    if (Length(way) <= speed * HXStage::deltaTime) return true;
    ticksLeft -= HXStage::deltaTime;
    return ticksLeft <= 0;
}

void VadodJumpDisc::EndWarp() {
    parentHasWarpedSuccessfully = true;
    parentIsWarping = false;
}

[[maybe_unused]] static const bool discJoinsEventHiding =
    EventHiding::Join({.order = 12,
                       .classID = &VadodJumpDisc::classID,
                       .belongsTo = EventHiding::ParentIs<VadodJumpDisc>,
                       .release = [](HXBaseObject& o, HXBaseObject& p) {
                           MoveOwner* owner = MoveOwner::Of(&p);
                           if (owner && owner->vadodJumpDisc.Get() == &o) owner->vadodJumpDisc = nullptr;
                           static_cast<VadodJumpDisc&>(o).parentObject = nullptr;
                       }});

}  // namespace headlong
