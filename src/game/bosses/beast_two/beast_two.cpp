/*
 * Runs a boss that moves between three stations: a swaying crosshair bombardment in the centre,
 * bombs and upward volleys at the top, and dashes across the arena from the side. Moves between
 * them go through State_Transition, which picks the station from currentPhase (0 centre, 1 top, 2
 * side), so currentPhase has to be set before that state is entered. OnFlinch chooses the next
 * station and makes the patterns harder. The states aim the crosshair and raise crosshairActive;
 * ShowCrosshair, run after them in Tick, shows and moves it. The timers and currentGun are shared
 * by the states and change meaning from one to the next.
 */
#include "game/bosses/beast_two/beast_two.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_homing.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 100000;
constexpr float kWakeRangeX = 500;  ///< The hero must come nearer than this, to either side.
constexpr float kWakeBelow = 200;   ///< And further below than this.

constexpr float kFlinchTicks = 120;  ///< Of invincibility and flash for every weak point.

constexpr float kGlideFrom = 50;  ///< Ticks into a transition.
constexpr float kGlideEnd = 120;
constexpr float kGlideShare = 20;  ///< Of the distance left, closed each tick.

constexpr float kCenterSwayX = 320;
/// Its dip to within reach from the floor, and its rise, both clear of the HUD in the arena's view.
constexpr float kCenterSwayY = 110;
constexpr float kCenterCharge = 120;  ///< Ticks before each bombardment.
// The strikes fill ticks 120 to 200 of a bombardment; from there until centerTime the crosshair
// still follows, but its box is off.
constexpr float kCenterStrikeEnd = 200;
constexpr float kReaimTicks = 60;
constexpr float kBurstSpacing = 6;  ///< Ticks; a burst when the timer lies within a tick past a multiple.

constexpr float kTopSwayX = 320;
constexpr float kTopSwayY = 64;
constexpr float kBombSpacing = 45;  ///< Ticks.
constexpr float kBombDespawnBelow = 240;
constexpr float kBombTrackOffsetY = 600;
constexpr float kBombFarFromBoss = 300;  ///< A hero this far above or below it gets slower bombs.
constexpr float kSlowerBombs = 0.5f;
// The volley fires only in the first 60 ticks of each 240. At one tick per frame, starting from
// zero, that makes eleven shots, at 5, 10 and so on to 55.
constexpr float kVolleyTicks = 60;
constexpr float kVolleyCycle = 240;
constexpr float kShotSpacing = 5;  ///< Ticks.
constexpr float kShotSpeed = 16;   ///< Pixels per tick, straight up.
constexpr float kShotPower = 5;
// Serves both as the tick at which the charge starts and as its length: it runs from 120 to 240,
// so it has to stay half of kVolleyCycle for the glow to end as the next volley begins.
constexpr float kVolleyCharge = 120;

constexpr float kSideHeight = 96;       ///< Above the hero, and the crosshair as far below it.
constexpr float kSideSpeed = 30;        ///< Pixels per tick.
constexpr float kCrosshairAhead = 400;  ///< Of it in a dash.
constexpr float kSideEase = 10;         ///< Share of the distance left, closed each tick of approach.
constexpr float kSideProtected = 20;    ///< Invincibility of the first weak point that ends a side pattern.

constexpr float kStrikeHalf = 32;  ///< Of the crosshair's box.
constexpr float kBurstShake = 8;
constexpr float kCrosshairHurt = 0.5f;     ///< Petals; it grazes a hurt hero for a tenth of one.
constexpr float kGrazeInvincibility = 54;  ///< Of a hurt hero, at most which it grazes.
constexpr float kKnockback = 5;
constexpr float kKnockbackLift = 3;

constexpr float kRingDegreesPerTick = 6;
constexpr float kPulseDegreesPerTick = 35;
// A whole number of turns for both rates, so nothing jumps at the wrap: 360 * 6 degrees is 6 turns
// of the rings, 360 * 35 degrees is 35 pulses.
constexpr float kColorWrap = 360;

