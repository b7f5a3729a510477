/*
 * Turns the player's input into Dadaz's moves on the ground and in the air, and runs her attack,
 * float and dig states. The two Action functions pick at most one new move a tick, in a fixed
 * order of priority, after TryFollowUp has had its say. The states call them again while they run,
 * so the tests on the current state are what keep a move from restarting itself. Floating spends
 * energy that is refilled by the ground moves, and guarding is what earns a cube, which in turn
 * changes what the attack button does.
 */
#include "engine/animation/animator.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/dadaz/dadaz_cubes.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

void HXPlayer::Action_Dadaz_GroundMoves() {
    if (onGround) energy = kFullEnergy;
    if (TryFollowUp(true)) return;
    // Holding special outranks attack, and attack outranks guard. While she digs, an attack press
    // belongs to the dig, so here it can lead to nothing but a guard.
    if (input.specialHold) {
        if (state != &HXPlayer::State_Dadaz_Shield) Action_DadazShieldSpawn();
    } else if (!input.attackPress || state == &HXPlayer::State_Dadaz_Dig) {
        if (WantsGuard()) GuardWithCube(true, false);
    } else if (state == &HXPlayer::State_Crouching) {
        genericTimer = 0.3f;
        state = &HXPlayer::State_Dadaz_Dig;
    } else if (GetDadazCubeCurrentEnergy() > 0) {
        // With energy in a cube, attack spends the cube on a super shield that bursts at once; the
        // combo is for when there is none.
        Action_DadazSuperShieldSpawn(true);
    } else if (state != &HXPlayer::State_Dadaz_Attack) {
        ShowNextDadazBlow(false);
        StartAttack(&HXPlayer::State_Dadaz_Attack);
        animator->speed = 1;
        Action_StopSound();
    }
}

void HXPlayer::Action_Dadaz_AirMoves() {
    if (state == &HXPlayer::State_Dadaz_SuperShieldRelease && WantsFloat() && !noFlutter) return StartFloat();
    if (TryFollowUp(false)) return;
    // Floating counts as busy because its state calls this function itself. Without that,
    // StartFloat would run again during the float, charging 5 more energy and resetting the timer.
    const bool isBusy = IsIn(&HXPlayer::State_Guard, &HXPlayer::State_Dadaz_Shield,
                             &HXPlayer::State_Dadaz_Float, &HXPlayer::State_Swimming);
    if (input.specialHold) {
        if (state != &HXPlayer::State_Dadaz_Shield) Action_DadazShieldSpawn();
    } else if (input.attackPress && GetDadazCubeCurrentEnergy() > 0) {
        Action_DadazSuperShieldSpawn(true);
    } else if (input.attackPress) {
        // A press during an attack is left to State_Dadaz_Attack, which stores it for the combo.
        if (state == &HXPlayer::State_Dadaz_Attack) return;
        genericTimer = 0;
        SetPlayerAnimation("AirAttack");
        StartAttack(&HXPlayer::State_Dadaz_Attack);
        Action_StopSound();
    } else if (!isBusy && WantsFloat()) {
        if (!noFlutter) StartFloat();
    } else if (WantsGuard()) {
        GuardWithCube(false, false);
    }
}

void HXPlayer::GuardWithCube(bool isGroundPose, bool isWeak) {
    Action_DadazCubeSpawn(isWeak);
    ShowGuard(isGroundPose);
    StartGuard();
}

void HXPlayer::ShowNextDadazBlow(bool isFlying) {
    if (isFlying || Abs(groundVel) >= 4) return SetPlayerAnimation("AirAttack");
    // Up forces the third blow and down the second; with neither held, nextAttack stays as the
    // combo left it.
    if (onGround && (input.up || input.down)) nextAttack = input.up ? 3 : 2;
    if (onGround && input.up) Action_PlayVoiceArray("Attack");
    ShowNextComboStep("Attack1", "Attack2", "Attack3");
}

void HXPlayer::State_Dadaz_Attack() {
    SetAnimSpeedToVelocity();
    MoveWhileAttacking();
    // A press in the second half of a blow is stored, and the next blow starts at 95 percent,
    // before the Finished branch could end the attack.
    if (input.attackPress && HasPlayed(0.5f)) combo = true;
    if (combo && HasPlayed(0.95f)) {
        combo = false;
        ShowNextDadazBlow(!onGround);
    } else if (animator->Finished()) {
        onGround ? StandIn("FightStance")
                 : StartFalling(currentAnimation == "AirAttack" ? kFromEnd : kFromMiddle);
    }
    // Chosen last, since the branches above may have changed the animation that decides it.
    attackStats = currentAnimation == "AirAttack" ? &HXPlayer::AttackStats_DadazAirAttack
                                                  : &HXPlayer::AttackStats_DadazGroundAttack;
}

