/*
 * Watches a rectangle for the player and takes them out of it, to another scene or to another
 * place in this one. `targetPlayer` drives the tick: while it is empty the zone watches, and once
 * it is set the zone runs either the local warp or the walk out, as `localTransition` says. A
 * local warp goes through the penalty, the wipe, a timed wait and the move, then clears
 * `targetPlayer` so that the zone watches again. A scene exit keeps its player until the scene
 * changes.
 */
#include "game/hub/exits/hx_exit_zone.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/player/element_shield.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/dadaz/dadaz_cubes.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr float kExitInvincibility = 999;

// The stage is given the requester, and `LocalWarp::Arrive` withdraws the request under the same
// one.
void ForbidPausing(Component& requester) {
    if (HXStage::currentStage) HXStage::currentStage->SetRequestDisablePausing(&requester);
}

void BeginWipe(HXTransitionTypes type, std::string_view scene) {
    const Ref<HXScreenTransition> wipe = HXScreenTransition::OfScene();
    // Without a transition in the scene there is no wipe, but the callers carry on with the rest
    // of the exit.
    if (!wipe) return;
    wipe->transitionType = type;
    wipe->transitionSpeed = HXExitZone::kWipeSpeed;
    wipe->sceneToLoad = scene;
    wipe->SetTransitionColor(0, 0, 0);
    wipe->BeginTransition();
}

}  // namespace

DESCRIBE_CLASS(HXExitZone, Component) {
    FIELDS(range, walkDirection, buttonActivation, buttonLabel, targetLocation, returnToGround, punish);
    FIELDS(hasTargetVelocity, targetVelocity, restoreLastCollisionLayer, applyInputLock, nextScene,
           changeMusic);
    FIELDS(lightingSystem, lightingActivate, forceNewLocation, newMap, newMapLocation, storyFlag,
           storyFlagValue);
}

void HXExitZone::Begin() {
    // The edges are worked out once, so moving the object later does not move the zone. At x 500
    // with `range.x` 100 they are 400 and 600.
    const Vec2 at(object->Position());
    edgeLeft = at.x - range.x;
    edgeRight = at.x + range.x;
    edgeBottom = at.y - range.y;
    edgeTop = at.y + range.y;
    // The world map's place means nothing to a classic game, whose map keeps its own tile there. The world
    // map reads map 0 as map 1 and puts a place it does not have back on map 1's first.
    if (!forceNewLocation || Save::gameMode == HXGameMode::CLASSIC) return;
    Save::lastMap = newMap;
    Save::lastMapLocation = newMapLocation;
}

bool HXExitZone::Contains(Vec2 point) const {
    return point.x > edgeLeft && point.x < edgeRight && point.y > edgeBottom && point.y < edgeTop;
}

void HXExitZone::Tick() {
    if (!HXStage::objectsRegistered || HXStage::IsPaused()) return;
    HXPlayer* player = targetPlayer.Get();
    if (!player) return WatchForPlayer();
    if (localTransition) return RunLocalWarp(*player);
    WalkOut(*player);
}

void HXExitZone::WatchForPlayer() {
    if (!HXStage::currentStage) return;
    const Ref<HXPlayer> found = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    HXPlayer* player = found.Get();
    // Tests the player's position, not its box, so the player must be in up to its centre.
    if (!player || !Contains(player->position)) return;
    if (!buttonActivation) return StartTransition(*player);
    if (!player->onGround) return;
    player->buttonPromptAction = buttonLabel;
    player->buttonPromptLocation = player->object->Position() + Vec3(0, kPromptHeight, 0);
    // Set again on every tick that the player stands here, also when a gimmick or the ball state
    // keeps the press below from counting.
    player->buttonPromptTimer = 0;
    if (player->input.upPress && !player->targetGimmick && !player->IsIn(&HXPlayer::State_Ball))
        StartTransition(*player);
}

void HXExitZone::StartTransition(HXPlayer& player) {
    // The kinds have an order: `returnToGround` beats `targetLocation`, and either one beats
    // `nextScene`.
    if (!returnToGround && !targetLocation) return StartSceneExit(player);
    targetPlayer = &player;
    if (returnToGround) {
        // A player already knocked out is not warped. It is crushed if the zone punishes, and the
        // zone lets go of it.
        if (player.IsKOd(false)) {
            if (punish) player.Action_Crush();
            targetPlayer = nullptr;
            return;
        }
        player.SetPlayerAnimation("Hit1");
        player.ReleaseIntoAir();
        player.SetAnimatorSpeeds(0);  // The hurt frame holds through the wipe.
    }
    // The wipe starts only if the player survives the penalty.
    if (TakePenalty(player)) StartLocalWipe(player);
}

void HXExitZone::StartSceneExit(HXPlayer& player) {
    // Leaves before anything is changed, so an exit without a valid scene does not take hold of
    // the player.
    if (nextScene.empty() || !Scenes::Exists(nextScene)) return;
    targetPlayer = &player;
    player.invincibilityTime = kExitInvincibility;
    // Takes control from the player; from the next tick `WalkOut` writes the directions.
    player.inputMethod = nullptr;
    // In cinematic mode the main menu is loaded instead, though `nextScene` must still name an
    // existing scene to get this far.
    if (Save::gameMode == HXGameMode::CINEMATIC) {
        Save::menuToLoad = Save::MENU_DEBUG;
        BeginWipe(HXTransitionTypes::WIPE, "MainMenu");
    } else {
        BeginWipe(HXTransitionTypes::WIPE, nextScene);
    }
    // The checkpoint is a position in the scene being left, so it must not carry over.
    HXStage::checkpointEnabled = false;
    HXStage::checkpointPos = {};
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    ForbidPausing(*this);
    if (storyFlag > 0) {
        std::uint8_t& flag = Save::storyFlag[storyFlag];
        // The flag only rises: at 3, a value of 2 leaves it at 3. The value has to fit in a byte.
        flag = static_cast<std::uint8_t>(std::max<int>(flag, storyFlagValue));
    }
}

