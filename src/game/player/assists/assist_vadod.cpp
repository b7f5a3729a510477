/*
 * Runs an assist as a chain of states, one step a tick: she leaps up through the floor, lands,
 * throws a disc, waits, is pulled to the disc, bursts out of the warp and drops out of the arena.
 * The disc in `vadodJumpDisc` links the steps, and as it is pooled, HasDisc() confirms that it is
 * still hers before she acts on it. Paths that end the move go through Leave(), which gives up the
 * disc and starts the fall.
 */
#include "game/player/assists/assist_vadod.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "game/player/assists/assist_caller.hpp"
#include "game/player/moves/vadod/vadod_jump_disc.hpp"
#include "game/player/moves/vadod/warp_effects.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kReleaseTime = 0.3f;  ///< Of the throw's clip.

const FillsDamageSlot<AssistVadod> check(DamageSlot::Assist, HXAssist::DamageCheck_Assist,
                                         RankOf(BossCharacterID::VADOD));

// False also when the disc has no target, or one that is no HXBaseEnemy; the warp then waits for
// the timer.
bool HasDefeatedItsTarget(const VadodJumpDisc& disc) {
    const Ref<HXBaseEnemy> target = disc.targetEnemy.As<HXBaseEnemy>();
    return target && target->health <= 0;
}

}  // namespace

DESCRIBE_CLASS(AssistVadod, HXAssist) {
    FIELDS(jumpUpSpeed, sfxJumpDiscThrow, sfxJumpDiscBurst);
}

void AssistVadod::Activate(AssistCaller& boss) {
    Join(boss, &AssistVadod::State_Jumpup);
    Action_FaceX(boss.Body().position.x);
    JumpIn({0, jumpUpSpeed});
    // She is pooled too: a disc left over from a call that was cut short would keep
    // State_JumpDiscThrow() from throwing a new one.
    vadodJumpDisc = nullptr;
}

void AssistVadod::State_Jumpup() {
    if (!FallOntoFloor()) return;
    Action_FaceX(targetBoss->position.x);
    state = &AssistVadod::State_JumpDiscThrow;
    SetPlayerAnimation("Throw");
}

void AssistVadod::State_JumpDiscThrow() {
    if (animator->IsPlaying("Throw")) {
        // The null test limits her to one throw, as the clip runs on past 0.3 afterwards.
        if (!vadodJumpDisc && animator->NormalizedTime() >= kReleaseTime) ThrowDisc();
        if (!animator->Finished()) return;
    }
    if (!HasDisc()) return Leave();
    if (timerPauseBeforeWarping > HXResources::SINGLE_EPSILON && !HasDefeatedItsTarget(*vadodJumpDisc)) {
        WatchDisc();
    } else {
        // A refused warp leaves the state unchanged, so it is tried again on the next tick.
        Action_Vadod_JumpDiscWarp(vadodJumpDisc);
    }
}

void AssistVadod::ThrowDisc() {
    vadodJumpDisc = VadodJumpDisc::SpawnFrom(*this, faction);
    vadodJumpDisc->velocity =
        Vec2(velocity.x, onGround ? velocity.y : 0) + Vec2(Facing(), 1) * vadodJumpDisc->travelSpeed;
    // Counts down in WatchDisc() alone, so the 15 ticks begin when the throw's clip has ended.
    timerPauseBeforeWarping = SINGLE_VadodDiscWarp_WaitBeforeWarping;
    energy = 0;
    Action_PlaySoundUninterruptable(sfxJumpDiscThrow);
}

void AssistVadod::WatchDisc() {
    timerPauseBeforeWarping -= HXStage::deltaTime;
    if (onGround) {
        ApplyGroundAnimation();
    } else {
        SetPlayerAnimation("Jumping", velocity.y > 0 ? kFromStart : kFromMiddle);
    }
}

bool AssistVadod::Action_Vadod_JumpDiscWarp(Ref<VadodJumpDisc> disc) {
    if (!disc || disc->parentObject.Get() != this || !disc->AwaitsWarp()) return false;
    storedVelocity = disc->BeginWarp();
    SetPlayerAnimation("Rolling");
    genericTimer = VadodJumpDisc::SINGLE_VadodDiscWarp_TimeLimit;
    state = &AssistVadod::State_JumpDiscWarp;
    return true;
}

void AssistVadod::State_JumpDiscWarp() {
    attackStats = &AssistVadod::AttackStats_VadodRoll;
    hbAttack.enabled = onGround = false;
    if (genericTimer <= 0) return Burst();

    if (!vadodJumpDisc) {
        // Ends the warp through Burst() on the next tick, after this tick's movement.
        genericTimer = 0;
    } else if (!HasDisc() || vadodJumpDisc->parentHasWarpedSuccessfully) {
        Leave();
    } else if (hitStun <= 0 && vadodJumpDisc->PullIn(*this, genericTimer)) {
        genericTimer = 0;
    }
    Process360Movement();
}

void AssistVadod::Burst() {
    // Leave() removes the disc and clears the reference, so the burst must come first.
    BurstOutOfWarp(*this, faction, storedVelocity, HasDisc() ? vadodJumpDisc : nullptr);
    Leave();
    Action_PlaySoundUninterruptable(sfxJumpDiscBurst);
}

bool AssistVadod::HasDisc() const {
    return vadodJumpDisc && vadodJumpDisc->object->IsActive() && vadodJumpDisc->parentObject.Get() == this;
}

void AssistVadod::Leave() {
    if (HasDisc()) vadodJumpDisc->Remove();
    vadodJumpDisc = nullptr;
    JumpDown(&AssistVadod::State_JumpDown);
}

void AssistVadod::State_JumpDown() {
    // A hit leaves `hitStun` set, which would hold off gravity and keep her from falling out.
    hitStun = 0;
    Fall();
    LeaveIfBelowArena();
}

void AssistVadod::AttackStats_VadodRoll() {
    SetAttackValues(
        {.hitstun = 3, .power = 2, .enemyInvTime = 6, .leastKnockback = 6, .sfx = HXAudio::SFX_HIT_DEEP});
}

[[maybe_unused]] static const bool assistVadodJoinsEventHiding =
    EventHiding::Join({.order = 5, .classID = &AssistVadod::classID});

}  // namespace headlong
