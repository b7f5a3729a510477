/*
 * Runs a rival that takes turns at running and jumping and chooses each move from one counter,
 * `nextAttack`, and from the energy left in its cube. State_Running counts out a run, steps the
 * counter and jumps; State_Jumping reads whether the counter is odd and strikes, summons the cube
 * or spends it. An odd counter met on the run with energy left starts the blaster, where
 * State_Shield and State_ShieldRelease hand control back and forth until `shotsToFire` is used up.
 * The states share `genericTimer`, so a step that enters a timed state has to leave in it the
 * value that state counts from.
 */
#include "game/rivals/dadaz/player_boss_dadaz.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/player/moves/dadaz/dadaz_cubes.hpp"
#include "game/player/moves/dadaz/dadaz_shield.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// Ticks of run. The test is strict, so at exactly 50 it still runs.
constexpr float kRunBeforeJump = 50;
constexpr float kFallBeforeAttack = 20;  ///< Ticks into a jump before its move.
constexpr int kMoves = 4;  ///< Its counter runs 0 to 3: odd strikes, even brings or spends a cube.
constexpr float kSummonTicks = 20;
constexpr float kAimingTicks = 2;  ///< The shield is held out this long before it fires.
constexpr float kShotSpacing = 5;  ///< Ticks after a shot before the next is aimed.
constexpr float kRecovery = 15;    ///< After the last shot, before it moves again.
constexpr float kShieldBraking = 0.110625f;
constexpr float kBurstAtOnce = 99;  ///< A burst needs no aiming: the next step lets it go.
constexpr float kBlasterPower = 2;
constexpr float kSuperPower = 10;

// No code here calls this object by name: it does its work by being built as the program starts.
const FillsDamageSlot<PlayerBossDadaz> check(DamageSlot::PlayerBosses, PlayerBoss::DamageCheck_PlayerBosses,
                                             RankOf(BossCharacterID::DADAZ));

}  // namespace

DESCRIBE_CLASS(PlayerBossDadaz, PlayerBoss) {
    FIELDS(sfxDadazShieldSummon, sfxDadazShieldFire, sfxDadazSuperShield, sfxDadazCubeSpawn);
    EVENTS(Action_CubeSummon, Action_CubeBlaster, Action_SuperShieldBurst);
}

// The first list holds the clips that the two aim methods and Action_CubeSummon ask for by name,
// so a clip renamed there has to be renamed here too. `AirAttack` is the clip State_Combo waits
// on.
void PlayerBossDadaz::CheckContent(const Node& where) const {
    PlayerBoss::CheckContent(where);
    CheckClips(
        where,
        {"Shield_Straight", "Shield_Up45", "Shield_Up90", "Shield_Down45", "AirShield_Straight",
         "AirShield_Back", "AirShield_Up45", "AirShield_UpBack45", "AirShield_Up90", "AirShield_Down45",
         "AirShield_DownBack45", "AirShield_Down90", "Guard", "GuardRun", "GuardAir"},
        false);
    CheckClips(where, {"AirAttack"}, true);
    if (vaStart.empty()) where.Report("`vaStart` needs a line to open its fight");
}

// True through aiming and release alike, for the super shield as for the blaster. Leaving these
// two states makes it false at once, with no flag to clear.
bool PlayerBossDadaz::KeepsShieldUp(bool /*isSuperShield*/) const {
    return state == &PlayerBossDadaz::State_Shield || state == &PlayerBossDadaz::State_ShieldRelease;
}

// A summon raises a guard too but runs in State_CubeSummon, so it doesn't count here. At a
// `guardTime` of exactly 25 the answer is false.
bool PlayerBossDadaz::IsStartingGuard() const {
    return state == &PlayerBoss::State_Guard && guardTime > 25;
}

void PlayerBossDadaz::ShowGuardEnd() {
    if (onGround) return ShowGuardEndStride(idleTimer);
    PlayerBoss::ShowGuardEnd();
}

// Steps 0, 1, 2, 3 and back to 0. A 4, which EndShieldSequence can leave behind, also becomes 0.
void PlayerBossDadaz::NextAttack() {
    nextAttack = nextAttack + 1 > 3 ? 0 : nextAttack + 1;
}

// It runs until its next jump, or fires the blaster while an odd move comes and its cube has energy.
void PlayerBossDadaz::State_Running() {
    if (!RunStep()) return;
    if (nextAttack % 2 == 1 && GetDadazCubeCurrentEnergy() > 0) {
        input.up = input.down = false;
        // The first shot goes off in this step, so four are still to come.
        shotsToFire = kBlasterShots - 1;
        // Cleared for two reasons: State_Shield counts its aim from 0, and the test for a jump
        // just below must fail in this step, or the jump would replace the shield's state.
        genericTimer = 0;
        Action_CubeBlaster();
    }
    if (genericTimer > kRunBeforeJump) {
        // With the clock stopped the counter stays where it is, so the same move is still due
        // afterwards.
        if (!HXStage::timeEnabled) return StandAWhile(&PlayerBossDadaz::State_Idle);
        NextAttack();
        return Jump(&PlayerBossDadaz::State_Jumping);
    }
    EndRunningStep();
}

