#include "game/bosses/proto_pincer/proto_pincer.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/casts.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprite_trail.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/effects/spark.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kRiseSpeed = 16;  ///< While it is still below where it was placed.
constexpr float kRiseSlowing = 0.75f;
constexpr float kWalkGravity = 0.375f;
constexpr float kBallGravity = 0.5f;
constexpr float kShortestWalk = 120;
constexpr float kNearTarget = 160;   ///< Nearer than this, its walks go three times as fast.
constexpr float kWallPatience = 10;  ///< Ticks against a wall before it turns.
constexpr float kMinimumTicks = 5;   ///< Of each attack and change of form.
constexpr float kFlinchTicks = 60;

constexpr float kBallBaseSpeed = 10;
/// The threshold at which the ball has its base speed: that of the first, for a boss of 250 health. A boss
/// authored with much more would start slower, and at 450 not move at all.
constexpr float kBaseSpeedThreshold = 200;
constexpr float kSpeedPerHealth = 0.05f;
constexpr float kFirstSpeedPerHealth = 0.04f;
constexpr float kSlowFirstBall = 12;
constexpr float kWallStun = 12;
constexpr float kFloorStun = 13;
constexpr float kStillAbove = 10;  ///< Of `hitStun`: the ball hangs still.
constexpr float kBounceShake = 20;
constexpr float kBallShockwaveBelow = 56;
constexpr float kUncurlJump = 8;
/// Ticks after it springs out of a curl in which the ball does not hurt: the hero who stunned it stands at
/// its side, and is given the moment to step clear.
constexpr float kLaunchGrace = 12;
/// Of its eyes' glow while the ball hurts to the touch: still there to see, but asking for no leap.
constexpr float kFaintGlow = 0.25f;

constexpr Vec2 kSlamWaves{160, -80};
constexpr float kSlamShake = 20;
/// Of the lawn that a bomb's row of waves sweeps, from the bomb: its first wave rises 30 out, its last 180
/// out and grows to reach 96 past that.
constexpr float kWavesFrom = 22;
constexpr float kWavesTo = 276;
constexpr float kWavesHigh = 60;
constexpr float kHeroHalfWidth = 12;
/// Low on the floor, as the waves are, over all that the waves of its slam sweep.
constexpr Vec2 kWarningSize{kWavesTo - kWavesFrom + 2 * kHeroHalfWidth, kWavesHigh};
constexpr float kSlamSignTicks = 80;  ///< From its rearing up until its waves have run.
constexpr float kWavesPassing = 40;   ///< Ticks after a bounce in which its waves sweep the floor.
constexpr int kLandingLookAhead = 240;

constexpr float kClawDamage = 0.5f;
constexpr Vec2 kClawKnockback{6, 6};
constexpr float kKickDamage = 0.5f;
constexpr float kKickRehitBelow = 54;  ///< Of the hurt player's invincibility.
constexpr float kKickPush = 5;
constexpr float kKickLift = 3;
constexpr float kBallDamage = 1;
constexpr float kBallKnockback = 0.6f;

constexpr float kDeathBounce = 32;
constexpr float kDeathHomeward = 16;
constexpr float kDeathHomewardAfter = 260;
constexpr float kDeathFall = 20;

constexpr int kSparks = 8;
constexpr float kSparkSpeed = 20;
constexpr float kSparksBelow = 42;

float Invincibility(const Ref<BossWeakpoint>& eye) {
    return eye ? eye->invincibility : 0;
}

/// A claw or the ball hurts a player who is not invincible.
void HurtPlayers(const HXBaseObject& boss, const HXHitBox& box, float damage, Vec2 knockback) {
    const PendingHurt hurt{
        .damage = damage, .rule = PendingHurt::ADD, .knockbackX = knockback.x, .knockbackY = knockback.y};
    if (HazardHit::Touch(box, hurt).Strike(boss)) HXSaveManager::previousBoss = ProtoPincer::kBoss.name;
}

}  // namespace

DESCRIBE_CLASS(ProtoPincer, BossBase) {
    FIELDS(engageRange, engageType, startYOffset, hbAttack, leftBoundary, rightBoundary, walkSpeed,
           bounceDuration, slowBounces, body, childLeftEye, childRightEye, shutter);
    FIELDS(sfxStep, sfxBallFormEnter, sfxBallFormExit, sfxRebound, sfxSlamAttack);
    FIELDS(bulletAnimator, sfxHitGround, wallCollision, targetX);
    EVENTS(Movement, Action_StepSound, Action_ClawSnap, Action_Shockwave, CreateWarning);
}

