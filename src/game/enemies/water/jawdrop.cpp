/*
 * Drives an enemy that patrols in the air, drops on a player below, then opens its jaws on the
 * ground and bites. Its states share two timers whose meaning changes with them: shootTimer is the
 * clock of the hover, the hang and the opening, turnTimer that of the pause at each end and of the
 * taunt. So Drop, Land and Reset each restart shootTimer as they change the state. Reset is the
 * way back from the ground to the patrol, taken only with respawnEnabled.
 */
#include "game/enemies/water/jawdrop.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 10000;
constexpr float kShimmer = 2;        ///< Pixels that its hover rises and falls.
constexpr float kTriggerAbove = 50;  ///< Pixels over it that still count as under it.
constexpr HXHitBox kHoverBlock{-20, 80, 20, 20, false};
constexpr HXHitBox kOpenBlock{-80, 20, 80, -20, true};
constexpr Vec2 kWarningBox{64, 64};
constexpr float kWarningTicks = 60;
constexpr float kLandingShake = 12;
constexpr float kOpeningShake = 5;
constexpr int kLandingPuffs = 6;
constexpr float kPuffSpeed = 4;         ///< Pixels per tick, of the first puff.
constexpr float kPuffSpeedStep = 1.6f;  ///< Less for each next one.
constexpr float kPuffBelow = 12;
constexpr float kJitter = 3;        ///< Pixels, of its shudder as it lands and as the jaws lock.
constexpr float kShudderTicks = 6;  ///< Then it squashes,
constexpr float kSquashTicks = 20;  ///< then swells back and opens,
constexpr float kOpenTicks = 90;    ///< locking open,
constexpr float kLockedTicks = 97;  ///< with a last shudder.
constexpr float kSquash = 0.02f;    ///< Of its size, a tick.
constexpr float kSwell = 0.04f;
constexpr float kJawSpeed = 0.4f;     ///< Degrees per tick, per tick since it landed.
constexpr float kHeldHalfway = 0.5f;  ///< Of its fall speed, which a player struck by its spikes takes.

}  // namespace

DESCRIBE_CLASS(Jawdrop, EnemyBase) {
    FIELDS(patrolWidth, patrolVelocity, triggerRangeX, triggerRangeY, spriteFront, spriteLeft, spriteRight,
           spriteTaunt, childLeft, childRight, hbAttack, hbSpike, targetWaterSurface, respawnEnabled, sfxFall,
           sfxLand, sfxOpen);
}

void Jawdrop::Begin() {
    childLeft = ChildSpriteOf(childLeft, *this);
    childRight = ChildSpriteOf(childRight, *this);
    for (const Ref<HXChildSprite>& jaw : {childLeft, childRight}) {
        if (!jaw) continue;
        jaw->InitializeChildSprite();
        if (jaw->childSprite) parts.push_back(jaw->childSprite);
    }
    hbSpike.enabled = false;
    hbAttack.enabled = false;
    velocity.x = patrolVelocity;
    // Land later moves start to the landing place; spawnPoint stays, and the patrol and Reset are
    // worked from it.
    spawnPoint = start = Vec2(object->Position());
    RegularEnemy::Begin();
}

void Jawdrop::Tick() {
    RegularEnemy::Tick();
    if (state == &Jawdrop::State_Default) return;
    if (CrossWater(*this, targetWaterSurface.Get(), inWater) == WaterCrossing::Entered) velocity.y = 0;
}

// State_Default calls this last, so its trigger looks at the player found on the tick before, and
// must allow for none.
void Jawdrop::React() {
    targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
    InteractWithObjects();
}

void Jawdrop::OnHit(DamageResult result) {
    if (result == KILLED) deathSpinSpeed = 0;  // It falls as it is, without a spin.
    if (result == BLOCKED && state == &Jawdrop::State_Open) turnTimer = kTauntTicks;
}

void Jawdrop::ShowSprite(const Asset<Sprite>& sprite, bool jawsShown) {
    if (const Ref<SpriteRenderer> body = object->Get<SpriteRenderer>()) body->sprite = sprite;
    for (const Ref<HXChildSprite>& jaw : {childLeft, childRight}) {
        if (jaw && jaw->childSprite) jaw->childSprite->SetEnabled(jawsShown);
    }
}

