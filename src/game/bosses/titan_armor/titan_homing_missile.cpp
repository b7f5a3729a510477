/*
 * Steers a missile that eases toward its target, swerves off that course at intervals and ends in
 * an explosion. `LaunchHomingMissile` spawns one and then sets its target, faction and flags; the
 * flags must follow the spawn because `ObjectCreated` resets them. `Tick` steers, moves, then
 * tests age, terrain, `BFFProjectile` shots and heroes in that order, stopping at the first that
 * ends the flight. Hits on enemies come through `DamageCheck_TitanHomingMissile` instead, and
 * emitters launch through a slot in `emitterSpawns`.
 */
#include "game/bosses/titan_armor/titan_homing_missile.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "game/bosses/titan_armor/tunnel_boss.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/hx_particle_emitter.hpp"
#include "game/items/projectiles/smoke_trail.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/bff_projectile.hpp"
#include "game/player/mech/targeting_reticle.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kTicksBeforeHoming = 15;
constexpr float kSecondsBetweenSwerves = 0.2f;
constexpr float kCalmDistance = 64;  ///< Nearer its aim than this, it stops swerving.
constexpr int kSwerveSpread = 120;   ///< Degrees, centred on its heading.
constexpr int kAimSpread = 128;      ///< Pixels to either side of the target.
constexpr float kLifeTicks = 300;
constexpr float kLifeTicksThroughTerrain = 150;
constexpr float kTerrainRadius = 12;
constexpr float kPlayerDamageShare = 0.1f;
constexpr float kGuardThatStopsIt = 15;  ///< Ticks of guard, beyond which a hero lets it fly on.
constexpr float kReticleScale = 0.5f;

// Any contact spends the missile, whatever result `TakeHit` gives; only a shared faction or a miss
// lets it fly on. It ends here without `EndWithBlast`, so `playSounds` has no say.
DamageResult DamageCheck_TitanHomingMissile(HXBaseEnemy& enemy, TitanHomingMissile& missile) {
    if (missile.faction == enemy.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(missile, missile.hbTouch);
    if (!contact) return NO_DAMAGE;
    const DamageResult result = enemy.TakeHit(contact, {.from = missile.position,
                                                        .damage = missile.attackPower,
                                                        .invincibility = 3,
                                                        .blockInvincibility = 5,
                                                        .knockback = missile.velocity * 0.5f});
    missile.CreateExplosion();
    missile.Despawn();
    return result;
}

const FillsDamageSlot<TitanHomingMissile> check(DamageSlot::TitanHomingMissile,
                                                DamageCheck_TitanHomingMissile);

// The emitter's missiles belong to nobody and fly through terrain.
void LaunchFromEmitter(Vec2 at, Vec2, float heading, Ref<HXBaseObject> target, Vec2 targetOffset) {
    LaunchHomingMissile({.at = at,
                         .heading = heading,
                         .target = std::move(target),
                         .targetOffset = targetOffset,
                         .faction = "",
                         .ignoreTerrain = true});
}

// The emitter launches these missiles through this slot, so `LaunchFromEmitter` keeps the slot's
// signature, although its second argument goes unused.
const OnStartup fillSeam([] { emitterSpawns.homingMissile = LaunchFromEmitter; });

}  // namespace

DESCRIBE_CLASS(TitanHomingMissile, HXBaseObject) {
    FIELDS(hbTouch, attackPower, faction, speed, turnSpeed, soundRange, playSounds, sfxExplode);
}

void TitanHomingMissile::CheckContent(const Node& where) const {
    HXBaseObject::CheckContent(where);
    if (!hbTouch.enabled) where.ReportAt("hbTouch", "a missile whose `hbTouch` is off touches nothing");
    if (attackPower <= 0) where.ReportAt("attackPower", "a missile of no `attackPower` hurts nobody");
    if (speed <= 0) where.ReportAt("speed", "a missile needs a `speed` above 0 pixels a tick");
    if (turnSpeed < 0) where.ReportAt("turnSpeed", "a negative `turnSpeed` turns it away from its target");
    if (useRotation)
        where.ReportAt("useRotation",
                       "its heading is its object's rotation, which `useRotation` would overwrite");
}

