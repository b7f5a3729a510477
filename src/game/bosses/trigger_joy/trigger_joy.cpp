#include "game/bosses/trigger_joy/trigger_joy.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/enemies/throwers/peller_bomb.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kActionDue = 180;       ///< Ticks of walking between two attacks.
constexpr float kFastWalkUntil = 80;    ///< Of those ticks, at 1.5;
constexpr float kBriskWalkUntil = 150;  ///< then at 2, and at 1 to the end.
constexpr float kAmbushWalk = 120;      ///< Ticks that an ambush stomps about before it leaps off.
constexpr float kAmbushWalkSpeed = 2;
constexpr float kStandTicks = 30;       ///< After the drop, before it walks.
constexpr float kRestAfterAttack = 90;  ///< Less its health: a worn-down walker attacks sooner.

constexpr float kFarAhead = 300;   ///< A hero this far ahead turns a backward attack into a forward one;
constexpr float kFarBehind = 400;  ///< this far behind, a cannon burst into egg bombs.
constexpr float kNearBound = 200;

constexpr float kDropSpeed = 20;
constexpr float kLandShake = 30;
constexpr float kSmokeSpread = 32;
constexpr float kLandingSlowdown = 0.5f;
constexpr float kLandingSlowdownTicks = 40;
constexpr float kLandingSettle = 5;
constexpr float kStandAfterLanding = 28;
constexpr float kAmbushShotTimer = 8;
constexpr float kArenaBreakDistance = 2000;

constexpr float kLeapCrouch = 10;
constexpr Vec2 kLeapVelocity{24, 22};
constexpr float kLeapTicks = 90;

constexpr float kWalkGravity = 0.5f;
constexpr float kStepShake = 5;

constexpr float kAttackPace = 2.0f / 3;  ///< Its attacks' timers run at two thirds of the game's speed.
constexpr float kCannonFrom = 10, kCannonUntil = 90;
constexpr float kCannonAimedFrom = 0.6f;  ///< Of the clip: the gun is levelled.
constexpr float kCannonTurnsBack = 60;
constexpr float kBulletSpeed = 20;
constexpr float kCasingSpeedMin = 6, kCasingSpeedMax = 8, kCasingLift = 4;
constexpr float kCasingGravityMin = -1, kCasingGravityMax = -0.5f;
constexpr float kShotShake = 5;
/// Ticks that its line of fire is signed, the gun levelling, before the first shot.
constexpr float kLineOfFireLead = 30;
constexpr float kLineOfFireOverMuzzle = 24;  ///< Pixels: the sign stands over the shots' band.
constexpr Vec2 kCannonWarningSize{64, 200};
constexpr float kCannonWarningTicks = 120;

constexpr float kLasersFrom = 10, kLasersUntil = 40;
constexpr int kLasers = 7;
constexpr Vec2 kLaserMouth{64, 136};                         ///< Behind it and below, from its origin.
constexpr float kLaserFirstAngle = 30, kLaserAngleStep = 8;  ///< Degrees.
constexpr Vec2 kLaserSpeed{10, 20};
constexpr float kLaserGravity = -0.5f;  ///< They arc back down behind it.
constexpr Vec2 kLaserWarningSize{64, 64};
constexpr float kLaserWarningTicks = 50, kLaserWarningStep = 10;

constexpr float kBombsFrom = 10, kBombsUntil = 100;
constexpr float kBombSpacing = 30;  ///< Ticks, less the one on which it throws.
constexpr Vec2 kBombHatch{48, 32};
constexpr float kBombSpeed = 8;
constexpr float kBombSpeedUp = 0.06f;  ///< Per tick of the attack: each bomb flies farther.
constexpr float kBombGravity = -0.5f;
/// The little bombs that an egg scatters are signed where they are over the last of their fuse and their
/// blast.
constexpr float kScatteredBombSignTicks = 40;
constexpr Vec2 kScatteredBombSign{48, 48};
/// Its eggs leave the hatch at a leaping hero's height, and are over her head a little way out: the stretch
/// behind it is signed from the squat, half a second before the first egg, until the last has left.
constexpr float kEggSignLead = 30;
constexpr float kEggSignReach = 140;  ///< Pixels out from the hatch.
constexpr float kEggSignOverHatch = 60;

