#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hidden_rider.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/mech_contacts.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kRiseTicks = 120;
constexpr float kEnergyRecoverRate = 0.2f;
constexpr int kHiddenRiderOrder = HiddenRider::kBehindEverything;
constexpr int kEjectedRiderOrder = 3;
constexpr Vec2 kEjection{2, 7};

constexpr int kSparkleCount = 10;
constexpr Vec2 kSparkleSpread{64, 128};

}  // namespace

void PlayerZEV2000::MountPlayer(HXPlayer& player) {
    player.position = position;
    mountAutomatically = true;
}

void PlayerZEV2000::MoveToPositionAndMountPlayer(HXPlayer& player, Vec2 pos) {
    MoveTo(pos);
    MountPlayer(player);
}

void PlayerZEV2000::State_Idle() {
    if (CheckPointMinX < HXStage::checkpointPos.x) mountAutomatically = true;
    for (HXPlayer& player : HXPlayer::Active()) {
        const bool isNear = Distance(Vec2(player.object->Position()), Vec2(object->Position())) < proximity;
        if (player.IsKOdOrRecovering() || !(isNear || mountAutomatically)) continue;
        if (mountAutomatically) {
            for (const Ref<HXBaseObject>& passed : deactivateOnStart) passed->activationMode = NEVER_ACTIVE;
        }
        return Board(player);
    }
}

void PlayerZEV2000::Board(HXPlayer& player) {
    targetPlayer = &player;
    player.Action_SetWaterFlag(nullptr, false);
    player.oxygenLevel = 1;
    player.heatLevel = 0;
    player.manualCamera = true;
    player.position = position;
    HideRider();
    PaintRider(kBlack, kHiddenRiderOrder);
    if (player.IsPowerupActive(HXPowerup::ONE_HIT_KO)) {
        flinchHealth = -1;
        player.health = 0;
    } else if (!doNotHealPlayer) {
        player.health = player.healthMax;
    }

    state = &PlayerZEV2000::State_Rising;
    activationMode = ALWAYS_ACTIVE;
    HXStage::currentStage->noDrowning = true;
    anim->Play(initAnim);
    StartUp();
    PlayerMountedBFF.Fire(*this);
}

void PlayerZEV2000::StartUp() {
    if (!std::exchange(targetPlayer->charmActivated, true)) targetPlayer->Action_SpawnShieldOrb();
    targetPlayer->energyRecoverRateCurrent = kEnergyRecoverRate;
    MechContacts::Run(MechContacts::All().boarding, *this);
}

void PlayerZEV2000::State_Rising() {
    genericTimer += HXStage::deltaTime;
    zoom = Min(zoom + HXStage::frameTime, drivingZoom);
    if (genericTimer > kRiseTicks) {
        genericTimer = 0;
        xSpeed = moveSpeed;
        zoom = drivingZoom;
        anim->Play("Float");
        ShowJets(true);
        PaintRider(kClear, kHiddenRiderOrder);
        state = &PlayerZEV2000::State_Playable;
    }
    RequestZoom();
}

void PlayerZEV2000::PaintRider(Color color, int sortingOrder) {
    HiddenRider::Paint(*targetPlayer, color, sortingOrder);
}

void PlayerZEV2000::HideRider() {
    HiddenRider::Hold(*targetPlayer);
}

void PlayerZEV2000::KeepRiderInside() {
    HideRider();
    targetPlayer->position = position + playerOffset;
    targetPlayer->energyRecoverRateCurrent = kEnergyRecoverRate;
}

void PlayerZEV2000::EjectRider() {
    Stop_Dashing();
    CancelTargeting();
    chargingShot = chargingDash = false;
    chargeTime = 0;
    state = &PlayerZEV2000::State_Victory;

    targetPlayer->SetPlayerAnimation("Rolling");
    targetPlayer->velocity = kEjection;
    PaintRider(kWhite, kEjectedRiderOrder);
    targetPlayer = nullptr;
    HXCamera::SetCameraTarget(StagePlayer::kFirstPlayerName);
}

void PlayerZEV2000::ShowMoveNames() {
    HXPlayer& rider = *targetPlayer;
    rider.displayMoveGuard = "-";
    if (state == &PlayerZEV2000::State_Death) {
        rider.displayMoveJump = rider.displayMoveAttack = rider.displayMoveSpecial = "-";
        return;
    }
    rider.displayMoveJump = "Jump";
    rider.displayMoveAttack = chargeTime > 0 ? "<w>Missiles</w>" : "Spark Shot";
    rider.displayMoveSpecial = chargeDashMod > 1 ? "<w>Charge Dash</w>" : "Dash";
}

void PlayerZEV2000::SparkleAtFullEnergy() {
    if (sparkled || targetPlayer->energy < HXPlayer::kFullEnergy) return;
    sparkled = true;
    for (int i = 0; i < kSparkleCount; ++i) {
        const Vec2 offset = Scatter(kSparkleSpread);
        const Ref<Sparkle> sparkle = Sparkle::Spawn(position + offset);
        sparkle->xOffset = offset.x;
        sparkle->yOffset = offset.y;
        sparkle->object->SetLocalScale(2, 2, 0);
    }
    HXAudio::PlaySfx(sfxRegen);
}

}  // namespace headlong
