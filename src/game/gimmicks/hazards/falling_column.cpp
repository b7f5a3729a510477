/*
 * Drops columns once a player crosses a trigger line. The trigger turns active when a player is
 * within its band, and then its genericTimer counts up; a column reads that timer through
 * parentObject and may fall once it passes kFallDelay. Height decreases downwards, so falling
 * means a negative velocity.y. In a column's Tick, Fall sets that velocity before PushPlayers uses
 * it, and the landing zeroes it, which ends the pushing.
 */
#include "game/gimmicks/hazards/falling_column.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTriggerWidth = 200;
constexpr float kTriggerShake = 20;
constexpr float kRiseSpeed = 20;  ///< Pixels per tick.
constexpr float kLandingShake = 30;
const Vec2 kWarningBox{256, 360};
const Vec2 kWarningOffset{64, 0};

}  // namespace

DESCRIBE_CLASS(FallingColumnTrigger, HXBaseObject) {
    FIELDS(triggerXPosition, sfxTrigger, active, genericTimer);
}

void FallingColumnTrigger::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    if (spriteRenderer && !active) spriteRenderer->SetEnabled(false);
    StageObject::Begin();
}

void FallingColumnTrigger::Tick() {
    if (!active) {
        for (const HXPlayer& player : HXPlayer::Active()) {
            if (player.position.x <= triggerXPosition ||
                player.position.x >= triggerXPosition + kTriggerWidth)
                continue;
            active = true;
            if (spriteRenderer) spriteRenderer->SetEnabled(true);
            HXCamera::Shake(kTriggerShake);
            HXAudio::PlaySfx(sfxTrigger);
            break;
        }
        return;
    }
    // The timer stops at about 200, well beyond the 60 that the columns wait for.
    if (genericTimer >= kRiseTicks) return;
    position.y += kRiseSpeed * HXStage::deltaTime;
    genericTimer += HXStage::deltaTime;
}

DESCRIBE_CLASS(FallingColumn, HXBaseObject) {
    FIELDS(parentObject, targetCamera, fallDistance, hbSolid, sfxAlarm, sfxHitGround, sfxBreakTerrain,
           giveWarning, warningDuration, shutsBehind);
}

void FallingColumn::Begin() {
    startY = position.y;
    StageObject::Begin();
}

void FallingColumn::Tick() {
    const bool due = parentObject && parentObject->genericTimer > kFallDelay;
    // Once below startY the column has begun to fall and no longer asks who is shut out; the hold
    // applies only before the first step, and it delays the warning too.
    const bool falling = position.y < startY;
    if (due && (falling || !shutsBehind || !AHeroIsShutOut())) {
        if (giveWarning) Warn();
        Fall();
        SmashThrough();
    }
    if (object->tag == HXResources::STR_TAG_TERRAINSOLID && velocity.y != 0) PushPlayers();
}

// Needs parentObject, which the caller has checked through due. With the column at 1000 and the
// trigger at 1400, inside is 1, and a player at 950 gives -50 and is shut out.
bool FallingColumn::AHeroIsShutOut() const {
    const float inside = Sign(parentObject->triggerXPosition - position.x);
    for (const HXPlayer& player : HXPlayer::Active()) {
        if ((player.position.x - position.x) * inside < 0) return true;
    }
    return false;
}

void FallingColumn::Warn() {
    giveWarning = false;
    HXAudio::PlaySfx(sfxAlarm);
    const Ref<Warning> warning = Warning::Spawn(position + kWarningOffset);
    if (!warning) return;
    warning->parentObject = object;
    warning->warningBoxSize = kWarningBox;
    warning->top = true;
    warning->duration = warningDuration;
    warning->snapToParent = false;
    warning->parentOffset = kWarningOffset;
}

void FallingColumn::Fall() {
    // With startY 500 and fallDistance -100 the bottom is 400; steps of 16 reach 388 on the
    // seventh, and the landing sets it back to 400.
    const float bottom = startY + fallDistance;
    if (position.y > bottom) {
        velocity.y = -kFallSpeed;
        position.y -= kFallSpeed * HXStage::deltaTime;
    }
    // The landing counts once: it hands the column back to the stage's activation.
    if (position.y > bottom || activationMode != ALWAYS_ACTIVE) return;
    position.y = bottom;
    velocity.y = 0;
    activationMode = XY_RANGE;
    // Max keeps a stronger shake that is already running.
    if (targetCamera) targetCamera->screenShake = Max(targetCamera->screenShake, kLandingShake);
    HXAudio::PlaySfx(sfxHitGround);
    hasFallen = true;
}

void FallingColumn::SmashThrough() {
    terrainSfxTimer -= HXStage::deltaTime;
    // The timer limits the sound, not the smashing.
    SmashBreakables(*this, hbSolid, [&](HXBreakable&) {
        if (terrainSfxTimer > 0) return;
        HXAudio::PlaySfx(Random::Pick(sfxBreakTerrain));
        terrainSfxTimer = kBreakSoundGap;
    });
}

void FallingColumn::PushPlayers() {
    using enum HXCollision::Side;
    // The column is tested where this tick's fall takes it.
    const float ahead = velocity.y * HXStage::deltaTime;
    position.y += ahead;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (Riders::SolidBoxResponse(*this, hbSolid, player) != SIDE_BOTTOM) continue;
        if (player.colliderWall || player.onGround) player.Action_Crush();
    }
    // Undone because Fall has already moved the column; otherwise it would drop twice per tick.
    position.y -= ahead;
}

}  // namespace headlong
