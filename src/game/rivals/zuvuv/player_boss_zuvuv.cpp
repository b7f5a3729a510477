#include "game/rivals/zuvuv/player_boss_zuvuv.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/object.hpp"
#include "game/gimmicks/launchers/geysers.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/rivals/zuvuv/zuvuv_air_step.hpp"
#include "game/rivals/zuvuv/zuvuv_clips.hpp"
#include "game/rivals/zuvuv/zuvuv_wind.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 100000;
constexpr float kFirstFlinchBelow = 25;  ///< Of health, the first mark of the flying part's steps.
constexpr float kFlinchSlack = 2;        ///< A graze this small below the mark costs nothing.
constexpr float kFlinchInvincibility = 50;
constexpr float kFollowerBelow = 100;
constexpr float kFollowerPace = 2;
constexpr float kFollowerReachX = 200;
constexpr float kFollowerReachY = 100;
constexpr float kFollowerBob = 32;
constexpr float kDashStill = 0.05f;  ///< Slower than this, a dash's wind-up touches nobody.
constexpr float kFlyingCameraSettle = 15;
constexpr float kOpeningGuard = 40;
constexpr float kSlamShake = 5;
constexpr float kSlamStop = 5;
constexpr float kGuardFlash = 20;
constexpr float kLeastGuardInvincibility = 20;

// The first part's pattern.
constexpr float kHopSpeed = 8;
constexpr float kGuardAbove = 40;  ///< Over his floor, a falling guard may come this high.
constexpr float kCannonHop = 7.75f;
constexpr float kCannonOutside = 80;
constexpr float kDashShortOfTheEnd = 40;
constexpr int kRunsBeforeTheBigMove = 2;
constexpr int kBigMoveTornado = 2;
constexpr int kBigMoveCannon = 3;
constexpr float kGuardWarningTicks = 60;

// The run attack.
constexpr float kRunAttackTicks = 240;
constexpr float kLookAhead = 60;           ///< Ticks of his run, within which the hero ahead is struck.
constexpr float kRunAttackStartShare = 3;  ///< He strikes at a third of his top speed or more.
constexpr float kLeapingSwing = 6.7f;
constexpr float kSwingPace = 0.8f;
constexpr float kTurnShortOfTheEnd = 80;

}  // namespace

DESCRIBE_CLASS(PlayerBossZuvuv, PlayerBoss) {
    FIELDS(projectileAnimator, dashProjectileAnimator, desperationAttackHealth, hornbillMoveSpeed,
           tornadoAccel, tornadoStartSpeed, follower);
    FIELDS(sfxCannon, sfxTornado, sfxGuard, sfxBreakPlatform, sfxExplosion, sfxHit);
    FIELDS(doSecondPhase, secondPhaseDialogZone, bgmSecondPhase, secondPhasePlatform, arenaGeysers,
           platformSpeed, cameraHotspot, endCameraHotspot, destroyedPlatformSprite, endDestination,
           noEndLocation, isRematch);
    FIELDS(animationFlag, animationFlag2);
    EVENTS(Action_AnimationFlag, Action_AnimationFlag2, Action_Slam, Action_FaceCenter,
           AddVelocityToKnockback, Action_Guard, Action_DashWind, Action_HornbillCannonWind);
}

void PlayerBossZuvuv::CheckContent(const Node& where) const {
    PlayerBoss::CheckContent(where);
    if (walkRange.right <= walkRange.left)
        where.Report("`walkRange` is his arena: its `right` past its `left`");
    if (!projectileAnimator || !dashProjectileAnimator)
        where.Report("`projectileAnimator` and `dashProjectileAnimator` are the looks of his winds");
    CheckClipsRaise(*object, where, "Action_AnimationFlag",
                    {"AttackRun", "AttackAir", "Dash", "Dash_End", "Cannon", "CannonAir", "Cannon_End",
                     "CannonAir_End", "KO_Fall", "GuardAir", "AttackGround"});
    CheckClipsRaise(*object, where, "Action_AnimationFlag2", {"AttackGround"});
    if (!doSecondPhase) return;
    if (secondPhasePlatform.size() != 2 || !secondPhasePlatform[0] || !secondPhasePlatform[1])
        where.Report("`doSecondPhase` needs the two `secondPhasePlatform`s he fights over");
    if (arenaGeysers.size() != 3) where.Report("`doSecondPhase` needs the three `arenaGeysers` under them");
    if (!cameraHotspot) where.Report("`doSecondPhase` needs the arena's `cameraHotspot`");
    if (!noEndLocation && !endDestination) where.Report("`endDestination` is where the fight ends");
}

