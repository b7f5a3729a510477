// What the Titan Armor's clips fire, its stream of missiles from the mech fight, and the pilot's rain.

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "game/bosses/dezur_oriru/dezur_oriru.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/projectiles/as_cannon_laser.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSparkSpeed = 16;
// The first spark turns back by this and the second adds kSparkStep to it, so the pair stays even
// about the aim only while the step is twice the spread: -15 and -15 + 30 = 15 degrees.
constexpr float kSparkSpread = 15;
constexpr float kSparkStep = 30;
constexpr float kSparkRows = 30;  ///< Pixels above and below the muzzle.
constexpr int kParallelSparks = 1;
constexpr float kLaserShake = 10;
constexpr int kMissilesAVolley = 8;
constexpr float kMissileSpacing = 3;  ///< Ticks.
constexpr float kCrashInvincibility = 4;
constexpr float kNudgeWithin = 32;
constexpr float kNudge = 2;
constexpr float kRainFrom = 600;  ///< Above it, where the sky bullets come down from.
// The rain's timer holds this much for each bullet and loses kRainStep a tick, so at a deltaTime
// of 1 a bullet falls about every 10 / 3 ticks, and thirty of them take about 100.
constexpr float kRainTicksAShot = 10;
constexpr float kRainStep = 3;
constexpr float kRainSpeed = 32;
constexpr float kWaitAfterRain = -80;
constexpr float kPilotImmunity = 65;
constexpr float kCrashStun = 4;
constexpr float kCrashKnockback = 3;
constexpr float kCrashDamage = 0.5f;
constexpr float kDebrisSpread = 6;
constexpr float kDebrisRise = 3;
constexpr float kDebrisLift = 4, kDebrisLiftMost = 6;

}  // namespace

void DezurOriru::Action_PunchStart() {
    audioChannel->PlayOneShot(sfxPunchStart);
}

void DezurOriru::Action_Punch() {
    audioChannel->PlayOneShot(sfxPunch);
}

void DezurOriru::Action_Missile() {
    audioChannel->PlayOneShot(sfxShootStart);
}

// Fought from the mech it looses a stream of its own missiles; on foot the same event only sounds.
void DezurOriru::Action_MissileRain() {
    HXAudio::PlaySfx(sfxMissileRain);
    // Set, not added to, so an event that comes while missiles are still waiting starts the count
    // again at 8 instead of piling up.
    missilesToSpawn = kMissilesAVolley;
}

void DezurOriru::Action_Step() {
    HXAudio::PlaySfx(sfxStep);
}

// Two sparks from its hand: spread apart, or side by side from its second muzzle.
void DezurOriru::Action_ShootSparks(int source) {
    // The clip's number is used as the index unchecked, so it must be a place that
    // laserSpawnLocation has.
    const Vec2 from = MuzzlePoint(*laserSpawnLocation[source]);
    for (int i = 0; i < 2; ++i) {
        const float row = static_cast<float>(i);
        const float heading = source == kParallelSparks ? angle : angle - kSparkSpread + kSparkStep * row;
        // Facing() turns both the offset and the velocity. Facing right, the spark at 30 below
        // flies at angle - 15; facing left, that same heading is reversed and climbs, so its start
        // is moved to 30 above. Without the sign here, the spread sparks would cross when it faces
        // left.
        const float rise = Facing() * (-kSparkRows + 2 * kSparkRows * row);
        Fire({.at = from + Vec2(0, rise),
              .velocity = Direction(heading) * (Facing() * kSparkSpeed),
              .angle = heading,
              .look = projectileAnimator,
              .sfxExplode = sfxBulletHit});
    }
    audioChannel->PlayOneShot(sfxShoot);
}

// The shot takes the boss's facing and side as they are at this moment. Velocity is used as given,
// so the caller must mirror it for the facing, as the sparks do; the sky bullets fall straight and
// need no mirroring.
Ref<ProjectileBasic> DezurOriru::Fire(const OwnShot& shot) {
    return SpawnShot({.at = shot.at,
                      .velocity = shot.velocity,
                      .direction = direction,
                      .angle = shot.angle,
                      .look = shot.look,
                      .ending = shot.ending,
                      .sfxExplode = shot.sfxExplode,
                      .owner = this,
                      .faction = faction,
                      .attackPower = Projectile::kDefaultPower,
                      .destroyOnHit = true,
                      .ignoreTerrain = shot.ignoreTerrain});
}

void DezurOriru::Action_ShootLaser(int source) {
    ASCannonLaser::Fire({.at = MuzzlePoint(*laserSpawnLocation[source]),
                         .angle = angle,
                         .faction = faction,
                         .direction = direction});
    HXCamera::Shake(kLaserShake);
    HXAudio::PlaySfx(sfxShoot);
}

void DezurOriru::StreamMissiles() {
    if (missilesToSpawn <= 0) return;
    attackTimer -= HXStage::deltaTime;
    if (attackTimer > 0) return;
    // The wait starts afresh at 3 and any overshoot is dropped, so a long tick looses one missile,
    // not several.
    attackTimer = kMissileSpacing;
    // Spawned before the count drops, because the count picks the muzzle: 8 gives place 0, 7 gives
    // place 1, and so on by turns. With no hero to aim at nothing is launched, yet the missile is
    // still spent, so the stream ends.
    SpawnHomingMissile();
    --missilesToSpawn;
}