void TitanHomingMissile::Begin() {
    // Each launch may overwrite `faction`, so the authored one is kept aside here for
    // `LaunchHomingMissile` to restore.
    templateFaction = faction;
    StageObject::Begin();
}

// A pooled missile starts afresh here. `target`, `faction` and the heading are left alone and must
// be set by whoever spawns it. `trackTimer` counts ticks, `jinkTimer` seconds.
void TitanHomingMissile::ObjectCreated() {
    inFlight = true;
    velocity = {};
    decayTimer = 0;
    ignoreTerrain = addSmokeTrail = tunnelDriver = false;
    activationMode = ALWAYS_ACTIVE;
    trail = nullptr;
    trackTimer = kTicksBeforeHoming;
    jinkTimer = kSecondsBetweenSwerves;
}

float TitanHomingMissile::Heading() const {
    return object->Angle();
}

void TitanHomingMissile::SetHeading(float degrees) {
    object->SetAngle(degrees);
}

Vec2 TitanHomingMissile::GetTargetOffset() {
    return {static_cast<float>(Random::Int(-kAimSpread, kAimSpread)), 0};
}

void TitanHomingMissile::AddSmokeTrail() {
    trail = SmokeTrail::Spawn(position);
    if (trail) trail->parentObject = this;
}

// Only shows and sounds the end; the caller must still call `Despawn`.
void TitanHomingMissile::CreateExplosion() {
    HXAudio::PlayStaticSfx(sfxExplode);
    if (trail) CutSmokeTrail();
    Explosion::Spawn(position);
}

void TitanHomingMissile::CutSmokeTrail() {
    if (trail) {
        // Without its parent the smoke no longer follows this missile, whose instance may be
        // launched again.
        trail->parentObject = nullptr;
        trail->CutTrail();
    }
    trail = nullptr;
}

void TitanHomingMissile::TargetTunnelDriver() {
    TunnelBoss::ForEach([this](HXBaseEnemy& boss, TunnelBoss&) { target = {.obj = &boss, .offset = {}}; });
}

void TitanHomingMissile::Tick() {
    if (!inFlight) return;
    trackTimer -= StageTime::deltaTime;
    Home();
    Swerve();
    // `velocity` already includes the tick's length, so it is this tick's step in pixels and is
    // added unscaled.
    velocity = Direction(Heading()) * speed * StageTime::deltaTime;
    position += velocity;
    if (Age() || MeetTerrain()) return;
    if (ProjectileCollisionCheck() || PlayerCollisionCheck()) return;
    if (tunnelDriver) TunnelDriverCollisionCheck();
}

void TitanHomingMissile::Home() {
    if (!target.obj || !target.obj->IsActiveAndEnabled() || trackTimer > 0) return;
    const float aim = AngleOf(target.obj->position + target.offset - position);
    // This closes a share of the remaining angle rather than turning at a fixed rate: a share of
    // 0.05 with 40 degrees to go turns it 2 degrees, and less on the next tick.
    SetHeading(LerpAngle(Heading(), aim, turnSpeed / StageTime::kTicksPerSecond * StageTime::deltaTime));
}

void TitanHomingMissile::Swerve() {
    jinkTimer -= StageTime::deltaTime / StageTime::kTicksPerSecond;
    if (jinkTimer > 0) return;
    if (target.obj) {
        const Vec2 aim = target.obj->position + target.offset;
        // The spent timer is not reset here, so a missile that leaves the calm distance swerves at
        // once.
        if (Distance(Vec2(object->Position()), aim) <= kCalmDistance) return;
    }
    // A roll of 90 turns it 30 degrees one way, a roll of 20 turns it 40 the other.
    SetHeading(Heading() + static_cast<float>(Random::Int(0, kSwerveSpread) - kSwerveSpread / 2));
    jinkTimer = kSecondsBetweenSwerves;
    // Each swerve also moves the aim to a new point up to 128 pixels beside the target, replacing
    // the offset given at launch.
    if (target.obj) target.offset = GetTargetOffset();
}