constexpr Vec2 kWarningSize{640, 64};
constexpr float kWarningTicks = 100;

constexpr float kDyingAnimationSpeed = 3;

// Takes off one turn at most, which is enough while the angle grows by less than 360 a tick.
float WrapDegrees(float degrees) {
    return degrees >= 360 ? degrees - 360 : degrees;
}

}  // namespace

DESCRIBE_CLASS(BeastTwo, BossBase) {
    FIELDS(projectileAnimator, homingProjectiles, crosshairSpeed, positionOffsetOnStart, phaseOneOffset,
           phaseTwoOffset, phaseThreeOffset, childWeakpoints, crosshair, bulletSpawn, sideTime, centerTime,
           centerShotsMax, ballSpeed);
}

void BeastTwo::SetUp() {
    // With health 100 and desperationAttackHealth 60, phaseHealth is 40 and flinch.next starts at
    // 60, the same health that State_Center tests; each flinch then lowers it by 40, to 20 and to
    // -20.
    phaseHealth = health - desperationAttackHealth;
    flinch.next = health - phaseHealth;
    if (!childWeakpoints.empty()) childWeakpoint = childWeakpoints[0];
    // The bombs and the crosshair keep their places while it moves off to where it waits.
    bombLanding.clear();
    // Entries keep the order of homingProjectiles, since DropBomb looks up both lists with one
    // index. The place is read before the boss is moved below.
    for (const Ref<ProjectileHoming>& bomb : homingProjectiles) {
        bombLanding.push_back(Vec2(bomb->object->Position()));
        bomb->object->SetParent(nullptr);
    }
    object->SetPosition(start + positionOffsetOnStart);
    crosshairStart = start + phaseOneOffset;
    crosshairEnd = start;
    crosshairRenderer.clear();
    // One entry for each part, null where a part has no renderer, so both lists share their
    // indices and users test the entry first.
    for (const Ref<Object>& part : crosshair) crosshairRenderer.push_back(part->Get<SpriteRenderer>());
    if (!crosshair.empty()) {
        crosshair[0]->SetActive(false);
        crosshair[0]->SetParent(nullptr);
    }
    centerShots = centerShotsMax;
}

void BeastTwo::Tick() {
    if (!HXStage::objectsRegistered) return;
    // Unlike the other bosses, it looks for the hero before its state runs.
    if (!targetPlayer) targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
    // The state goes first, so that ShowCrosshair acts on the flag and end points set in this same
    // tick.
    BossBase::Tick();
    ShowCrosshair();
}

void BeastTwo::ShowCrosshair() {
    if (crosshair.empty()) return;
    if (!crosshairActive) {
        if (crosshairRenderer[0]) crosshairRenderer[0]->color = kWhite;
        crosshairColor = 0;
        crosshair[0]->SetActive(false);
        // Cleared only at the end of a tick in which the crosshair was shown. CrosshairCheck runs
        // earlier in the tick, so a crosshair that has just appeared cannot hurt anyone on its
        // first tick.
        crosshairDelay = true;
        return;
    }
    crosshair[0]->SetActive(true);
    // Dividing by the distance gives a steady speed whatever the length of the path: at speed 6
    // over 300 pixels the timer gains 0.02 a tick and arrives after 50. Equal end points, as
    // State_Side sets them, count as arrived and avoid a division by zero.
    const float distance = Distance(crosshairStart, crosshairEnd);
    movementTimer =
        distance > 0 ? Clamp01(movementTimer + crosshairSpeed / distance * HXStage::deltaTime) : 1;
    crosshair[0]->SetPosition(Lerp(crosshairStart, crosshairEnd, movementTimer));
    crosshairColor = std::fmod(crosshairColor + HXStage::deltaTime, kColorWrap);
    for (int ring = 1; ring < Min(crosshair.Count(), 3); ++ring)
        crosshair[ring]->SetLocalAngle(crosshairColor * kRingDegreesPerTick);
    // Swings between 0 and 1 and drives green and blue together, so the colour pulses between red
    // and white about every ten ticks.
    const float d = 0.5f + 0.5f * SinDeg(crosshairColor * kPulseDegreesPerTick);
    for (int i = 0; i < Min(crosshairRenderer.Count(), 2); ++i) {
        if (crosshairRenderer[i]) crosshairRenderer[i]->color = {1, d, d, 1};
    }
    crosshairDelay = false;
}

