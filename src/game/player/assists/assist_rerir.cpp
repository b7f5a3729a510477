/*
 * Carries the assist through a timed leap, a rising attack and a fall out of the arena. The attack
 * lasts as long as its animation, and Action_RerirFreezeRay fires the rays and adds lift. Entering
 * the attack also clears the caller's `waitingForAssist`.
 */
#include "game/player/assists/assist_rerir.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "game/player/assists/assist_caller.hpp"
#include "game/player/moves/rerir/rerir_freeze.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kLeapTicks = 30;
constexpr float kRiseSpeed = 5;
constexpr float kRayEnergy = 6;

const FillsDamageSlot<AssistRerir> check(DamageSlot::Assist, HXAssist::DamageCheck_Assist,
                                         RankOf(BossCharacterID::RERIR));

}  // namespace

DESCRIBE_CLASS(AssistRerir, HXAssist) {
    FIELDS(jumpUpSpeed, moveSpeed);
    EVENTS(Action_RerirFreezeRay, Action_ScreenShake);
}

void AssistRerir::Activate(AssistCaller& boss) {
    Join(boss, &AssistRerir::State_Jumpup);
    JumpIn({Facing() * moveSpeed, jumpUpSpeed});
}

void AssistRerir::State_Jumpup() {
    Fall();
    if (genericTimer <= kLeapTicks) {
        genericTimer += HXStage::deltaTime;
        return;
    }
    state = &AssistRerir::State_Attack;
    SetPlayerAnimation("SpecialUp");
    Caller().waitingForAssist = false;
}

void AssistRerir::State_Attack() {
    Fall();
    // Follows Fall, so that the cap on upward speed has the last word in the tick.
    Rise(1);
    if (animator->Finished()) JumpDown(&AssistRerir::State_JumpDown);
}

void AssistRerir::Rise(float rate) {
    // The rate scales both the gain and the cap: 1 adds 1 per tick up to 5, and 2 adds 2 up to 10.
    // A faster rise is cut down to the cap.
    velocity.y = Min(velocity.y + rate * HXStage::deltaTime, rate * kRiseSpeed);
}

void AssistRerir::Action_RerirFreezeRay(Asset<AnimatorController> projectileAnimator) {
    FireFreezeRay(*this, faction, projectileAnimator);
    energy -= kRayEnergy;
    // Each ray costs energy, but the extra lift is given only while `hitStun` is not above zero;
    // setting it to 1 holds off further lifts.
    if (hitStun > 0) return;
    hitStun = 1;
    Rise(Shows({"SpecialUp"}) ? 1 : 2);
}

void AssistRerir::Action_ScreenShake(float intensity) {
    HXCamera::Shake(intensity);
}

void AssistRerir::State_JumpDown() {
    hitStun = 0;
    Fall();
    LeaveIfBelowArena();
}

[[maybe_unused]] static const bool assistRerirJoinsEventHiding =
    EventHiding::Join({.order = 6, .classID = &AssistRerir::classID});

}  // namespace headlong
