/*
 * Runs Vadod's fight as a state machine around `State_Running`, which starts a roll, a disc throw
 * or a jump according to `nextAttack`, `genericTimer` and the meter. A jump turns into a chain of
 * punches or a pounce; roll and pounce each end in a single closing blow, and `EndCombo` sends her
 * back to running or into a pause. The throw releases a disc, waits for it to strike and, if it
 * can be reached, warps her to it. `combo` and `genericTimer` are reused with a different meaning
 * from state to state, so each move resets what it needs as it starts.
 */
#include "game/rivals/vadod/player_boss_vadod.hpp"

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/player/moves/vadod/vadod_jump_disc.hpp"
#include "game/player/moves/vadod/warp_effects.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// Also used when a roll is due: the roll waits for the timer to reach zero, so she runs for a
// while first.
constexpr float kWaitWithClockStopped = -30;
constexpr float kRunBeforeJump = 50;
constexpr float kComboFromTakeOff = 0;
constexpr float kPounceAfter = 20;  ///< Ticks of a jump, falling, before it pounces.
constexpr float kPounceSpeed = 12;
constexpr float kPounceTicks = 15;
constexpr float kRollTicks = 40;
constexpr float kRollPace = 0.15f;  ///< Of its clip, per pixel a tick.
constexpr float kThrowAt = 0.3f;    ///< Of "Throw", when the disc leaves.
constexpr float kTurnBeforeRangeEnd = 300;
constexpr int kLastComboPunch = 6;
constexpr float kChainFrom = 0.5f;  ///< Of a punch, from which the next may be chained;
constexpr float kChainAt = 0.75f;   ///< and when it comes.
constexpr float kWarpHitStop = 10;
constexpr float kWarpSafeTicks = 50;

int NextAttack() {
    return Random::Int(0, 2);
}

const FillsDamageSlot<PlayerBossVadod> check(DamageSlot::PlayerBosses, PlayerBoss::DamageCheck_PlayerBosses,
                                             RankOf(BossCharacterID::VADOD));

}  // namespace

DESCRIBE_CLASS(PlayerBossVadod, PlayerBoss) {
    FIELDS(sfxPounce, sfxRolling, sfxJumpDiscThrow, sfxJumpDiscBurst);
}

void PlayerBossVadod::State_Idle() {
    if (!IdleStep()) return;
    state = &PlayerBossVadod::State_Running;
    if (nextAttack == 1 || !HXStage::timeEnabled) genericTimer = kWaitWithClockStopped;
    // She counts the tick in which she sets off.
    genericTimer += HXStage::deltaTime;
}

// Jumping or standing, she still counts the tick and steers.
void PlayerBossVadod::State_Running() {
    // While a roll is due and the timer is still negative, the first branch is taken and does
    // nothing, so neither a throw nor a jump can slip in before it.
    if (!RunStep()) return;
    if (nextAttack == 1) {
        if (genericTimer >= 0) {
            SetPlayerAnimation("Rolling");
            state = &PlayerBossVadod::State_Rolling;
            Action_PlaySoundUninterruptable(sfxRolling);
            // Drawn again when the roll ends in its blow, so this value lasts only if the roll is
            // broken off before that.
            nextAttack = NextAttack();
        }
    } else if (nextAttack >= 2 && energy >= kFullEnergy) {
        // Leaves without `EndRunningStep`, unlike the roll and the jump.
        return Throw();
    } else if (genericTimer > kRunBeforeJump) {
        HXStage::timeEnabled ? Jump(&PlayerBossVadod::State_Jumping)
                             : StandAWhile(&PlayerBossVadod::State_Idle);
    }
    EndRunningStep();
}

// Near an end of her range she throws back towards its middle.
void PlayerBossVadod::Throw() {
    specialAttackDirection = 0;
    nextAttack = NextAttack();
    // In the throwing state this flag means that the disc has left her hand, so it must be down
    // before the clip starts.
    combo = false;
    genericTimer = 0;
    SetPlayerAnimation("Throw");
    // With a start at 1000 and a left reach of -500, for example, she turns if she faces left
    // anywhere below 800.
    const bool nearLeftEnd =
        direction == FACING_LEFT && position.x < start.x + walkRange.left + kTurnBeforeRangeEnd;
    const bool nearRightEnd =
        direction == FACING_RIGHT && position.x > start.x + walkRange.right - kTurnBeforeRangeEnd;
    if (nearLeftEnd || nearRightEnd) {
        // Holding on the old way, the forces would turn her straight back.
        direction = Opposite(direction);
        input.right = direction == FACING_RIGHT;
        input.left = !input.right;
    }
    state = &PlayerBossVadod::State_JumpDiscThrow;
}