constexpr float kDebrisShake = 30;
constexpr float kBigBlastsFrom = 130;
constexpr float kBigBlastsUntil = 280;
constexpr float kDeathFall = 20;

}  // namespace

DESCRIBE_CLASS(TriggerJoy, BossBase) {
    FIELDS(engageRange, activationPointCyclingRange, slowdownOnInitialLanding, walkRange, startYOffset,
           walkSpeed, shotDecay, cannonFiringPeriod, cannonFiringTimeOffset, skipIntro, camHotspot,
           activationPoint, checkCollisionAtY, childTorso, childCannon);
    FIELDS(eggBombAnimator, laserAnimator, bulletAnimator, bulletCaseAnimator, sfxStep, sfxProjectileHit,
           sfxShoot, sfxLaserHit, sfxBomb, sfxSquawk);
    EVENTS(Movement, PlaySoundForward);
}

void TriggerJoy::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (skipIntro && activationPoint.empty())
        where.ReportAt("skipIntro",
                       "`skipIntro` needs an activation point to leap off to after its first burst");
    if (checkCollisionAtY.Count() != activationPoint.Count() + 1)
        where.ReportAt("checkCollisionAtY",
                       fmt::format("`checkCollisionAtY` needs one height per drop: {}, one more than the "
                                   "activation points",
                                   activationPoint.Count() + 1));
    if (!childWeakpoint || childWeakpoint->parentObject.Get() != this)
        where.ReportAt("childWeakpoint",
                       "it needs a cannon base as `childWeakpoint`, whose `parentObject` is it");
    if (!childTorso) where.ReportAt("childTorso", "it needs a `childTorso` to flash");
    if (!childCannon) where.ReportAt("childCannon", "it needs a `childCannon` to fire from");
    if (!eggBombAnimator || !laserAnimator || !bulletAnimator || !bulletCaseAnimator)
        where.Report(
            "it needs the looks of its four shots: `eggBombAnimator`, `laserAnimator`, "
            "`bulletAnimator` and `bulletCaseAnimator`");
}

void TriggerJoy::Tick() {
    BossBase::Tick();
    if (!HXStage::objectsRegistered) return;
    SignTheLineOfFire();
    SignTheHatch();
    SignItsBombs();
}

void TriggerJoy::SetUp() {
    // It must see the hero pass its ambush points from afar; one that waits to be called in, as an arena's
    // round does, stays off until then.
    if (activationMode != NEVER_ACTIVE) activationMode = ALWAYS_ACTIVE;
    startCannotBeKilled = cannotBeKilled;
    if (childWeakpoint) {
        startWeakpointHealth = childWeakpoint->health;
        startWeakpointCannotBeKilled = childWeakpoint->cannotBeKilled;
    }
    if (activationPoint.empty()) position.y += startYOffset;
    UpdateTransform();
    isInitialLanding = true;
    if (skipIntro) {
        slowdownOnLanding = false;
        if (activationPoint.Count() <= 1) state = &TriggerJoy::State_Walking;
    }
    parts.clear();
    const Object* weakpointPart = childWeakpoint ? childWeakpoint->object : nullptr;
    for (const Object* part : {weakpointPart, static_cast<const Object*>(childTorso.Get())}) {
        const Ref<Renderer> found = part ? part->GetInParents<Renderer>() : nullptr;
        if (found && !parts.Contains(found)) parts.push_back(found);
    }
}

float TriggerJoy::AnimationTime() const {
    return animator ? animator->NormalizedTime() : 1;
}

void TriggerJoy::SetAnimationSpeed(float speed) {
    if (animator) animator->SetFloat("AnimationSpeed", speed);
}

