/*
 * Drives the walker from one number, `walkStep`, a phase in degrees: Stride moves it towards
 * `targetStep`, and the body's height and both legs are worked out from it. When the two are equal
 * the machine is standing, and only then may it start a turn or shoot. DecideStride ends a stand
 * by moving the target half a cycle on, or by reversing at a limit. `genericTimer` clocks the
 * stand, while `shootDelayTimer` holds back both shot and stride after a turn.
 */
#include "game/enemies/walkers/flamingo.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/projectiles/charge_beam.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 10000;
constexpr float kEnemyTargetRange = 360;
constexpr float kSightRange = 1000;
constexpr float kSightBelow = 120;  ///< Pixels under it, and over it, in which a player draws a shot.
constexpr float kSightAbove = 160;
constexpr float kFootDown = 90;  ///< Degrees of a stride left when its foot comes down.

// The legs, in pixels and degrees.
constexpr float kThigh = 46;
constexpr float kShin = 36;
constexpr float kHipSwing = 30;
// 0.5 radians is about 28.6 degrees, close to `kHipSwing`, so the knee stays near the end of the
// drawn thigh. Change the two together.
constexpr float kThighSwing = 0.5f;  ///< Radians, by the sine of the leg's phase.
constexpr float kKneeBend = 60;
constexpr float kKneeLag = 80;  ///< Degrees behind the leg's phase.
constexpr float kFrontHip = 15;
constexpr float kBackHip = 1;
constexpr float kCrouch = 24;  ///< Pixels its body dips below its start mid-stride,
constexpr float kCrouchRight = 21;
constexpr float kRise = 22;  ///< and rises again by the stand.
constexpr float kTurnBend = 90;
constexpr float kTurnFrontLag = 100;
constexpr float kTurnBackLag = -80;

constexpr float kCrystalSpeed = 5;
constexpr float kCrystalAngles[] = {55, 90, 125};

}  // namespace

DESCRIBE_CLASS(Flamingo, EnemyBase) {
    FIELDS(walkSpeed, walkFrequency, minStep, maxStep, walkStep, targetStep, walkDirection,
           stepsBeforeShooting, targetEnemies, spriteYOffset, shoulderSprite, frontLegSpriteA,
           frontLegSpriteB, frontLegSpriteC, frontLegSpriteD, backLegSpriteA, backLegSpriteB, backLegSpriteC,
           backLegSpriteD, frontLegSpriteDFrames, backLegSpriteDFrames, sfxStep, sfxShoot);
    EVENTS(Action_ReleaseCrystals);
}

void Flamingo::CheckContent(const Node& where) const {
    EnemyBase::CheckContent(where);
    // The lists start with one entry, so a foot left unfilled is reported.
    if (frontLegSpriteDFrames.Count() < kFootPoses || backLegSpriteDFrames.Count() < kFootPoses)
        where.Report("each foot needs 3 poses: planted, rising and lifted");
}

void Flamingo::Begin() {
    startY = Vec2(object->Position()).y;
    // The copies take the templates' places in the fields, so posing, and the clean-up in
    // EndDeath, act on this machine's own parts.
    for (Ref<HXChildSprite>* part :
         {&shoulderSprite, &frontLegSpriteA, &frontLegSpriteB, &frontLegSpriteC, &frontLegSpriteD,
          &backLegSpriteA, &backLegSpriteB, &backLegSpriteC, &backLegSpriteD}) {
        *part = ChildSpriteOf(*part, *this);
        if (*part) (*part)->InitializeChildSprite();
    }
    initX = Vec2(object->Position()).x;
    RegularEnemy::Begin();
}

void Flamingo::Tick() {
    RegularEnemy::Tick();
    // Runs after the state, so the tick that sets a delay also shortens it: at one tick a frame,
    // `kAfterTurn` of 2 blocks the rest of that tick and the whole of the next.
    if (shootDelayTimer > 0) shootDelayTimer -= HXStage::deltaTime;
    // The ice holds it at twice its height, which its facing would stretch.
    if (state == &EnemyBase::State_Frozen) useScaling = false;
}

void Flamingo::React() {
    Ref<HXBaseObject> target = HXStage::FindNearestPlayer(*this, kTargetRange);
    if (targetEnemies) {
        targetEnemy = HXStage::FindNearestEnemy(*this, kEnemyTargetRange, faction);
        // An enemy in range takes precedence over the player, who stays the target when there is
        // none.
        if (targetEnemy) target = targetEnemy;
    }
    if (target) {
        const bool behind =
            direction == FACING_RIGHT ? target->position.x < position.x : target->position.x > position.x;
        // One turn at most per stand, and none once it has shot; DecideStride clears both flags.
        if (behind && walkStep == targetStep && !turning && !hasShot && !hasTurned) {
            turning = true;
            turnTime = kTurnTicks;
            hasTurned = true;
        }
    }
    InteractWithObjects();
}

