/*
 * Gives the player's moves their common steps: input tests, guard poses, the combo sequence,
 * movement during an attack and the way out of it. StartAttack sets the attack's state,
 * MoveWhileAttacking steers on the ground or hands over to FallWhileAttacking in the air, and
 * EndAttack picks falling, crouching or the ground state. The combo counter nextAttack lives on
 * between calls, so each step follows from the last.
 */
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/items/effects/hx_explode_type.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/rerir/rerir_freeze.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {

bool HXPlayer::HasPlayed(float normalizedTime) const {
    return animator->NormalizedTime() >= normalizedTime;
}

float HXPlayer::RunningPace() const {
    // The floor of 1 holds up to a speed of 6; at 20 the pace is 20 * 0.05 + 0.7 = 1.7.
    return Max(1, Abs(velocity.x) * 0.05f + 0.7f);
}

bool HXPlayer::WantsGuard() const {
    // A buffered press counts only while the button is still held. A guard that is running blocks
    // a new one unless it is cancellable.
    return (guardTime <= 0 || cancellableGuard) && (input.guardPress || (guardBuffer > 0 && input.guardHold));
}

bool HXPlayer::RepeatsAttack() const {
    return Settings::holdToAttack && input.attackHold;
}

bool HXPlayer::MayCrouch() const {
    return input.down && Abs(groundVel) <= 3;
}

void HXPlayer::ShowGuard(bool isGroundPose) {
    if (isGroundPose && Abs(groundVel) < 3) {
        SetPlayerAnimation("Guard");
        // Drops a positive idle time to 0 but leaves a negative one as it is.
        idleTimer = Min(idleTimer, 0);
        groundVel = 0;
        return;
    }
    SetPlayerAnimation(isGroundPose ? "GuardRun" : "GuardAir");
    SetAnimatorSpeeds(RunningPace());
}

void HXPlayer::StartGuard() {
    Action_Guard();
    Action_ShadowGuard();
    GuardFlash::SpawnOn(*this);
}

void HXPlayer::ShowNextComboStep(std::string_view first, std::string_view second, std::string_view third) {
    // After the third step the counter stands at 4, which this line turns back into 1, as it does
    // any other stray value.
    if (nextAttack != 2 && nextAttack != 3) nextAttack = 1;
    SetPlayerAnimation(nextAttack == 1 ? first : nextAttack == 2 ? second : third);
    ++nextAttack;
}

void HXPlayer::StartAttack(State attack) {
    state = attack;
    combo = false;
    TakeFightStance();
}

void HXPlayer::MoveWhileAttacking(Steering onTheGround) {
    if (!onGround) return FallWhileAttacking();
    input.jumpPress ? Action_SoftJump() : MoveOnGround(onTheGround);
}

void HXPlayer::FallWhileAttacking() {
    MoveInAir(Steering::Obeyed);
    RotatePlayerUpright();
    CutJumpOnRelease();
    SinkWhileBusy();
}

void HXPlayer::SinkWhileBusy(float buoyancy) {
    constexpr float kFastestSinking = 4.5f;
    if (!targetWaterSurface) return;
    ApplyWaterForces();
    // Limits sinking only: a fall of -6 becomes -4.5, while a rise passes unchanged. It comes
    // after ApplyWaterForces so that the limit has the last word.
    velocity.y = Max(velocity.y + buoyancy * HXStage::deltaTime, -kFastestSinking);
}

void HXPlayer::EndAttack() {
    if (!onGround) return StartFalling();
    state = MayCrouch() ? &HXPlayer::State_Crouching : &HXPlayer::State_Ground;
    if (MayCrouch()) SetPlayerAnimation("Crouching_Loop");
}

/// Keeps the speed that the attack was played at.
void HXPlayer::StandIn(std::string_view aniName, bool childToo) {
    state = &HXPlayer::State_Ground;
    // The animator is played directly here, so the name is recorded by hand; moves such as
    // Action_RerirProjectile choose by it.
    currentAnimation = aniName;
    animator->Play(aniName);
    if (!childToo || !childAnimator) return;
    childAnimator->object->SetActive(true);
    childAnimator->Play(aniName);
}

Vec2 HXPlayer::PointAhead(float ahead, float across) const {
    return headlong::PointAhead(*this, ahead, across);
}

void HXPlayer::ShootAhead(Asset<AnimatorController> look, float speed, bool isCrouching) {
    ShootIce(*this, faction, look, speed, isCrouching ? -8 : 8);
}

}  // namespace headlong