bool TriggerJoy::PlayerAhead(float distance) const {
    if (!targetPlayer) return false;
    return (targetPlayer->position.x - position.x) * Facing() > distance;
}

bool TriggerJoy::PlayerBehind(float distance) const {
    if (!targetPlayer) return false;
    return (position.x - targetPlayer->position.x) * Facing() > distance;
}

// Waiting: at an ambush point the hero springs it by coming near from the left, and leaves it behind by
// running past.
void TriggerJoy::WhileWaiting() {
    if (!targetPlayer || currentActivationPoint >= activationPoint.Count()) return;
    const float px = targetPlayer->position.x;
    if (px > position.x && px < position.x + activationPointCyclingRange) {
        ResetHealth(true);
        Drop();
    } else if (px > position.x + activationPointCyclingRange) {
        MoveToActivationPoint(currentActivationPoint);
        ++currentActivationPoint;
    }
}

bool TriggerJoy::ReadyToFight() const {
    if (currentActivationPoint < activationPoint.Count()) return false;
    const Vec2 p = targetPlayer->position;
    return p.x > start.x + engageRange.left && p.x < start.x + engageRange.right &&
           p.y > start.y + engageRange.bottom && p.y < start.y + engageRange.top;
}

// Each ambush shot adds to `nextAction` as it ends; the fight starts its order afresh.
void TriggerJoy::EnterFight() {
    slowdownOnLanding = slowdownOnInitialLanding;
    nextAction = 0;
    ResetHealth(false);
    Drop();
}

void TriggerJoy::Drop() {
    leftBoundary = position.x + walkRange.left;
    rightBoundary = position.x + walkRange.right;
    genericTimer = 0;
    genericFlag = false;
    state = &TriggerJoy::State_Falling;
}

void TriggerJoy::ResetHealth(bool ambush) {
    health = startHealth;
    if (!ambush) cannotBeKilled = startCannotBeKilled;
    if (!childWeakpoint) return;
    childWeakpoint->health = childWeakpoint->initialHealth = startWeakpointHealth;
    childWeakpoint->cannotBeKilled = ambush || startWeakpointCannotBeKilled;
    childWeakpoint->KO = false;
}

void TriggerJoy::MoveToActivationPoint(int k) {
    const Vec2 point = activationPoint[k];
    position.x = point.x;
    position.y = point.y;
    if (k == activationPoint.Count() - 1) {
        start = point;
        position.y += startYOffset;
    }
    UpdateTransform();
}

void TriggerJoy::State_Falling() {
    if (onGround) {
        Land();
    } else {
        if (animator) animator->Play("Falling");
        // No more than a tick's drop in a frame, however long: a longer one carried it past the floor's
        // surface, into the floor, which pushed it out sideways through the hall's wall.
        const float ticks = Min(HXStage::deltaTime, 1.0f);
        velocity = {0, HXStage::deltaTime > 0 ? -kDropSpeed * ticks / HXStage::deltaTime : -kDropSpeed};
        genericFlag = false;
        // A step of its own on top of the terrain's: it drops twice its speed.
        position.y -= kDropSpeed * ticks;
    }
    if (state != &TriggerJoy::State_Falling) return ShaderUpdate();
    // Above its drop's height it passes through the terrain on the way down.
    if (position.y < checkCollisionAtY[currentActivationPoint]) {
        Process360Movement();
    } else {
        onGround = false;
        position.y += velocity.y * HXStage::deltaTime;
    }
    SetAnimationSpeed(1);
    ShaderUpdate();
}