void Flamingo::State_Default() {
    React();
    // Contact in React can change the state, and walking on would then pose and move a body that
    // another state now runs.
    if (state != &Flamingo::State_Default) return;
    if (turning) {
        Turn();
    } else {
        animator->Play("Default");
        PoseWalking();
        Stride();
    }
    if (walkStep == targetStep) StandAndAim();
    DecideStride();
    // Dividing by 2.5 is the same as multiplying by `kPixelsPerDegree`, and a rising phase goes
    // left, so `maxStep` gives the left edge. With limits of 0 and 360 it keeps between 144 pixels
    // left of its start and the start itself.
    position.x = Clamp(position.x, initX - maxStep / 2.5f, initX - minStep / 2.5f);
}

void Flamingo::Turn() {
    PoseTurning();
    turnTime -= HXStage::deltaTime;
    if (turnTime > 0) return;
    turning = false;
    // The facing flips only as the turn runs out, so the turning pose is held under the old
    // direction.
    direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
    shootDelayTimer = kAfterTurn;
    ShowShoulder(true);
}

void Flamingo::Stride() {
    const float t = HXStage::deltaTime;
    const float pace = kPixelsPerDegree * walkSpeed * t;
    if (walkStep > targetStep) {
        position.x += pace;
        // Max here and Min below land the phase exactly on the target, which the equality tests
        // for standing rely on.
        walkStep = Max(targetStep, walkStep - walkSpeed * t);
    } else if (walkStep < targetStep) {
        position.x -= pace;
        walkStep = Min(targetStep, walkStep + walkSpeed * t);
    }
    // A stride is 180 degrees, so the step sounds halfway through; `stepped` keeps it to once.
    if (!stepped && Abs(targetStep - walkStep) <= kFootDown) {
        HXAudio::PlaySfx(sfxStep);
        stepped = true;
    }
}

void Flamingo::PoseWalking() {
    const float phi = walkStep;
    const bool right = direction == FACING_RIGHT;
    // Facing left, the body is 2 pixels below `startY` at phase 0 or 180 and 24 below at 90;
    // facing right it is 1 above and 21 below.
    position.y = startY - (right ? kCrouchRight : kCrouch) + kRise * Abs(CosDeg(phi));
    const float side = right ? -1.0f : 1.0f;
    if (shoulderSprite) {
        shoulderSprite->xOffset = side * kFrontHip;
        shoulderSprite->yOffset = Round(spriteYOffset);
    }
    // The legs run half a cycle apart. Turning round mirrors the hips and swaps the phases, so at
    // phase 0 the front foot is lifted facing right and the back one facing left.
    if (right) {
        PoseLeg(Front(), -kFrontHip, phi, phi + 90);
        PoseLeg(Back(), -kBackHip, phi + kStride, phi + 270);
    } else {
        PoseLeg(Front(), kFrontHip, phi + kStride, phi + 270);
        PoseLeg(Back(), kBackHip, phi, phi + 90);
    }
}

void Flamingo::PoseLeg(const Leg& leg, float hipX, float phase, float footPhase) {
    if (!leg.thigh || !leg.knee || !leg.shin || !leg.foot) return;
    const bool right = direction == FACING_RIGHT;
    const float hipY = Round(spriteYOffset);
    leg.thigh->xOffset = hipX;
    leg.thigh->yOffset = hipY;
    leg.thigh->angle = -kHipSwing * SinDeg(phase);
    // std::sin and std::cos take radians, unlike SinDeg and CosDeg around them.
    const float swing = kThighSwing * SinDeg(phase);  // radians
    const Vec2 knee{hipX - kThigh * std::sin(swing), hipY - kThigh * std::cos(swing)};
    for (const Ref<HXChildSprite>& part : {leg.knee, leg.shin}) {
        part->xOffset = knee.x;
        part->yOffset = knee.y;
    }
    // Runs from 0 to 120 degrees. At phase 0 it is about 119, which folds the foot up above the
    // knee; at 180 it is about 1, a nearly straight leg.
    const float bend = kKneeBend - kKneeBend * SinDeg(phase - kKneeLag);
    leg.shin->angle = right ? bend : -bend;
    leg.foot->xOffset = knee.x + (right ? kShin : -kShin) * SinDeg(bend);
    leg.foot->yOffset = knee.y - kShin * CosDeg(bend);
    ShowFootPose(leg, footPhase);
}

void Flamingo::ShowFootPose(const Leg& leg, float footPhase) {
    if (leg.poses.Count() == 0 || !leg.foot->childSprite) return;
    // The cast drops the fraction: 270 degrees gives 0, planted; 0 gives 1, rising; 90 gives 2,
    // lifted.
    const int pose = static_cast<int>(Clamp(2 * SinDeg(footPhase) + 1, 0.0f, 2.0f));
    leg.foot->childSprite->sprite = leg.poses[Min(pose, leg.poses.Count() - 1)];
}