bool HXExitZone::TakePenalty(HXPlayer& player) {
    if (!punish) {
        player.invincibilityTime = kSafeTicks;
        return true;
    }
    // A shield takes the hit: health and the perfect run stay as they are.
    if (player.shieldHealth >= 1) {
        player.Action_ShieldHurt();
        return true;
    }
    Save::perfectRun = false;
    player.fallDamage = true;
    // Health 1 drops to 0 and the player is still warped; the next penalty finds 0, makes it -1
    // and crushes. A fraction such as 0.5 also stops at 0.
    if (player.health > 0) {
        player.health = std::max(player.health - 1, 0.0f);
        player.Action_PlayVoice(player.vaKO);
        // Keeps whichever is longer, so a running invincibility is not cut short.
        player.invincibilityTime = std::max(player.invincibilityTime, kHurtTicks);
        player.flash.AtLeast(kHurtTicks);
        return true;
    }
    player.health -= 1;
    player.Action_Crush();
    targetPlayer = nullptr;
    return false;
}

// Each start needs an `Arrive` with the same requester: that is what ends the event and allows
// pausing again.
void LocalWarp::Start(Component& requester) {
    BeginWipe(HXTransitionTypes::LOCAL_WIPE, "");
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    HXStage::eventIsActive = true;
    ForbidPausing(requester);
}

void LocalWarp::Arrive(const HXPlayer& player, Vec2 at, Component& requester) {
    HXStage::eventIsActive = false;
    if (HXStage::currentStage) HXStage::currentStage->ResetRequestDisablePausing(&requester);
    // Followers are set on the spot by hand, since moving the player does not change their own
    // positions.
    for (DadazMasterCube& cube : DadazMasterCube::Active()) {
        if (cube.parentObject.Get() == &player) cube.position = at;
    }
    for (ShieldOrb& orb : ShieldOrb::Active()) {
        if (orb.parentObject.Get() == &player) orb.position = at;
    }
}

void HXExitZone::StartLocalWipe(HXPlayer& player) {
    LocalWarp::Start(*this);
    localTransition = true;
    timer = 0;
    // Done as the wipe starts, before the move, so that carried things stay behind.
    VisitAll<DroppedOnLocalWarp>([&](DroppedOnLocalWarp& carried) {
        if (carried.IsCarriedBy(player)) carried.LetGo();
    });
    if (changeMusic) HXAudio::FadeMusic(kMusicFadeSpeed);
}

void HXExitZone::RunLocalWarp(HXPlayer& player) {
    if (returnToGround) {
        // The destination is read anew on each tick, so a target that moves during the wipe is
        // followed up to the last moment.
        targetPosition = player.lastGround;
        // Repeated every tick, so that nothing else builds up speed while the screen is covered.
        if (hasTargetVelocity) HoldMotion(player);
    } else if (targetLocation) {
        targetPosition = Vec2(targetLocation->Position());
    }
    timer += HXStage::frame;
    if (timer >= kWarpTicks) EndLocalWarp(player);
}

void HXExitZone::HoldMotion(HXPlayer& player) const {
    if (player.onGround)
        player.groundVel = targetVelocity.x;
    else
        player.velocity = targetVelocity;
}

void HXExitZone::EndLocalWarp(HXPlayer& player) {
    player.position = targetPosition;
    if (hasTargetVelocity) HoldMotion(player);
    if (restoreLastCollisionLayer) player.collisionLayer = player.lastLayer;
    if (applyInputLock) player.inputLock = std::max(player.inputLock, kInputLockTicks);
    player.targetGimmick = nullptr;
    // A player knocked out during the wipe is still moved but keeps its state.
    if (!player.IsKOd(false)) player.ReturnToGeneralState(false);
    player.angle = 0;
    if (hasTargetVelocity) {
        player.Process360Movement();
        // Set once more, so that the target velocity stands whatever the movement step made of it.
        HoldMotion(player);
    }
    timer = 0;
    LocalWarp::Arrive(player, targetPosition, *this);
    if (changeMusic) HXAudio::PlayMusic(changeMusic, 0);
    if (HXLighting* lighting = lightingSystem.Get()) {
        if (lightingActivate)
            lighting->SwitchLightingOn();
        else
            lighting->SwitchLightingOff();
    }
    // The zone watches again from the next tick. A destination inside its own rectangle would
    // therefore start a walk-in exit over again.
    targetPlayer = nullptr;
}

// Called on each tick of a scene exit. At a door the player stands still in its pose; elsewhere
// the chosen direction is held down so that it keeps walking.
void HXExitZone::WalkOut(HXPlayer& player) const {
    HXPlayerInput& input = player.input;
    input.up = input.down = false;
    player.pushTimer = 0;
    if (buttonActivation) {
        input.left = input.right = false;
        player.Hold(HXPlayer::HoldFor::Ride);
        player.groundVel = 0;
        player.SetPlayerAnimation("ChatBack");
        return;
    }
    // Exactly one of the two is pressed: any direction other than right walks left.
    input.right = walkDirection == FACING_RIGHT;
    input.left = !input.right;
}

}  // namespace headlong