void TriggerJoy::Land() {
    if (animator) animator->Play("Landing");
    velocity = {};
    groundVel = 0;
    genericTimer += HXStage::deltaTime;
    if (!genericFlag) {
        genericFlag = true;
        const float feet = position.y - halfHeight;
        for (const float side : {0.0f, -kSmokeSpread, kSmokeSpread})
            SmokeBlast::Spawn(position.x + side, feet);
        ScreenShake(kLandShake);
        if (isInitialLanding && bossActivated) {
            if (bgmBoss) HXAudio::StopMusic();
            if (!skipIntro && slowdownOnLanding)
                gscrSlowdownOnLanding = HXStage::SetRequestGameSpeedChange(
                    this, kLandingSlowdown, kLandingSlowdownTicks,
                    GameSpeedChangeRequest::GameSpeedChangePriority_Medium);
        }
    }
    if (genericTimer > kLandingSettle && AnimationTime() >= 1) {
        if (isInitialLanding && bossActivated) {
            if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
            if (slowdownOnLanding) {
                if (gscrSlowdownOnLanding) HXStage::ResetRequestGameSpeedChange(gscrSlowdownOnLanding);
                gscrSlowdownOnLanding = nullptr;
                slowdownOnLanding = false;
                if (camHotspot) {
                    camHotspot->followTargetY = false;
                    camHotspot->followBreakDistance = kArenaBreakDistance;
                }
            }
            isInitialLanding = false;
        }
        genericFlag = false;
        if (bossActivated) {
            genericTimer = kStandAfterLanding;
            state = &TriggerJoy::State_Stand;
        } else {
            genericTimer = kAmbushShotTimer;
            walkDirection = 1;
            StartBurst(false);
        }
    }
    InteractWithObjects();
}

void TriggerJoy::State_Stand() {
    if (animator) animator->Play("Default");
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kStandTicks) {
        genericTimer = kRestAfterAttack - Min(health, kRestAfterAttack);
        state = &TriggerJoy::State_Walking;
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Its strides come from its clip's `Movement` events; a fresh blow holds it mid-stride, a flinch does not.
void TriggerJoy::Walk() {
    if (animator) animator->Play("Walking");
    if (HeldByAHit()) return SetAnimationSpeed(0);
    Process360Movement();
    if (colliderWall && !wallCollision) {
        wallCollision = true;
        walkDirection = -walkDirection;
    } else if (!colliderWall && wallCollision) {
        wallCollision = false;
    }
    SetAnimationSpeed(walkDirection == Facing() ? walkSpeed : -walkSpeed);
    if (onGround) {
        velocity.y = 0;
    } else {
        position.y += velocity.y * HXStage::deltaTime;
        velocity.y -= kWalkGravity * HXStage::deltaTime;
    }
}

void TriggerJoy::Movement(float distance) {
    if (distance == 0 && groundVel != 0) {
        HXAudio::PlaySfx(sfxStep);
        ScreenShake(kStepShake);
        if (bossActivated) {
            if (position.x < leftBoundary) walkDirection = 1;
            if (position.x > rightBoundary) walkDirection = -1;
        }
    }
    groundVel = walkDirection * distance * walkSpeed;
}

void TriggerJoy::PlaySoundForward(Asset<AudioClip> clip) {
    if (animator && animator->GetFloat("AnimationSpeed") > 0) HXAudio::PlaySfx(clip);
}

void TriggerJoy::State_Walking() {
    Walk();
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kActionDue) {
        walkSpeed = genericTimer <= kFastWalkUntil ? 1.5f : genericTimer <= kBriskWalkUntil ? 2.0f : 1.0f;
    } else {
        genericTimer = 0;
        ChooseAction();
    }
    InteractWithObjects();
    ShaderUpdate();
}

