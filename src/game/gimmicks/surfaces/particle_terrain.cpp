/*
 * Turns players' movement over or through loose terrain into braking, grains, scrapes and texture
 * scroll, and shakes a floor tile when someone lands on it. The terrain's tick first brakes the
 * players that count, then adds their remaining speed to its timers, and RaiseGrain spends those
 * timers once at the end. Timers, spawn point and speed offset belong to the terrain, not to a
 * player, so with several players the last one counted decides where the grain starts. The tile
 * has two states, idle and bouncing, with a latch that holds back a second answer to the same
 * landing.
 */
#include "game/gimmicks/surfaces/particle_terrain.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kGrainGravity = -0.7f;
constexpr float kFeetHeight = 8;  ///< Grains rise this far above the bottom of the body.

/// Towards `floor` from above, or towards `-floor` from below, by `step`, never past them.
float Brake(float speed, float floor, float step) {
    // With floor 2 and step 0.5, a speed of 5 becomes 4.5, 2.25 becomes 2 and -5 becomes -4.5;
    // from -2 to 2 it comes back unchanged.
    if (speed > floor) return Max(speed - step, floor);
    if (speed < -floor) return Min(speed + step, -floor);
    return speed;
}

}  // namespace

DESCRIBE_CLASS(ParticleTerrain, HXBaseObject) {
    FIELDS(particleSprites, sfxParticle, frequency, audioFrequency, surfaceFriction, frictionTarget,
           frictionClamp, checkThroughLayers, textureScroll, textureScrollSpeed, sfxJump);
}

DESCRIBE_CLASS(BoneFloor, HXBaseObject) {
    FIELDS(sfxBone, hbCollision);
}

void ParticleTerrain::Begin() {
    collider = object->Get<Collider>();
    if (const Ref<MeshRenderer> mesh = object->Get<MeshRenderer>()) textureMaterial = &mesh->OwnMaterial();
    StageObject::Begin();
}

bool ParticleTerrain::Counts(const HXPlayer& player) const {
    if (!collider) return false;
    const bool touching = player.colliderGround == collider || player.colliderWall == collider ||
                          player.colliderRoof == collider;
    // Mere contact needs ground speed, so someone standing still on top raises nothing; the point
    // test below also counts a player at rest inside.
    if (touching && player.groundVel != 0) return true;
    return checkThroughLayers && HXCollision::GetTerrainAtPoint(player.position, object->LayerMask(),
                                                                player.halfHeight) == collider;
}

void ParticleTerrain::Tick() {
    if (HXStage::IsPaused()) return;
    const float dt = HXStage::deltaTime;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!Counts(player)) continue;
        if (player.onGround) {
            BrakeOnGround(player);
        } else {
            SwimInside(player);
        }
        const float speed = Max(Abs(player.groundVel), Length(player.velocity));
        // The timers hold distance, not time: at speed 6 and frequency 16 the sum goes 6, 12, 18,
        // which pays for one grain and leaves 2. Two players add up.
        particleTimer += speed * dt;
        if (!sfxParticle.empty()) audioTimer += speed * dt;
        velOffset = player.onGround ? player.groundVel : player.velocity.x;
        const float feet = kFeetHeight - player.halfHeight;
        // A half height of 20 makes `feet` -12: at angle 0 the grain starts 12 below the middle,
        // and sine and cosine turn that offset with the body.
        spawnPos = player.position + Vec2(SinDeg(player.angle) * feet, CosDeg(player.angle) * feet);
    }
    // Runs even when nobody counted, so distance already stored is still spent, one grain a tick
    // at most.
    RaiseGrain();
}

void ParticleTerrain::BrakeOnGround(HXPlayer& player) {
    const float dt = HXStage::deltaTime;
    player.groundVel = Brake(player.groundVel, kSlowest, surfaceFriction * dt);
    if (textureScroll) ScrollTexture({textureScrollSpeed.x * player.groundVel * dt, 0});
}

