/*
 * Drives an enemy with two lives: a shelled walker that patrols and shoots, then a set of jaws
 * that hops and bites. The walker alternates between State_Default and State_Shooting, and the
 * shot itself comes from the Action_Shoot event. The first killing blow reaches OnHit while
 * pinchMode is false and goes through BreakShell to State_Teeth; the second is left to the base's
 * death. The position taken in Begin anchors the walking range in both lives, and shootTimer is
 * reused by each state.
 */
#include "game/enemies/beasts/crustaceon.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSightRange = 1000;
constexpr float kFacingSlack = 24;     ///< It turns only once the player is this far to one side.
constexpr float kFirstShotDelay = 20;  ///< Ticks from coming into view.
constexpr float kMouth = 48;
constexpr float kShotSpeed = 6;
constexpr Color kMuzzleFlash{1, 1, 0.66f, 1};
constexpr float kLongestShot = 60;  ///< Ticks, should the clip not end sooner.
constexpr float kShellBreakInvincibility = 10;

constexpr float kNearView = 100;  ///< Beyond this, the jaws wait.
constexpr float kHopWait = 30;    ///< Ticks on the ground between hops.
constexpr float kAwayWait = -5;
constexpr Vec2 kHop{6, 5};
constexpr float kLevelling = 6;  ///< Degrees per tick in the air.
constexpr float kBite = 0.5f;    ///< Petals.
constexpr Vec2 kBiteKnockback{4, 3};

}  // namespace

DESCRIBE_CLASS(Crustaceon, EnemyBase) {
    FIELDS(shootTimer, walkRange, hbAttack, projectileAnimator, accel, moveSpeed, shootFrequency,
           walkDirection, sfxShoot, sfxProjectileHit, sfxTeethJump, sfxTeethExplode, teethSprites);
    EVENTS(Action_Shoot, Action_PlaySound);
}

void Crustaceon::Begin() {
    start = Vec2(object->Position());
    // Kept so that BreakShell can give the jaws the full health that the shell began with.
    startHealth = health;
    RegularEnemy::Begin();
}

void Crustaceon::Tick() {
    RegularEnemy::Tick();
    // The search follows the state's run, so states act on the target found one tick earlier and
    // must cope with having none.
    targetPlayer = HXStage::FindNearestPlayer(*this, kSightRange);
}

void Crustaceon::State_Default() {
    if (InteractWithObjects()) return;
    animator->Play("Walking");
    Accelerate();
    if (!OnScreen(0, 0, 0, 0)) {
        // Rewritten every tick out of view, so the wait is always the same on arrival: with a
        // frequency of 120 the timer stands at 100 and needs 20 more ticks with a player to aim
        // at.
        shootTimer = shootFrequency - kFirstShotDelay;
    } else if (targetPlayer && !targetPlayer->IsKOd(false)) {
        FaceAndTimeTheShot();
    }
    Process360Movement();
    angle = groundAngle;
    TurnAtTheEnds();
    if (colliderWall) {
        // The rebound takes prevGroundVel because the movement may already have changed groundVel
        // at the wall. A walk at 2 comes back at -2 at once, without building up speed again.
        groundVel = -prevGroundVel;
        walkDirection = -walkDirection;
    }
    Fall();
}

void Crustaceon::Accelerate() {
    if (!onGround) {
        animator->speed = 1;
        return;
    }
    const float step = accel * HXStage::deltaTime;
    // A turn at the end of the range flips only walkDirection, so the speed passes through 0
    // gradually: with accel 0.1 and moveSpeed 1, going from 1 to -1 takes 20 ticks, and it drifts
    // a little past the end meanwhile.
    groundVel = walkDirection == 1 ? Min(groundVel + step, moveSpeed) : Max(groundVel - step, -moveSpeed);
    // The legs keep pace with the ground speed; the test avoids dividing by a moveSpeed of 0.
    animator->speed = moveSpeed > 0 ? Abs(groundVel) / moveSpeed : 1;
}

void Crustaceon::FaceAndTimeTheShot() {
    if (position.x > targetPlayer->position.x + kFacingSlack) {
        direction = FACING_LEFT;
    } else if (position.x < targetPlayer->position.x - kFacingSlack) {
        direction = FACING_RIGHT;
    }
    shootTimer += HXStage::deltaTime;
    if (shootTimer < shootFrequency) return;
    shootTimer = 0;
    animator->Play("Shooting");
    // Accelerate has just slowed the animator to walking pace, which would stretch the shooting
    // clip.
    animator->speed = 1;
    state = &Crustaceon::State_Shooting;
    if (const Ref<WhiteBurst> burst = WhiteBurst::Spawn(Mouth())) burst->spriteRenderer->color = kMuzzleFlash;
}

void Crustaceon::TurnAtTheEnds() {
    // walkRange.left is added, so it is negative for a stretch to the left: start 500 with -80 and
    // 120 gives 420 to 620. Testing walkDirection too keeps it from turning again while still
    // outside.
    if (walkDirection == 1 && position.x > start.x + walkRange.right) walkDirection = -1;
    if (walkDirection == -1 && position.x < start.x + walkRange.left) walkDirection = 1;
}

