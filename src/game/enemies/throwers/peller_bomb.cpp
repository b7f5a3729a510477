/*
 * Flies a bouncing bomb from its spawn to its burst. Each tick runs one state: the flight moves
 * it, bounces it, counts down the fuse, then looks for heroes, shields and terrain in that order.
 * Enemies take part from outside, through DamageCheck_PellerBomb, which raises `collision` for the
 * flight to act on. A spent fuse or a strike leads to State_Explode, whose blast lasts a few
 * ticks, while a hero who is not guarding ends the bomb at once.
 */
#include "game/enemies/throwers/peller_bomb.hpp"

#include "engine/animation/animator.hpp"
#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "game/enemies/throwers/thrown_blast.hpp"
#include "game/items/projectiles/projectile_spawns.hpp"
#include "game/items/projectiles/shot_shield.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFloorKick = 5;  ///< Pixels per tick, along the ground's normal.
constexpr float kWallGain = 1.5f;
constexpr float kFastestOffWall = 8.5f;
constexpr float kSpinPerFall = 2;  ///< Degrees per tick, for each pixel per tick of vertical speed.
constexpr float kLeastSpin = 2;
constexpr float kTouchDamage = 0.5f;  ///< Petals.
constexpr float kBlastDamage = 1;
constexpr float kKnockbackShare = 0.6f;
constexpr float kTerrainProbe = 12;
constexpr float kExplodingTicks = 3;

// A bomb of another side, or turned back by a shield, bursts on an enemy.
DamageResult DamageCheck_PellerBomb(HXBaseEnemy& enemy, PellerBomb& bomb) {
    if (bomb.faction == enemy.faction || bomb.parentObject == &enemy) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(bomb, bomb.hbTouch);
    if (!contact) return NO_DAMAGE;
    // Raised before the hit is settled, so the bomb bursts on its next flight tick even when the
    // enemy takes no damage.
    bomb.collision = true;
    return enemy.TakeHit(contact, {.from = bomb.position,
                                   .damage = 5,
                                   .invincibility = 5,
                                   .knockback = bomb.velocity,
                                   .hitSfx = HXAudio::SFX_HIT_MEDIUM});
}

const FillsDamageSlot<PellerBomb> check(DamageSlot::PellerBomb, DamageCheck_PellerBomb);

void SpawnFromEgg(const EggBombSpawn& egg) {
    const Ref<PellerBomb> bomb = PellerBomb::Spawn(egg.at);
    // Without a bomb the egg's shot is dropped. ObjectCreated sets none of the fields below, so
    // each must be filled here.
    if (!bomb) return;
    bomb->direction = egg.direction;
    bomb->velocity = egg.velocity;
    bomb->explodeTimer = egg.explodeTimer;
    bomb->parentObject = egg.parentObject;
    bomb->faction = egg.faction;
}

const OnStartup hatch([] { projectileSpawns.pellerBomb = SpawnFromEgg; });

}  // namespace

DESCRIBE_CLASS(PellerBomb, HXBase360) {
    FIELDS(faction, explodeType, gravityStrength, ignoreTerrain, hbTouch, soundRange, sfxBounce, sfxExplode);
}

void PellerBomb::CheckContent(const Node& where) const {
    if (sfxExplode.empty()) where.Report("a bomb needs at least one `sfxExplode`");
}

void PellerBomb::Begin() {
    bounceSound = NearSound::Make("PellerBombAudioSource", *this, sfxBounce);
    state = &PellerBomb::State_Default;
    animator = object->Get<Animator>();
    StageObject::Begin();
}

// The spawner sets its side, its fuse, its thrower, its flight and its facing.
void PellerBomb::ObjectCreated() {
    collision = false;
    // Contact stays off until State_Default turns it on: at once without a fuse, or near the end
    // of one.
    hbTouch.enabled = false;
    activationMode = ALWAYS_ACTIVE;
    state = &PellerBomb::State_Default;
}

void PellerBomb::Tick() {
    playSounds = NearSound::Heard(position, soundRange);
    if (HXStage::objectsRegistered && state) state.Run(*this);
}