bool HXPlayer::WantsFloat() const {
    return !input.down && input.jumpHold && velocity.y <= flutterStartVelocity && energy > 0;
}

void HXPlayer::StartFloat() {
    state = &HXPlayer::State_Dadaz_Float;
    genericTimer = 0;
    airDrag = true;
    // Starting costs 5 and floating 0.9 a tick, so 50 energy gives about 45 / 0.9 = 50 ticks. The
    // cost may push energy below 0, which ends the float on its next check.
    energy -= 5;
    Action_PlayVoiceArray("SpecialA");
}

void HXPlayer::State_Dadaz_Float() {
    constexpr float kFastestRise = 3.5f;
    if (targetWaterSurface) {
        state = &HXPlayer::State_Swimming;
        return Action_StopVoice();
    }
    if (onGround) {
        // Touching ground does not end the float: she is lifted off again, and since the ground
        // moves are not called, her energy is not refilled.
        velocity.y = groundAngle = 0;
        onGround = false;
    } else {
        Action_Dadaz_AirMoves();
        MoveInAir(Steering::Obeyed);
    }
    // The air moves may have started a guard, a shield or an attack. Going on would put the
    // floating animation over it and drain energy for a float that has ended.
    if (state != &HXPlayer::State_Dadaz_Float) return;

    velocity.y = Min(velocity.y + 0.75f * HXStage::deltaTime, kFastestRise);
    SetPlayerAnimation("Floating", kFromStart);
    genericTimer += HXStage::deltaTime;
    animator->speed = Min(genericTimer * 0.03f + 0.25f, 1.5f);
    energy -= 0.9f * HXStage::deltaTime;
    if (energy <= 0 || !input.jumpHold || noFlutter) StartFalling();
}

/// Its timer is how hard she digs: each press adds to it, and it runs down.
void HXPlayer::State_Dadaz_Dig() {
    const auto stop = [&] {
        state = &HXPlayer::State_Crouching;
        SetPlayerAnimation("Crouching_Loop", kFromStart);
    };
    if (!onGround) return stop();
    MoveOnGround(Steering::Ignored);
    SetPlayerAnimation("Digging");
    animator->speed = Min(genericTimer + 0.1f, 1);
    if (input.jumpPress) {
        Action_Jump();
    } else if (input.attackPress) {
        // Unpressed, the starting 0.3 lasts about 15 ticks at 0.02 a tick, and the cap of 1 about
        // 50.
        genericTimer = Min(genericTimer + 0.3f, 1);
    } else if (genericTimer > 0) {
        genericTimer -= 0.02f * HXStage::deltaTime;
    } else {
        stop();
    }
    Action_Dadaz_GroundMoves();
}

void HXPlayer::Action_DadazCubeSpawn(bool spawnWeakerCube) {
    if (const Ref<DadazMasterCube> current = GetDadazCubeCurrent()) {
        current->SetEnergyFull();
    } else {
        const Ref<DadazMasterCube> cube = DadazMasterCube::Spawn(position);
        AddDadazCube(cube);
        // Must follow the spawn, which fills the cube. A cube she already holds is refilled to 100
        // even when a weaker one was asked for.
        if (spawnWeakerCube) cube->SetEnergyReduced();
    }
    Action_PlaySoundUninterruptable(sfxDadazCubeSpawn);
}

void HXPlayer::Action_DadazMultiCube() {
    constexpr int INT32_Dadaz_MultiCubeAddCount = 3;
    // Counted before the old cubes are removed, so 2 held cubes become 5 if the maximum allows it.
    const int count = Min(dadazCubes.Count() + INT32_Dadaz_MultiCubeAddCount, INT32_Dadaz_MaxCubesCount);
    RemoveDadazCubes();
    for (int i = 0; i < count; ++i) {
        const Ref<DadazMasterCube> cube = DadazMasterCube::Spawn(position);
        // Sets each cube 30 degrees behind the one before, so that the stack bobs as a wave.
        cube->floatStep = -30.0f * i;
        AddDadazCube(cube);
    }
    Action_PlaySoundUninterruptable(sfxDadazCubeSpawn);
}

}  // namespace headlong