void DezurOriru::SpawnHomingMissile() {
    if (!targetPlayer) targetPlayer = HXStage::currentStage->GetPlayerInstance_HXPlayer<HXPlayer>();
    if (!targetPlayer) return;
    LaunchHomingMissile(MuzzlePoint(*missileSpawnLocation[missilesToSpawn % 2]));
    HXAudio::PlaySfx(sfxTargetBlip);
}

// The pilot's sky bullets: it crashes down while the pilot fires them up, and they rain round it after.

void DezurOriru::State_Pilot_DualCrash() {
    animator->Play("Default");
    // Topped up every tick of the crash; Max keeps a longer protection from being cut short.
    childWeakpoint->invincibility = Max(childWeakpoint->invincibility, kCrashInvincibility);
    angle = 0;
    if (targetPlayer && targetPlayer->state == &HXPlayer::State_Hurt &&
        Abs(targetPlayer->position.x - position.x) < kNudgeWithin)
        targetPlayer->velocity.x = targetPlayer->position.x < position.x ? kNudge : -kNudge;
    // There is no return in this branch, so on the tick that it hands over to State_Approach the
    // crash box below can still hurt.
    if (currentSkyBullet >= bulletsToFire) {
        // Kept as a fixed point, so the rain falls round the place of the crash even when the boss
        // has walked on.
        skyBulletSpawnLocation = position + Vec2(0, kRainFrom);
        // Must be filled while bullets are counted: with the timer at 0 and a count above 0,
        // RainSkyBullets would loose one at every call. Thirty bullets give 300.
        skyBulletTimer = static_cast<float>(bulletsToFire) * kRainTicksAShot;
        if (pilotExposed) PilotTakesAim();
        genericTimer = kWaitAfterRain;
        state = &DezurOriru::State_Approach;
    }
    if (HXPlayer::IsRegistered()) {
        for (HXPlayer& player : HXPlayer::Active()) {
            // Nothing here remembers who was struck, so invincibilityTime is what stops a hero
            // inside the box from being hurt again on the next tick.
            if (player.invincibilityTime > 0 || player.faction == faction ||
                !HXCollision::CheckOOBB(*this, hbAttack, player, player.hbTouch))
                continue;
            player.hitStun = kCrashStun;
            player.hurtKnockbackY = kCrashKnockback;
            PendingHurt{.damage = kCrashDamage, .rule = PendingHurt::ADD}.On(
                player, HurtSource::Box(*this, hbAttack));
            player.Action_HitSpark(*this);
        }
    }
    Interact();
}

// One bullet a tick at most, the outermost last, to either side in turn.
void DezurOriru::RainSkyBullets() {
    if (skyBulletTimer > 0) skyBulletTimer -= kRainStep * HXStage::deltaTime;
    const int c = currentSkyBullet;
    // The count works as a threshold. With 30 left and the timer at 297, 29.7 is below 30 and one
    // falls; the next waits until the timer is under 290.
    if (skyBulletTimer / kRainTicksAShot >= static_cast<float>(c)) return;
    const float side = c % 2 != 0 ? 1.0f : -1.0f;
    const float x =
        skyBulletSpawnLocation.x + bulletSpacing * static_cast<float>(bulletsToFire / 2 - c / 2 + 1) * side;
    Fire({.at = {x, skyBulletSpawnLocation.y},
          .velocity = {0, -kRainSpeed},
          .angle = 270,
          .look = projectilePilot,
          .sfxExplode = sfxPilotBulletHit});
    --currentSkyBullet;
}

// Its voice.

void DezurOriru::Action_PlayVoice(Asset<AudioClip> clip) {
    if (isTalking || !clip || !object->IsActiveInScene()) return;
    BossBase::Action_PlayVoice(clip);
}

void DezurOriru::Action_PlayVoiceArray(const std::string& name) {
    if (name.empty() || isTalking) return;
    // Stops the current line before the name is looked up, so an unknown name or an empty list
    // leaves it silent.
    Action_StopVoice();
    const Array<Asset<AudioClip>>* lines = name == "Attack"       ? &vaAttack
                                           : name == "HardAttack" ? &vaHardAttack
                                                                  : nullptr;
    if (!lines || lines->empty()) return;
    // Calls the base directly, past the checks in its own Action_PlayVoice; isTalking has been
    // tested above.
    BossBase::Action_PlayVoice((*lines)[Random::Int(0, lines->Count())]);
}

// A piece of its armour, thrown higher the later it is in the list; unlike other bosses', quietly.
void DezurOriru::Action_Debris(int sprite) {
    // Sprite 0 rises at 4 to 6 and sprite 3 at 13 to 15, with up to 6 either way across. The same
    // number picks the picture, so the order of debrisSprites also decides which pieces fly
    // highest.
    const Vec2 flight(Random::Float(-kDebrisSpread, kDebrisSpread),
                      kDebrisRise * static_cast<float>(sprite) + Random::Float(kDebrisLift, kDebrisLiftMost));
    if (const Ref<Debris> piece = Debris::Throw(position, flight, debrisSprites[sprite])) {
        piece->gravityStrength = Debris::kUsualGravity;
        piece->playSound = false;
    }
}

}  // namespace headlong