void PlayerBossZuvuv::Begin() {
    startHealth = health;
    cannotBeFrozen = true;
    Rival::Begin();
    // His flying part's steps start here; the base's flinch, of no step, never moves the mark.
    flinch.next = health - kFirstFlinchBelow;
    followerPos = start + Vec2(0, kFollowerBelow);
}

bool PlayerBossZuvuv::IsBeaten() const {
    return state == &PlayerBossZuvuv::State_SecondKO || state == &PlayerBoss::State_KO;
}

void PlayerBossZuvuv::OnActivation(bool /*byTheHero*/) {
    SetPlayerAnimation("Guard");
    statePhase = 0;
    guardTime = kOpeningGuard;
    object->SetParent(nullptr);
}

// The frame.

// His guard moves him after his state, through hit stop too, as the base's does.
void PlayerBossZuvuv::FinishFrame() {
    if (state == &PlayerBossZuvuv::State_Guard) Process360Movement();
    TouchWithTheMove();
    FlyingCamera();
    if (!flying) KeepInTheArena();
    FollowWithCompanion();
}

HXObjectState PlayerBossZuvuv::NextMove() {
    if (gettingOnPlatform) return &PlayerBossZuvuv::State_Tornado;
    return &PlayerBossZuvuv::State_SelectPart1Attack;
}

// His touch strikes with the row of the move under way, and a hero who has just raised a guard still takes
// the blow, only not its hit stop.
void PlayerBossZuvuv::TouchWithTheMove() {
    const bool knockedOut = state == &PlayerBoss::State_KO || state == &PlayerBossZuvuv::State_FirstKO ||
                            state == &PlayerBossZuvuv::State_PhaseTransition ||
                            state == &PlayerBossZuvuv::State_SecondKO;
    const bool windingUp = state == &PlayerBossZuvuv::State_Dash && Abs(velocity.x) <= kDashStill;
    if (knockedOut || windingUp) return;
    const bool struck = StrikeFoes(Touch({.damage = attackPower,
                                          .rule = PendingHurt::ADD,
                                          .knockbackX = attackKnockback.x,
                                          .knockbackY = attackKnockback.y},
                                         attackHitstun));
    // A flying tornado that catches someone is spent.
    if (struck && state == &PlayerBossZuvuv::State_Tornado && flying) genericTimer = 401;
}

void PlayerBossZuvuv::FlyingCamera() {
    if (!flying || health <= 0 || !cameraHotspot) return;
    const float settle = kFlyingCameraSettle * HXStage::frameScale;
    cameraHotspot->cameraMovement *= (settle - 1) / settle;
    if (HXCamera::stageCamera)
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                           HXCamera::ZoomPriority_Medium);
}

// Fallen below his floor on foot, he spins back up beside it and in.
void PlayerBossZuvuv::KeepInTheArena() {
    const bool fighting = bossActivated && state != &PlayerBoss::State_KO &&
                          state != &PlayerBossZuvuv::State_SecondKO && state != &PlayerBoss::State_Default;
    const bool recovering = state == &PlayerBossZuvuv::State_Tornado && statePhase != 1;
    if (!fighting || recovering || position.y >= start.y + fallHeight) return;
    StartFallRecovery();
}

void PlayerBossZuvuv::StartFallRecovery() {
    subPhase = statePhase = 0;
    genericTimer2 = 0;
    animationFlag = false;
    input.left = input.right = false;
    SetPlayerAnimation("Jumping");
    state = &PlayerBossZuvuv::State_Tornado;
    gettingOnPlatform = true;
}

