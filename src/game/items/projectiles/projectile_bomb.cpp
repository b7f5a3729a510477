/*
 * Runs the bomb's descent as a small state machine and turns its end into an explosion, crystals
 * and glass. Each state first lets blows act, then moves, and stops at once if the bomb has burst,
 * since it is despawned by then. The glide is a chain of sways: one tick sets up a sway, later
 * ticks integrate it, and its end asks for the next one the other way. Cutting the parachute swaps
 * the glide for a plain fall, and landing or a hit on the bomb ends either.
 */
#include "game/items/projectiles/projectile_bomb.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/projectiles/projectile_helpers.hpp"
#include "game/items/projectiles/projectile_spawns.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/breakers.hpp"

namespace headlong {
namespace {

constexpr float kGravity = 0.375f;

constexpr float kTearShake = 10;

constexpr float kBurstShake = 15;
constexpr float kBurstAngles[] = {45, 90, 135};
constexpr float kCrystalSpeed = 6;
constexpr float kShardSpeed = 6;  ///< Of each pair of shards, on the average.

}  // namespace

DESCRIBE_CLASS(ProjectileBomb, HXBaseObject) {
    FIELDS(fallSpd, moveSpd, swaySpd, swayTime, rotateRangeStart, rotateRangeEnd);
    FIELDS(hbBomb, hbParachute, boxCollider, sfxExplode, sfxKO, debrisSprites, parachuteDebrisSprites);
}

void ProjectileBomb::CheckContent(const Node& where) const {
    // Begin and StartSway divide by half of swayTime, so 0 would give endless speeds, and a
    // negative time would end each sway at once.
    if (swayTime <= 0) where.Report("a gliding bomb needs a swayTime above 0");
}

void ProjectileBomb::Begin() {
    hbBomb.enabled = hbParachute.enabled = true;
    animator = object->Get<Animator>();
    StageObject::Begin();
    // The turn speeds up to this peak and slows down again, so it averages half of it over the
    // sway. From -30 to 30 degrees with a swayTime of 60 gives 60 / 30 = 2 degrees per tick, and
    // 60 ticks at an average of 1 cover the 60 degrees.
    rotateSpd = Abs(rotateRangeEnd - rotateRangeStart) / (swayTime / 2);
    animator->Play("Default");
}

void ProjectileBomb::State_Default() {
    // Set before the blows are checked, because one that cuts the parachute sets State_Fall, and
    // that must stand.
    state = &ProjectileBomb::State_Glide;
    if (InteractWithObjects()) return;
    angle = 0;
    velocity = {0, fallSpd};
    Process360Movement();
}

void ProjectileBomb::State_Glide() {
    if (InteractWithObjects()) return;
    if (phase == Phase::Start) {
        StartSway();
    } else {
        Sway();
    }
    velocity.x = xVel;
    MoveAndLand();
}

void ProjectileBomb::State_Fall() {
    if (InteractWithObjects()) return;
    velocity.y -= kGravity * StageTime::deltaTime;
    MoveAndLand();
}

// Writes the angle and the speeds afresh, so the rounding errors of one sway don't build up in the
// next. A sway back negates halfSway, which turns both accelerations round.
void ProjectileBomb::StartSway() {
    const float halfSway = swayBack ? -swayTime / 2 : swayTime / 2;
    swayTimer = rSpd = 0;
    rotateAccel = rotateSpd / halfSway;
    swayAccel = swaySpd / halfSway;
    xVel = moveSpd * Facing();
    velocity = {xVel, fallSpd};
    angle = swayBack ? rotateRangeEnd : rotateRangeStart;
    phase = Phase::FirstHalf;
}

void ProjectileBomb::Sway() {
    const float ticks = StageTime::deltaTime;
    xVel += swayAccel * ticks;
    rSpd += rotateAccel * ticks;
    angle += rSpd * ticks;
    swayTimer += ticks;
    // From the middle on, the same accelerations undo what the first half gained, so the turn and
    // the extra sideways speed are back near 0 at the end.
    if (phase == Phase::FirstHalf && swayTimer >= swayTime / 2) {
        swayAccel = -swayAccel;
        rotateAccel = -rotateAccel;
        phase = Phase::SecondHalf;
    }
    if (swayTimer >= swayTime) {
        phase = Phase::Start;
        swayBack = !swayBack;
    }
}

void ProjectileBomb::MoveAndLand() {
    Process360Movement();
    if (onGround) Action_Bomb();
}

// Tearing the parachute returns false, so the current state still finishes its tick and State_Fall
// starts with the next.
bool ProjectileBomb::InteractWithObjects() {
    return ForEachBlow(BreakTarget::GlidingBomb, [&](HXBaseObject& attacker, const Blow& blow) {
        if (blow.Lands(attacker, *this, hbBomb)) {
            BombHit();
            return true;
        }
        if (blow.cutsParachute && blow.Lands(attacker, *this, hbParachute)) Action_Detach();
        return false;
    });
}

void ProjectileBomb::BombHit() {
    if (boxCollider) boxCollider->SetEnabled(false);
    hbBomb.enabled = hbParachute.enabled = false;
    Action_Bomb();
}

void ProjectileBomb::Action_Detach() {
    hbParachute.enabled = false;
    // The index picks both the flight and the sprite, so shuffling varies which piece flies where.
    Random::Shuffle(parachuteDebrisSprites);
    for (int i = 0; i < parachuteDebrisSprites.Count(); ++i) Action_Debris(i);
    animator->Play("Fall");
    HXAudio::PlaySfx(sfxKO);
    state = &ProjectileBomb::State_Fall;
}

void ProjectileBomb::Action_Debris(int sprite) {
    HXCamera::Shake(kTearShake);
    Debris::Throw(position, DebrisFanFlight(sprite, parachuteDebrisSprites.Count()),
                  parachuteDebrisSprites[sprite]);
}

void ProjectileBomb::Action_Bomb() {
    BigExplosion::Spawn(position);
    HXCamera::Shake(kBurstShake);
    for (const float burstAngle : kBurstAngles) {
        // The fan turns with the bomb: hanging level, it throws its middle crystal straight up.
        const float degrees = object->Angle() + burstAngle;
        const Vec2 way = Direction(degrees);
        // Each crystal starts one tick of travel away from the centre.
        projectileSpawns.releasedCrystal(position + way * kCrystalSpeed, way * kCrystalSpeed);
        GlassPair({.at = position, .angle = degrees, .speed = kShardSpeed, .sprite = debrisSprites});
    }
    Despawn();
    HXAudio::PlaySfx(sfxExplode);
}

}  // namespace headlong
