/*
 * Runs background doors that pass a player to a paired door, and a drawbridge turned by a lever
 * that sinks under a hanging player. A door's angle, animStep, drives its passage: State_Default
 * moves it between 0 and 180 as players come and go, and State_Open carries it on to 360 while the
 * player walks in, then waits out the wipe. The bridge reads only its lever's height against
 * startY, and toggles its target angle once per pull.
 */
#include "game/gimmicks/doors/hx_door.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kPromptHeight = 80;
constexpr float kCloseSound = 300;  ///< Degrees: the leaves meet about here.
constexpr float kWalkSpeed = 4;
constexpr float kWalkAnimatorSpeed = 2;
constexpr float kWipeSpeed = 32;
constexpr int kWipeMenuSound = 3;
constexpr float kWipeHold = 42;  ///< Ticks from the start of the wipe to the move.
constexpr float kArrivalTicks = 3;
constexpr int kFrontOrder = 4;

constexpr float kDadazReach = 12;  ///< She catches a bar this much higher.
constexpr float kLeverPull = 2;    ///< Pixels per tick.
constexpr float kLeverSpring = 0.2f;

constexpr float kTurnGain = 0.2f;  ///< Degrees per tick, each tick.
constexpr float kMovePeriod = 8;
constexpr float kStopFlash = 8;
constexpr float kFlashPeriod = 4;

}  // namespace

DESCRIBE_CLASS(HXDoor, HXBaseObject) {
    FIELDS(hbTouch, hinges, depthBlocks, openSpeed, openScale, playerOffset, targetDoor, locked, alwaysOpen);
    FIELDS(sfxOpen, sfxClose, neverOpen);
}

DESCRIBE_CLASS(Drawbridge, HXBaseObject) {
    FIELDS(parentLever, angleChange, sfxMove, sfxStop);
}

DESCRIBE_CLASS(DrawbridgeLever, HXBaseObject) {
    FIELDS(barDimensions, allowSliding, sfxBar);
}

// Only the sign of each leaf's placed width is kept, as its mirror direction. A missing leaf still
// adds a 1, so that scaleDirection keeps the same indices as hinges.
void HXDoor::Begin() {
    scaleDirection.clear();
    for (int i = 0; i < hinges.Count(); ++i) {
        const int d = hinges[i] && hinges[i]->object->LocalScale().x < 0 ? -1 : 1;
        scaleDirection.push_back(d);
        if (hinges[i]) hinges[i]->object->SetLocalScale(Vec3(d, 1, 1));
        if (depthBlocks.HasIndex(i) && depthBlocks[i]) depthBlocks[i]->object->SetLocalScale(Vec3(0, 1, 1));
    }
    state = &HXDoor::State_Default;
    StageObject::Begin();
}

void HXDoor::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
}

void HXDoor::UpdateAnimation() {
    const float s = openScale;
    const float a = animStep * kDegToRad;
    for (int i = 0; i < hinges.Count() && i < scaleDirection.Count(); ++i) {
        const float d = static_cast<float>(scaleDirection[i]);
        SpriteRenderer* hinge = hinges[i].Get();
        if (!hinge) continue;
        // The width runs from 1 to 1 - 2s and back. At the default openScale of 0.5 it is 1 at 0
        // degrees, 0.5 at 90, 0 at 180 and 1 again at 360; d keeps a mirrored leaf mirrored.
        hinge->object->SetLocalScale(Vec3(s * std::cos(a) * d + (1 - s) * d, 1, 1));
        // Past 180 the leaves are closing behind the player, so they take a higher order.
        // State_Default stops at kOpen and never gets here; Arrive and ResetLeaves set the order
        // back to 0.
        if (animStep > kOpen) hinge->sortingOrder = kFrontOrder;
        if (!depthBlocks.HasIndex(i) || !depthBlocks[i]) continue;
        SpriteRenderer& edge = *depthBlocks[i];
        const float w = std::abs(hinge->Area().Size().x);
        edge.object->SetLocalScale(Vec3(s * std::sin(a / 2) * d + (1 - s) * d, 1, 1));
        Vec3 at = edge.object->LocalPosition();
        at.x = hinge->object->LocalPosition().x + s * std::cos(a) * d * w + (1 - s) * d * w;
        edge.object->SetLocalPosition(at);
        if (animStep > kOpen) edge.sortingOrder = kFrontOrder;
    }
}