void Flamingo::PoseTurning() {
    animator->Play("Turn");
    ShowShoulder(false);
    // The phase stands still during a turn, so this pose does too. The two lags are 180 degrees
    // apart: at phase 0 the front shin hangs almost straight while the back one is folded.
    const float phi = walkStep;
    const float hipY = Round(spriteYOffset);
    const auto pose = [&](const Leg& leg, float hipX, float lag, float footPhase) {
        if (!leg.thigh || !leg.knee || !leg.shin || !leg.foot) return;
        leg.thigh->xOffset = hipX;
        leg.thigh->yOffset = hipY;
        leg.thigh->angle = 0;
        for (const Ref<HXChildSprite>& part : {leg.knee, leg.shin}) {
            part->xOffset = hipX;
            part->yOffset = hipY - kThigh;
        }
        leg.shin->angle = kTurnBend - kTurnBend * SinDeg(phi + lag);
        leg.foot->xOffset = hipX;
        leg.foot->yOffset = leg.shin->yOffset - kShin * CosDeg(kKneeBend - kKneeBend * SinDeg(phi + lag));
        ShowFootPose(leg, phi + footPhase);
    };
    pose(Front(), kFrontHip, kTurnFrontLag, 270);
    pose(Back(), -kFrontHip, kTurnBackLag, 90);
}

void Flamingo::ShowShoulder(bool shown) {
    if (shoulderSprite && shoulderSprite->childSprite) shoulderSprite->childSprite->SetEnabled(shown);
}

void Flamingo::StandAndAim() {
    genericTimer += HXStage::deltaTime;
    const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kSightRange);
    const bool inSight = player && !player->IsKOd() && player->position.y > position.y - kSightBelow &&
                         player->position.y < position.y + kSightAbove;
    if (!inSight) {
        // A shot that was due is put off by a stride, so a player who comes into sight during this
        // stand is not fired on at once.
        if (weaponCountdown == 0) weaponCountdown = 1;
        return;
    }
    if (weaponCountdown < 1 && !hasShot && genericTimer > 2 && shootDelayTimer <= 0 && !turning) {
        hasShot = true;
        // Starting below 0 lengthens the stand: with a `walkFrequency` of 60, the next stride
        // comes some 100 ticks after the shot.
        genericTimer = kAfterShot;
        weaponCountdown = stepsBeforeShooting;
        Shoot();
    }
}

void Flamingo::Shoot() {
    const Ref<ChargeBeam> beam = ChargeBeam::Spawn(position);
    if (beam) {
        beam->faction = faction;
        beam->direction = direction;
        // From whichever foot is lifted.
        const bool frontLifted =
            frontLegSpriteD && frontLegSpriteC && frontLegSpriteD->yOffset > frontLegSpriteC->yOffset;
        // A foot higher than its shin's pivot, the knee, counts as lifted; without the front parts
        // the back foot is used.
        const Ref<HXChildSprite>& foot = frontLifted ? frontLegSpriteD : backLegSpriteD;
        if (foot) beam->position += Vec2(foot->xOffset, foot->yOffset);
    }
    HXAudio::PlaySfx(sfxShoot);
}

void Flamingo::DecideStride() {
    // The clock advances only at a stand, so during a stride it stays at 0 and no new target is
    // chosen halfway.
    if (genericTimer <= walkFrequency || shootDelayTimer > 0 || turning) return;
    genericTimer = 0;
    hasShot = false;
    hasTurned = false;
    // The limit is tested before the step is added: with a `maxStep` of 270, a target of 180 still
    // goes on to 360, and only the clamp in State_Default holds the body back.
    if (walkDirection == -1 && targetStep > minStep) {
        targetStep -= kStride;
    } else if (walkDirection == 1 && targetStep < maxStep) {
        targetStep += kStride;
    } else {
        // Reversing uses up no stride, so `weaponCountdown` stays as it is; the next pass sets off
        // the other way.
        walkDirection = -walkDirection;
        genericTimer = kAtALimit;
        return;
    }
    weaponCountdown -= 1;
    stepped = false;
}

void Flamingo::Action_ReleaseCrystals() {
    // The middle angle is straight up, with the others 35 degrees to either side.
    for (const float a : kCrystalAngles) ItemCrystal::Release(position, Direction(a) * kCrystalSpeed);
}

void Flamingo::DropReward() {
    Action_ReleaseCrystals();
    ItemCore::Drop(position, velocity);
}

void Flamingo::EndDeath() {
    HXStage::DestroyStageObject(this);
    // The parts are objects of their own and need destroying one by one. Keep this list the same
    // as the one in Begin, or a part added there would be left behind.
    for (Ref<HXChildSprite>* part :
         {&shoulderSprite, &frontLegSpriteA, &frontLegSpriteB, &frontLegSpriteC, &frontLegSpriteD,
          &backLegSpriteA, &backLegSpriteB, &backLegSpriteC, &backLegSpriteD}) {
        if (*part) Destroy((*part)->object);
        *part = nullptr;
    }
}

}  // namespace headlong