void ProtoPincer::Tick() {
    BossBase::Tick();
    SignTheBounces();
    DimTheEyesWhileTheBallHurts();
}

// A blow on an eye still tells in the ball, but a hero who leaps at one meets the ball first.
void ProtoPincer::DimTheEyesWhileTheBallHurts() const {
    const bool hurts = state == &ProtoPincer::State_BallMode && launchGrace <= 0;
    for (const Ref<BossWeakpoint>& eye : {childLeftEye, childRightEye}) {
        if (!eye || !eye->glow) continue;
        if (const Ref<SpriteRenderer> look = eye->glow->Get<SpriteRenderer>())
            look->color.a = hurts ? kFaintGlow : 1;
    }
}

void ProtoPincer::SignTheBounces() {
    const bool dying = state == &BossBase::State_Death;
    for (int slot = 0; slot < 2; ++slot) {
        if (wavesPassing[slot] > 0) wavesPassing[slot] -= HXStage::deltaTime;
        if (wavesPassing[slot] > 0 && !dying) {
            SignTheFloor(wavesSigns[slot], lastBounces[slot]);
        } else {
            DropSign(wavesSigns[slot], *object);
        }
    }
    const std::optional<Vec2> next = dying ? std::nullopt : NextBounce();
    if (next) {
        SignTheFloor(bounceSign, *next);
    } else {
        DropSign(bounceSign, *object);
    }
}

void ProtoPincer::SignTheFloor(Ref<Warning>& sign, Vec2 bounce) {
    const CastHit floor = Physics::RayCast(bounce, {0, -1}, 2000, collisionLayer);
    if (!floor) return;
    const float half = kWavesTo + kHeroHalfWidth;
    HoldSign(sign, {.parent = object,
                    .size = {2 * half, 2 * kBallHalfHeight},
                    .snap = false,
                    .at = Vec2(bounce.x, bounce.y - floor.distance + kBallHalfHeight)});
}

// As `State_BallMode` flies it: it rebounds off the walls and the roof, falls only once its stun is over,
// hangs still while the stun is high, and bounces where it meets the floor.
std::optional<Vec2> ProtoPincer::NextBounce() const {
    const float v = BallSpeed();
    Vec2 flight = velocity;
    float stun = hitStun;
    if (state == &ProtoPincer::State_BallModeEnter) {
        const bool heroToTheRight = targetPlayer && targetPlayer->position.x > position.x;
        flight = {heroToTheRight ? -v : v, v};
        stun = 0;
    } else if (state == &ProtoPincer::State_Initialize) {
        const float first = BallSpeed(true);
        flight = {first, first};
        stun = 0;
    } else if (state != &ProtoPincer::State_BallMode) {
        return std::nullopt;
    }
    const auto reach = [&](Vec2 way) {
        const CastHit hit = Physics::RayCast(position, way, 4000, collisionLayer);
        return hit ? hit.distance : 4000.0f;
    };
    const float left = position.x - reach({-1, 0}) + halfWidth;
    const float right = position.x + reach({1, 0}) - halfWidth;
    const float roof = position.y + reach({0, 1}) - kBallHalfHeight;
    const float floor = position.y - reach({0, -1}) + kBallHalfHeight;
    Vec2 at = position;
    for (int tick = 0; tick < kLandingLookAhead; ++tick) {
        if (stun <= kStillAbove) {
            if (flight.x == 0) flight.x = v;
            if (flight.y == 0) flight.y = v;
            at += flight;
            at = {Clamp(at.x, left, right), Clamp(at.y, floor, roof)};
            if (stun <= 0) {
                const float rising = flight.y;
                flight.y -= kBallGravity;
                if (at.x <= left || at.x >= right) {
                    stun = kWallStun;
                    flight.x = -flight.x;
                } else if (at.y >= roof) {
                    stun = kWallStun;
                    flight.y = -rising;
                } else if (at.y <= floor) {
                    return at;
                }
            }
        }
        if (stun > 0) stun -= 1;
    }
    return std::nullopt;
}

void ProtoPincer::SetUp() {
    startPositionReceived = true;
    position.y = start.y + startYOffset;
    UpdateTransform();
    trailEffect = object->Get<SpriteTrail>();
    // Every picture of it flashes.
    if (parts.Count() == 0) parts = object->GetAllInChildren<Renderer>(Inactive::Include);
}

