#include "game/stage_objects/sg/sg_escape_hatch.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(SGEscapeHatch, HXBaseObject) {
    FIELDS(hbPipeEntry, travelDistance, travelSpeed, sfxEntry, sfxExit, particleVelocity);
}

void SGEscapeHatch::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (travelDistance == 0)
        where.ReportAt("travelDistance", "a pipe needs a far end: `travelDistance` not 0");
    if (travelSpeed == 0) where.ReportAt("travelSpeed", "a hero in the pipe would never move: not 0");
    if (hbPipeEntry.top <= hbPipeEntry.bottom || hbPipeEntry.right <= hbPipeEntry.left)
        where.ReportAt("hbPipeEntry", "the mouth of the pipe needs a box, its top above its bottom");
}

void SGEscapeHatch::Begin() {
    state = &SGEscapeHatch::State_Default;
    StageObject::Begin();
}

void SGEscapeHatch::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

// After an exit the pipe puffs smoke along the hero's way out, and takes nobody until it is done.
void SGEscapeHatch::State_Default() {
    if (particleTimer < kTrailTicks) return BlowTrail();
    if (activationMode != XY_RANGE) activationMode = XY_RANGE;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsIn(&HXPlayer::State_Ball) ||
            !HXCollision::CheckOOBB(*this, hbPipeEntry, player, player.hbTouch))
            continue;
        // The last of two who touch it in one tick is the one who rides; the first is never held.
        hold.Take(player);
        player.position.y = position.y;
        player.Action_StopSound();
        activationMode = ALWAYS_ACTIVE;
        state = &SGEscapeHatch::State_TravelStraight;
        HXAudio::PlaySfx(sfxEntry);
        break;
    }
}

void SGEscapeHatch::BlowTrail() {
    if (Wrap(particleTimer, kPuffsApart) < 1)
        SmokeBlast::Spawn(particleSpawn + particleVelocity * particleTimer);
    particleTimer += HXStage::deltaTime;
}

// Level through the pipe, towards its far end whichever way `travelSpeed` is written.
void SGEscapeHatch::State_TravelStraight() {
    HXPlayer* const rider = hold.Rider();
    if (!rider) {
        state = &SGEscapeHatch::State_Default;
        activationMode = XY_RANGE;
        return;
    }
    rider->Hold(HXPlayer::HoldFor::Ride);
    rider->terrainCollision = false;
    rider->SetPlayerAnimation("Rolling");
    rider->jumpReleaseFlag = rider->jumpAbilityFlag = false;
    rider->position.y = position.y;
    rider->position.x += Abs(travelSpeed) * Sign(travelDistance) * HXStage::deltaTime;
    if (!Arrived(rider->position.x)) return;
    rider->position.x = ExitX();
    state = &SGEscapeHatch::State_ExitStraight;
}

bool SGEscapeHatch::Arrived(float x) const {
    return travelDistance <= 0 ? x <= ExitX() : x >= ExitX();
}

// Out of the top of the far end, then down onto the quay; the smoke starts a tick later.
void SGEscapeHatch::State_ExitStraight() {
    HXPlayer* const rider = hold.Rider();
    if (!rider) {
        state = &SGEscapeHatch::State_Default;
        particleTimer = 0;
        HXAudio::PlaySfx(sfxExit);
        return;
    }
    rider->SetPlayerAnimation("Rolling");
    hold.Release({.velocity = Vec2(0, kExitDrop), .onGround = false});
    rider->terrainCollision = true;
    rider->onGround = false;
    rider->position.y += hbPipeEntry.top - hbPipeEntry.bottom;
    particleSpawn = rider->position;
    particleVelocity = rider->velocity;
}

}  // namespace headlong