void Crustaceon::Fall() {
    if (onGround) {
        velocity.y = 0;
        return;
    }
    position.y += velocity.y * HXStage::deltaTime;
    velocity.y -= kGravity * HXStage::deltaTime;
}

Vec2 Crustaceon::Mouth() const {
    // The mouth lies along the slope it stands on, the same line that Action_Shoot gives the shot.
    return position + Direction(angle) * (kMouth * Facing());
}

void Crustaceon::State_Shooting() {
    groundVel = MoveTowards(groundVel, 0, accel * HXStage::deltaTime);
    Fall();
    shootTimer += HXStage::deltaTime;
    if (shootTimer >= kLongestShot || animator->Finished()) {
        state = &Crustaceon::State_Default;
        shootTimer = 0;
    }
    Process360Movement();
    angle = groundAngle;
    // The hit check comes last, so a freeze or kill replaces the return to State_Default made
    // above.
    InteractWithObjects();
}

void Crustaceon::Action_Shoot() {
    SpawnShot({.at = Mouth(),
               .velocity = Direction(angle) * (kShotSpeed * Facing()),
               .direction = direction,
               .angle = angle,
               .look = projectileAnimator,
               .ending = HXExplodeType::WHITEBURST,
               .sfxExplode = sfxProjectileHit,
               .owner = this,
               .faction = faction});
    HXAudio::PlaySfx(sfxShoot);
}

void Crustaceon::Action_PlaySound(Asset<AudioClip> clip) {
    if (clip) HXAudio::PlaySfx(clip);
}

void Crustaceon::OnHit(DamageResult result) {
    // The shared reaction has already chosen State_Death by now; BreakShell overrides that choice.
    if (result == KILLED && !pinchMode) BreakShell();
}

// The blow that would end the shelled crab only breaks its shell; the jaws inside start afresh.
void Crustaceon::BreakShell() {
    // Named by its base because this class's own BreakApart throws the teeth, which belong to the
    // second death.
    EnemyBase::BreakApart();
    animator->Play("Teeth");
    animator->speed = 1;
    EndTickIn(&Crustaceon::State_Teeth);
    shootTimer = 0;
    flash.Hit();
    // Replaces whatever invincibility the shared kill reaction has just set.
    invincibility = kShellBreakInvincibility;
    pinchMode = true;
    health = startHealth;
    HXAudio::PlaySfx(sfxExplode);
}

// Reached through the base's death once the jaws are beaten.
void Crustaceon::BreakApart() {
    Random::Shuffle(teethSprites);
    for (int i = 0; i < teethSprites.Count(); ++i) {
        Debris::Throw(position, DebrisFanFlight(i, teethSprites.Count()), teethSprites[i]);
    }
}

void Crustaceon::State_Teeth() {
    // The blow that broke the shell left it always active; this puts the range rule back.
    activationMode = XY_RANGE;
    // Held back while away, then counted up on the ground: the last away tick ends at -4, so the
    // hop comes on the 35th near tick, at 31.
    if (!OnScreen(kNearView, -kNearView, kNearView, -kNearView)) shootTimer = kAwayWait;
    if (animator->IsPlaying("Default")) animator->Play("Teeth");
    if (onGround) {
        groundVel = 0;
        Process360Movement();
        angle = groundAngle;
        shootTimer += HXStage::deltaTime;
        if (shootTimer > kHopWait) Hop();
    } else {
        velocity.y -= kTeethGravity * HXStage::deltaTime;
        LevelOut();
        Process360Movement();
    }
    // Biting precedes the hit check, so jaws beaten in this tick still get their bite in.
    Bite();
    InteractWithObjects();
}

// Towards the player, but never out of its stretch.
void Crustaceon::Hop() {
    shootTimer = 0;
    // The ends are tested only at take-off, so a hop may land beyond one, and the next heads back.
    // Level with the player, it keeps its direction.
    if (position.x > start.x + walkRange.right) {
        direction = FACING_LEFT;
    } else if (position.x < start.x + walkRange.left) {
        direction = FACING_RIGHT;
    } else if (targetPlayer) {
        if (position.x > targetPlayer->position.x) direction = FACING_LEFT;
        if (position.x < targetPlayer->position.x) direction = FACING_RIGHT;
    }
    velocity = {kHop.x * Facing(), kHop.y};
    // Without this the next tick would take the ground branch and count a new wait instead of
    // applying gravity.
    onGround = false;
    animator->Play("Teeth_Jump", 0);
    HXAudio::PlaySfx(sfxTeethJump);
}

void Crustaceon::LevelOut() {
    const float step = kLevelling * HXStage::deltaTime;
    // Turns the shorter way to upright: 90 falls to 0 in 15 ticks, while 350 goes to 356 and then
    // stops at 360, not 362.
    if (angle < 180) {
        angle = angle > 0 ? angle - step : angle;
        if (angle < 0) angle = 0;
    } else {
        angle = angle < 360 ? angle + step : angle;
        if (angle > 360) angle = 360;
    }
}

void Crustaceon::Bite() {
    HazardHit::Touch(hbAttack, {.damage = kBite,
                                .rule = PendingHurt::ADD,
                                .knockbackX = kBiteKnockback.x * Facing(),
                                .knockbackY = kBiteKnockback.y})
        .Strike(*this);
}

}  // namespace headlong