void HXDoor::State_Default() {
    // Set by the door at the other end. Until it runs out, this door neither looks for players nor
    // moves its leaves, and the camera's slack is held at zero.
    if (resetTimer > 0) {
        if (const Ref<HXCamera>& camera = HXCamera::stageCamera)
            camera->xSlackActual = camera->ySlackActual = 0;
        resetTimer -= HXStage::deltaTime;
        return;
    }
    bool near = false;
    if (!locked && !neverOpen && hbTouch.enabled) {
        for (HXPlayer& player : HXPlayer::Active()) {
            if (player.IsKOdOrRecovering()) continue;
            if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
            near = true;
            player.buttonPromptAction = "Enter";
            player.buttonPromptLocation = Vec3(position, 0) + Vec3(0, kPromptHeight, 0);
            player.buttonPromptTimer = 0;
            // Enter changes the state at once, so when two players press up in the same tick, only
            // the first in the list goes in.
            if (player.onGround && player.input.up && state == &HXDoor::State_Default) Enter(player);
        }
    }
    if (near || alwaysOpen) {
        // Sounds only from fully closed: a door caught half shut opens again in silence.
        if (animStep <= 0) HXAudio::PlaySfx(sfxOpen);
        animStep = std::min(animStep + openSpeed * HXStage::deltaTime, kOpen);
        UpdateAnimation();
    } else if (animStep > 0) {
        animStep = std::max(animStep - openSpeed * HXStage::deltaTime, 0.0f);
        UpdateAnimation();
    }
}

void HXDoor::Enter(HXPlayer& player) {
    targetPlayer = &player;
    player.velocity = {};
    player.groundVel = 0;
    player.angle = 0;
    state = &HXDoor::State_Open;
}

void HXDoor::State_Open() {
    HXPlayer* player = targetPlayer.Get();
    if (!player) {
        ResetLeaves();
        state = &HXDoor::State_Default;
        return;
    }
    player->Hold(HXPlayer::HoldFor::Ride);
    player->velocity = {};
    player->groundVel = 0;
    if (animStep < kPassed) {
        WalkIn(*player);
        const float before = animStep;
        animStep = std::min(animStep + openSpeed * HXStage::deltaTime, kPassed);
        // Tests for crossing 300, since openSpeed need not land on it: at 10 per tick the sound
        // comes on the step from 300 to 310.
        if (before <= kCloseSound && animStep > kCloseSound && !soundFlag) {
            soundFlag = true;
            HXAudio::PlaySfx(sfxClose);
        }
        // This branch is not entered again once animStep is 360, so the wipe starts once; later
        // ticks count timer up to kWipeHold.
        if (animStep >= kPassed) StartWipe();
    } else {
        timer += HXStage::deltaTime;
        if (timer >= kWipeHold) Arrive(*player);
    }
    UpdateAnimation();
}

void HXDoor::WalkIn(HXPlayer& player) {
    const float doorway = position.x + playerOffset.x;
    float& x = player.position.x;
    // The exact comparison works because the steps below are clamped to the doorway: from 94 to a
    // doorway at 100, x goes to 98, then 100.
    if (x == doorway) {
        player.SetPlayerAnimation("Chat");
        return;
    }
    player.SetPlayerAnimation("Walking");
    player.SetAnimatorSpeeds(kWalkAnimatorSpeed);
    if (x < doorway) {
        player.direction = FACING_RIGHT;
        x = std::min(x + kWalkSpeed * HXStage::deltaTime, doorway);
    } else {
        player.direction = FACING_LEFT;
        x = std::max(x - kWalkSpeed * HXStage::deltaTime, doorway);
    }
}

