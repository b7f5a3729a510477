/*
 * Takes a home-run gong through a loop of hanging, falling and waiting. A killing hit knocks it
 * loose, DeathStep drops it until it meets terrain, and Land scores it and switches it to
 * State_Inactive. It stays parked there until `readyToReset` is set, which puts it back and
 * returns it to State_Default.
 */
#include "game/arena/item_gong.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "game/arena/arena_home_run.hpp"
#include "game/items/effects/confetti.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(ItemGong, EnemyBase) {
    FIELDS(homeRunParent, pointsToGive, confettiSprite, confettiColor);
}

void ItemGong::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (pointsToGive < 0 || pointsToGive > kMostPoints)
        where.ReportAt("pointsToGive", fmt::format("a gong gives from 0 to {} points", kMostPoints));
}

void ItemGong::Begin() {
    home.Remember(*this);
    isHarmless = true;
    RegularEnemy::Begin();
}

void ItemGong::OnHit(DamageResult result) {
    if (result != KILLED) return;
    home.KnockLoose(*this);
    // Integer division rounds down: 250 points give 25 here, and Land then adds the full 250.
    // Below 10 points the knock scores 0.
    if (homeRunParent) homeRunParent->Score(pointsToGive / kKnockShare);
}

void ItemGong::DeathStep() {
    const float t = HXStage::deltaTime;
    velocity.y -= kDeathGravity * t;
    position += velocity * t;
    angle -= deathSpinSpeed * t;
    if (HXCollision::CheckTerrainCircleThroughPlatforms(*this, kDeathProbe)) Land();
}

void ItemGong::Land() {
    if (homeRunParent) homeRunParent->Score(pointsToGive);
    ConfettiBurst(position, HarmlessTarget::kGongConfetti, confettiSprite, confettiColor);
    SmokeBlast::Spawn(position);
    HXAudio::PlaySfx(sfxExplode);
    state = &ItemGong::State_Inactive;
}

void ItemGong::State_Inactive() {
    HarmlessTarget::Park(*this);
    if (!readyToReset) return;
    home.PutBack(*this);
    state = &ItemGong::State_Default;
    // Cleared so that one request resets the gong once; left set, it would bring the gong straight
    // back after its next landing.
    readyToReset = false;
    activationMode = XY_RANGE;
}

}  // namespace headlong