// Needs targetPlayer to be set, as it is read without a test.
bool BeastTwo::ReadyToFight() const {
    const Vec2 hero = targetPlayer->position;
    return hero.x > start.x - kWakeRangeX && hero.x < start.x + kWakeRangeX && hero.y < start.y - kWakeBelow;
}

void BeastTwo::EnterFight() {
    currentPhase = 2;
    state = &BeastTwo::State_Transition;
}

// Flinched at the top, the boss goes to the centre with a faster crosshair, a shorter approach
// before dashes and one more bombardment. Flinched in the centre, it leaves for the side or the
// top, as PartialPhaseCheck decides. A dash pattern is not cut short here, and death is left
// alone.
void BeastTwo::OnFlinch() {
    flinch.next -= phaseHealth;
    const bool onTop = state == &BeastTwo::State_Top;
    if (onTop) {
        currentPhase = 0;
        crosshairSpeed += 1.5f;
        sideTime -= 3;
        centerShotsMax += 1;
        centerShots = centerShotsMax;
        partialPhase = false;
    }
    for (const Ref<BossWeakpoint>& weakpoint : childWeakpoints) {
        weakpoint->invincibility = kFlinchTicks;
        weakpoint->flash.time = kFlinchTicks;
    }
    if (state == &BeastTwo::State_Side || state == &BossBase::State_Death) return;
    // Already gliding, it is only sent to another station; genericTimer runs on, so the glide does
    // not start over.
    if (state == &BeastTwo::State_Transition) {
        currentPhase = partialPhase ? 1 : 2;
        return;
    }
    if (!onTop) PartialPhaseCheck();
    state = &BeastTwo::State_Transition;
    genericTimer = 0;
}

// Alternates by partialPhase: the first call sends the boss to the side and sets the flag, later
// ones send it to the top with faster bombs until a flinch at the top clears the flag.
void BeastTwo::PartialPhaseCheck() {
    if (partialPhase) {
        currentPhase = 1;
        ballSpeed += 0.5f;
        return;
    }
    crosshairSpeed += 1.5f;
    partialPhase = true;
    sideTime -= 3;
    currentPhase = 2;
    // With startHealth 100, one dash at health 60 and three at 50. Reaching the centre sets it
    // back to 2.
    dashMax = health > 0.5f * startHealth ? 1 : 3;
}

// Only bombs in their fall burst and are switched off; the others are left as they are.
void BeastTwo::OnKnockOut() {
    for (const Ref<ProjectileHoming>& bomb : homingProjectiles) {
        if (bomb->state != &ProjectileHoming::State_Fall) continue;
        WhiteBurstAt(bomb->position);
        bomb->activationMode = NEVER_ACTIVE;
    }
}

void BeastTwo::WhileDying() {
    if (animator) {
        animator->Play("Jump_Front");
        animator->speed = kDyingAnimationSpeed;
    }
    // State_Death does not run the attack states that would lower this flag, so it is lowered here
    // and ShowCrosshair hides the crosshair.
    crosshairActive = false;
}

