#include "game/rivals/rerir/player_boss_rerir.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/player/moves/rerir/rerir_freeze.hpp"
#include "game/player/moves/rerir/rerir_ice_wall.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kWaitAfterActivation = -30;
constexpr float kRunBeforeJump = 30;    ///< Ticks of running between two patterns that begin with a jump.
constexpr float kSwipeFollowUp = 0.8f;  ///< Of the swipe's clip, when the next blow comes.
constexpr float kLeastAttackTicks = 2;
constexpr float kMostRestAfterAttack = 20;
constexpr float kRestAfterIcicles = 20;

constexpr float kIceTrailSpeed = 14;  ///< Faster than this on the ground, it leaves ice.
constexpr float kRayEnergy = 6;
constexpr float kFrostRingTicks = 120;
/// Its pooled shots forget whoever fired them last: they strike as the shots are authored.
constexpr IceShotValues kRivalShots{.attackPower = 5, .destroyOnHit = true, .ignoreTerrain = false};

enum Pattern { kGroundSwipe, kJumpWithIcicles, kJumpWithSpear };

Pattern PatternOf(int nextAttack) {
    return static_cast<Pattern>(((nextAttack % 3) + 3) % 3);
}

const FillsDamageSlot<PlayerBossRerir> check(DamageSlot::PlayerBosses, PlayerBoss::DamageCheck_PlayerBosses,
                                             RankOf(BossCharacterID::RERIR));

}  // namespace

DESCRIBE_CLASS(PlayerBossRerir, PlayerBoss) {
    FIELDS(useDownSpecial, jumpPoints, sfxSlam);
    EVENTS(Action_RerirProjectile, Action_RerirFreezeRay, Action_RerirFreeze, Action_RerirSlam);
}

// One patch a tick of sprinting, however the ticks fall into frames.
void PlayerBossRerir::FinishLateStep() {
    const bool sprints = onGround && onGroundLastFrame && health > 0 && Abs(groundVel) > kIceTrailSpeed;
    if (!sprints || IceFloor::IsRegistered()) LayIceTrail(*this, sprints, iceFloorTimer);
}

void PlayerBossRerir::OnActivation(bool byTheHero) {
    if (byTheHero) genericTimer = kWaitAfterActivation;
}

void PlayerBossRerir::State_Running() {
    if (!RunStep()) return;
    if (genericTimer >= 0) {
        if (!HXStage::timeEnabled) {
            state = &PlayerBossRerir::State_Idle;
        } else if (energy >= kFullEnergy && nextSpecial == 0) {
            energy = 0;
            if (useDownSpecial) nextSpecial = 1;
            SetPlayerAnimation("Freeze");
            state = &PlayerBossRerir::State_Attack;
        } else if (PatternOf(nextAttack) == kGroundSwipe) {
            ++nextAttack;
            SetPlayerAnimation("AttackNeutral");
            state = &PlayerBossRerir::State_NeutralAttack;
        } else if (genericTimer > kRunBeforeJump) {
            return Jump(&PlayerBossRerir::State_Jumping);
        }
    }
    EndRunningStep();
}

// Only while the clock is stopped: it runs a little, and stands a little.
void PlayerBossRerir::State_Idle() {
    if (IdleStep()) state = &PlayerBossRerir::State_Running;
}

void PlayerBossRerir::State_Jumping() {
    if (!JumpStep(&PlayerBossRerir::State_Running)) {
        // Landing before its first move, it skips the opening swipe.
        if (state == &PlayerBossRerir::State_Running && nextAttack == 0) nextAttack = 1;
        return;
    }
    if (energy >= kFullEnergy && nextSpecial == 1) {
        energy = 0;
        nextSpecial = 0;
        SetPlayerAnimation("AirSpecialDown");
        state = &PlayerBossRerir::State_Attack;
        return;
    }
    switch (PatternOf(nextAttack)) {
        case kJumpWithSpear: ++nextAttack; [[fallthrough]];
        case kJumpWithIcicles:
            SetPlayerAnimation("AirAttackNeutral");
            state = &PlayerBossRerir::State_NeutralAttack;
            break;
        case kGroundSwipe: break;
    }
}

void PlayerBossRerir::State_NeutralAttack() {
    MoveAlong();
    if (ClipAt(kSwipeFollowUp)) {
        genericTimer = 0;
        if (onGround) {
            SetPlayerAnimation("AttackForward");
            state = &PlayerBossRerir::State_Attack;
        } else if (PatternOf(nextAttack) == kJumpWithIcicles) {
            ++nextAttack;
            SetPlayerAnimation("AirAttackNeutral_Loop");
            state = &PlayerBossRerir::State_Icicles;
        } else {
            SetPlayerAnimation("AirAttackForward");
            state = &PlayerBossRerir::State_Attack;
        }
    }
    CheckBoundaries();
    if (!InteractWithObjects()) Process360Movement();
}

void PlayerBossRerir::State_Attack() {
    if (onGround) {
        input.left = input.right = false;
        MoveOnGround(Steering::Obeyed);
        if (currentAnimation == "AttackForward") CheckBoundaries();
    } else {
        MoveInAir(Steering::Obeyed);
        CheckBoundaries();
    }
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kLeastAttackTicks && ClipAt(1)) {
        genericTimer = Random::Float(0, kMostRestAfterAttack);
        state = &PlayerBossRerir::State_Running;
        SetPlayerAnimation("Jumping", kFromMiddle);
    }
    if (!InteractWithObjects()) Process360Movement();
}

void PlayerBossRerir::State_Icicles() {
    MoveAlong();
    if (onGround) {
        genericTimer = kRestAfterIcicles;
        state = &PlayerBossRerir::State_Running;
    }
    CheckBoundaries();
    if (!InteractWithObjects()) Process360Movement();
}

// Her casts, which her hero's clips call.

void PlayerBossRerir::Action_RerirProjectile(Asset<AnimatorController> projectileAnimator) {
    if (silent) return;
    ShootIce(*this, faction, projectileAnimator, 20, currentAnimation == "CrouchAttack_Loop" ? -8 : 8,
             kRivalShots);
}

// The ray holds the double where it is for the blow's hit stop.
void PlayerBossRerir::Action_RerirFreezeRay(Asset<AnimatorController> projectileAnimator) {
    if (silent) return;
    FireFreezeRay(*this, faction, projectileAnimator, kRivalShots);
    energy -= kRayEnergy;
    if (hitStun <= 0) hitStun = attackHitstun;
}

void PlayerBossRerir::Action_RerirFreeze(Asset<AudioClip> sound) {
    if (silent) return;
    CastFrostRing(*this, faction, kFrostRingTicks);
    energy = 0;
    Action_PlaySoundUninterruptable(sound);
}

// Unlike the hero's, its slam keeps its fall as it was.
void PlayerBossRerir::Action_RerirSlam(Asset<AnimatorController> projectileAnimator) {
    if (silent) return;
    ThrowIcicles(*this, faction, projectileAnimator, kRivalShots);
    energy = 0;
}

}  // namespace headlong