void ProtoPincer::WhileWaiting() {
    if (animator) animator->Play("Ball");
    position.y = start.y + startYOffset;
}

bool ProtoPincer::ReadyToFight() const {
    const Vec2 at = targetPlayer->position;
    return at.x > start.x + engageRange.left && at.x < start.x + engageRange.right &&
           at.y > start.y + engageRange.bottom && at.y < start.y + engageRange.top;
}

void ProtoPincer::EnterFight() {
    state = &ProtoPincer::State_Initialize;
    activationMode = engageType;
    if (shutter) shutter->SetActive(true);
}

float ProtoPincer::BallSpeed(bool firstLaunch) const {
    const float lost = kBaseSpeedThreshold - flinch.next;
    if (!firstLaunch) return lost * kSpeedPerHealth + kBallBaseSpeed;
    return slowBounces ? kSlowFirstBall : lost * kFirstSpeedPerHealth + kBallBaseSpeed;
}

bool ProtoPincer::EyesHeldByAHit() const {
    const float longest = Max(Invincibility(childLeftEye), Invincibility(childRightEye));
    return HeldByAHit(longest, childLeftEye ? childLeftEye->flash.time : 0);
}

// The rise: it climbs to where it was placed, springs up and curls into its first ball.
void ProtoPincer::State_Initialize() {
    if (animator) {
        animator->Play("Ball");
        animator->speed = 1;
    }
    if (position.y < start.y) {
        genericTimer = kRiseSpeed;
        position.y += kRiseSpeed * HXStage::deltaTime;
    } else {
        genericTimer -= kRiseSlowing * HXStage::deltaTime;
        position.y += genericTimer * HXStage::deltaTime;
    }
    if (genericTimer <= 0) {
        genericTimer = 0;
        state = &ProtoPincer::State_BallMode;
        StartTrail(true);
        const float v = BallSpeed(true);
        velocity = {v, v};
        if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
    }
    InteractWithObjects();
    ShaderUpdate();
}

void ProtoPincer::State_Walking() {
    if (animator) animator->Play("Walk");
    genericTimer += HXStage::deltaTime;
    if (targetPlayer) {
        if (Abs(targetPlayer->position.x - position.x) < kNearTarget) genericTimer += 2 * HXStage::deltaTime;
        clawDirection = targetPlayer->position.x >= position.x;
    }
    if (genericTimer > kShortestWalk && animator && animator->NormalizedTime() >= 1) {
        animator->speed = 1;
        ChooseAttack();
    }
    if (EyesHeldByAHit()) {
        if (animator) animator->speed = 0;
    } else {
        if (animator) animator->speed = walkSpeed;
        Process360Movement();
    }
    InteractWithObjects();
    ShaderUpdate();
    FloorCheck();
}

void ProtoPincer::ChooseAttack() {
    switch (nextAction) {
        case 2:
            state = &ProtoPincer::State_Slam;
            HXAudio::PlaySfx(sfxSlamAttack);
            break;
        case 4:
            state = &ProtoPincer::State_Kick;
            nextAction = 0;
            break;
        case 0:
        case 1:
        case 3: state = &ProtoPincer::State_Claw; break;
        default: return;
    }
    genericTimer = 0;
    blowStruck = false;
}

void ProtoPincer::StandForAttack(const char* clip) {
    if (animator) {
        animator->Play(clip);
        animator->speed = 1;
    }
    velocity.x = groundVel = 0;
    genericTimer += HXStage::deltaTime;
}

void ProtoPincer::SignTheBlow() {
    if (hbAttack.enabled) blowStruck = true;
    if (blowStruck && !hbAttack.enabled) {
        DropSign(blowSign, *object);
        return;
    }
    const Vec2 size(hbAttack.Width(), hbAttack.Height());
    if (size.x <= 0 || size.y <= 0) return;  // Its clip has yet to key the box.
    const Vec2 middle =
        position + Vec2(hbAttack.left + hbAttack.right, hbAttack.top + hbAttack.bottom) / 2.0f;
    HoldSign(blowSign, {.parent = object, .size = size, .snap = false, .at = middle});
}