void PlayerBossVadod::State_Jumping() {
    if (!JumpStep(&PlayerBossVadod::State_Running)) return;
    // The punches are tested first, so with `nextAttack` at 0 a jump never gets as far as the
    // pounce.
    if (genericTimer > kComboFromTakeOff && nextAttack == 0) {
        nextAttack = NextAttack();
        StartCombo("Punch1", 0);
        Action_StopSound();
    } else if (genericTimer > kPounceAfter && velocity.y < 0) {
        genericTimer = 0;
        // Raises her speed to at least 12 the way she faces and keeps a faster one: facing left,
        // -5 becomes -12 and -15 stays.
        velocity.x = Facing() * Max(velocity.x * Facing(), kPounceSpeed);
        SetPlayerAnimation("Pounce");
        state = &PlayerBossVadod::State_Pounce;
        Action_PlaySoundUninterruptable(sfxPounce);
    }
}

// A start at or below `kLastComboPunch` opens a chain of punches; a higher one skips the chaining,
// so the clip simply plays to its end. Callers draw `nextAttack` before they come here.
void PlayerBossVadod::StartCombo(std::string_view first, int startState) {
    comboState = startState;
    SetPlayerAnimation(first);
    state = &PlayerBossVadod::State_Punch;
    combo = false;
}

// Air forces and gravity, the cut of a released jump, and the pull of water.
void PlayerBossVadod::MoveInAirWhileBusy() {
    MoveInAir(Steering::Obeyed);
    CutJumpOnRelease();
    SinkInWater();
}

// Plays both the chain and the single closing blows. No input is needed to chain: `combo` goes up
// by itself halfway through a punch, and the next one follows at three quarters.
void PlayerBossVadod::State_Punch() {
    attackStats = &PlayerBossVadod::AttackStats_VadodPunch;
    if (onGround) {
        MoveOnGround(Steering::Obeyed);
        jumpAbilityFlag = false;
    } else {
        MoveInAirWhileBusy();
    }
    if (comboState <= kLastComboPunch) {
        if (ClipAt(kChainFrom)) combo = true;
        if (combo && ClipAt(kChainAt)) {
            // The remainder cycles through the three clips: a `comboState` of 4 gives "Punch2",
            // and 6 gives "Punch1" and rises to 7, which is past the limit, so that punch ends the
            // combo.
            SetPlayerAnimation(fmt::format("Punch{}", comboState % 3 + 1));
            ++comboState;
            combo = false;
        }
    } else if (ClipAt(1)) {
        EndCombo();
    }
    CheckBoundaries();
    if (!InteractWithObjects()) Process360Movement();
}

void PlayerBossVadod::EndCombo() {
    if (!onGround) SetPlayerAnimation("Jumping", kFromMiddle);
    nextMotion = Random::Int(0, 2);
    if (nextMotion != 0) {
        state = &PlayerBossVadod::State_Running;
        // On the ground the random start spreads out the next jump, which comes once the timer
        // passes 50; a roll that is due comes as soon as it reaches zero.
        genericTimer = onGround ? Random::Float(-20, 40) : 0;
    } else {
        state = &PlayerBossVadod::State_Idle;
        genericTimer = 0;
    }
}

// Only the timer leads on to the blow. Landing does not stop it, so "AttackDown" can also begin on
// the ground.
void PlayerBossVadod::State_Pounce() {
    if (InteractWithObjects()) return;
    Process360Movement();
    RotatePlayerUpright();
    genericTimer += HXStage::deltaTime;
    if (!onGround) MoveInAir(Steering::Obeyed);
    if (genericTimer > kPounceTicks) {
        nextAttack = NextAttack();
        StartCombo("AttackDown", kFinisher);
    }
    CheckBoundaries();
}

void PlayerBossVadod::State_Rolling() {
    if (InteractWithObjects()) return;
    Process360Movement();
    if (onGround) {
        MoveOnGround(Steering::Obeyed);
        SetPlayerAnimation("Rolling");
        // The clip turns with her speed over the ground: at 10 pixels a tick it plays at 1.5 times
        // its pace.
        animator->speed = Abs(groundVel) * kRollPace;
        // The timer is not reset as the roll begins, so one that starts with it at 30 lasts only
        // some 10 ticks. In the air it goes on counting, and the blow waits until she is on the
        // ground.
        if (genericTimer > kRollTicks) {
            nextAttack = NextAttack();
            StartCombo("WildClaw", kFinisher);
        }
    } else {
        MoveInAir(Steering::Obeyed);
    }
    genericTimer += HXStage::deltaTime;
    CheckBoundaries();
}