bool TitanHomingMissile::Age() {
    decayTimer += StageTime::deltaTime;
    // A missile that passes through terrain gets half the life of one that can crash: 150 ticks
    // against 300.
    if (decayTimer <= (ignoreTerrain ? kLifeTicksThroughTerrain : kLifeTicks)) return false;
    if (ignoreTerrain) velocity = {};
    CreateExplosion();
    Despawn();
    return true;
}

bool TitanHomingMissile::MeetTerrain() {
    if (ignoreTerrain || !HXCollision::CheckTerrainCircle(*this, kTerrainRadius)) return false;
    velocity = {};
    EndWithBlast();
    return true;
}

bool TitanHomingMissile::ProjectileCollisionCheck() {
    for (BFFProjectile& shot : BFFProjectile::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbTouch, shot, shot.hbTouch)) continue;
        EndWithBlast();
        return true;
    }
    return false;
}

// A hero who is still invincible takes no damage but stops the missile all the same. One with more
// than 15 ticks of guard does not stop it, and the next hero is tested. At an `attackPower` of 20
// a hero is dealt 2.
bool TitanHomingMissile::PlayerCollisionCheck() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.faction == faction || !HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch))
            continue;
        if (player.invincibilityTime <= 0) {
            PendingHurt{.damage = attackPower * kPlayerDamageShare,
                        .rule = PendingHurt::ADD,
                        .knockbackX = velocity.x * 0.5f}
                .On(player, HurtSource::Box(*this, hbTouch));
        }
        if (player.guardTime <= kGuardThatStopsIt) {
            EndWithBlast();
            return true;
        }
    }
    return false;
}

void TitanHomingMissile::TunnelDriverCollisionCheck() {
    TunnelBoss::ForEach([this](HXBaseEnemy& enemy, TunnelBoss& boss) {
        // This contact does not end the missile, so the recoil is called again on each tick that
        // it flies on over the weak point.
        if (HXCollision::CheckOOBB(*this, hbTouch, enemy, enemy.hbWeakpoint)) boss.Action_Recoil();
    });
}

// `Age` and the enemy check end the missile without this, so `playSounds` matters only for
// terrain, shots and heroes.
void TitanHomingMissile::EndWithBlast() {
    CreateExplosion();
    Despawn();
    if (playSounds) HXAudio::PlaySfx(sfxExplode);
}

SpawnRef<TitanHomingMissile> LaunchHomingMissile(const HomingMissileLaunch& launch) {
    const SpawnRef<TitanHomingMissile> missile = TitanHomingMissile::Spawn(launch.at);
    if (!missile) return nullptr;
    missile->velocity = {0, -2};
    missile->AddSmokeTrail();
    missile->target = {.obj = launch.target, .offset = launch.targetOffset};
    // A reused instance may still carry the faction of an earlier launch, so a launch that names
    // none gets the authored faction back.
    missile->faction = launch.faction ? std::string(*launch.faction) : missile->TemplateFaction();
    missile->ignoreTerrain = launch.ignoreTerrain;
    missile->tunnelDriver = launch.tunnelDriver;
    missile->SetHeading(launch.heading);
    if (launch.reticleOn) {
        // The mark draws its own offset, apart from the missile's aim, so it shows whom the
        // missile seeks and not where it will land.
        const Vec2 offset(static_cast<float>(Random::Int(-kAimSpread, kAimSpread)),
                          static_cast<float>(Random::Int(-kAimSpread, kAimSpread)));
        if (const Ref<TargetingReticle> reticle =
                TargetingReticle::Spawn(launch.reticleOn->position + offset)) {
            reticle->parentObject = launch.reticleOn;
            reticle->offset = offset;
            reticle->object->SetLocalScale(kReticleScale, kReticleScale, 1);
        }
    }
    return missile;
}

}  // namespace headlong
