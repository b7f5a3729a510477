#include "game/bosses/shell_growth/shellvitate.hpp"

#include <cmath>
#include <utility>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/shade.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFollowX = 0.4f;  ///< Pixels per tick, each tick.
constexpr float kFollowY = 0.2f;
constexpr float kUnderTheHero = 80;
constexpr float kPoseMargin = 40;
constexpr float kHover = 16;  ///< Of the body over its base height.
constexpr float kReadyAfter = 90;
constexpr float kReadyCap = 100;
constexpr float kBelowTheHero = 40;  ///< The window of heights from which it bites.
constexpr float kAboveTheHero = 100;
constexpr float kOpenSpeed = 6;
constexpr float kRapidRaise = 240;
constexpr float kRapidDip = -60;
constexpr float kRapidGlide = 1.5f;  ///< Its hover divides by this much less in the rapid bite.
constexpr float kPauseBeforeLeaving = 50;
/// The sign over where a half is about to strike: as wide as the half, from the deck to over the hero's head.
constexpr Vec2 kBiteWarningSize{112, 120};
constexpr float kBiteWarningRise = 28;   ///< Of the sign's middle over the hero's.
constexpr float kBiteWarningTicks = 20;  ///< That a half holds still under its sign.
constexpr float kRiseWarningTicks = 30;  ///< That it holds still under the sign of its rise.

}  // namespace

DESCRIBE_CLASS(Shellvitate, ShellBase) {
    FIELDS(moveSpeed, glidingSpeed, moveRange);
}

void Shellvitate::SetUp() {
    currentYHeight = start.y;
    SetUpShell();
    state = &Shellvitate::State_Intro;
    bossActivated = true;
}

void Shellvitate::Tick() {
    if (!HXStage::objectsRegistered) return;
    BossBase::Tick();
    if (state == &BossBase::State_Death || state == &Shellvitate::State_DeathPause) {
        DropSign(riseSign, *object);
        return;
    }
    ShowTheShell();
}

void Shellvitate::HorizontalMovement(float maxSpeed) {
    if (!targetPlayer || moveSpeed.x == 0) return;
    if (maxSpeed == 0) maxSpeed = moveSpeed.x;
    float target = targetPlayer->position.x;
    if (position.x > start.x + moveRange.x) {
        target = start.x + moveRange.x;
    } else if (position.x < start.x - moveRange.x) {
        target = start.x - moveRange.x;
    }
    const float dt = HXStage::deltaTime;
    if (position.x > target) {
        velocity.x = Max(velocity.x - kFollowX * dt, -maxSpeed);
    } else if (position.x < target) {
        velocity.x = Min(velocity.x + kFollowX * dt, maxSpeed);
    }
    position.x += velocity.x * dt;
}

void Shellvitate::VerticalMovement(float maxSpeed) {
    if (!targetPlayer || moveSpeed.y == 0) return;
    if (maxSpeed == 0) maxSpeed = moveSpeed.y;
    float target = targetPlayer->position.y - kUnderTheHero;
    if (currentYHeight > start.y + moveRange.y) {
        target = start.y + moveRange.y;
    } else if (currentYHeight < start.y - moveRange.y) {
        target = start.y - moveRange.y;
    }
    const float dt = HXStage::deltaTime;
    if (currentYHeight < target) {
        velocity.y = Min(velocity.y + kFollowY * dt, maxSpeed);
    } else if (currentYHeight > target) {
        velocity.y = Max(velocity.y - kFollowY * dt, -maxSpeed);
    }
    currentYHeight += velocity.y * dt;
}

void Shellvitate::State_Intro() {
    currentTopPose = currentBottomPose = POSE_MID;
    state = &Shellvitate::State_SelectAttack;
    InteractWithObjects();
    ShaderUpdate();
}

void Shellvitate::Face() {
    const float x = targetPlayer->position.x;
    if (position.x < x - kTurnAfter) {
        direction = FACING_RIGHT;
    } else if (position.x > x + kTurnAfter) {
        direction = FACING_LEFT;
    }
}