void Jawdrop::State_Default() {
    // Set from spawnPoint.y rather than added up, so the hover cannot drift.
    position.y = spawnPoint.y + Remainder(shootTimer, kShimmer);
    Patrol();
    // kHoverBlock is itself disabled, so copying it whole would switch the block off; only its
    // edges are wanted here.
    const bool wasEnabled = hbBlock.enabled;
    hbBlock = kHoverBlock;
    hbBlock.enabled = wasEnabled;
    shootTimer += HXStage::deltaTime;
    if (shootTimer > kFirstDropAfter && targetPlayer) {
        // With triggerRangeX 60 and triggerRangeY 300, a player 40 across and 200 below sets it
        // off, while one 60 above does not.
        const Vec2 to = targetPlayer->position - position;
        if (Abs(to.x) < triggerRangeX && to.y > -triggerRangeY && to.y < kTriggerAbove) Drop();
    }
    React();
}

// Each way tests only its own end, so after the pause it can start back from beyond that end
// without turning again. With a patrolVelocity of 0 neither way applies, and it hovers in place
// with its front sprite.
void Jawdrop::Patrol() {
    const float t = HXStage::deltaTime;
    if (turnTimer <= 0 && velocity.x > 0) {
        position.x += velocity.x * t;
        ShowSprite(spriteRight, false);
        if (position.x > spawnPoint.x + patrolWidth) {
            velocity.x = -velocity.x;
            turnTimer = kPatrolPause;
        }
    } else if (turnTimer <= 0 && velocity.x < 0) {
        position.x += velocity.x * t;
        ShowSprite(spriteLeft, false);
        if (position.x < spawnPoint.x - patrolWidth) {
            velocity.x = -velocity.x;
            turnTimer = kPatrolPause;
        }
    } else {
        ShowSprite(spriteFront, true);
        turnTimer -= t;
    }
}

void Jawdrop::Drop() {
    velocity.x = 0;
    ShowSprite(spriteFront, true);
    activationMode = ALWAYS_ACTIVE;
    shootTimer = 0;
    // What is left of a pause would otherwise be taken for a taunt in State_Open.
    turnTimer = 0;
    state = &Jawdrop::State_Falling;
    hbSpike.enabled = true;
    hbBlock.enabled = false;
    HXAudio::PlaySfx(sfxFall);
    AttackWarning{.parent = object, .size = kWarningBox, .ticks = kWarningTicks, .top = true}.Show();
}

void Jawdrop::State_Falling() {
    const float t = HXStage::deltaTime;
    shootTimer += t;
    // It hangs until kHangTicks have passed since Drop. The cap is tested before the step, so the
    // speed can pass it by up to one step.
    if (shootTimer > kHangTicks && velocity.y > -kTopFallSpeed) velocity.y -= kGravity * t;
    position.y += velocity.y * t;
    Process360Movement();
    const HazardHit spikes = HazardHit::Touch(hbSpike, {.damage = kBiteDamage, .rule = PendingHurt::ADD});
    for (HXPlayer& player : HXPlayer::Active()) {
        // Only when On returns true is the player dragged down: a fall at -8 adds -4 to their
        // speed.
        if (HXCollision::CheckOOBB(*this, hbSpike, player, player.hbTouch) && spikes.On(player, *this))
            player.velocity.y += velocity.y * kHeldHalfway;
    }
    if (onGround) Land();
    React();
}

void Jawdrop::Land() {
    shootTimer = 0;
    // OpenJaws shudders and squashes at this height, so it must be the landing place.
    start = position;
    HXCamera::Shake(kLandingShake);
    hbSpike.enabled = false;
    for (int i = 0; i < kLandingPuffs; ++i) {
        // The speed passes through 0, giving 4, 2.4, 0.8, -0.8, -2.4 and -4, so three puffs go one
        // way and three the other.
        const float speed = kPuffSpeed - kPuffSpeedStep * static_cast<float>(i);
        Dust::Blow({.at = position - Vec2(0, kPuffBelow), .velocity = Direction(angle) * speed});
    }
    state = &Jawdrop::State_Open;
    HXAudio::PlaySfx(sfxLand);
}