// Stays put for 50 ticks, glides toward the anchor until tick 120, then snaps onto it and hands
// over to the station's state. The anchor is worked out anew each tick, so a flinch on the way can
// change the goal.
void BeastTwo::State_Transition() {
    if (animator) animator->Play("Jump_Front");
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= kGlideFrom) {
        movementTimer = 0;
        Vec2 anchor;
        HXObjectState next;
        if (currentPhase == 2) {
            anchor = start + phaseThreeOffset;
            // State_Side counts its dashes in currentGun, while the other two states use it to
            // pick a muzzle, so it must start from zero at each station.
            currentGun = 0;
            next = &BeastTwo::State_Side;
        } else if (currentPhase == 1) {
            anchor = start + phaseTwoOffset;
            currentGun = 0;
            next = &BeastTwo::State_Top;
        } else {
            anchor = start + phaseOneOffset;
            next = &BeastTwo::State_Center;
            // Renewed each tick of the glide, so the crosshair sets out from the boss's station
            // toward where the hero stood at the end of it.
            crosshairStart = anchor;
            if (targetPlayer) crosshairEnd = targetPlayer->position;
            currentGun = 0;
            dashMax = 2;
            centerShots = centerShotsMax;
        }
        if (!HeldByAHit(childWeakpoints)) {
            // At a frameScale of 1 this closes a twentieth of the gap: 200 pixels off, it moves
            // 10, then 9.5. After 70 ticks about 3% of the gap is left, which the snap at
            // kGlideEnd takes up.
            const float share = kGlideShare * HXStage::frameScale;
            position = (position * (share - 1) + anchor) / share;
        }
        if (genericTimer >= kGlideEnd) {
            genericTimer = 0;
            position = anchor;
            state = next;
            positionOffset = {};
            if (++currentPhase > 1) currentPhase = 0;
        }
    }
    crosshairActive = false;
    InteractWithObjects();
    ShaderUpdate();
}

// Sways in a slow figure, 360 ticks across and 720 up and down, while bombardments repeat: charge,
// strikes at the crosshair, rest until centerTime. The crosshair is aimed on a timer of its own,
// independent of the bombardments.
void BeastTwo::State_Center() {
    if (animator) animator->Play("Jump_Front");
    // The angles advance only along with the position, so after a hold the sway goes on from the
    // same point instead of leaping ahead.
    if (!HeldByAHit(childWeakpoints)) {
        position.x = start.x + phaseOneOffset.x + kCenterSwayX * SinDeg(positionOffset.x);
        position.y = start.y + phaseOneOffset.y - kCenterSwayY * SinDeg(positionOffset.y);
        positionOffset.x = WrapDegrees(positionOffset.x + HXStage::deltaTime);
        positionOffset.y = WrapDegrees(positionOffset.y + 0.5f * HXStage::deltaTime);
    }
    genericTimer += HXStage::deltaTime;
    if (genericTimer < kCenterCharge) {
        ChargeMuzzles(Max(genericTimer, 0.0f) / kCenterCharge);
    } else if (genericTimer < kCenterStrikeEnd) {
        StrikeBox();
        if (Remainder(genericTimer, kBurstSpacing) <= 1) {
            CrosshairBurst();
            WhiteBurstAt(Muzzle(currentGun));
            if (++currentGun > SPAWN_RIGHT) currentGun = SPAWN_LEFT;
        }
    } else {
        hbCrosshair.enabled = false;
    }
    if (genericTimer >= kCenterCharge && genericTimer >= centerTime) {
        genericTimer = 0;
        // Held at zero, so once the count is used up the boss stays here until health is down to
        // desperationAttackHealth; the next bombardment to end then sends it to the side.
        centerShots = Max(centerShots - 1, 0);
        if (centerShots < 1 && health <= desperationAttackHealth) {
            currentPhase = 2;
            state = &BeastTwo::State_Transition;
        }
    }
    effectTimer += HXStage::deltaTime;
    if (effectTimer >= kReaimTicks) {
        effectTimer = 0;
        // No volley is fired here, but time left over from State_Top would otherwise come out as a
        // burst of shots on the next visit.
        topProjectilesFiringTimer = 0;
        // The new path starts where the crosshair is now and ends where the hero is at this
        // moment; it does not follow them further until the next aim.
        crosshairStart = CrosshairPosition();
        if (targetPlayer) crosshairEnd = targetPlayer->position;
        movementTimer = 0;
    }
    CrosshairCheck();
    crosshairActive = true;
    InteractWithObjects();
    ShaderUpdate();
}