void ParticleTerrain::SwimInside(HXPlayer& player) {
    const float dt = HXStage::deltaTime;
    // Zero friction switches off the braking, the repeated jump, the stroke and its sound; only
    // the texture scroll is left.
    if (surfaceFriction != 0) {
        const float step = surfaceFriction * dt;
        player.velocity.x = Brake(player.velocity.x, kSlowest, step);
        if (player.velocity.y > kSlowest) {
            // Max also lifts a slower rise up to frictionClamp. After a stroke sets both to 7, the
            // rise therefore eases off with the clamp, by 0.2 per tick, and takes 25 ticks to come
            // down to a frictionTarget of 2.
            player.velocity.y = Max(player.velocity.y - step, frictionClamp);
        } else if (player.velocity.y < -kSlowest) {
            player.velocity.y = Min(player.velocity.y + step, -kSlowest);
        }
        frictionClamp = Max(frictionTarget, frictionClamp - kClampRelax * dt);
        player.jumpAbilityFlag = true;
        player.noFlutter = true;

        const std::string_view animation = player.CurrentAnimation();
        // A fall faster than 3 has to be braked first before holding jump gives a stroke.
        // Switching to "Rolling" ends the condition, so the stroke does not repeat while that
        // animation lasts.
        if ((animation == "Jumping" || animation == "Pounce") && player.input.jumpHold &&
            player.velocity.y > -3) {
            player.velocity.y = kStrokeSpeed;
            frictionClamp = kStrokeSpeed;
            player.SetPlayerAnimation("Rolling");
        }
        if (player.IsIn(&HXPlayer::State_InAir) && player.input.jumpPress) {
            player.Action_SoftJump();
            soundPlayed = false;
        } else if (player.IsIn(&HXPlayer::State_Ground)) {
            soundPlayed = false;
        }
        // The flag keeps the sound from restarting on each tick inside; a new press of jump in the
        // air clears it just above, so that press is heard at once.
        if (sfxJump && !soundPlayed) {
            HXAudio::PlaySfx(sfxJump);
            soundPlayed = true;
        }
    }
    if (textureScroll) ScrollTexture(textureScrollSpeed * player.velocity * dt);
}

void ParticleTerrain::ScrollTexture(Vec2 move) {
    if (textureMaterial) textureMaterial->textureOffset += move;
}

void ParticleTerrain::RaiseGrain() {
    if (particleTimer <= frequency) return;
    // Subtracting instead of zeroing keeps the remainder for the next grain. The distance is spent
    // even if Glass is not registered and nothing is thrown.
    particleTimer -= frequency;
    if (Glass::IsRegistered()) {
        const Vec2 flight{Random::Float(-4, 4) + velOffset * 0.5f, Random::Float(3, 10)};
        Glass::Throw(spawnPos, flight, Random::Pick(particleSprites), kGrainGravity);
    }
    // Reached only on ticks when a grain is due, so scrapes never come more often than grains,
    // however small audioFrequency is.
    if (audioTimer <= audioFrequency || sfxParticle.empty()) return;
    audioTimer -= audioFrequency;
    const int count = sfxParticle.Count();
    HXAudio::PlaySfx(sfxParticle[WrapIndex(nextSound, count)]);
    // With two or more clips the step stays below the count, so it cannot land on the same clip,
    // and one subtraction is enough to wrap: of 5 clips, index 3 plus 3 gives 6, then 1.
    nextSound += Random::Int(1, Max(1, count - 2));
    if (nextSound >= count) nextSound -= count;
}

void BoneFloor::Begin() {
    startPos = Vec2(object->Position());
    StageObject::Begin();
}

void BoneFloor::Tick() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (HXCollision::CheckOOBB(*this, hbCollision, player, player.hbTouch)) {
            if (!collisionCheck && player.onGround) {
                state = STATE_BOUNCE;
                bounceTimer = kRattleTicks;
                HXAudio::PlaySfx(sfxBone);
                collisionCheck = true;
            }
        } else if (collisionCheck && state == STATE_IDLE) {
            // Rearms only after the rattle has ended, so a lone player who stays on the tile, or
            // hops during the rattle, gets one answer.
            collisionCheck = false;
        }
    }
    if (state != STATE_BOUNCE) return;
    const float shake = bounceTimer / kShakeDivisor;
    // Offset from startPos and not from the current position, so the shakes do not add up to a
    // drift. The shake shrinks from 20 / 8 = 2.5 to 0.
    position = startPos + Scatter(shake);
    if (bounceTimer <= 0) {
        position = startPos;
        state = STATE_IDLE;
        bounceTimer = 0;
    }
    bounceTimer -= HXStage::deltaTime;
}

}  // namespace headlong