// In turn: a cannon burst, lasers backwards, egg bombs, and the leap once worn down. An attack backwards
// with the hero far ahead, or its back to a bound, becomes a warned burst; a burst at a near bound becomes
// lasers over its back, and with the hero far behind, egg bombs.
void TriggerJoy::ChooseAction() {
    const bool facingRight = direction == FACING_RIGHT;
    if (nextAction == 1 || nextAction == 2) {
        if (PlayerAhead(kFarAhead)) {
            nextAction = 4;
        } else if (nextAction == 2 && !facingRight && position.x > rightBoundary - kNearBound) {
            nextAction = 4;
        }
        if (facingRight && position.x < leftBoundary + kNearBound) nextAction = 4;
    } else if (nextAction == 0) {
        if (PlayerBehind(kFarBehind)) nextAction = 2;
        if ((!facingRight && position.x < leftBoundary + kNearBound) ||
            (facingRight && position.x > rightBoundary - kNearBound))
            nextAction = 1;
    }
    switch (nextAction) {
        case 0: StartBurst(true); break;
        case 1: state = &TriggerJoy::State_BackShoot; break;
        case 2: StartEggBombs(); break;
        case 3:
            if (health < desperationAttackHealth) {
                targetX = facingRight ? rightBoundary : leftBoundary;
                state = &TriggerJoy::State_Jumping;
            } else {
                StartBurst(false);
            }
            nextAction = 0;
            break;
        case 4:
            StartBurst(true);
            nextAction = 1;
            break;
        default: break;
    }
}

void TriggerJoy::CreateWarning() {
    const bool facingRight = direction == FACING_RIGHT;
    AttackWarning{.parent = object,
                  .size = kCannonWarningSize,
                  .ticks = kCannonWarningTicks,
                  .left = facingRight,
                  .right = !facingRight}
        .Show();
}

// Every attack plays its clip forward, acts in a window of its timer, plays the clip back, and ends when it
// is back at its start.
void TriggerJoy::EndAttack() {
    genericFlag = false;
    genericTimer = kRestAfterAttack - Min(health, kRestAfterAttack);
    ++nextAction;
    state = bossActivated ? &TriggerJoy::State_Walking : &TriggerJoy::State_Ambush;
}

// Every burst, in its arena or at an ambush, levels its gun under a sign over its line of fire, and holds
// its first shot until the sign has stood for a moment.
void TriggerJoy::StartBurst(bool warned) {
    if (warned) CreateWarning();
    cannonTimer = 0;
    genericTimer -= kLineOfFireLead * kAttackPace;
    state = &TriggerJoy::State_Shoot;
}

// Its shots fly straight and down from the muzzle, meeting the floor far ahead: the sign stands from the
// muzzle to the view's edge ahead, from its feet up over the muzzle, from the gun's levelling until the last
// shot has gone. Behind it, at its breech, is the way out.
void TriggerJoy::SignTheLineOfFire() {
    const bool shotsToCome = state == &TriggerJoy::State_Shoot && genericTimer < kCannonUntil &&
                             (genericTimer <= kCannonTurnsBack || AnimationTime() >= kCannonAimedFrom);
    if (shotsToCome && HXCamera::stageCamera && childCannon) {
        const HXCamera& view = *HXCamera::stageCamera;
        const Vec2 muzzle = MuzzlePoint(*childCannon);
        const float edge = direction == FACING_RIGHT ? Max(view.right, muzzle.x) : Min(view.left, muzzle.x);
        const float feet = position.y - halfHeight;
        lineOfFire = {{Min(muzzle.x, edge), feet}, {Max(muzzle.x, edge), muzzle.y + kLineOfFireOverMuzzle}};
    }
    bool shotsInFlight = false;
    if (ProjectileBasic::IsRegistered())
        for (const ProjectileBasic& shot : ProjectileBasic::Active())
            shotsInFlight = shotsInFlight ||
                            (shot.parentObject.Get() == this && shot.animatorController == bulletAnimator);
    if (!shotsToCome && !shotsInFlight) return DropSign(lineOfFireSign, *object);
    HoldSign(
        lineOfFireSign,
        {.parent = object, .size = lineOfFire.Size(), .ticks = 0, .snap = false, .at = lineOfFire.Centre()});
}

void TriggerJoy::State_Shoot() {
    if (animator) animator->Play("Shooting");
    genericTimer += HXStage::deltaTime * kAttackPace;
    InteractWithObjects();
    ShaderUpdate();
    if (state != &TriggerJoy::State_Shoot) return;
    if (genericTimer > kCannonFrom && genericTimer < kCannonUntil && AnimationTime() >= kCannonAimedFrom) {
        cannonTimer += HXStage::deltaTime;
        while (cannonTimer + cannonFiringTimeOffset >= cannonFiringPeriod && cannonFiringPeriod > 0) {
            cannonTimer -= cannonFiringPeriod;
            FireCannon();
        }
    }
    if (genericTimer <= kCannonTurnsBack) {
        SetAnimationSpeed(1);
    } else {
        SetAnimationSpeed(-1);
        if (AnimationTime() <= 0) EndAttack();
    }
}

