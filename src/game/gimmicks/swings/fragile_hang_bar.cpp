/*
 * Three states follow one another: hanging wears fallTime down and lowers the bar, a spent bar
 * falls until it is out of view, and a hidden one waits for its respawn, if that is enabled,
 * before the first state returns. Tick runs whichever is current. Letting go pauses the wear and
 * does not undo it, since fallTime carries over from one grab to the next. Begin must run first,
 * because the sag and Reappear both work from the values it saves.
 */
#include "game/gimmicks/swings/fragile_hang_bar.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/items/effects/dust.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(FragileHangBar, HXBaseObject) {
    FIELDS(hbBar, hbPlayerOffset, fallTime, maxMoveDist, fallSpeed, fallAngleSpeed, dustPoints,
           respawnEnabled, sfxGrab, sfxFall, sfxCreak);
}

void FragileHangBar::Begin() {
    state = &FragileHangBar::State_Default;
    fallTimeStart = fallTime;
    startPos = Vec2(object->Position());
    hbBackup = hbBar;
    // The creak and the first dust come after half of the hanging time, 50 of 100 ticks, and
    // ShedDust then sets the shorter interval.
    dustTimer = fallTime / 2;
    // The points become places in the stage here, once, so dust keeps coming from the starting
    // height while the bar sags.
    for (Vec2& point : dustPoints) point += startPos;
    useRotation = true;
    StageObject::Begin();
}

void FragileHangBar::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void FragileHangBar::State_Default() {
    dismountTime -= HXStage::deltaTime;
    if (!targetPlayer && dismountTime <= 0) Grab();
    if (HXPlayer* const rider = targetPlayer.Get()) Sag(*rider);
}

void FragileHangBar::Grab() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering() || !HXCollision::CheckOOBB(*this, hbBar, player, player.hbTouch))
            continue;
        // The bar itself is what the player hangs from, so that no earlier gimmick is left in the record.
        Riders::GrabBar(player, *this, {.hang = {0, -hbPlayerOffset}, .sound = sfxGrab});
        Riders::RefreshAirMoves(player);
        targetPlayer = &player;
        activationMode = ALWAYS_ACTIVE;
        return;
    }
}

void FragileHangBar::Sag(HXPlayer& rider) {
    const float t = HXStage::deltaTime;
    rider.position = Vec2(object->Position()) + Vec2(0, -hbPlayerOffset);
    fallTime -= t;
    // With fallTimeStart 100, fallTime 75 and maxMoveDist 32 the sag is 8 pixels; it reaches the
    // full 32 when fallTime gets to 0. A maxMoveDist of 0 breaks the bar on the first tick of
    // hanging.
    const float sag = Clamp(maxMoveDist * (fallTimeStart - fallTime) / fallTimeStart, 0.0f, maxMoveDist);
    position.y = startPos.y - sag;
    dustTimer -= t;
    if (dustTimer <= 0) ShedDust();
    if (rider.input.jumpPress) {
        Action_Dismount(true);
    } else if (rider.input.attackPress) {
        Action_Dismount(false);
    } else if (!rider.IsIn(&HXPlayer::State_Hanging) || rider.targetGimmick.Get() != this) {
        // It let go by a guard, or was hurt: nothing more to hold.
        targetPlayer = nullptr;
        activationMode = XY_RANGE;
        dismountTime = kRegrabTicks;
    }
    if (sag < maxMoveDist) return;
    // A rider still holding on is let go first. Action_Dismount sets XY_RANGE, so ALWAYS_ACTIVE
    // has to be set after it.
    if (targetPlayer) Action_Dismount(false);
    HXAudio::PlaySfx(sfxFall);
    state = &FragileHangBar::State_Fall;
    // It must fall out of its range and beyond before it can come back.
    activationMode = ALWAYS_ACTIVE;
}

void FragileHangBar::ShedDust() {
    if (!creaked) HXAudio::PlaySfx(sfxCreak);
    creaked = true;
    for (const Vec2 point : dustPoints)
        Dust::Blow({.at = point, .velocity = {static_cast<float>(Random::Int(0, 4)) - 2, -2}});
    dustTimer = kDustEvery;
}

void FragileHangBar::Action_Dismount(bool jumped) {
    HXPlayer* const rider = targetPlayer.Get();
    targetPlayer = nullptr;
    activationMode = XY_RANGE;
    dismountTime = kRegrabTicks;
    if (!rider) return;
    rider->angle = 0;
    rider->onGround = false;
    rider->targetGimmick = nullptr;
    rider->gimmickOffset = {};
    rider->ReturnToGeneralState(false);
    if (jumped && !rider->IsKOdOrRecovering()) rider->Action_Jump();
    rider->onGround = false;
    rider->barTimer = 10;
}

void FragileHangBar::State_Fall() {
    const float t = HXStage::deltaTime;
    position.y -= fallSpeed * t;
    angle += fallAngleSpeed * t;
    if (InView(position, activationRange + RespawnWatch::kExtraRange)) return;
    state = &FragileHangBar::State_Inactive;
    // Scale 0 hides the bar without switching it off, so State_Inactive can go on watching for the
    // respawn.
    object->SetLocalScale(Vec3(0));
}

void FragileHangBar::State_Inactive() {
    if (respawnEnabled && respawn.ShouldReappear(*this, startPos)) Reappear();
}

// dismountTime is left alone: it was set to kRegrabTicks at the break and counts down only in
// State_Default, so a bar that has come back cannot be grabbed for about 50 ticks.
void FragileHangBar::Reappear() {
    activationMode = XY_RANGE;
    fallTime = fallTimeStart;
    hbBar = hbBackup;
    position = startPos;
    state = &FragileHangBar::State_Default;
    object->SetLocalScale(Vec3(1));
    angle = 0;
    object->SetAngle(0);
    creaked = false;
    dustTimer = fallTime / 2;
}

}  // namespace headlong