void Shellvitate::ChoosePoses() {
    const float heroY = targetPlayer->position.y;
    int pose = POSE_MID;
    if (currentYHeight < heroY - kPoseMargin && currentYHeight < start.y + moveRange.y) {
        pose = POSE_UP;
    } else if (currentYHeight > heroY + kPoseMargin && currentYHeight > start.y - moveRange.y) {
        pose = POSE_DOWN;
    }
    currentTopPose = currentBottomPose = pose;
}

bool Shellvitate::InReach() const {
    return Abs(targetPlayer->position.x - position.x) < kNear;
}

void Shellvitate::State_SelectAttack() {
    const float dt = HXStage::deltaTime;
    position.y = Ease(position.y, currentYHeight + kHover + Bob(), glidingSpeed);
    topOffset.x = Ease(topOffset.x, topOffsetStart.x, glidingSpeed);
    topOffset.y = Ease(topOffset.y, topOffsetStart.y, glidingSpeed);
    AdvanceBob();
    if (!targetPlayer) return;
    Face();
    HorizontalMovement(0);
    VerticalMovement(0);
    ChoosePoses();
    if (InReach()) {
        genericTimer = Min(genericTimer + dt, kReadyCap);
        ShowTheBar();
    }
    const float heroY = targetPlayer->position.y;
    if (InReach() && position.y > heroY - kBelowTheHero && position.y < heroY + kAboveTheHero &&
        genericTimer > kReadyAfter) {
        genericTimer = toothTimer = biteWarning = 0;
        footing = heroY;
        genericFlag = false;
        currentTooth = currentToothB = 0;
        currentTopPose = POSE_UP;
        currentBottomPose = POSE_MID;
        SetWeakpointOpen(true);
        activationMode = ALWAYS_ACTIVE;
        state = &Shellvitate::State_OpenShell;
        SignTheDrop();
    }
    InteractWithObjects();
    ShaderUpdate();
}

// It fights from the start of the stage, but the fight begins for the hero only here.
void Shellvitate::ShowTheBar() {
    if (std::exchange(barShown, true)) return;
    if (const Ref<HXBossHud> hud = object->Get<HXBossHud>()) hud->MoveIn();
}

// As it opens, its body drops straight through whatever is under it, as far as its top half rises: the sign
// spans the column that its block sweeps, until the drop ends.
void Shellvitate::SignTheDrop() {
    const HXHitBox block = hbBlock.MirroredIf(scale.x < 0);
    // It stops at the first step that takes its top half past the mark.
    const float steps = std::floor(Max(kOpenAbove - topOffset.y, 0.0f) / kOpenSpeed) + 1;
    const float drop = steps * kOpenSpeed;
    dropSign = AttackWarning{.parent = object,
                             .size = {block.right - block.left, drop},
                             .ticks = steps + 1,
                             .snap = false,
                             .at = position + Vec2((block.left + block.right) / 2, block.bottom - drop / 2)}
                   .Show();
}

