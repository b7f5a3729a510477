/*
 * Runs the loop between attacks and picks which attack comes next. State_Running leads to a jump
 * or, on a full meter, to the boost; State_Jumping turns `nextAttack` into the combo, the cyclone
 * or the kick; and State_Idle raises the guard that leads into the blink. The current state is a
 * member function held in `state`, and the states share `genericTimer` as their clock, so code
 * that changes `state` must also leave the timer at the value the next state counts from.
 */
#include "game/rivals/zeriv/player_boss_zeriv.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/sprite_outline.hpp"

namespace headlong {
namespace {

constexpr float kRunBeforeJump = 40;
constexpr float kIdleTicks = 40;
constexpr float kWaitAfterIdle = -30;    ///< With the clock stopped, before it runs about again.
constexpr float kFallBeforeAttack = 20;  ///< Ticks into a jump before a spin or a kick.
constexpr float kSpinVoiceTicks = 600;
constexpr float kCycloneLeastRise = 5;

enum JumpAttack { kDivekick = 0, kCyclone = 1, kHairWhip = 2, kJumpAttacks = 3 };

const FillsDamageSlot<PlayerBossZeriv> check(DamageSlot::PlayerBosses, PlayerBoss::DamageCheck_PlayerBosses,
                                             RankOf(BossCharacterID::ZERIV));

}  // namespace

DESCRIBE_CLASS(PlayerBossZeriv, PlayerBoss) {
    FIELDS(sfxZerivBlink, sfxUppercut, sfxBoostCharge, sfxBoostLaunch, sfxBigBoostLaunch, sfxBoostRebound,
           sfxBoostExplosion, sfxCyclone, sfxDivekick1, sfxDivekick2, sfxCling, sfxRoll, sfxHomingStrike,
           sfxDashCharge, sfxDash);
    EVENTS(Action_StopBlink, Action_ZerivProjectile, Action_SoftJump);
}

void PlayerBossZeriv::CheckContent(const Node& where) const {
    PlayerBoss::CheckContent(where);
    CheckClips(where, {"AirAttack", "AirAttack2", "AirAttack3", "HairWhip1", "HairWhip2", "HairWhip3"}, true);
    CheckClips(where, {"Cyclone", "Rolling", "Divekick", "Dragonboost", "Blink", "GuardRun", "GuardAir"},
               false);
    // Both sides are offsets from `start`. With both at 0, LeftItsArena would hold at every x but
    // `start.x` itself.
    if (walkRange.left >= walkRange.right)
        where.Report("`walkRange` needs `left` below `right`: its boost bursts once past either side");
    if (vaStart.empty()) where.Report("`vaStart` needs a line to open its fight");
    if (!object->Get<SpriteOutline>()) where.Report("it needs a `SpriteOutline`, shown against its own hero");
}

void PlayerBossZeriv::SetMoveSpeeds() {
    // The floor of 1 holds up to a speed of 6, where 6 * 0.05 + 0.7 = 1; at a speed of 10 the
    // clips run at 1.2.
    SetAnimatorSpeeds(Max(1, Abs(velocity.x) * 0.05f + 0.7f));
}

bool PlayerBossZeriv::OnBeat(float period) const {
    // With whole-tick steps, a period of 8 hits at 8, 16 and 24.
    return Remainder(genericTimer, period) < 1;
}

// The hub of its fight: it runs, and jumps or boosts from the ground.
void PlayerBossZeriv::State_Running() {
    if (!RunStep()) return;
    // A negative timer, as left by the blink or by idling with the clock stopped, holds the boost
    // back even on a full meter. The boost is tested first, so it wins over a jump due on the same
    // tick.
    if (energy >= kFullEnergy && genericTimer >= 0) {
        StartDragonBoost();
    } else if (genericTimer > kRunBeforeJump) {
        if (!HXStage::timeEnabled) return StandAWhile(&PlayerBossZeriv::State_Idle);
        return Jump(&PlayerBossZeriv::State_Jumping);
    }
    EndRunningStep();
}

// After a spin or a kick it guards and blinks through the hero; with the clock stopped it only idles.
void PlayerBossZeriv::State_Idle() {
    if (InteractWithObjects()) return;
    Process360Movement();
    // The movement below obeys steering, so input left over from the run must not drive it on.
    input.left = input.right = false;
    if (onGround) {
        MoveOnGround(Steering::Obeyed);
        ApplyGroundAnimation();
        if (nextAttack <= 4 && HXStage::timeEnabled) return Guard("GuardRun");
        if (genericTimer > kIdleTicks) {
            // From -30 the timer needs 70 ticks to pass `kRunBeforeJump`; left above 40, it would
            // end the run at once.
            if (!HXStage::timeEnabled) genericTimer = kWaitAfterIdle;
            state = &PlayerBossZeriv::State_Running;
            return;
        }
        ApplyGroundAnimation();
        genericTimer += HXStage::deltaTime;
    } else if (nextAttack >= 5) {
        MoveInAir(Steering::Obeyed);
        AirFixUp();
        ApplyGroundAnimation();
        genericTimer += HXStage::deltaTime;
    } else {
        Guard("GuardAir");
    }
}

void PlayerBossZeriv::ShowGuardEnd() {
    if (!onGround) SetPlayerAnimation("Jumping", {currentAnimation != "GuardAirFast" ? 0.7f : 0.5f, 0.5f});
}

void PlayerBossZeriv::Guard(const char* clip) {
    SetPlayerAnimation(clip);
    RaiseGuard(&PlayerBossZeriv::State_BlinkDashPt1);
    GuardFlash::SpawnOn(*this);
}

// A jump, and from it the combo at once, or a spin or a kick once it falls.
void PlayerBossZeriv::State_Jumping() {
    if (!JumpStep(&PlayerBossZeriv::State_Running)) return;
    // The combo needs just a positive timer, so it can begin while the boss still rises; the other
    // two wait for the fall.
    if (genericTimer > 0 && nextAttack == kHairWhip) {
        // The combo names the kick as its successor instead of drawing one, so it does not follow
        // itself.
        nextAttack = kDivekick;
        comboState = 0;
        SetPlayerAnimation("AirAttack");
        SetMoveSpeeds();
        state = &PlayerBossZeriv::State_HairWhip;
        combo = false;
        Action_StopSound();
        return;
    }
    if (genericTimer <= kFallBeforeAttack || velocity.y >= 0) return;
    // The cyclone and the kick's wind-up both count up from 0.
    genericTimer = 0;
    switch (nextAttack) {
        case kCyclone: StartCyclone(); break;
        case kDivekick: StartDivekick(); break;
        default: return;
    }
    // Drawn for the next jump, once this attack has begun. The combo's branch returns above and
    // does not reach this.
    nextAttack = Random::Int(0, kJumpAttacks);
}

void PlayerBossZeriv::StartCyclone() {
    // Coming from State_Jumping the boss is already falling, so a speed of -3, say, becomes 5 and
    // the spin opens with a hop.
    velocity.y = Max(velocity.y, kCycloneLeastRise);
    SetPlayerAnimation("Cyclone");
    state = &PlayerBossZeriv::State_Cyclone;
    jumpAbilityFlag = true;
    attackStats = &PlayerBossZeriv::AttackStats_Cyclone;
    Action_PlaySound(sfxCyclone);
    // The spin's sound plays on each start, the shout only when `voiceTimer` has run out.
    if (voiceTimer > 0) return;
    voiceTimer = kSpinVoiceTicks;
    Action_PlayVoiceArray("SpecialA");
}

void PlayerBossZeriv::StartDivekick() {
    SetPlayerAnimation("Rolling");
    state = &PlayerBossZeriv::State_DivekickPt1;
    Action_PlaySoundUninterruptable(sfxDivekick1);
}

void PlayerBossZeriv::StartDragonBoost() {
    specialAttackDirection = 2;
    genericTimer = 0;
    // Facing back towards `start` gives the flight room before LeftItsArena ends it: with
    // `start.x` at 500, a boss at 620 faces left.
    direction = position.x >= start.x ? FACING_LEFT : FACING_RIGHT;
    state = &PlayerBossZeriv::State_DragonBoostPt1;
    Action_PlaySoundUninterruptable(sfxBoostCharge);
}

void PlayerBossZeriv::State_Uppercut() {
    if (!InteractWithObjects()) Process360Movement();
}

}  // namespace headlong