void PellerBomb::State_Default() {
    if (animator) animator->Play("Default");
    velocity.y += gravityStrength * HXStage::deltaTime;
    angle += Abs(velocity.y) * kSpinPerFall + kLeastSpin;
    Process360Movement();
    if (onGround) {
        // The kick replaces the vertical speed but only adds to the sideways one: flat ground
        // gives 5 up and leaves x alone, a 30 degree slope gives about 4.33 up and takes 2.5 from
        // x.
        onGround = false;
        float sin = 0;
        float cos = 1;
        HXCommon::GetCleanSinCos(groundAngle * kDegToRad, sin, cos);
        velocity.y = kFloorKick * cos;
        velocity.x -= kFloorKick * sin;
        Bounce();
    } else if (colliderWall) {
        // The floor is tested first, so a corner counts as a floor bounce. Off a wall, 4 comes
        // back as -6, and 7 would give -10.5 but is held to -8.5.
        velocity.x = Clamp(-kWallGain * prevVelocity.x, -kFastestOffWall, kFastestOffWall);
        Bounce();
    }
    // With ticks of 1, a fuse of 3 steps through 2, 1, 0 and -1: the box turns on at 1 and the
    // bomb goes off at -1, on the fourth tick.
    if (explodeTimer > -1) {
        explodeTimer -= HXStage::deltaTime;
        if (explodeTimer <= HXStage::deltaTime) hbTouch.enabled = true;
        if (explodeTimer < 0) {
            HXAudio::PlaySfx(BurstSound());
            CreateExplosion();
            state = &PellerBomb::State_Explode;
            return;
        }
    } else {
        hbTouch.enabled = true;
    }
    // True means it has despawned, so the rest of the tick must not run on it.
    if (BurstOnPlayers()) return;
    MeetShields();
    if (collision ||
        (!ignoreTerrain && HXCollision::CheckTerrainCircleThroughPlatforms(*this, kTerrainProbe)))
        GoOff();
}

void PellerBomb::Bounce() {
    if (playSounds) bounceSound.Play(position, {.range = soundRange, .fades = false});
}

// A hero who does not guard sets it off at once; one who guards takes the blow on the guard, and it goes on.
bool PellerBomb::BurstOnPlayers() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        PendingHurt{.damage = kTouchDamage, .knockbackX = velocity.x * kKnockbackShare}.On(
            player, HurtSource::Box(*this, hbTouch));
        // The hurt is already posted, so guarding spares only the bomb, which goes on to test the
        // next hero.
        if (player.guardTime > HXPlayer::GUARD_VULNERABILITY_PERIOD) continue;
        CreateExplosion();
        // Leaving here skips State_Explode, so this hero takes the touch and not the blast's
        // damage as well.
        Despawn();
        HXAudio::PlaySfx(BurstSound());
        return true;
    }
    return false;
}

void PellerBomb::MeetShields() {
    ShotShield::TurnBack({.body = *this, .box = hbTouch, .owner = parentObject, .faction = faction});
}

void PellerBomb::GoOff() {
    CreateExplosion();
    state = &PellerBomb::State_Explode;
    HXAudio::PlayStaticSfx(BurstSound());
}

// Its blast hurts whoever it catches who is not invincible.
void PellerBomb::State_Explode() {
    if (animator) animator->Play("Explode");
    ForEachVulnerableTouching(*this, hbTouch, [&](HXPlayer& player) {
        PendingHurt{
            .damage = kBlastDamage, .rule = PendingHurt::ADD, .knockbackX = velocity.x * kKnockbackShare}
            .On(player, HurtSource::Box(*this, hbTouch));
    });
    // After a spent fuse the count starts below zero: from -1, ticks of 1 give 0, 1, 2 and 3, so
    // the blast lasts four ticks.
    explodeTimer += HXStage::deltaTime;
    if (explodeTimer >= kExplodingTicks) Despawn();
}

void PellerBomb::CreateExplosion() {
    SpawnThrownBlast(explodeType, position);
}

Asset<AudioClip> PellerBomb::BurstSound() const {
    if (sfxExplode.empty()) return nullptr;
    return sfxExplode[Random::Int(0, sfxExplode.Count())];
}

}  // namespace headlong
