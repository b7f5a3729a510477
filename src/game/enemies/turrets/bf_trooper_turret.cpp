/*
 * Runs a gun that changes hands: a gunner fires it at the nearest player, and once he is beaten a
 * player can climb in, steer and shoot. State_Trooper leads to State_Idle through
 * Action_KillTrooper, and from there ClimbIn and Action_Dismount switch between empty and ridden.
 * Both users fire through Shoot, which takes the barrels in turn and starts a recoil that Tick
 * plays out in whatever state follows. targetPlayer is first the gunner's target and later the
 * rider, and shootTimer paces the shots of both.
 */
#include "game/enemies/turrets/bf_trooper_turret.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/enemies/turrets/turret_kit.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/sprite_ghost.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kRecoil = 1.5f;          ///< A barrel's recoil just after its shot; it is fully back above 1.
constexpr float kRecoilReturn = 0.15f;   ///< Per tick.
constexpr float kOffScreenWait = 0.55f;  ///< Seconds: the first step of a burst after it comes into view.
constexpr float kChargeFlash = 0.5f;     ///< Seconds.
constexpr float kShotGap = 0.1f;
constexpr float kRest = 1;
constexpr int kBurstSteps = 8;  ///< A flash, seven shots, and the rest.
constexpr float kShotShake = 5;
constexpr float kBreakShake = 10;
constexpr float kGhostLife = 0.5f;  ///< Seconds.
constexpr float kGhostGrowth = 2;   ///< Of its scale, per second.
constexpr float kLookAhead = 100;   ///< Pixels that the view leads along the head.
constexpr float kSearchRange = 100000;

float Seconds() {
    return HXStage::deltaTime / HXStage::kTicksPerSecond;
}

// The faster a piece flies sideways, the less it rises: at 0 the upward speed is 8 to 20, at 8 to
// either side it is 2 to 14.
Vec2 PieceFlight(float xSpeed) {
    return {xSpeed, Random::Float(8, 20) - 0.75f * std::abs(xSpeed)};
}

}  // namespace

DESCRIBE_CLASS(BFTrooperTurret, EnemyBase) {
    FIELDS(projectileAnimator, gearLeft, gearRight, turret, turretBarrel, shootPoint, warning, neutral,
           barrelOffset, trooper, spinSpeed, targetPlayerRadius, rotationSpeed, cannonOffset, sprites,
           sfxShoot, sfxAttach);
}

void BFTrooperTurret::Begin() {
    warning->SetActive(false);
    Array<Ref<SpriteRenderer>> all;
    // The renderers found are appended to whatever sprites already holds, the object's own first.
    // Inactive children are included, so parts hidden at the start can still be thrown later.
    if (const Ref<SpriteRenderer> own = object->Get<SpriteRenderer>()) all.push_back(own);
    for (const Ref<SpriteRenderer>& sprite : object->GetAllInChildren<SpriteRenderer>(Inactive::Include)) {
        all.push_back(sprite);
    }
    for (const Ref<SpriteRenderer>& sprite : all) sprites.push_back(sprite);
    angle = object->Angle();
    // Recoil measures from these resting places, so they are taken before a barrel has moved.
    // barrelTimer gets the same length and shares the index.
    for (const Ref<Object>& barrel : turretBarrel) barrelStart.push_back(barrel->LocalPosition());
    barrelTimer.assign(barrelStart.size(), 0);
    RegularEnemy::Begin();
    state = &BFTrooperTurret::State_Trooper;
    shootTimer = 0;
}

void BFTrooperTurret::Tick() {
    // The recoil waits for registration along with the rest of the tick.
    if (!HXStage::objectsRegistered) return;
    RegularEnemy::Tick();
    Recoil();
}

void BFTrooperTurret::Recoil() {
    for (size_t i = 0; i < barrelStart.size(); ++i) {
        // A shot sets the timer to 1.5 and it falls by 0.15 per tick. Capping it at 1 holds the
        // barrel fully back for about three ticks; it then slides home, at rest after ten. The
        // place is computed from barrelStart, so errors do not add up.
        if (barrelTimer[i] > 0)
            barrelTimer[i] = Max(barrelTimer[i] - kRecoilReturn * HXStage::deltaTime, 0.0f);
        turretBarrel[static_cast<int>(i)]->SetLocalPosition(barrelStart[i] +
                                                            barrelOffset * Min(barrelTimer[i], 1.0f));
    }
}

void BFTrooperTurret::AimAt(Vec2 target, float step) {
    AimHead(*turret, target, cannonOffset, step);
    angle = object->LocalAngle();
    TurnGears();
}

void BFTrooperTurret::TurnGears() {
    // The gears turn twice as far as the head, the opposite way: a head at 30 degrees puts them at
    // -60. Setting the angle outright keeps them in step however the head was moved.
    const float z = turret->LocalAngle() * -2;
    gearLeft->SetLocalAngle(z);
    gearRight->SetLocalAngle(z);
}