void ProtoPincer::EndAttack() {
    if (genericTimer <= kMinimumTicks || (animator && animator->NormalizedTime() < 1)) return;
    DropSign(blowSign, *object);
    state = &ProtoPincer::State_Walking;
    genericTimer = 0;
    ++nextAction;
}

void ProtoPincer::State_Claw() {
    StandForAttack(clawDirection ? "RightClaw" : "LeftClaw");
    SignTheBlow();
    ClawHits();
    EndAttack();
    Process360Movement();
    InteractWithObjects();
    ShaderUpdate();
    FloorCheck();
}

// Its clip raises the shockwaves.
void ProtoPincer::State_Slam() {
    StandForAttack("Slam");
    EndAttack();
    Process360Movement();
    InteractWithObjects();
    ShaderUpdate();
    FloorCheck();
}

void ProtoPincer::State_Kick() {
    StandForAttack("Kick");
    SignTheBlow();
    KickHits();
    EndAttack();
    Process360Movement();
    InteractWithObjects();
    ShaderUpdate();
}

void ProtoPincer::FloorCheck() {
    if (onGround) {
        velocity.y = 0;
        return;
    }
    position.y += velocity.y * HXStage::deltaTime;
    velocity.y -= kWalkGravity * HXStage::deltaTime;
}

void ProtoPincer::ZoomIn() const {
    if (bgmBoss && HXCamera::stageCamera)
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                           HXCamera::ZoomPriority_Medium);
}

void ProtoPincer::StartTrail(bool emitting) const {
    if (!trailEffect) return;
    if (emitting) trailEffect->SetEnabled(true);
    trailEffect->isEmitting = emitting;
}

// It curls up; it cannot be hurt until it is a ball.
void ProtoPincer::State_BallModeEnter() {
    ZoomIn();
    halfHeight = kBallHalfHeight;
    if (animator) {
        animator->Play("Ball_Enter");
        animator->speed = 1;
    }
    velocity.x = groundVel = 0;
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kMinimumTicks && (!animator || animator->NormalizedTime() >= 1)) {
        genericTimer = 0;
        StartTrail(true);
        state = &ProtoPincer::State_BallMode;
        const float v = BallSpeed();
        // It springs away from the hero who made it curl, not into her.
        const bool heroToTheRight = targetPlayer && targetPlayer->position.x > position.x;
        velocity = {heroToTheRight ? -v : v, v};
        launchGrace = kLaunchGrace;
    }
    ShaderUpdate();
}

void ProtoPincer::State_BallMode() {
    ZoomIn();
    if (animator) animator->Play("Ball");
    halfHeight = kBallHalfHeight;
    genericTimer += HXStage::deltaTime;
    const bool active = (hitStun <= kStillAbove && !EyesHeldByAHit()) ||
                        (childLeftEye && childLeftEye->flash.time > kHitStop);
    if (active) {
        if (animator) animator->speed = 2;
        onGround = false;
        const float v = BallSpeed();
        if (velocity.x == 0) velocity.x = v;
        if (velocity.y == 0) velocity.y = v;
        Process360Movement();
        if (hitStun <= 0) {
            velocity.y -= kBallGravity * HXStage::deltaTime;
            if (colliderWall) {
                hitStun = kWallStun;
                velocity.x = -prevVelocity.x;
                HXAudio::PlaySfx(sfxRebound);
            } else if (colliderRoof) {
                hitStun = kWallStun;
                velocity.y = -prevVelocity.y;
                HXAudio::PlaySfx(sfxRebound);
            } else if (colliderGround) {
                velocity.y = v;
                hitStun = kFloorStun;
                HXCamera::Shake(kBounceShake);
                ShockwaveAt(position - Vec2(0, kBallShockwaveBelow));
                // The sign that foretold this bounce stays on over its waves, in the slot of the older waves.
                const int slot = wavesPassing[0] <= wavesPassing[1] ? 0 : 1;
                DropSign(wavesSigns[slot], *object);
                std::swap(wavesSigns[slot], bounceSign);
                lastBounces[slot] = position;
                wavesPassing[slot] = kWavesPassing;
                if (genericTimer > bounceDuration) LeaveBall();
            }
        }
        if (launchGrace <= 0) BallHits();
    } else if (animator) {
        animator->speed = 0;
    }
    if (hitStun > 0) hitStun -= HXStage::deltaTime;
    if (launchGrace > 0) launchGrace -= HXStage::deltaTime;
    InteractWithObjects();
    ShaderUpdate();
}

