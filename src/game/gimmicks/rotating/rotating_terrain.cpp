/*
 * Turns solid terrain between two rotations, one command at a time. Rotate throws the players off
 * the climbing gimmicks, disables the attached objects and enters State_Rotating, which moves
 * progress between 0 and 1 and blends the rotation from it. Arrive ends the turn, flips rotDir for
 * the next command and goes back to idle. A slowdown requested by Rotate lasts until Arrive resets
 * it.
 */
#include "game/gimmicks/rotating/rotating_terrain.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/climbing/hx_bar_trigger.hpp"
#include "game/gimmicks/climbing/hx_ladder_trigger.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kKickBarTicks = 10;

Quat AboutZ(float degrees) {
    return glm::angleAxis(degrees * kDegToRad, Vec3(0, 0, 1));
}

/// Shortest-way normalised interpolation.
Quat Nlerp(Quat from, Quat to, float t) {
    // A quaternion and its negative are the same rotation, so negating one when the dot product is
    // below 0 takes the shorter arc.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

void Kick(HXPlayer& player) {
    player.genericTimer = 0;
    player.SetPlayerAnimation("Jumping", {.aniPos = 0.5f, .aniChildPos = 0.5f});
    player.ReturnToGeneralState(false);
    player.velocity.y = 0;
    player.targetGimmick = nullptr;
    Riders::RefreshAirMoves(player);
    player.barTimer = kKickBarTicks;
}

/// Kicks the player when any of `gimmicks` still exists, whether it climbs that one or not.
template <class Gimmick>
void KickOff(HXPlayer& player, const Array<Ref<Gimmick>>& gimmicks) {
    if (gimmicks.empty()) return;
    for (const Ref<Gimmick>& gimmick : gimmicks) {
        if (!gimmick) continue;
        Kick(player);
        return;
    }
    // Reached when the list has entries but none of them still exists; an empty list leaves
    // targetGimmick alone.
    player.targetGimmick = nullptr;
}

}  // namespace

DESCRIBE_CLASS(RotatingTerrain, HXBaseObject) {
    FIELDS(targetRot, rotSpeed, rotDir, gameSpeed, movePlayerToCenter, alwaysGrabRange, sfxTurn, sfxSlowdown,
           grabBox, GrabbedObjects, setObjectsActive);
    EVENTS(Rotate);
}

void RotatingTerrain::CheckContent(const Node& where) const {
    // At 0 or less a turn never arrives, and holds whoever it carries for good.
    if (targetRot <= 0) where.Report("targetRot must be above 0");
    if (rotSpeed <= 0) where.Report("rotSpeed must be above 0");
}

void RotatingTerrain::Begin() {
    if (grabBox) grabBox->SetEnabled(false);
    carrier.Build(*object, GrabbedObjects);
    state = &RotatingTerrain::State_Idle;
    initRot = object->Rotation();
    // The target is absolute: terrain placed at 30 degrees with targetRot 90 ends at 90, not at
    // 120.
    tRot = AboutZ(targetRot);
    StageObject::Begin();
}

void RotatingTerrain::Tick() {
    state.Run(*this);
    if (setObjectsActive) {
        setObjectsActive = false;
        SetGrabbedObjectsActiveOnStart();
    }
}

float RotatingTerrain::TurnArc() const {
    // A targetRot of 270 gives 90, in keeping with Nlerp, which goes the short way round.
    return targetRot <= 180 ? targetRot : 360 - targetRot;
}

void RotatingTerrain::Rotate() {
    if (gameSpeed < 1) {
        // The length of the turn in ticks: 5 degrees a second over an arc of 90 takes 1080. Abs is
        // needed because rotDir is -1 on the way back.
        const float ticks = Abs(60 / (rotSpeed / TurnArc() * static_cast<float>(rotDir)));
        gscrSlowdownOnRotation = HXStage::SetRequestGameSpeedChange(
            this, gameSpeed, ticks, GameSpeedChangeRequest::GameSpeedChangePriority_High);
        HXAudio::PlaySfx(sfxSlowdown);
    }
    for (HXPlayer& player : HXPlayer::Active()) {
        KickOff(player, carrier.ladders);
        KickOff(player, carrier.bars);
    }
    EnableGrabbedObjects(false);
    state = &RotatingTerrain::State_Rotating;
    HXAudio::PlaySfx(sfxTurn);
}

void RotatingTerrain::State_Rotating() {
    carrier.BeforeTurn(GrabbedObjects, alwaysGrabRange);
    progress += HXStage::frameTime * (rotSpeed / TurnArc()) * static_cast<float>(rotDir);
    if (rotDir < 0 && progress <= 0) {
        Arrive(false);
    } else if (rotDir > 0 && progress >= 1) {
        Arrive(true);
    }
    // Arrive has already clamped progress by now, so an overshoot to 1.01 still lands exactly on
    // tRot. The rotation has to change between the carrier's BeforeTurn and AfterTurn.
    object->SetRotation(Nlerp(initRot, tRot, progress));
    carrier.AfterTurn(GrabbedObjects);
    PullToCentre();
}

void RotatingTerrain::Arrive(bool turned) {
    progress = turned ? 1 : 0;
    rotDir = turned ? -1 : 1;
    state = &RotatingTerrain::State_Idle;
    // The general enable comes first, so that the switches for this end are applied on top of it.
    EnableGrabbedObjects(true);
    if (turned) {
        SetGrabbedObjectsActiveOnRotate();
    } else {
        SetGrabbedObjectsActiveOnStart();
    }
    if (gscrSlowdownOnRotation) HXStage::ResetRequestGameSpeedChange(gscrSlowdownOnRotation);
    gscrSlowdownOnRotation = nullptr;
}

void RotatingTerrain::PullToCentre() {
    const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kCentrePullRange);
    if (!movePlayerToCenter || !player || player->onGround) return;
    const float c = HXStage::frameScale * kCentrePullTicks;
    // Moves the player 1/c of the way to the middle: with a frameScale of 1, c is 80, and a player
    // 160 pixels off ends the tick 158 off.
    player->position = (position + player->position * (c - 1)) / c;
}

}  // namespace headlong