void BFTrooperTurret::State_Trooper() {
    InteractWithObjects();  // the rest of the tick runs, whatever it did
    trooper->object->SetLocalAngle(trooper->object->LocalAngle() + Seconds() * spinSpeed);
    if (!targetPlayer) targetPlayer = HXStage::FindNearestPlayer(*this, kSearchRange);
    if (!targetPlayer) return;
    // Beyond the radius the burst halts at its present step and carries on from there when the
    // player returns. The target is not searched for again.
    if (Distance(position, targetPlayer->position) > targetPlayerRadius) return;
    // Off screen the wait is refilled on each tick that gets here, so the next step comes no
    // sooner than 0.55 seconds after the gun is in view.
    shootTimer = OnScreen(0, 0, 0, 0) ? shootTimer - Seconds() : kOffScreenWait;
    // The head follows the player between bursts, at half speed, and is locked from the flash to
    // the last shot, which leaves time to step aside.
    if (shootCount == -1) AimAt(targetPlayer->position, rotationSpeed * 0.5f * HXStage::deltaTime);
    if (shootTimer > 0) return;
    // Step 0 is the flash, steps 1 to 7 are shots and step 8 is the rest, which sets the count
    // back to -1. In view and in range, a round takes 0.5 + 7 * 0.1 + 1 = 2.2 seconds.
    shootCount += 1;
    warning->SetActive(true);
    if (shootCount == kBurstSteps) {
        shootTimer = kRest;
        shootCount = -1;
        warning->SetActive(false);
    } else if (shootCount == 0) {
        shootTimer = kChargeFlash;
        Ghost();
    } else {
        shootTimer = kShotGap;
        Shoot();
    }
}

void BFTrooperTurret::OnHit(DamageResult result) {
    if (result != KILLED) return;
    Action_KillTrooper();
}

void BFTrooperTurret::Action_KillTrooper() {
    // Disabling the renderer empties the seat and also makes Action_Die skip it, so the gunner is
    // not thrown a second time.
    trooper->SetEnabled(false);
    Debris::Throw(Vec2(trooper->object->Position()), PieceFlight(Random::Float(-8, 8)), trooper->sprite);
    HXCamera::Shake(kBreakShake);
    state = &BFTrooperTurret::State_Idle;
    // The empty gun gets health of its own, since the gunner's has been used up.
    health = kEmptyHealth;
}

void BFTrooperTurret::Shoot() {
    FireFromHead(*this, *turret, *shootPoint[currentBarrel], cannonOffset, projectileAnimator);
    // currentBarrel indexes the shoot points and the recoil timers alike, so there must be a
    // barrel for each shoot point. It advances only after both have been used.
    barrelTimer[currentBarrel] = kRecoil;
    // With four shoot points the order is 0, 1, 2, 3 and 0 again. An empty list would make this a
    // division by zero.
    currentBarrel = (currentBarrel + 1) % shootPoint.Count();
    HXCamera::Shake(kShotShake);
    HXAudio::PlaySfx(sfxShoot);
}

void BFTrooperTurret::Ghost() {
    const Ref<SpriteRenderer> head = turret->Get<SpriteRenderer>();
    if (!head) return;
    const Ref<SpriteGhost> ghost = SpriteGhost::SpawnLike(*head, Vec2(turret->Position()));
    if (!ghost) return;
    ghost->object->SetRotation(turret->Rotation());
    // The copy of the head goes from opaque white to fully transparent over its life.
    ghost->SetUp(head->sprite, kWhite, Color{1, 1, 1, 0}, kGhostLife, kGhostGrowth);
    ghost->object->SetLocalScale(object->LocalScale());
}

void BFTrooperTurret::State_Idle() {
    AimAt(Vec2(neutral->Position()), rotationSpeed * HXStage::deltaTime);
    dismountTimer -= HXStage::deltaTime;
    // After a dismount the seat refuses riders for kDismountTicks; a player who has just jumped
    // out still overlaps it and would be pulled straight back in.
    if (dismountTimer >= 0) return;
    if (!targetPlayer) targetPlayer = HXStage::FindNearestPlayer(*this, kSearchRange);
    if (!targetPlayer || targetPlayer->IsKOdOrRecovering(false) || targetPlayer->IsKOdUnrecoverably(false))
        return;
    if (HXCollision::CheckOOBB(*this, hbWeakpoint, *targetPlayer, targetPlayer->hbTouch))
        ClimbIn(*targetPlayer);
}