void ProtoPincer::LeaveBall() {
    StartTrail(false);
    state = &ProtoPincer::State_BallModeExit;
    velocity.x *= 0.5f;
    velocity.y = kUncurlJump;
    onGround = false;
    if (animator) animator->speed = 1;
    genericTimer = 0;
    HXAudio::PlaySfx(sfxBallFormExit);
}

// A last hop, and it unfolds its legs where it lands.
void ProtoPincer::State_BallModeExit() {
    if (onGround && velocity.y <= 0) {
        if (animator) animator->Play("Ball_Exit");
        velocity.x = groundVel = 0;
        genericTimer += HXStage::deltaTime;
    } else {
        position.y += velocity.y * HXStage::deltaTime;
        velocity.y -= kBallGravity * HXStage::deltaTime;
        if (velocity.y < 0) halfHeight = kWalkHalfHeight;
    }
    if (animator) animator->speed = 1;
    Process360Movement();
    if (onGround && genericTimer > kMinimumTicks && animator && animator->NormalizedTime() >= 1) {
        state = &ProtoPincer::State_Walking;
        genericTimer = 0;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void ProtoPincer::ReactToDamage(DamageResult result) {
    switch (result) {
        case BLOCKED: break;  // The base clinks.
        case DAMAGED: flash.Hit(); break;
        case KILLED:
            // Beaten through its own shell, it goes down where its timer stands, with the music on.
            flash.Hit();
            HXAudio::PlaySfx(sfxKO);
            state = &BossBase::State_Death;
            activationMode = ALWAYS_ACTIVE;
            if (trailEffect) trailEffect->SetEnabled(false);
            if (HXSaveManager::previousBoss == kBoss.name) HXSaveManager::previousBoss.clear();
            break;
        default: break;
    }
}

// The left eye blinks with the shared step; the right one here.
void ProtoPincer::AfterFlinch() {
    if (childRightEye && childRightEye->invincibility > 5 && Remainder(childRightEye->invincibility, 4) < 1)
        flash.Hit();
}

void ProtoPincer::OnFlinch() {
    for (const Ref<BossWeakpoint>& eye : {childLeftEye, childRightEye}) {
        if (!eye) continue;
        eye->invincibility = kFlinchTicks;
        eye->flash.time = kFlinchTicks;
    }
    // Only a flinch on its feet curls it up; one in any other form is spent.
    if (state != &ProtoPincer::State_Walking && state != &ProtoPincer::State_Claw &&
        state != &ProtoPincer::State_Slam && state != &ProtoPincer::State_Kick)
        return;
    state = &ProtoPincer::State_BallModeEnter;
    genericTimer = 0;
    if (animator) animator->speed = 1;
    HXAudio::PlaySfx(sfxBallFormEnter);
}

void ProtoPincer::WhileDying() {
    const float t = genericTimer;
    const DeathMarks& marks = kBoss.marks;
    if (t < marks.bigBlasts) {
        if (animator) animator->speed = 1;
        halfHeight = kBallHalfHeight;
        velocity = {};
        for (const Ref<BossWeakpoint>& eye : {childLeftEye, childRightEye}) {
            if (eye) eye->health = 0;
        }
    } else if (t < marks.climax) {
        if (animator) {
            animator->Play("Ball");
            animator->speed = 2;
        }
        if (bgmBoss) Ricochet(t);
    }
    if (!onGround && t < marks.climax) Drop(kDeathFall);
}

// Only as the stage's boss, with its music, does it leave the card that ends the stage.
void ProtoPincer::LeaveReward() {
    if (bgmBoss) {
        BossBase::LeaveReward();
        return;
    }
    Shade::Spawn(position);
    HXStage::DestroyStageObject(this);
}

void ProtoPincer::Ricochet(float t) {
    onGround = false;
    if (velocity.x == 0) velocity.x = kDeathBounce;
    if (velocity.y == 0) velocity.y = kDeathBounce;
    Process360Movement();
    if (colliderWall) {
        velocity.x = -prevVelocity.x;
    } else if (colliderRoof) {
        velocity.y = -kDeathBounce;
        if (t > kDeathHomewardAfter) velocity.x = position.x > start.x ? -kDeathHomeward : kDeathHomeward;
    } else if (colliderGround) {
        velocity.y = kDeathBounce;
    }
}

void ProtoPincer::Drop(float distance) {
    const Vec2 flight = velocity;
    const float rolling = groundVel;
    velocity = {0, -distance};
    Process360Movement();
    velocity = flight;
    groundVel = rolling;
}

void ProtoPincer::Movement(float distance) {
    const bool walkingLeft = walkDirection < 0;
    if (position.x < start.x + leftBoundary || (wallTimer > kWallPatience && walkingLeft)) walkDirection = 1;
    if (position.x > start.x + rightBoundary || (wallTimer > kWallPatience && !walkingLeft))
        walkDirection = -1;
    groundVel = walkDirection * distance * walkSpeed;
    wallTimer = colliderWall ? wallTimer + HXStage::deltaTime : 0;
}

void ProtoPincer::Action_StepSound() {
    HXAudio::PlaySfx(sfxStep);
}

void ProtoPincer::Action_ClawSnap(float yOffset) {
    HitSpark::Spawn(position + Vec2{Random::Float(-10, 10), yOffset + Random::Float(-10, 10)});
    const float spread = Random::Float(-15, 15);
    for (int k = 0; k < kSparks; ++k) {
        const Vec2 at = position + Vec2{Random::Float(-3, 3), -kSparksBelow + Random::Float(-5, 5)};
        const Vec2 flight =
            Vec2(spread, spread) + kSparkSpeed * Direction(45.0f * static_cast<float>(k)) + Scatter(3);
        Spark::Launch(at, flight, Spark::kGrinding);
    }
}

// The slam's waves run outward from where its claws strike, so that the hero who stands at its eyes is
// safe and one farther off sees a wave coming at her to jump.
void ProtoPincer::Action_Shockwave() {
    HXCamera::Shake(kSlamShake);
    if (const Ref<StingerBomb> bomb = ShockwaveAt(position + Vec2(-kSlamWaves.x, kSlamWaves.y)))
        bomb->SendWavesOnlyTo(-1);
    if (const Ref<StingerBomb> bomb = ShockwaveAt(position + kSlamWaves)) bomb->SendWavesOnlyTo(1);
}

Ref<StingerBomb> ProtoPincer::ShockwaveAt(Vec2 at) const {
    // A bomb that bursts at once into a row of waves along the floor each way.
    const Ref<StingerBomb> bomb = StingerBomb::Spawn(at);
    if (bomb) {
        bomb->explodeTimer = StingerBomb::kInstant;
        bomb->faction = faction;
    }
    return bomb;
}

// The signs before its slam lie on the floor over all that its waves will sweep, in time for the hero to jump
// them or stand clear. They stay clear of its eyes, where the waves never run.
void ProtoPincer::CreateWarning() {
    const float middle = kSlamWaves.x + (kWavesFrom + kWavesTo) / 2;
    for (const float side : {-1.0f, 1.0f}) {
        AttackWarning{.parent = object,
                      .size = kWarningSize,
                      .ticks = kSlamSignTicks,
                      .snap = false,
                      .at = position + Vec2(side * middle, kWarningSize.y / 2 - kWalkHalfHeight)}
            .Show();
    }
}

void ProtoPincer::ClawHits() {
    if (!HXPlayer::IsRegistered()) return;
    const Vec2 knockback(clawDirection ? kClawKnockback.x : -kClawKnockback.x, kClawKnockback.y);
    HurtPlayers(*this, hbAttack, kClawDamage, knockback);
}

// The kick keeps hitting a player that it has already sent reeling.
void ProtoPincer::KickHits() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbAttack, player, player.hbTouch)) continue;
        const float a = Abs(AngleOf(player.position - position));  // unsigned, from the x axis
        const HazardHit kick{.box = hbAttack,
                             .hurt = {.damage = kKickDamage,
                                      .rule = PendingHurt::ADD,
                                      .knockbackX = -kKickPush * CosDeg(a),
                                      .knockbackY = kKickLift - kKickPush * SinDeg(a)},
                             .rehitWindow = kKickRehitBelow,
                             .rehitsOnlyWhileHurt = true,
                             .velocityShare = std::nullopt,
                             .breaksSuperArmor = false};
        if (kick.On(player, *this)) HXSaveManager::previousBoss = kBoss.name;
    }
}

void ProtoPincer::BallHits() {
    if (!HXPlayer::IsRegistered()) return;
    HurtPlayers(*this, hbAttack, kBallDamage, velocity * kBallKnockback);
}

}  // namespace headlong