void Jawdrop::State_Open() {
    velocity.x = 0;
    groundVel = 0;
    if (turnTimer > 0) {
        ShowSprite(spriteTaunt, true);
        turnTimer -= HXStage::deltaTime;
    } else {
        ShowSprite(spriteFront, true);
    }
    shootTimer += HXStage::deltaTime;
    OpenJaws(shootTimer);
    Bite();
    Process360Movement();
    React();
    if (respawnEnabled && comingBack.Due(position, ReturnMargin(*this, {100, 400}))) Reset();
}

// Goes by the ticks since landing. At t = 19 the squash gives k = 0.26 and a scale of 1.26 by
// 0.74, which the swell wins back in 7 ticks at a deltaTime of 1. From kLockedTicks on it changes
// nothing more.
void Jawdrop::OpenJaws(float t) {
    const float dt = HXStage::deltaTime;
    if (t < kShudderTicks) {
        position.y = start.y + Random::Float(-kJitter, kJitter);
    } else if (t < kSquashTicks) {
        position.y = start.y;
        const float k = (t - kShudderTicks) * kSquash;
        scale = Vec3(1 + k, 1 - k, 1);
    } else if (t < kOpenTicks) {
        scale.x = Max(1.0f, scale.x - kSwell * dt);
        scale.y = Min(1.0f, scale.y + kSwell * dt);
        // The step grows with the clock: at a deltaTime of 1 it is 8 degrees at 20 ticks and 8.4
        // at 21.
        if (childLeft) childLeft->angle = Min(kJawsOpen, childLeft->angle + kJawSpeed * shootTimer * dt);
        if (childRight) childRight->angle = Max(-kJawsOpen, childRight->angle - kJawSpeed * shootTimer * dt);
        // Min gives back kJawsOpen itself at the limit, so the exact comparison holds. Moving the
        // clock to kOpenTicks cuts this stage short, and the last shudder, which turns the bite
        // on, follows from the next tick.
        if (childLeft && childLeft->angle == kJawsOpen) {
            shootTimer = kOpenTicks;
            HXCamera::Shake(kOpeningShake);
            hbBlock = kOpenBlock;
            HXAudio::PlaySfx(sfxOpen);
        }
    } else if (t < kLockedTicks) {
        position.y = start.y + Random::Float(-kJitter, kJitter);
        hbAttack.enabled = true;
    }
}

void Jawdrop::Bite() {
    const HazardHit bite = HazardHit::Touch(hbAttack, {.damage = kBiteDamage, .rule = PendingHurt::ADD});
    for (HXPlayer& player : HXPlayer::Active()) {
        // One standing on its weak point, between the jaws, is not bitten.
        if (!HXCollision::CheckOOBB(*this, hbAttack, player, player.hbTouch)) continue;
        if (HXCollision::CheckOOBB(*this, hbWeakpoint, player, player.hbTouch)) continue;
        // A falling player is stopped and a rising one keeps their speed: -5 becomes 0, and 3
        // stays 3.
        if (bite.On(player, *this)) player.velocity.y = Max(player.velocity.y, 0.0f);
    }
}

void Jawdrop::Reset() {
    activationMode = XY_RANGE;
    // OpenJaws only ever adds to the opening, so the jaws must be closed here for the next
    // landing.
    if (childLeft) childLeft->angle = 0;
    if (childRight) childRight->angle = 0;
    angle = 0;
    onGround = false;
    shootTimer = 0;
    turnTimer = 0;
    inWater = false;
    hbAttack.enabled = false;
    scale = Vec3(1);
    // Drop set velocity.x to 0, and without a new value Patrol would stay in its pause for good.
    velocity = {patrolVelocity, 0};
    position = spawnPoint;
    state = &Jawdrop::State_Default;
}

// Moves the body by hand until the terrain probe answers; only then does it break up, give its
// reward and end the death, so over open space it keeps falling.
void Jawdrop::DeathStep() {
    const float t = HXStage::deltaTime;
    velocity.y -= kDeathGravity * t;
    position += velocity * t;
    if (!HXCollision::CheckTerrainCircleThroughPlatforms(*this, kDeathProbe)) return;
    BreakApart();
    DropReward();
    Explosion::Spawn(position);
    EndDeath();
    HXAudio::PlaySfx(sfxExplode);
}

}  // namespace headlong