void HXDoor::StartWipe() {
    if (const Ref<HXScreenTransition> wipe = HXScreenTransition::OfScene()) {
        wipe->transitionType = HXTransitionTypes::LOCAL_WIPE;
        wipe->transitionSpeed = kWipeSpeed;
        wipe->SetTransitionColor(0, 0, 0);
        wipe->BeginTransition();
    }
    HXAudio::PlayMenuSfx(kWipeMenuSound);
    if (HXStage::currentStage) HXStage::currentStage->SetRequestDisablePausing(this);
}

// Without a targetDoor the player stays put and is merely released. The state is left at
// State_Open: the cleared targetPlayer makes the next tick reset the leaves and go back to
// State_Default.
void HXDoor::Arrive(HXPlayer& player) {
    if (HXDoor* target = targetDoor.Get()) {
        player.position = target->position + playerOffset;
        target->resetTimer = kArrivalTicks;
    }
    SetSortingOrders(0);
    player.Release();
    targetPlayer = nullptr;
    timer = 0;
    animStep = 0;
    if (HXStage::currentStage) HXStage::currentStage->ResetRequestDisablePausing(this);
}

void HXDoor::SetSortingOrders(int order) {
    for (const Ref<SpriteRenderer>& hinge : hinges) {
        if (hinge) hinge->sortingOrder = order;
    }
    for (const Ref<SpriteRenderer>& edge : depthBlocks) {
        if (edge) edge->sortingOrder = order;
    }
}

void HXDoor::ResetLeaves() {
    for (int i = 0; i < hinges.Count() && i < scaleDirection.Count(); ++i) {
        if (hinges[i]) hinges[i]->object->SetLocalScale(Vec3(scaleDirection[i], 1, 1));
        if (depthBlocks.HasIndex(i) && depthBlocks[i]) depthBlocks[i]->object->SetLocalScale(Vec3(0, 1, 1));
    }
    SetSortingOrders(0);
    soundFlag = false;
}

void Drawbridge::Begin() {
    startAngle = targetAngle = angle;
    render = object->GetInParents<Renderer>();
    StageObject::Begin();
}

void Drawbridge::Tick() {
    FollowLever();
    Turn();
    // At one tick per step, the hits fall at 8 and at 4. The test for above zero matters: the
    // timer runs on below zero, where fmod is never positive and would pass on every tick.
    if (invincibility > 0 && std::fmod(invincibility, kFlashPeriod) < 1) flash.Hit();
    Flash();
}

// The trigger flag makes a pull count once, however long the lever stays down, until it is back at
// startY. With a start angle of 0 and a change of 90, successive pulls aim at 90, 0, 90.
void Drawbridge::FollowLever() {
    const DrawbridgeLever* lever = parentLever.Get();
    if (!lever) return;
    if (trigger) {
        if (lever->position.y >= lever->startY) trigger = false;
    } else if (lever->position.y < lever->startY) {
        trigger = true;
        targetAngle = targetAngle == startAngle ? startAngle + angleChange : startAngle;
    }
}

void Drawbridge::Turn() {
    if (angle != targetAngle) {
        // Here accel is the turning speed: steps of 0.2, 0.4 and 0.6 give 1.2 degrees after three
        // ticks, and 90 degrees take 30. The clamp below lands on targetAngle exactly, which the
        // equality tests rely on.
        accel += kTurnGain * HXStage::deltaTime;
        angle =
            angle < targetAngle ? std::min(angle + accel, targetAngle) : std::max(angle - accel, targetAngle);
        sfxTimer += HXStage::deltaTime;
        if (sfxTimer > kMovePeriod) {
            sfxTimer -= kMovePeriod;
            HXAudio::PlaySfx(sfxMove);
        }
    }
    if (angle == targetAngle && accel > 0) {
        accel = 0;
        HXAudio::PlaySfx(sfxStop);
        invincibility = kStopFlash;
        flash.on = false;
    }
}

