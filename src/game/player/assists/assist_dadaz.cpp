/*
 * Moves the companion through four states: jumping in, running towards the boss, shielding beneath
 * it and jumping out. Running and shielding alternate with the horizontal distance to the boss,
 * and the caller's `despawnDog` ends either of them through Action_Despawn.
 */
#include "game/player/assists/assist_dadaz.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "game/player/assists/assist_caller.hpp"
#include "game/player/moves/dadaz/dadaz_shield.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/event_hiding.hpp"

namespace headlong {
namespace {

constexpr float kUnderBoss = 16;  ///< To either side.

const FillsDamageSlot<AssistDadaz> check(DamageSlot::Assist, HXAssist::DamageCheck_Assist,
                                         RankOf(BossCharacterID::DADAZ));

}  // namespace

DESCRIBE_CLASS(AssistDadaz, HXAssist) {
    FIELDS(jumpUpSpeed, sfxDadazShieldSummon);
    EVENTS(Action_Despawn);
}

void AssistDadaz::Activate(AssistCaller& boss) {
    Join(boss, &AssistDadaz::State_Jumpup);
    JumpIn({0, jumpUpSpeed});
}

float AssistDadaz::OffsetOfBoss() const {
    return targetBoss->position.x - position.x;
}

void AssistDadaz::State_Jumpup() {
    if (!FallOntoFloor()) return;
    SetPlayerAnimation("Idle", kFromStart);
    state = &AssistDadaz::State_Running;
}

void AssistDadaz::State_Running() {
    Process360Movement();
    ApplyGroundAnimation();
    ApplyGroundForces();
    // One direction is held at all times, left when the offset is exactly 0.
    input.right = OffsetOfBoss() > 0;
    input.left = !input.right;
    if (Caller().despawnDog) {
        Action_Despawn();
    } else if (Abs(OffsetOfBoss()) < kUnderBoss) {
        RaiseShield();
    }
}

void AssistDadaz::RaiseShield() {
    // Clears the direction that State_Running held, so that it does not stay pressed behind the
    // shield.
    input = {};
    SetPlayerAnimation("Shield_Up90", {.aniPos = 1, .aniChildPos = 1});
    state = &AssistDadaz::State_Shield;
    DadazShield::Raise(*this, faction);
    Action_PlaySoundUninterruptable(sfxDadazShieldSummon);
}

void AssistDadaz::State_Shield() {
    // An offset of 15 raises the shield and 17 drops it, while exactly 16 changes nothing in
    // either state.
    if (Abs(OffsetOfBoss()) > kUnderBoss) {
        state = &AssistDadaz::State_Running;
        DropShield();
    }
    // Checked last, so a dismissal overrides a return to running in the same tick.
    if (Caller().despawnDog) Action_Despawn();
}

void AssistDadaz::Action_Despawn() {
    JumpDown(&AssistDadaz::State_JumpDown);
    velocity.y = jumpUpSpeed / 2;
    Action_PlaySoundUninterruptable(sfxJump);
    // Needed when she leaves from State_Shield, where the shield is still up.
    DropShield();
}

void AssistDadaz::State_JumpDown() {
    Fall();
    LeaveIfBelowArena();
}

[[maybe_unused]] static const bool assistDadazJoinsEventHiding =
    EventHiding::Join({.order = 4, .classID = &AssistDadaz::classID});

}  // namespace headlong