void PlayerBossZuvuv::FollowWithCompanion() {
    if (!follower) return;
    const float pace = kFollowerPace * HXStage::deltaTime;
    if (Abs(position.x - followerPos.x) > kFollowerReachX)
        followerPos.x += position.x > followerPos.x ? pace : -pace;
    if (position.y - followerPos.y > kFollowerReachY) {
        followerPos.y += pace;
    } else if (position.y < followerPos.y) {
        followerPos.y -= pace;
    }
    follower->SetPosition(followerPos.x, followerPos.y + kFollowerBob * CosDeg(followerOffset));
    followerOffset += HXStage::deltaTime;
    if (followerOffset >= 360) followerOffset -= 360;
    follower->SetLocalScale(position.x > followerPos.x ? Vec3(1) : Vec3(-1, 1, 1));
}

Ref<HXBossHud> PlayerBossZuvuv::BossHud() const {
    return object->Get<HXBossHud>();
}

float PlayerBossZuvuv::ArenaLeft() const {
    return start.x + walkRange.left;
}

float PlayerBossZuvuv::ArenaRight() const {
    return start.x + walkRange.right;
}

bool PlayerBossZuvuv::InArena() const {
    return position.x >= ArenaLeft() && position.x <= ArenaRight();
}

// Damage.

void PlayerBossZuvuv::TakeHits() {
    FlyingFlinch();
    const bool firstKnockOutBlow = doSecondPhase && !flying;
    InteractWithObjects();
    FlyingFlinch();
    // The blow that ends his first part is no finishing move: the badges wait for the last one.
    const bool knockedOut = state == &PlayerBoss::State_KO || state == &PlayerBossZuvuv::State_FirstKO;
    if (health <= 0 && !knockedOut && firstKnockOutBlow)
        badgeZeriv = badgeVadod = badgeDadaz = badgeRerir = false;
    cannotBeFrozen = true;
}

// In the air each blow that bites costs one step of 12.5, however hard it was: a blow that would knock him
// out costs no more.
void PlayerBossZuvuv::FlyingFlinch() {
    if (!flying || health >= flinch.next - kFlinchSlack) return;
    health = flinch.next - kFlinchStep;
    flinch.next -= kFlinchStep;
    if (!vaHit.empty()) Action_PlaySound(vaHit[0]);
    invincibility = kFlinchInvincibility;
    HXAudio::PlaySfx(sfxHit);
}

void PlayerBossZuvuv::OnKnockOut() {
    if (doSecondPhase && !flying) {
        state = &PlayerBossZuvuv::State_FirstKO;
        flying = true;
        if (cameraHotspot) cameraHotspot->SetRange(cameraHotspot->range.x, 800);
        if (!vaExtra.empty()) {
            isTalking = false;
            Action_PlayVoice(vaExtra[0]);
        }
        return;
    }
    genericTimer = 0;
    deathState = 0;
    state = &PlayerBossZuvuv::State_SecondKO;
}

// For his clips.

void PlayerBossZuvuv::Action_Slam() {
    HXCamera::Shake(kSlamShake);
    hitStun = kSlamStop;
}

void PlayerBossZuvuv::Action_FaceCenter() {
    direction = position.x <= start.x ? FACING_RIGHT : FACING_LEFT;
}

void PlayerBossZuvuv::AddVelocityToKnockback() {
    attackKnockback += Vec2(0.5f * (onGround ? groundVel : velocity.x), 0.5f * velocity.y);
}

void PlayerBossZuvuv::Action_Guard() {
    animationFlag = false;
    input.left = input.right = false;
    SetPlayerAnimation(onGround ? "GuardRun" : "GuardAir");
    velocity.y = 0;
    hbBlock.enabled = true;
    flash.time = Max(flash.time, kGuardFlash);
    guardTime = kGuardTime;
    invincibility = Max(invincibility, kLeastGuardInvincibility);
    GuardFlash::SpawnOn(*this);
    Action_PlaySound(sfxGuard);
}

void PlayerBossZuvuv::Warn(Vec2 size, float ticks, bool top, bool left, bool right, bool bottom) {
    if (const Ref<Warning> sign = AttackWarning{.parent = object,
                                                .size = size,
                                                .ticks = ticks,
                                                .left = left,
                                                .right = right,
                                                .top = top,
                                                .bottom = bottom}
                                      .Show()) {
        sign->SetupLayer();
    }
}

void PlayerBossZuvuv::AttackStats_Slam() {
    const float speed = onGround ? groundVel : velocity.x;
    SetAttack({.hitstun = 3,
               .power = 0.75f,
               .enemyInvTime = 4,
               .knockback = {scale.x + 0.5f * speed, 1 + 0.5f * velocity.y},
               .sfx = HXAudio::SFX_HIT_HEAVY});
}