void BFTrooperTurret::ClimbIn(HXPlayer& player) {
    // The sound depends on the state the player arrives in, so it must be tested before the next
    // line overwrites that state.
    if (player.state != &HXPlayer::State_Ball) HXAudio::PlaySfx(sfxAttach);
    player.state = &HXPlayer::State_Ball;
    player.Action_StopSound();
    activationMode = ALWAYS_ACTIVE;
    // Shots are fired in the turret's name, so taking the rider's faction turns them against the
    // rider's enemies.
    faction = player.faction;
    player.jumpReleaseFlag = player.jumpAbilityFlag = false;
    player.boostCount = 0;
    player.manualCamera = true;
    state = &BFTrooperTurret::State_Player;
    warning->SetActive(true);
    Ghost();
    // The first press of fire shoots at once instead of waiting out a delay left by the gunner.
    shootTimer = 0;
}

void BFTrooperTurret::State_Player() {
    HXPlayer* const rider = targetPlayer.Get();
    if (!rider) return;
    rider->SetPlayerAnimation("Rolling");
    rider->state = &HXPlayer::State_Ball;
    // Place, speed and state are imposed again on each tick, so the player's own movement cannot
    // carry the rider out of the seat.
    rider->position = Vec2(trooper->object->Position());
    rider->groundVel = 0;
    rider->velocity = {};
    rider->jumpReleaseFlag = rider->jumpAbilityFlag = false;
    rider->boostCount = 0;
    if (rider->input.jumpPress) {
        Action_Dismount();
        // Action_Dismount has cleared targetPlayer and the prompts; going on would steer and write
        // the prompts again for someone who has left.
        return;
    }
    shootTimer -= Seconds();
    Steer(*rider);
    HXCamera& camera = *HXCamera::stageCamera;
    camera.RequestZoom(HXCamera::GetStandardZoomIncrementedValue(), HXCamera::ZoomPriority_Medium);
    const float z = turret->Angle();
    // At a head angle of 0 the view leads 100 pixels up; at 90 it leads 100 to the left.
    camera.lookOffsetX = -kLookAhead * SinDeg(z);
    camera.lookOffsetY = kLookAhead * CosDeg(z);
    if ((rider->input.attackHold || rider->input.specialHold) && shootTimer <= 0) {
        Shoot();
        shootTimer = kShotGap;
    }
    rider->displayMoveJump = "Dismount";
    rider->displayMoveAttack = "Shoot";
    rider->displayMoveSpecial = "Shoot";
    rider->displayMoveGuard = "-";
}

void BFTrooperTurret::Steer(HXPlayer& rider) {
    const HXPlayerInput& held = rider.input;
    // Left wins over right, and both win over up.
    if (held.left) {
        turret->SetLocalAngle(turret->LocalAngle() + kRiderTurn * HXStage::deltaTime);
    } else if (held.right) {
        turret->SetLocalAngle(turret->LocalAngle() - kRiderTurn * HXStage::deltaTime);
    } else if (held.up) {
        AimAt(Vec2(neutral->Position()), rotationSpeed * HXStage::deltaTime);
        // AimAt has already turned the gears, so the call at the end is skipped.
        return;
    } else {
        return;
    }
    TurnGears();
}

void BFTrooperTurret::Action_Dismount() {
    HXPlayer* const rider = targetPlayer.Get();
    if (rider) {
        // The jump goes first, so that the velocities set below replace the ones it gives.
        rider->Action_Jump();
        rider->onGround = false;
        rider->velocity.x = 0;
        // Right alone gives 5 and left alone -5; both together cancel to 0.
        if (rider->input.right) rider->velocity.x += kDismountDrift;
        if (rider->input.left) rider->velocity.x -= kDismountDrift;
        rider->velocity.y = kDismountLift;
        rider->ReturnToGeneralState(false);
        rider->manualCamera = false;
        rider->displayMoveJump.clear();
        rider->displayMoveAttack.clear();
        rider->displayMoveSpecial.clear();
        rider->displayMoveGuard.clear();
    }
    warning->SetActive(false);
    dismountTimer = kDismountTicks;
    state = &BFTrooperTurret::State_Idle;
    targetPlayer = nullptr;
}

void BFTrooperTurret::Action_Die() {
    // A rider is released before the turret is destroyed, with controls and camera handed back.
    Action_Dismount();
    HXAudio::PlaySfx(sfxKO);
    const float n = static_cast<float>(sprites.Count());
    for (int i = 0; i < sprites.Count(); ++i) {
        const Ref<SpriteRenderer>& piece = sprites[i];
        if (!piece || !piece->IsEnabled()) continue;
        HXCamera::Shake(kBreakShake);
        // The pieces fan out in list order. With four of them the middle speeds are -12, -4, 4 and
        // 12, each varied by up to 16 either way. Skipped entries still count in n and leave gaps
        // in the fan.
        const float x = Random::Float(-16, 16) - 16 + (static_cast<float>(i) + 0.5f) * 32 / n;
        Debris::Throw(Vec2(piece->object->Position()), PieceFlight(x), piece->sprite);
    }
    Explosion::Spawn(position);
    HXStage::DestroyStageObject(this);
    HXAudio::PlaySfx(sfxExplode);
}

}  // namespace headlong