void TriggerJoy::FireCannon() {
    const float z = childCannon->LocalAngle();
    const bool facingRight = direction == FACING_RIGHT;
    // The gun's angle is in the art's frame, which its facing mirrors. Its degrees become radians by × π /
    // 180, which rounds otherwise than `kDegToRad`: its shots keep the paths that its fight was made with.
    const float aim = (facingRight ? z : 180 - z) * kPi / 180;
    SpawnShot({.at = MuzzlePoint(*childCannon),
               .velocity = kBulletSpeed * Vec2(std::cos(aim), std::sin(aim)),
               .direction = direction,
               .angle = z,
               .look = bulletAnimator,
               .ending = HXExplodeType::EXPLOSION,
               .sfxExplode = sfxLaserHit,
               .owner = this,
               .faction = faction});
    // The spent casing jumps out of the breech, square to the gun, and rains back down round it: it is
    // brass, not a shot, and hurts no hero who stands at the breech to strike it.
    const float out = (facingRight ? z + 90 : 90 - z) * kPi / 180;
    const Ref<ProjectileBasic> casing = SpawnShot(
        {.at = MuzzlePoint(*childWeakpoint->object),
         .velocity = {std::cos(out) * Random::Float(kCasingSpeedMin, kCasingSpeedMax),
                      std::sin(out) * Random::Float(kCasingSpeedMin, kCasingSpeedMax) + kCasingLift},
         .direction = direction,
         .angle = facingRight ? z : -z,
         .look = bulletCaseAnimator,
         .ending = HXExplodeType::SMOKEBLAST,
         .sfxExplode = sfxLaserHit,
         .owner = this,
         .faction = faction,
         .attackPower = 0});
    if (casing) casing->gravityStrength = Random::Float(kCasingGravityMin, kCasingGravityMax);
    ScreenShake(kShotShake);
    HXAudio::PlaySfx(sfxShoot);
}

void TriggerJoy::State_BackShoot() {
    if (animator) animator->Play("Taunt");
    genericTimer += HXStage::deltaTime * kAttackPace;
    InteractWithObjects();
    ShaderUpdate();
    if (state != &TriggerJoy::State_BackShoot) return;
    if (genericTimer > kLasersFrom && genericTimer < kLasersUntil && AnimationTime() >= 1) {
        if (genericFlag) return;
        genericFlag = true;
        FireLasers();
        HXAudio::PlaySfx(sfxSquawk);
        return;
    }
    if (genericTimer <= kLasersUntil) {
        SetAnimationSpeed(1);
    } else {
        SetAnimationSpeed(-1);
        if (AnimationTime() <= 0) EndAttack();
    }
}

// Seven lasers fanned up over its back, which arc down behind it, each with a sign of where it is.
void TriggerJoy::FireLasers() {
    const bool facingRight = direction == FACING_RIGHT;
    const Vec2 mouth{position.x - Facing() * kLaserMouth.x, position.y - kLaserMouth.y};
    for (int k = 0; k < kLasers; ++k) {
        const float a = kLaserFirstAngle + kLaserAngleStep * static_cast<float>(k);
        Vec2 velocity{kLaserSpeed.x * std::cos(a * kPi / 180), kLaserSpeed.y * std::sin(a * kPi / 180)};
        if (facingRight) velocity.x = -velocity.x;
        const float tilt =
            std::cos((facingRight ? a + 180 : a) * kPi / 180) * (180 / std::numbers::pi_v<float>);
        const Ref<ProjectileBasic> laser = SpawnShot({.at = mouth,
                                                      .velocity = velocity,
                                                      .direction = Opposite(direction),
                                                      .angle = tilt,
                                                      .look = laserAnimator,
                                                      .ending = HXExplodeType::EXPLOSION,
                                                      .sfxExplode = sfxProjectileHit,
                                                      .owner = this,
                                                      .faction = faction});
        if (!laser) continue;
        laser->explodeTimer = shotDecay;
        laser->gravityStrength = kLaserGravity;
        AttackWarning{.parent = laser->object,
                      .size = kLaserWarningSize,
                      .ticks = kLaserWarningTicks + kLaserWarningStep * static_cast<float>(k),
                      .everyEdge = true}
            .Show();
    }
}

