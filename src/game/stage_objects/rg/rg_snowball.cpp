/*
 * Keeps a ball wrapped round the hero in targetPlayer, copying his position and growing with the
 * distance he rolls. Whoever spawns a ball must set targetPlayer before its first full Tick, since
 * a ball without a hero bursts at once. Roll drives the hero as well as the ball: it handles his
 * jump and ends his rolling on a wall or after a hard landing. It does not burst the ball itself;
 * a later Tick finds that Rolls no longer holds and calls Burst.
 */
#include "game/stage_objects/rg/rg_snowball.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/debris.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kSmallestScale = 0.4f;
constexpr float kShedEvery = 10;  ///< Pixels rolled.
// Full weight takes 2000 pixels of rolling.
constexpr float kGrowthPerPixel = 0.0005f;
constexpr float kAnimationPerSpeed = 0.15f;
constexpr float kJumpAnimationSpeed = 2;
constexpr float kFallThatSmashes = -1;  ///< Pixels per tick; a hop that falls no faster keeps the ball.
constexpr float kBurstRadius = 16;
constexpr float kBurstSpeed = 6;
constexpr float kBurstScatter = 6;
constexpr float kBurstLift = 4;
constexpr float kBurstFirstAngle = 45;
constexpr float kBurstAngleStep = 12;

DamageResult DamageCheck_RGSnowball(HXBaseEnemy& enemy, RGSnowball& ball) {
    const Contact contact = enemy.ContactWith(ball, ball.hbTouch);
    if (!contact) return NO_DAMAGE;
    return enemy.TakeHit(contact, {.from = ball.position,
                                   .damage = RGSnowball::kEnemyDamage,
                                   .invincibility = RGSnowball::kEnemyInvincibility,
                                   .knockback = ball.velocity,
                                   .hitSfx = HXAudio::SFX_HIT_MEDIUM});
}

// Being a namespace-scope object, it fills the slot during static initialization, with no call
// from elsewhere.
const FillsDamageSlot<RGSnowball> check(DamageSlot::RGSnowball, DamageCheck_RGSnowball);

}  // namespace

DESCRIBE_CLASS(RGSnowball, HXBaseObject) {
    FIELDS(hbTouch, weight, snowDebris, snowDebrisLarge, sfxRolling, sfxBreak);
}

// Puts back the growth and landing state, so a ball starts at its smallest whatever the object
// held before.
void RGSnowball::ObjectCreated() {
    activationMode = XY_RANGE;
    weight = 0;
    snowTimer = 0;
    scale = {kSmallestScale, kSmallestScale, 1};
    readyToSmash = false;
}

// The loop starts silent, and Tick raises it to the saved effects volume once objects are
// registered. Without sfxRolling there is no channel, which Tick allows for.
void RGSnowball::Begin() {
    if (sfxRolling) {
        audioChannel = AudioCheck::CreateSource("SwitchAudioSource", object);
        audioChannel->clip = sfxRolling;
        audioChannel->playOnEnable = true;
        audioChannel->loop = true;
        audioChannel->volume = 0;
    }
    StageObject::Begin();
}

void RGSnowball::Tick() {
    if (!StageTime::objectsRegistered) return;
    if (audioChannel) audioChannel->volume = HXSaveManager::volumeSfx;
    // Has to come before targetPlayer is dereferenced, since Rolls also covers a null hero.
    if (!Rolls()) {
        Burst();
        return;
    }
    HXPlayer& player = *targetPlayer;
    if (!Roll(player)) return;
    position = player.position;
    // Weight 0.5 gives 0.4 + 0.6 * 0.5 = 0.7 of full size.
    const float size = kSmallestScale + (1 - kSmallestScale) * weight;
    scale = {size, size, 1};
    // A larger ball turns less for the same speed: at groundVel 12 it is 24 degrees for weight 0
    // and 6 for weight 1.
    angle -= player.groundVel * (2 - 1.5f * weight);
}

bool RGSnowball::Rolls() const {
    return targetPlayer && targetPlayer->state == &HXPlayer::State_Ball_Physics &&
           !targetPlayer->IsKOdOrRecovering(false);
}

bool RGSnowball::Roll(HXPlayer& player) {
    player.SetPlayerAnimation("Rolling");
    if (!player.onGround) {
        // The flag outlasts the fall and is read on landing. The early return below also means
        // that the ball neither grows nor sheds in the air.
        if (player.velocity.y < kFallThatSmashes) readyToSmash = true;
        // Against a wall in the air the ball comes apart on its next step.
        if (player.colliderWall) player.ReleaseIntoAir();
        return true;
    }
    if (readyToSmash) {
        player.ReturnToGeneralState();
        return false;
    }
    if (player.colliderWall) {
        player.ReturnToGeneralState(false);
        return false;
    }
    player.animator->speed = Abs(player.groundVel) * kAnimationPerSpeed;
    // The rest of this step still counts as rolling after a jump; only the animation speed set
    // just above is replaced.
    if (player.input.jumpPress) {
        player.Action_SoftJump();
        player.animator->speed = kJumpAnimationSpeed;
    }
    const float rolled = Abs(player.groundVel) * HXStage::deltaTime;
    snowTimer += rolled;
    // The count restarts from zero and drops any surplus, so a step sheds at most one chunk. At 4
    // pixels a step the third one sheds, at 12.
    if (snowTimer >= kShedEvery) {
        snowTimer = 0;
        ShedChunk(player);
    }
    weight = std::min(weight + rolled * kGrowthPerPixel, 1.0f);
    return true;
}

void RGSnowball::ShedChunk(const HXPlayer& player) {
    const Vec2 at{player.position.x + Random::Float(-16, 16), player.position.y + Random::Float(-16, -8)};
    // Chunks fly up and lean against the roll: at groundVel 15 the sideways speed lies between -8
    // and 2.
    const Vec2 flight{Random::Float(-5, 5) - 0.2f * player.groundVel, Random::Float(4, 8)};
    Glass::Throw(at, flight, snowDebris);
}

void RGSnowball::Burst() {
    targetPlayer = nullptr;
    // Weight 0.5 makes the first 15 chunks large and the other 21 small; at full weight six small
    // ones remain.
    const int large = static_cast<int>(weight * kLargeChunksAtFullWeight);
    for (int i = 0; i < kBurstChunks; ++i) {
        // Steps of 12 degrees close the circle after 30 chunks, so the last six share the angles
        // of the first six.
        const float t = kBurstFirstAngle + kBurstAngleStep * static_cast<float>(i);
        const Vec2 at{position.x + kBurstRadius * CosDeg(t) + Random::Float(-8, 8),
                      position.y + kBurstRadius * SinDeg(t) + Random::Float(-8, 8)};
        const Vec2 flight{
            kBurstSpeed * CosDeg(t) + Random::Float(-kBurstScatter, kBurstScatter),
            kBurstSpeed * SinDeg(t) + Random::Float(-kBurstScatter, kBurstScatter) + kBurstLift};
        Glass::Throw(at, flight, i < large ? snowDebrisLarge : snowDebris);
    }
    HXAudio::PlaySfx(sfxBreak);
    Despawn();
}

}  // namespace headlong