void Drawbridge::Flash() {
    invincibility -= HXStage::deltaTime;
    flash.Step(render, HXResources::material[HXResources::MATERIAL_LOWFLASH]);
}

void DrawbridgeLever::Begin() {
    const HXHitBox& bar = barDimensions;
    barEdgeLeft = {.left = bar.left, .top = 8, .right = bar.left + kEdgeWidth, .bottom = -8, .enabled = true};
    barEdgeRight = {
        .left = bar.right - kEdgeWidth, .top = 8, .right = bar.right, .bottom = -8, .enabled = true};
    barDimensions.enabled = true;
    startY = position.y;
    StageObject::Begin();
}

void DrawbridgeLever::Tick() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!player.input.down && !player.IsKOdOrRecovering() &&
            HXCollision::CheckAABB(*this, barDimensions, player, player.hbTouch)) {
            if (!player.IsIn(&HXPlayer::State_Hurt) && player.barTimer <= 0) {
                Catch(player);
                // The hanging step keeps the hanger under the sinking bar.
                if (player.IsIn(&HXPlayer::State_Hanging) && player.targetGimmick.Get() == this) BarWeight();
            } else if (player.IsIn(&HXPlayer::State_Hanging) &&
                       (player.position.x > position.x + barDimensions.right ||
                        player.position.x < position.x + barDimensions.left)) {
                player.Hold(HXPlayer::HoldFor::Bar);
                player.genericTimer = 0;
            }
        }
        if (allowSliding && player.IsIn(&HXPlayer::State_Hanging) && player.targetGimmick.Get() == this)
            KeepWithinEdges(player);
    }
    // The spring works in the same tick as the weight: one hanger pulls 2 down, BarWeight zeroes
    // accel, and 0.2 comes back, a net 1.8. Once let go, the bar rises ever faster and stops
    // exactly at startY, which readies the bridge for another pull.
    if (position.y < startY) {
        accel += kLeverSpring * HXStage::deltaTime;
        position.y = std::min(position.y + accel, startY);
    }
}

void DrawbridgeLever::Catch(HXPlayer& player) {
    if (player.IsIn(&HXPlayer::State_Hanging)) return;
    const float reach = player.characterID == HXCharacterID::DADAZ ? kDadazReach : 0;
    // Only a falling player catches, and only once low enough: with the bar at 200 that is 168 or
    // below, or 180 or below for DADAZ.
    if (player.velocity.y >= 0 || player.position.y - reach > position.y - kHangDepth) return;
    Riders::GrabBar(player, *this, {.hang = {0, -kHangDepth}, .slides = allowSliding, .sound = sfxBar});
}

void DrawbridgeLever::BarWeight() {
    accel = 0;
    position.y = std::max(position.y - kLeverPull * HXStage::deltaTime, startY - kTravel);
}

// Clamps gimmickOffset.x to a zone's inner side: with a right zone starting at 44, an offset of 50
// becomes 44. Touching a zone is not enough, as the player's box can overlap it while the offset
// is still short of it.
void DrawbridgeLever::KeepWithinEdges(HXPlayer& player) const {
    if (HXCollision::CheckAABB(*this, barEdgeRight, player, player.hbTouch)) {
        if (player.gimmickOffset.x <= barEdgeRight.left) return;
        player.gimmickOffset.x = barEdgeRight.left;
        player.velocity.x = 0;
        player.hangingRightEdge = true;
    } else if (HXCollision::CheckAABB(*this, barEdgeLeft, player, player.hbTouch)) {
        if (player.gimmickOffset.x >= barEdgeLeft.right) return;
        player.gimmickOffset.x = barEdgeLeft.right;
        player.velocity.x = 0;
        player.hangingLeftEdge = true;
    }
}

}  // namespace headlong