void TriggerJoy::StartEggBombs() {
    genericTimer -= kEggSignLead * kAttackPace;
    state = &TriggerJoy::State_EggBomb;
}

void TriggerJoy::SignTheHatch() {
    if (state != &TriggerJoy::State_EggBomb || genericTimer >= kBombsUntil)
        return DropSign(hatchSign, *object);
    // From its middle, so that the breech over the hatch lies inside.
    const float back = position.x;
    const float out = position.x - Facing() * (kBombHatch.x + kEggSignReach);
    const float feet = position.y - halfHeight;
    const Rect stretch{{Min(back, out), feet},
                       {Max(back, out), position.y + kBombHatch.y + kEggSignOverHatch}};
    HoldSign(hatchSign,
             {.parent = object, .size = stretch.Size(), .ticks = 0, .snap = false, .at = stretch.Centre()});
}

void TriggerJoy::State_EggBomb() {
    if (animator) animator->Play("ShootingBack");
    genericTimer += HXStage::deltaTime * kAttackPace;
    InteractWithObjects();
    ShaderUpdate();
    if (state != &TriggerJoy::State_EggBomb) return;
    if (genericTimer > kBombsFrom && genericTimer < kBombsUntil && AnimationTime() >= 1) {
        if (eggBombTimer > 0) {
            eggBombTimer -= HXStage::deltaTime;
        } else {
            eggBombTimer = kBombSpacing;
            ThrowEggBomb();
        }
        return;
    }
    if (genericTimer <= kBombsUntil) return SetAnimationSpeed(1);
    SetAnimationSpeed(-1);
    // It runs back from the end of its clip, however long it held there.
    if (AnimationTime() > 1 && animator) animator->Play("ShootingBack", 1);
    if (AnimationTime() <= 0) {
        eggBombTimer = 0;
        EndAttack();
    }
}

void TriggerJoy::ThrowEggBomb() {
    const float speed = kBombSpeed + kBombSpeedUp * genericTimer;
    const Vec2 hatch{position.x - Facing() * kBombHatch.x, position.y + kBombHatch.y};
    const Ref<ProjectileBasic> bomb = SpawnShot({.at = hatch,
                                                 .velocity = {-Facing() * speed, speed},
                                                 .direction = direction,
                                                 .look = eggBombAnimator,
                                                 .ending = HXExplodeType::EGGBOMB,
                                                 .sfxExplode = sfxProjectileHit,
                                                 .owner = this,
                                                 .faction = faction});
    if (bomb) bomb->gravityStrength = kBombGravity;
    SmokeBlast::Spawn(hatch);
    HXAudio::PlaySfx(sfxBomb);
}

// Each egg bursts into a score of little bombs that bounce about and go off a second or two later, wherever
// they have got to: each is signed where it is from a little before it goes off, so that a hero sees which to
// keep clear of as they scatter round her.
void TriggerJoy::SignItsBombs() {
    if (!PellerBomb::IsRegistered()) return;
    for (PellerBomb& bomb : PellerBomb::Active()) {
        if (bomb.parentObject.Get() != this || bomb.explodeTimer > kScatteredBombSignTicks) continue;
        auto held = std::ranges::find_if(bombSigns, [&](const BombSign& b) { return b.bomb == bomb.object; });
        if (held == bombSigns.end()) held = bombSigns.insert(bombSigns.end(), {bomb.object, nullptr});
        HoldSign(held->sign, {.parent = bomb.object,
                              .size = kScatteredBombSign,
                              .ticks = kScatteredBombSignTicks,
                              .snap = false});
    }
    std::erase_if(bombSigns, [](const BombSign& held) {
        return !held.bomb || !held.sign || !held.sign->object->IsActive();
    });
}