// Blows do not reach her while she throws or warps.
void PlayerBossVadod::State_JumpDiscThrow() {
    onGround ? MoveOnGround(Steering::Obeyed) : MoveInAirWhileBusy();
    // `combo` lets the disc go only once, although the clip stays past this point for many ticks.
    if (animator->IsPlaying("Throw") && animator->NormalizedTime() >= kThrowAt && !combo) {
        combo = true;
        if (!silent) {
            vadodJumpDisc = VadodJumpDisc::SpawnFrom(*this, faction);
            vadodJumpDisc->Throw(static_cast<float>(specialAttackDirection), direction,
                                 {velocity.x, onGround ? velocity.y : 0});
        }
        timerPauseBeforeWarping = SINGLE_VadodDiscWarp_WaitBeforeWarping;
        // The meter is spent as the disc leaves, not when the throw begins.
        energy = 0;
        Action_PlaySoundUninterruptable(sfxJumpDiscThrow);
    }
    // While she waits for the disc another clip is shown, so "no longer playing the throw" has to
    // count as finished too, or she would not get back in here.
    if (!animator->IsPlaying("Throw") || ClipAt(1)) {
        if (WaitsBeforeWarping()) {
            CheckBoundaries();
            Process360Movement();
            return;
        }
        combo = false;
        const Ref<VadodJumpDisc> disc = vadodJumpDisc;
        if (disc && disc->AwaitsWarp() && disc->IsInRangeOf(*this) && Action_Vadod_JumpDiscWarp(disc)) {
            // Tells `ArriveAtDisc` to remove the disc.
            useSpecialItem = true;
            return;
        }
        if (!onGround) ShowJumpByRise();
        state = &PlayerBossVadod::State_Running;
    }
    CheckBoundaries();
    Process360Movement();
}

// She lets the disc strike first, unless what it struck is already down.
bool PlayerBossVadod::WaitsBeforeWarping() {
    const Ref<VadodJumpDisc> disc = vadodJumpDisc;
    if (!disc || timerPauseBeforeWarping <= HXResources::SINGLE_EPSILON || !disc->HasLivingTarget())
        return false;
    timerPauseBeforeWarping -= HXStage::deltaTime;
    onGround ? ApplyGroundAnimation() : ShowJumpByRise();
    return true;
}

// Holds a single frame, since the clip's range starts and ends at the same point: its beginning
// while she rises, its middle at the top and in the fall.
void PlayerBossVadod::ShowJumpByRise() {
    const float at = velocity.y > 0 ? 0 : 0.5f;
    SetPlayerAnimation("Jumping", {at, at});
}

// Accepts only a disc of her own that is ready for a warp, and changes nothing if it refuses. The
// velocity handed over by the disc is kept until the burst on arrival.
bool PlayerBossVadod::Action_Vadod_JumpDiscWarp(Ref<VadodJumpDisc> disc) {
    if (!disc || disc->parentObject.Get() != this || !disc->AwaitsWarp()) return false;
    storedVelocity = disc->BeginWarp();
    SetPlayerAnimation("Rolling");
    // From here the timer holds the time left for the warp, and zero means arrival.
    genericTimer = VadodJumpDisc::SINGLE_VadodDiscWarp_TimeLimit;
    state = &PlayerBossVadod::State_JumpDiscWarp;
    return true;
}

void PlayerBossVadod::State_JumpDiscWarp() {
    attackStats = &PlayerBossVadod::AttackStats_VadodRoll;
    hbAttack.enabled = onGround = false;
    // Renewed on each tick of the warp, so it runs out soon after the warp stops, while a longer
    // protection is left as it is.
    invincibility = Max(invincibility, 2);
    // A disc that has vanished ends the warp at once. The zero also keeps the next line from
    // reaching through the empty reference.
    if (!vadodJumpDisc) genericTimer = 0;
    const bool arrives = genericTimer <= 0 || (hitStun <= 0 && vadodJumpDisc->PullIn(*this, genericTimer));
    if (arrives) ArriveAtDisc();
    Process360Movement();
}

// The burst and the return to running happen with or without a disc; the hit stop and the 50 ticks
// of protection need one.
void PlayerBossVadod::ArriveAtDisc() {
    animator->speed = 2;
    const Ref<VadodJumpDisc> disc = vadodJumpDisc;
    BurstOutOfWarp(*this, faction, std::exchange(storedVelocity, 0.0f), disc);
    if (disc) {
        hitStun = kWarpHitStop;
        invincibility = Max(invincibility, kWarpSafeTicks);
        flash.time = Max(flash.time, kWarpSafeTicks);
        if (std::exchange(useSpecialItem, false)) disc->Remove();
    }
    state = &PlayerBossVadod::State_Running;
    Action_PlaySoundUninterruptable(sfxJumpDiscBurst);
}

}  // namespace headlong
