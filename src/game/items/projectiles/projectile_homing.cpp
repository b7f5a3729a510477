/*
 * Keeps a bomb hovering at an offset from its landing point, drops it along the straight line
 * between them and puts it back to be dropped again. Begin fixes the landing point, and an outside
 * change to State_Fall starts the fall. An explosion or falling too far below the view returns it
 * to State_Default, which resets its place and progress on the next tick.
 */
#include "game/items/projectiles/projectile_homing.hpp"

#include "engine/content/description.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/projectiles/projectile_helpers.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"

namespace headlong {
namespace {

constexpr float kShake = 8;

}  // namespace

DESCRIBE_CLASS(ProjectileHoming, HXBaseObject) {
    FIELDS(hbTouch, offset, moveSpeed, despawnBelow, trackOffsetY, offsetMax, soundRange, sfxExplode);
}

void ProjectileHoming::Begin() {
    StageObject::Begin();
    start = position;
}

void ProjectileHoming::Tick() {
    state.Run(*this);
    playSounds = IsInEarshot(position, soundRange);
    if (despawnBelow > 0 && position.y < HXCamera::stageCamera->bottom - despawnBelow)
        state = &ProjectileHoming::State_Default;
    // The offset stays fixed during a fall, because State_Fall works out its whole path from it
    // each tick.
    if (state != &ProjectileHoming::State_Fall && trackOffsetY != 0) TrackPlayers();
}

void ProjectileHoming::State_Default() {
    position = start + offset;
    movementTimer = 0;
}

void ProjectileHoming::State_Fall() {
    const float distance = Length(offset);
    // Dividing by the distance keeps the speed the same for any offset: 200 pixels at a moveSpeed
    // of 4 add 0.02 per tick and take 50 ticks. With no distance it lands at once instead of
    // dividing by 0.
    movementTimer = distance > 0 ? Clamp01(movementTimer + moveSpeed / distance * StageTime::deltaTime) : 1;
    position = Lerp(start + offset, start, movementTimer);
    if (movementTimer >= 1 || TouchesVulnerablePlayer()) Explode();
}

bool ProjectileHoming::TouchesVulnerablePlayer() const {
    for (const HXPlayer& player : HXPlayer::Active()) {
        // An invincible player doesn't set it off, so it falls on past them.
        if (player.IsKOdUnrecoverably() || player.invincibilityTime > 0) continue;
        if (HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) return true;
    }
    return false;
}

void ProjectileHoming::Explode() {
    BigExplosion::Spawn(position);
    if (playSounds) {
        HXAudio::PlaySfx(sfxExplode);
        HXCamera::Shake(kShake);
    }
    state = &ProjectileHoming::State_Default;
    movementTimer = 0;
    activationMode = XY_RANGE;
}

void ProjectileHoming::TrackPlayers() {
    for (const HXPlayer& player : HXPlayer::Active()) {
        // With several players, the last one in the list who can still play sets the height.
        if (!player.IsKOdUnrecoverably())
            offset.y = Min(player.position.y - start.y + trackOffsetY, offsetMax.y);
    }
}

}  // namespace headlong