// Only while the clock is stopped.
void PlayerBossDadaz::State_Idle() {
    if (!IdleStep()) return;
    state = &PlayerBossDadaz::State_Running;
    genericTimer = 0;
}

void PlayerBossDadaz::State_Jumping() {
    if (!JumpStep(&PlayerBossDadaz::State_Running)) return;
    const bool cubeIsSpent = GetDadazCubeCurrentEnergy() <= 0;
    // Counter 0 with a spent cube doesn't wait for the fall. The moves below need more than 20
    // ticks of jump and a downward speed.
    if (genericTimer >= 0 && nextAttack == 0 && cubeIsSpent) return Action_CubeSummon();
    if (genericTimer <= kFallBeforeAttack || velocity.y >= 0) return;
    genericTimer = 0;
    if (nextAttack % 2 == 1) {
        SetPlayerAnimation("AirAttack");
        state = &PlayerBossDadaz::State_Combo;
    } else if (cubeIsSpent) {
        Action_CubeSummon();
    } else {
        // Down alone makes AimInTheAir choose -90 degrees, so the burst goes straight down. The
        // cube is filled first because Action_SuperShieldBurst passes the cube's energy on to the
        // shield.
        input.left = input.right = input.up = false;
        input.down = true;
        GetDadazCubeCurrent()->SetEnergyFull();
        Action_SuperShieldBurst();
    }
}

void PlayerBossDadaz::State_Combo() {
    MoveAlong();
    // The change of state doesn't cut this step short: the movement below is still done.
    if (ClipAt(1)) {
        state = &PlayerBossDadaz::State_Running;
        SetPlayerAnimation("Jumping", kFromMiddle);
    }
    CheckBoundaries();
    if (!InteractWithObjects()) Process360Movement();
}

// A guard that brings the cube; nothing hurts it meanwhile.
void PlayerBossDadaz::Action_CubeSummon() {
    // One cube at a time: a cube already there is filled instead of a second being spawned. If
    // none can be spawned, the guard and the flash go ahead all the same.
    if (!GetDadazCubeCurrent()) {
        if (const Ref<DadazMasterCube> cube = DadazMasterCube::Spawn(position)) AddDadazCube(cube);
    } else {
        GetDadazCubeCurrent()->SetEnergyFull();
    }
    Action_PlaySoundUninterruptable(sfxDadazCubeSpawn);
    if (!onGround) {
        SetPlayerAnimation("GuardAir");
    } else if (input.left || input.right) {
        SetPlayerAnimation("GuardRun");
        // At a speed of 10 the clip plays at 1.2; at 6 or less it stays at 1.
        SetAnimatorSpeeds(Max(1, Abs(velocity.x) * 0.05f + 0.7f));
    } else {
        SetPlayerAnimation("Guard");
    }
    RaiseGuard(&PlayerBossDadaz::State_CubeSummon);
    GuardFlash::SpawnOn(*this);
    CheckBoundaries();
    Process360Movement();
}

void PlayerBossDadaz::State_CubeSummon() {
    MoveAlong();
    CheckBoundaries();
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= kSummonTicks) state = &PlayerBossDadaz::State_Running;
    Process360Movement();
}

// The aim, from the held directions.

void PlayerBossDadaz::SetAnimationDadazShield() {
    // Asked again on each aiming step, so landing in mid-aim changes over to the ground clips.
    onGround ? AimOnTheGround() : AimInTheAir();
}

// Degrees are measured from where it faces: 45 is up ahead on either side, and `direction` carries
// the side. Up and down held together cancel out to straight, and down gives -45 with or without a
// side held.
void PlayerBossDadaz::AimOnTheGround() {
    const bool sideways = input.left || input.right;
    const auto aim = [&](const char* clip, int degrees) {
        SetPlayerAnimation(clip, {1.0f, 1.0f});
        specialAttackDirection = degrees;
    };
    if (input.up == input.down) {
        aim("Shield_Straight", 0);
    } else if (input.down) {
        aim("Shield_Down45", -45);
    } else {
        sideways ? aim("Shield_Up45", 45) : aim("Shield_Up90", 90);
    }
    // It turns at once, which lets the fan's last two shots go to its other side. Left wins if
    // both are held.
    if (input.left) {
        direction = FACING_LEFT;
    } else if (input.right) {
        direction = FACING_RIGHT;
    }
}

// Drifting away from where it faces, it aims over its shoulder.
void PlayerBossDadaz::AimInTheAir() {
    const bool sideways = input.left || input.right;
    // Drift changes the clip but not the degrees: facing right at a speed of -3 it shows
    // `AirShield_Back`, still with 0. Unlike on the ground, the held directions don't turn it.
    const bool drifting = direction == FACING_RIGHT ? velocity.x < 0 : velocity.x > 0;
    const auto aim = [&](const char* clip, int degrees) {
        SetPlayerAnimation(clip);
        specialAttackDirection = degrees;
    };
    if (input.up == input.down) {
        aim(drifting ? "AirShield_Back" : "AirShield_Straight", 0);
    } else if (input.down) {
        sideways ? aim(drifting ? "AirShield_DownBack45" : "AirShield_Down45", -45)
                 : aim("AirShield_Down90", -90);
    } else {
        sideways ? aim(drifting ? "AirShield_UpBack45" : "AirShield_Up45", 45) : aim("AirShield_Up90", 90);
    }
}