void TriggerJoy::State_Ambush() {
    Walk();
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kAmbushWalk) {
        genericTimer = 0;
        state = &TriggerJoy::State_Jumping;
    } else {
        walkSpeed = kAmbushWalkSpeed;
    }
    InteractWithObjects();
    ShaderUpdate();
}

// A crouch, then it flies off upwards out of view: across its arena, or on to its next ambush point.
void TriggerJoy::State_Jumping() {
    if (animator) animator->Play("Jumping");
    SetAnimationSpeed(1);
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kLeapCrouch && AnimationTime() >= 1) {
        onGround = false;
        velocity = {Facing() * kLeapVelocity.x, kLeapVelocity.y};
        groundVel = 0;
        position += velocity * HXStage::deltaTime;
        SmokeBlast::Spawn(position);
    } else {
        InteractWithObjects();
    }
    if (genericTimer > kLeapTicks) {
        genericTimer = 0;
        genericFlag = false;
        position.x = targetX;
        if (bossActivated) {
            direction = Opposite(direction);
            state = &TriggerJoy::State_Falling;
        } else if (currentActivationPoint < activationPoint.Count()) {
            MoveToActivationPoint(currentActivationPoint);
            bossActivated = false;
            ResetHealth(false);
            state = &TriggerJoy::State_Default;
            ++currentActivationPoint;
        } else {
            // Walking from the start with no point to leap to, it comes down again where it stood.
            position = start;
            position.y += startYOffset;
            state = &TriggerJoy::State_Default;
        }
    }
    ShaderUpdate();
}

void TriggerJoy::WhileDying() {
    const float t = genericTimer;
    if (childWeakpoint && t < kBoss.marks.bigBlasts) childWeakpoint->health = 0;
    if (t >= kBoss.marks.bigBlasts && !debrisThrown) ThrowDebris();
    if (t >= kBigBlastsFrom && t < kBoss.marks.climax && animator)
        animator->Play(t < kBigBlastsUntil ? "KO_Loop" : "KO_Fall");
    // Its big blasts wait until it reels, and stop as it falls.
    if (t < kBigBlastsFrom || t >= kBigBlastsUntil) explodeTimer = 0;
    groundVel = 0;
    if (!onGround) position.y -= kDeathFall * HXStage::deltaTime;
    Process360Movement();
}

void TriggerJoy::ThrowDebris() {
    debrisThrown = true;
    const int count = debrisSprites.Count();
    for (int k = 0; k < count; ++k) std::swap(debrisSprites[k], debrisSprites[Random::Int(k, count)]);
    for (int k = 0; k < count; ++k) Action_Debris(k);
    for (const Object* part : {childCannon.Get(), childWeakpoint ? childWeakpoint->object : nullptr}) {
        if (!part) continue;
        if (const Ref<SpriteRenderer> renderer = part->Get<SpriteRenderer>()) renderer->SetEnabled(false);
    }
    ScreenShake(kDebrisShake);
    HXAudio::PlaySfx(sfxBigExplode);
}

Vec2 TriggerJoy::ClimaxAt() const {
    return childWeakpoint ? Vec2(childWeakpoint->object->Position()) : BossBase::ClimaxAt();
}

// Its card comes out of its broken breech and floats down to where a hero takes it, as every boss's card
// does: left at the breech, well over a hero's jump, it could not be had.
void TriggerJoy::LeaveReward() {
    const Vec2 at = ClimaxAt();
    if (HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(at))
            card->targetPosition = start + Options().starCardOffset;
    }
    Shade::Spawn(at);
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
