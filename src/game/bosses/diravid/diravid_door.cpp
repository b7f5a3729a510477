#include "game/bosses/diravid/diravid_door.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/shade.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/ph/ph_drill_ride.hpp"

namespace headlong {
namespace {

constexpr float kWheelTurn = 3.5f;  ///< Degrees per pixel per tick of its speed.
constexpr float kBobTurn = 7.5f;
constexpr float kHoldTicks = 30;  ///< Of the launch cycle, with the drill still in its hold.
constexpr float kLaunchReady = 45;
constexpr float kLaunchCycle = 135;
constexpr float kLaunchSpeed = 8;
constexpr float kPatrolAccel = 0.2f;
constexpr float kPatrolTop = 4;
constexpr float kClimaxTimer = 220;  ///< Where the timeline jumps at the climax: 50 ticks to its end.
// The view, widened, within which it attacks.
constexpr float kSeenAbove = 100;
constexpr float kSeenAside = 150;
/// Pixels per tick at which a hero who lands on its roof is thrown off it, onto the ramp before its face: its
/// roof is armour that nothing strikes through, and from up there, behind its face, she meets only its
/// rockets.
constexpr Vec2 kRoofThrow{-3, 5};

}  // namespace

DESCRIBE_CLASS(DiravidDoor, DiravidBase) {
    FIELDS(moveRange, instantKOObject, drillHotspot, doorSegments);
}

void DiravidDoor::CheckContent(const Node& where) const {
    DiravidBase::CheckContent(where);
    if (moveRange <= 0)
        where.ReportAt("moveRange", "a door needs a `moveRange` above 0 to roll along its ramp");
}

void DiravidDoor::SetUp() {
    SetUpMachinery();
    if (drill) drill->object->SetParent(nullptr, Keep::WorldPose);
    for (const Ref<Object>& segment : doorSegments) {
        if (segment) segment->SetParent(nullptr, Keep::WorldPose);
    }
}

// It has no fight to start: it attacks whoever it sees, and breaks whenever it is passed.
bool DiravidDoor::ReadyToFight() const {
    return OnScreen(kSeenAbove, -kSeenAbove, kSeenAside, -kSeenAside) || Passed();
}

void DiravidDoor::EnterFight() {
    state = &DiravidDoor::State_Patrol;
}

void DiravidDoor::MoveParts() {
    LookAtTarget(-1);
    AnimateJaw();
    TurnWheels(kWheelTurn * velocity.x * HXStage::deltaTime);
    if (isDismantled) return;
    RecoverCannon();
    Bob(kBobTurn * velocity.x * HXStage::deltaTime);
}

bool DiravidDoor::Passed() const {
    return instantKOObject && instantKOObject->Position().x > start.x - kKOReach;
}

void DiravidDoor::State_Patrol() {
    if (targetX == 0 || position.x == start.x + targetX) targetX = targetX == 0 ? moveRange : -targetX;
    if (targetPlayer && OnScreen(kSeenAbove, -kSeenAbove, kSeenAside, -kSeenAside)) {
        genericTimer = 0;
        if (targetPlayer->position.x < position.x - kLaserReach) {
            state = &DiravidDoor::State_Laser;
            CreateWarning();
        } else {
            state = &DiravidDoor::State_Missile;
        }
    }
    FightStep();
}

void DiravidDoor::State_Laser() {
    if (RunLaser()) state = &DiravidDoor::State_Patrol;
    FightStep();
}

// Its rockets are signed as the train's are: a newcomer on the ramp below meets them with nothing else to
// tell her where they come down.
void DiravidDoor::State_Missile() {
    if (RunMissiles(true)) state = &DiravidDoor::State_Patrol;
    FightStep();
}

void DiravidDoor::FightStep() {
    // What passes it breaks it at once, wherever its health stands.
    if (health > 0 && Passed()) {
        health = 0;
        invincibility = 0;
    }
    InteractWithObjects();
    if (state == &BossBase::State_Death) {
        ShaderUpdateEyelid();
        return;
    }
    ThrowOffTheRoof(kRoofThrow);
    HoldDrill();
    LaunchDrill();
    Patrol();
    ShaderUpdateEyelid();
}

void DiravidDoor::HoldDrill() {
    if (!drill || drill->state != &PHDrillRide::State_Default) return;
    if (drill->hbAttack.enabled) {
        drill->hbAttack.enabled = false;
        drill->activationMode = XY_RANGE;
    }
    if (jawTimer < kHoldTicks && drillHotspot) {
        drill->start = Vec2(drillHotspot->Position());
        drill->position = drill->start;
        drill->hbTouch.enabled = false;
    }
}

void DiravidDoor::LaunchDrill() {
    if (!drill) return;
    const bool idle = drill->state == &PHDrillRide::State_Default;
    if (position.x < start.x && idle && jawTimer < kLaunchReady) {
        velocity.x = 0;
        jawTimer += HXStage::deltaTime;
        return;
    }
    if (jawTimer < kLaunchReady) return;
    velocity.x = 0;
    jawTimer += HXStage::deltaTime;
    if (jawTimer < kLaunchCycle) {
        openJaw = true;
        if (jawOffset <= 0 && idle) {
            drill->hbTouch.enabled = true;
            drill->activationMode = ALWAYS_ACTIVE;
            drill->state = &PHDrillRide::State_Projectile;
            drill->projectileSpeed = kLaunchSpeed + velocity.x / 2;
        }
    } else {
        openJaw = false;
        jawTimer = 0;
    }
}

void DiravidDoor::Patrol() {
    const Vec2 before = position;
    const float goal = start.x + targetX;
    const float t = HXStage::deltaTime;
    if (position.x < goal) {
        position.x = std::min(position.x + velocity.x * t, goal);
        velocity.x = std::clamp(velocity.x + kPatrolAccel * t, -kPatrolTop, kPatrolTop);
    } else if (position.x > goal) {
        position.x = std::max(position.x + velocity.x * t, goal);
        velocity.x = std::clamp(velocity.x - kPatrolAccel * t, -kPatrolTop, kPatrolTop);
    } else {
        velocity.x = 0;
    }
    // Along its ramp of 45 degrees.
    position.y = start.y + (position.x - start.x);
    CarryPlayers(position - before);
}

void DiravidDoor::OnKnockOut() {
    if (Passed()) {
        genericTimer = kMarks.climax - 1;
        genericFlag = true;
    }
    DiravidBase::OnKnockOut();
}

void DiravidDoor::WhileDying() {
    if (genericTimer >= kMarks.bigBlasts && genericTimer < kMarks.climax) {
        genericFlag = true;
        flash.time = 4;
    }
}

void DiravidDoor::OnClimax() {
    DiravidBase::OnClimax();
    for (const Ref<Object>& segment : doorSegments) {
        if (!segment) continue;
        if (const Ref<Collider> solid = segment->Get<Collider>()) solid->SetEnabled(false);
        segment->SetParent(object, Keep::WorldPose);
    }
    genericTimer = kClimaxTimer;
}

// No card: the stage goes on beyond it.
void DiravidDoor::LeaveReward() {
    Shade::Spawn(position);
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