void BeastTwo::State_Top() {
    if (animator) animator->Play("Jump_Front");
    if (!HeldByAHit(childWeakpoints)) {
        position.x = start.x + phaseTwoOffset.x + kTopSwayX * CosDeg(positionOffset.x);
        position.y = start.y + phaseTwoOffset.y + kTopSwayY * SinDeg(positionOffset.y);
        positionOffset.x = WrapDegrees(positionOffset.x + HXStage::deltaTime);
        positionOffset.y = WrapDegrees(positionOffset.y + 2 * HXStage::deltaTime);
    }
    genericTimer += HXStage::deltaTime;
    // Keeps the remainder, so bombs hold their rhythm at uneven frame times: at 47 one drops and 2
    // ticks carry over.
    while (genericTimer >= kBombSpacing) {
        genericTimer -= kBombSpacing;
        DropBomb();
    }
    effectTimer += HXStage::deltaTime;
    topProjectilesFiringTimer += HXStage::deltaTime;
    if (effectTimer < kVolleyTicks) {
        while (topProjectilesFiringTimer >= kShotSpacing) {
            topProjectilesFiringTimer -= kShotSpacing;
            FireUpward();
        }
    }
    // The shot timer goes on counting through the pause, to about 180 ticks; without this reset
    // some 36 shots would leave at once with the next volley. Done before the charge is worked
    // out, it also keeps that below 1.
    if (effectTimer >= kVolleyCycle) {
        effectTimer = 0;
        topProjectilesFiringTimer = 0;
    }
    ChargeMuzzles(Max(effectTimer - kVolleyCharge, 0.0f) / kVolleyCharge);
    HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                       HXCamera::ZoomPriority_Medium);
    crosshairActive = false;
    InteractWithObjects();
    ShaderUpdate();
}