void Shellvitate::State_OpenShell() {
    const float rise = kOpenSpeed * HXStage::deltaTime;
    topOffset.y += rise;
    position.y -= rise;
    if (topOffset.y > kOpenAbove) {
        currentBottomPose = POSE_DOWN;
        targetXTop = targetXBottom = position.x;
        // It holds the depth that its signed drop ended at until its first half sets off for the hero: bound
        // for its hover height, it would rise straight back up through her, unsigned.
        currentYHeight = position.y - kRapidDip;
        DropSign(dropSign, *object);
        state = &Shellvitate::State_RapidShell;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void Shellvitate::State_RapidShell() {
    const float k = glidingSpeed / kRapidGlide;
    position.y = Ease(position.y, currentYHeight + kRapidDip, k);
    topOffset.y = Ease(topOffset.y, topOffsetStart.y + kRapidRaise, k);
    genericTimer += HXStage::deltaTime;
    if (targetPlayer && targetPlayer->onGround) footing = targetPlayer->position.y;
    if (genericTimer >= kRapidTurn) {
        if (!targetPlayer) return;
        if (currentTooth >= topShellTeeth.Count() && Abs(topOffset.x) - Abs(bottomOffset.x) < 1)
            CloseTheShell();
        genericTimer -= kRapidTurn;
        const bool wasSet = genericFlag;
        genericFlag = !genericFlag;
        // Each half is bound for where the hero stands: one who jumps at its pearl draws it no higher than
        // the ground she left, so that its body stays under the deck and only the pearl rises to her.
        const Vec2 hero{targetPlayer->position.x, footing};
        const bool teethLeft =
            wasSet ? currentToothB < bottomShellTeeth.Count() : currentTooth < topShellTeeth.Count();
        if (teethLeft) {
            WarnOfTheBite(hero, wasSet);
        } else {
            (wasSet ? targetXBottom : targetXTop) = position.x;
        }
    }
    SetOffAfterTheWarning();
    MoveRapid(k);
    RapidTeeth();
    InteractWithObjects();
    ShaderUpdate();
}

// Before a half sets off for the hero, a sign flashes where it will strike and the half holds still under
// it for a moment, so that a player who goes for the pearl sees when to step aside.
void Shellvitate::WarnOfTheBite(Vec2 hero, bool body) {
    biteAt = hero;
    biteByBody = body;
    biteWarning = kBiteWarningTicks;
    const Ref<Warning> warning =
        Warning::IsRegistered() ? Warning::Spawn(hero + Vec2(0, kBiteWarningRise)) : nullptr;
    if (!warning) return;
    warning->parentObject = object;
    warning->warningBoxSize = kBiteWarningSize;
    warning->duration = kRapidTurn;
    warning->snapToParent = false;
}

void Shellvitate::SetOffAfterTheWarning() {
    if (biteWarning <= 0) return;
    biteWarning -= HXStage::deltaTime;
    if (biteWarning > 0) return;
    (biteByBody ? targetXBottom : targetXTop) = biteAt.x;
    currentYHeight = biteAt.y;
}

// Its bite ends level with the hero who drew it, so that it would shut and rise straight up through her, and
// on through her head to its hover: it keeps its bite's depth, open, for half a second under a sign over the
// column that it will sweep, then shuts as it rises at once to the foot of its box.
void Shellvitate::CloseTheShell() {
    currentBottomPose = POSE_MID;
    biteDepth = currentYHeight + kRapidDip;
    currentYHeight = Max(currentYHeight, start.y - moveRange.y);
    riseWait = kRiseWarningTicks;
    state = &Shellvitate::State_CloseShell;
}

void Shellvitate::State_CloseShell() {
    const float rest = currentYHeight + kHover;
    SignTheRise(rest);
    if (riseWait > 0) {
        riseWait -= HXStage::deltaTime;
        position.y = Ease(position.y, biteDepth, glidingSpeed / kRapidGlide);
    } else if (CloseShellAt(rest)) {
        activationMode = XY_RANGE;
        state = &Shellvitate::State_SelectAttack;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void Shellvitate::SignTheRise(float rest) {
    const HXHitBox block = hbBlock.MirroredIf(scale.x < 0);
    const float bottom = position.y + block.bottom;
    const float top = Max(rest, position.y) + block.top;
    HoldSign(riseSign, {.parent = object,
                        .size = {block.right - block.left, top - bottom},
                        .snap = false,
                        .at = Vec2(position.x + (block.left + block.right) / 2, (bottom + top) / 2)});
}

void Shellvitate::LeaveReward() {
    Shade::Spawn(position);
    genericTimer = 0;
    state = &Shellvitate::State_DeathPause;
}

void Shellvitate::State_DeathPause() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kPauseBeforeLeaving) HXStage::DestroyStageObject(this);
}

}  // namespace headlong