void PlayerBossZuvuv::AttackStats_Dash() {
    const float speed = onGround ? groundVel : velocity.x;
    SetAttack({.hitstun = 4,
               .power = 1,
               .enemyInvTime = 10,
               .knockback = {5 + 0.5f * speed, 3 + 0.5f * velocity.y},
               .sfx = HXAudio::SFX_HIT_HEAVY});
}

void PlayerBossZuvuv::AttackStats_Tornado() {
    const float speed = onGround ? groundVel : velocity.x;
    SetAttack({.hitstun = 3,
               .power = 0.5f,
               .enemyInvTime = 4,
               .knockback = {scale.x + 0.5f * speed, 1 + 0.5f * velocity.y},
               .sfx = HXAudio::SFX_HIT_HEAVY});
}

// The first part.

void PlayerBossZuvuv::Walk() {
    Process360Movement();
    angle = groundAngle;
    StepInTheAir(*this);
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
    } else {
        ApplyGravityForce();
        ApplyAirForces(Steering::Obeyed);
    }
}

void PlayerBossZuvuv::ShowStance() {
    if (guardTime > 0) return;
    if (!onGround) {
        SetPlayerAnimation("Jumping");
        animator->speed = 1;
    } else if (Abs(velocity.x) < acceleration) {
        SetPlayerAnimation("Guard");
        animator->speed = 1;
    } else {
        SetPlayerAnimation("Running");
        animator->speed = Abs(velocity.x) / topSpeed;
    }
}

// Each wait of the pattern counts on from whatever its timer holds, so that a move that ends late is
// followed at once.
bool PlayerBossZuvuv::WaitOut() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= attackDelay) return false;
    genericTimer = 0;
    subPhase = 0;
    return true;
}

void PlayerBossZuvuv::State_SelectPart1Attack() {
    const HXObjectState was = state;
    Action_FacePlayer();
    if (guardTime <= 0) {
        switch (phase) {
            case 0:
                if (subPhase == 0 && onGround) {
                    state = &PlayerBossZuvuv::State_RunAttack;
                    subPhase = 1;
                } else if (subPhase == 1 && WaitOut()) {
                    phase = 1;
                }
                break;
            case 1:
                if (subPhase == 0) {
                    // Straight up into his guard, so that the dash that follows sets off from his deck.
                    if (onGround) {
                        velocity = {0, kHopSpeed};
                        groundVel = 0;
                    }
                    Action_PlaySound(sfxJump);
                    onGround = false;
                    subPhase = 1;
                } else if (subPhase == 1) {
                    const bool heroBelow =
                        targetPlayer && velocity.y < 0 &&
                        targetPlayer->position.y + targetPlayer->halfHeight / 2 >= position.y &&
                        position.y > start.y + kGuardAbove;
                    if (heroBelow || onGround) {
                        Action_Guard();
                        Warn({64, 64}, kGuardWarningTicks, false, true, true, false);
                        state = &PlayerBossZuvuv::State_Guard;
                        subPhase = 2;
                    }
                } else if (subPhase == 2 && WaitOut()) {
                    if (++phaseCounter >= kRunsBeforeTheBigMove) {
                        phaseCounter = 0;
                        phase = health <= desperationAttackHealth ? kBigMoveCannon : kBigMoveTornado;
                    } else {
                        phase = 0;
                    }
                }
                break;
            case kBigMoveTornado:
                if (subPhase == 0) {
                    velocity.y = kHopSpeed;
                    Action_PlaySound(sfxJump);
                    onGround = false;
                    subPhase = 1;
                } else if (subPhase == 1) {
                    const bool heroRight = targetPlayer && position.x < targetPlayer->position.x;
                    input.right = targetPlayer && heroRight;
                    input.left = targetPlayer && !heroRight && position.x > targetPlayer->position.x;
                    if (velocity.y < 0) {
                        input.left = input.right = input.jumpHold = false;
                        velocity = {};
                        subPhase = 2;
                        state = &PlayerBossZuvuv::State_Tornado;
                    }
                } else if (WaitOut()) {
                    phase = 0;
                }
                break;
            case kBigMoveCannon:
                if (subPhase == 0) {
                    input.right = position.x <= ArenaLeft();
                    input.left = position.x >= ArenaRight();
                    if (position.x > ArenaLeft() && position.x < ArenaRight()) {
                        input.left = input.right = false;
                        velocity.x = groundVel = 0;
                        cannonAlt = !cannonAlt;
                        if (cannonAlt) {
                            velocity.y = kCannonHop;
                            Action_PlaySound(sfxJump);
                            onGround = false;
                            subPhase = 1;
                        } else {
                            subPhase = 2;
                            StartCannon();
                        }
                    }
                } else if (subPhase == 1) {
                    if (velocity.y <= 0) {
                        velocity.y = 0;
                        StartCannon();
                        subPhase = 2;
                    }
                } else if (WaitOut()) {
                    phase = 0;
                }
                break;
            default: phase = 0; break;
        }
    }
    if (state == was) Walk();
    if (state == was) ShowStance();
    if (state != was && animator) animator->speed = 1;
    TakeHits();
}