// Each dash has two parts, told apart by sideTime: first the boss matches the hero's height while
// standing at its side, then it crosses the lane at a fixed height with the crosshair striking
// ahead of it. A genericTimer of exactly zero marks the start of a dash, where the pattern may
// also end.
void BeastTwo::State_Side() {
    if (genericTimer == 0) {
        const Ref<BossWeakpoint> first = childWeakpoints.empty() ? nullptr : childWeakpoints[0];
        if (first && first->invincibility > kSideProtected) {
            // Unlike the branch below, this one does not return: the rest of the tick still runs,
            // and the transition begins with that tick already counted.
            PartialPhaseCheck();
            state = &BeastTwo::State_Transition;
        } else if (currentGun >= dashMax) {
            currentPhase = 0;
            state = &BeastTwo::State_Transition;
            return;
        } else {
            Action_Warning();
            ++currentGun;
        }
    }
    genericTimer += HXStage::deltaTime;
    if (!childWeakpoints.empty()) {
        // Zeroed each tick, so the first weak point stays open to hits throughout the pattern
        // while the flash is kept up; the others keep the invincibility they have.
        childWeakpoints[0]->invincibility = 0;
        childWeakpoints[0]->flash.time = kFlinchTicks;
    }
    if (genericTimer < sideTime) {
        if (animator) animator->Play("Jump_Side");
        if (targetPlayer) {
            // Only the height changes. Stopping 96 above the hero puts the crosshair, 96 below the
            // boss, level with them.
            const Vec2 toward(position.x, targetPlayer->position.y + kSideHeight);
            position += (toward - position) / (kSideEase * HXStage::frameScale);
        }
        // Faces back across the arena from whichever side it is on, so each dash returns the way
        // the last one came. The speed is only stored here and used once the dash begins.
        const bool rightOfStart = position.x > start.x;
        direction = rightOfStart ? FACING_LEFT : FACING_RIGHT;
        velocity.x = rightOfStart ? -kSideSpeed : kSideSpeed;
        crosshairActive = false;
        hbCrosshair.enabled = false;
    } else {
        if (animator) animator->Play("Side");
        crosshairActive = true;
        crosshairStart = crosshairEnd = position + Vec2(0, -kSideHeight);
        if (!HeldByAHit(childWeakpoints)) position.x += velocity.x * HXStage::deltaTime;
        const float halfLane = Abs(phaseThreeOffset.x);
        bool strikes = false;
        if (direction == FACING_RIGHT) {
            crosshairStart.x += kCrosshairAhead;
            crosshairEnd.x += kCrosshairAhead;
            const float laneEnd = start.x + halfLane;
            if (position.x > laneEnd) {
                genericTimer = 0;
            } else {
                // Strikes stop once the crosshair, 400 ahead, would pass the end of the lane. With
                // start.x 0 and a half lane of 600, a dash to the right strikes while x is below
                // 200 and ends beyond 600.
                strikes = position.x < laneEnd - kCrosshairAhead;
            }
        } else {
            crosshairStart.x -= kCrosshairAhead;
            crosshairEnd.x -= kCrosshairAhead;
            const float laneEnd = start.x - halfLane;
            if (position.x < laneEnd) {
                genericTimer = 0;
            } else {
                strikes = position.x > laneEnd + kCrosshairAhead;
            }
        }
        // StrikeBox measures from the crosshair object, which ShowCrosshair moves only after this
        // state; without this the box would trail by a tick of the dash.
        if (!crosshair.empty()) crosshair[0]->SetPosition(crosshairStart);
        if (strikes) {
            StrikeBox();
            CrosshairCheck();
            if (Remainder(genericTimer, kBurstSpacing) <= 1) {
                CrosshairBurst();
                // The dash number picks the height: muzzle 1 for odd dashes, muzzle 0 for even
                // ones.
                WhiteBurstAt(Vec2(Muzzle(SPAWN_CENTER).x, Muzzle(currentGun % 2).y));
            }
        } else {
            hbCrosshair.enabled = false;
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

void BeastTwo::CrosshairCheck() {
    if (crosshairDelay || !HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbCrosshair, player, player.hbTouch, {.ignoreScaleA = true}))
            continue;
        // The angle from boss to hero without its sign, so above and below count alike. Level to
        // the right, 0 degrees gives a knockback of -5 and 3; straight above or below, 90 degrees
        // gives 0 and -2.
        const float a = Abs(AngleOf(player.position - position));
        const HazardHit strike{.box = hbCrosshair,
                               .overlap = {.ignoreScaleA = true},
                               .hurt = {.damage = kCrosshairHurt,
                                        .rule = PendingHurt::ADD,
                                        .knockbackX = -kKnockback * CosDeg(a),
                                        .knockbackY = kKnockbackLift - kKnockback * SinDeg(a)},
                               .rehitWindow = kGrazeInvincibility,
                               .rehitsOnlyWhileHurt = true,
                               .velocityShare = std::nullopt,
                               .breaksSuperArmor = false};
        if (strike.On(player, *this)) HXSaveManager::previousBoss = kBoss.name;
    }
}

void BeastTwo::Action_Warning() {
    const Ref<Warning> warning = Warning::IsRegistered() ? Warning::Spawn(position) : nullptr;
    if (!warning) return;
    warning->parentObject = object;
    warning->warningBoxSize = kWarningSize;
    warning->duration = kWarningTicks;
    warning->snapToParent = true;
    // The same height below the boss as the crosshair in a dash, so the warning lies along the row
    // about to be struck and follows the boss while it lines up.
    warning->parentOffset = Vec2(0, -kSideHeight);
    warning->left = warning->right = true;
    warning->top = warning->bottom = false;
}

// Takes a charge from 0 to 1 and shrinks the glow as it grows opaque: at 0 it is double size but
// clear, at 0.5 normal size and half clear, at 1 opaque but without size. Missing muzzles are
// skipped.
void BeastTwo::ChargeMuzzles(float charge) {
    for (int gun = SPAWN_LEFT; gun <= SPAWN_RIGHT && gun < bulletSpawn.Count(); ++gun) {
        const Ref<SpriteRenderer>& muzzle = bulletSpawn[gun];
        const float size = 2 * (1 - charge);
        muzzle->object->SetLocalScale(size, size, 1);
        muzzle->color = {1, 1, 1, charge};
    }
}

// The box is relative to the boss and so must be set again whenever either moves. With the boss at
// (100, 300) and the crosshair at (500, 204), it spans 368 to 432 across and -128 to -64 in
// height.
void BeastTwo::StrikeBox() {
    const Vec2 d = CrosshairPosition() - Vec2(object->Position());
    hbCrosshair = {.left = d.x - kStrikeHalf,
                   .top = d.y + kStrikeHalf,
                   .right = d.x + kStrikeHalf,
                   .bottom = d.y - kStrikeHalf,
                   .enabled = true};
}

void BeastTwo::CrosshairBurst() {
    Explosion::Spawn(CrosshairPosition());
    HXAudio::PlaySfx(HXAudio::SFX_EXPLODESMALL[Random::Int(0, 2)]);
    ScreenShake(kBurstShake);
}

void BeastTwo::WhiteBurstAt(Vec2 at) {
    if (WhiteBurst::IsRegistered()) WhiteBurst::Spawn(at);
}

// Reuses the bombs in turn, so with four of them each gets its next drop after 180 ticks.
void BeastTwo::DropBomb() {
    if (homingProjectiles.empty()) return;
    currentProjectile = WrapIndex(currentProjectile, homingProjectiles.Count());
    ProjectileHoming& bomb = *homingProjectiles[currentProjectile];
    const Vec2 landing = bombLanding[currentProjectile];
    bomb.activationMode = ALWAYS_ACTIVE;
    bomb.state = &ProjectileHoming::State_Fall;
    bomb.despawnBelow = kBombDespawnBelow;
    bomb.trackOffsetY = kBombTrackOffsetY;
    if (HXPlayer::IsRegistered()) {
        for (const HXPlayer& player : HXPlayer::Active()) {
            // With several heroes the last one in the list decides both values. For a bomb placed
            // at height 0 and a hero at 50 the offset is 650, or offsetMax.y if that is less.
            bomb.offset.y = Min(player.position.y - landing.y + bomb.trackOffsetY, bomb.offsetMax.y);
            bomb.moveSpeed =
                Abs(player.position.y - position.y) > kBombFarFromBoss ? ballSpeed - kSlowerBombs : ballSpeed;
        }
    }
    if (++currentProjectile >= homingProjectiles.Count()) currentProjectile = 0;
}

// Called after the shot's spacing was taken off the timer, so what remains is how late the shot
// is. It starts that much further up: at 12 ticks two shots leave, 112 and 32 pixels above their
// muzzles, 80 apart as if fired on time.
void BeastTwo::FireUpward() {
    const Vec2 muzzle = Muzzle(currentGun);
    SpawnShot({.at = Vec2(muzzle.x, muzzle.y + topProjectilesFiringTimer * kShotSpeed),
               .velocity = Vec2(0, kShotSpeed),
               .direction = direction,
               .angle = 0,
               .look = projectileAnimator,
               .ending = HXExplodeType::WHITEBURST,
               .owner = this,
               .faction = faction,
               .attackPower = kShotPower});
    WhiteBurstAt(muzzle);
    if (++currentGun > SPAWN_RIGHT) currentGun = SPAWN_LEFT;
}

// Falls back to the boss's own position where no such muzzle is set up, as CrosshairPosition does
// without a crosshair, so callers need no test.
Vec2 BeastTwo::Muzzle(int gun) const {
    if (!bulletSpawn.HasIndex(gun)) return position;
    return Vec2(bulletSpawn[gun]->object->Position());
}

Vec2 BeastTwo::CrosshairPosition() const {
    return crosshair.empty() ? position : Vec2(crosshair[0]->Position());
}

}  // namespace headlong