// The blaster: a fan of five shots, each costing the cube 10.

void PlayerBossDadaz::Action_CubeBlaster() {
    SetAnimationDadazShield();
    const Ref<DadazShield> shield = DadazShield::Raise(*this, faction);
    if (shield) {
        shield->attackPower = kBlasterPower;
        shield->attackEnemyInvTime = DadazShield::SINGLE_Shield_AttackEnemyInvTime;
        shield->RequestBurst();
    }
    // Must come before the state changes: arriving from State_ShieldRelease means a later shot of
    // the same fan, and the summon sound belongs to the first.
    if (state != &PlayerBossDadaz::State_ShieldRelease) Action_PlaySoundUninterruptable(sfxDadazShieldSummon);
    state = &PlayerBossDadaz::State_Shield;
}

void PlayerBossDadaz::State_Shield() {
    SetAnimationDadazShield();
    if (onGround) {
        deceleration = kShieldBraking;
        angle = groundAngle;
    } else {
        MoveInAir(Steering::Obeyed);
    }
    genericTimer += HXStage::deltaTime;
    if (genericTimer < kAimingTicks) return;
    if (onGround) SetPlayerAnimation(currentAnimation, {0.0f, 0.0f, true});
    genericTimer = 0;
    directionLock = true;
    state = &PlayerBossDadaz::State_ShieldRelease;
    idleTimer = -fightStanceTime;
    Action_PlaySoundUninterruptable(sfxDadazShieldFire);
}

void PlayerBossDadaz::State_ShieldRelease() {
    directionLock = true;
    if (onGround) {
        // Let go while it brakes, so that the side held for the aim doesn't steer it.
        // HoldForTheNextShot holds a side again just before the next aim.
        input.left = input.right = false;
        ApplyGroundForces(Steering::Obeyed);
        angle = groundAngle;
    } else {
        MoveInAir(Steering::Obeyed);
    }
    genericTimer += HXStage::deltaTime;
    // With ticks of 1, a shot takes 2 for aiming and 6 for waiting, so one comes every 8.
    if (shotsToFire > 0 && genericTimer > kShotSpacing) {
        genericTimer = 0;
        HoldForTheNextShot();
        Action_CubeBlaster();
    } else if (shotsToFire <= 0 && genericTimer > kRecovery) {
        EndShieldSequence();
    }
    Process360Movement();
}

// Ahead, up ahead, straight up, then round: up to the other side, and straight at it.
void PlayerBossDadaz::HoldForTheNextShot() {
    const bool facesRight = direction == FACING_RIGHT;
    // The count tested is the one before the decrement. Facing right, 4 holds right and up for 45
    // degrees, 3 up alone for 90, 2 left and up for 45 on the other side, and 1 lets go of up for
    // a level shot. `up` carries over from 4 to 2, so the order matters.
    switch (shotsToFire--) {
        case 4:
            input.right = facesRight;
            input.left = !facesRight;
            input.up = true;
            break;
        case 3: input.left = input.right = false; break;
        case 2:
            input.right = !facesRight;
            input.left = facesRight;
            break;
        case 1: input.up = false; break;
        default: break;
    }
}

void PlayerBossDadaz::EndShieldSequence() {
    directionLock = false;
    deceleration = kShieldBraking;
    state = &PlayerBossDadaz::State_Running;
    if (!onGround) SetPlayerAnimation("Jumping", kFromMiddle);
    // After a fan this makes the odd counter even, or State_Running could begin another fan at
    // once. From 3 it goes to 4, which NextAttack turns into 0.
    ++nextAttack;
}

// The super shield: the whole cube in one blast, which throws the double back.
void PlayerBossDadaz::Action_SuperShieldBurst() {
    const Ref<DadazMasterCube> cube = GetDadazCubeCurrent();
    // Without a cube nothing changes, not even the state.
    if (!cube) return;
    SetAnimationDadazShield();
    skidTimer = 0;
    deceleration = 0;
    const Ref<DadazShield> shield = DadazShield::Raise(*this, faction);
    // The energy goes into the shield before the cube is removed. The cube is spent even if no
    // shield could be raised.
    if (shield && shield->SetSuperShield(cube->GetEnergy())) {
        shield->attackPower = kSuperPower;
        shield->attackEnemyInvTime = DadazShield::SINGLE_SuperShield_AttackEnemyInvTime;
    }
    RemoveDadazCube(cube);
    if (shield) {
        shield->SetAngleAndPosition();
        shield->RequestBurst();
    }
    state = &PlayerBossDadaz::State_Shield;
    Action_PlayVoiceArray("Attack");
    genericTimer = kBurstAtOnce;
}

}  // namespace headlong