void PlayerBossZuvuv::StartCannon() {
    const float side = position.x > start.x ? ArenaRight() + kCannonOutside : ArenaLeft() - kCannonOutside;
    dashTarget = {side, position.y};
    genericTimer = 0;
    statePhase = 0;
    state = &PlayerBossZuvuv::State_HornbillCannon;
    Action_PlayVoiceArray("SpecialB");
}

void PlayerBossZuvuv::State_RunAttack() {
    attackStats = &PlayerBossZuvuv::AttackStats_Slam;
    if (statePhase == 0) {
        SetPlayerAnimation("Running");
        animator->speed = Abs(velocity.x) / topSpeed;
        input.right = direction == FACING_RIGHT;
        input.left = !input.right;
        bool strikes = !targetPlayer;
        if (targetPlayer && Abs(groundVel) >= topSpeed / kRunAttackStartShare) {
            const float heroX = targetPlayer->position.x;
            const float reach = heroX - kLookAhead * groundVel;
            strikes = direction == FACING_RIGHT ? reach < position.x && position.x < heroX
                                                : heroX < position.x && position.x < reach;
        }
        if (strikes) {
            animationFlag = false;
            if (currentRunAttack == 1) {
                currentRunAttack = 0;
                SetPlayerAnimation("AttackAir");
                onGround = false;
                velocity.y = kLeapingSwing;
            } else {
                currentRunAttack = 1;
                SetPlayerAnimation("AttackRun");
            }
            animator->speed = kSwingPace;
            statePhase = 1;
        }
    } else if (animationFlag) {
        animationFlag = false;
        statePhase = 0;
        SetPlayerAnimation("Running");
    }

    genericTimer += HXStage::deltaTime * (health <= desperationAttackHealth ? 2 : 1);
    if (genericTimer > kRunAttackTicks && !Shows({"AttackRun", "AttackAir"})) {
        // He lets go of his run, so that the leap that follows starts from where he brakes.
        input.left = input.right = false;
        SetPlayerAnimation("Guard");
        animator->speed = 1;
        statePhase = 0;
        state = &PlayerBossZuvuv::State_SelectPart1Attack;
    }

    if (direction == FACING_RIGHT && position.x + kTurnShortOfTheEnd > ArenaRight()) {
        input.right = false;
        if (statePhase != 0) {
            velocity.x = groundVel = 0;
        } else {
            direction = FACING_LEFT;
            input.left = true;
        }
    } else if (direction == FACING_LEFT && position.x - kTurnShortOfTheEnd < ArenaLeft()) {
        input.left = false;
        if (statePhase != 0) {
            velocity.x = groundVel = 0;
        } else {
            direction = FACING_RIGHT;
            input.right = true;
        }
    }
    Walk();
    TakeHits();
}

void PlayerBossZuvuv::State_Guard() {
    if (onGround && Shows({"GuardAir"})) SetPlayerAnimation("Guard");
    if (guardTime <= 0) {
        hbBlock.enabled = false;
        const float end =
            position.x < start.x ? ArenaRight() - kDashShortOfTheEnd : ArenaLeft() + kDashShortOfTheEnd;
        dashTarget = {end, position.y};
        statePhase = 0;
        state = &PlayerBossZuvuv::State_Dash;
    }
    TakeHits();
}

}  // namespace headlong
