/*
 * Carries a hero, or nobody, between numbered floors by stepping through State_Default,
 * State_Close, State_Move and State_Open and back again. From the top floor a rider may go on
 * through State_MoveToTop, which ends in a change of scene. A ride sets `HXStage::eventIsActive`
 * when it starts and clears it when the doors open or the stage is left; a trip without a rider
 * sets `soloMovement` instead and leaves that flag alone. State_Close and State_Open share
 * `genericTimer`, so each has to reset it on the way out.
 */
#include "game/stage_objects/bs/bs_controlled_lift.hpp"

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "game/arena/arena_unlock.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/player/element_shield.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/dadaz/dadaz_cubes.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr std::string_view kArenaMenu = "ArenaMenu";
constexpr std::string_view kLadder = "ArenaChallengeMenu";
constexpr std::string_view kShow = "Cutscene_Rerovazozera";
constexpr int kLadderEnd = 4;  ///< Once it is won, the arena's own menu opens.
constexpr int kShowAfter = 2;  ///< The show plays between the second challenge and the third.
constexpr int kShowBefore = 3;
constexpr std::string_view kLookUp = "LookUp";
constexpr std::string_view kLookDown = "ChatCrouch";

// An index outside the list, negative ones included, counts as not reached; the bounds are tested
// before the flag is read.
bool FlagReaches(int flag, int value) {
    const auto& flags = HXSaveManager::storyFlag;
    return flag >= 0 && flag < flags.Count() && flags[flag] >= value;
}

}  // namespace

DESCRIBE_CLASS(BSControlledLift, HXBaseObject) {
    FIELDS(hbTouch, sortingOrderChange, increment, startingFloor, maxFloors, movementDelay, movementSpeed);
    FIELDS(playerOffset, sfxLiftClose, sfxLiftMove, sfxLiftOpen, followPlayer, followTopRange,
           followBottomRange);
    FIELDS(goToStageBoundary, requiredStoryFlag, requiredStoryFlagValue, nextScene);
    EVENTS(Action_PlaySound);
}

void BSControlledLift::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    const Ref<Animator> clips = object->Get<Animator>();
    if (clips && (!clips->HasState("Open") || !clips->HasState("Close")))
        where.Report("a lift's animator needs \"Open\" and \"Close\", its doors");
    if (maxFloors < 1) where.Report("a lift needs a `maxFloors` of 1 or more");
    if (startingFloor < 0 || startingFloor > maxFloors)
        where.ReportAt("startingFloor", "a lift starts at a floor from 0 to its `maxFloors`");
    // The negated comparison reports NaN too, which `increment <= 0` would let pass.
    if (!(increment > 0)) where.ReportAt("increment", "a lift's floors lie an `increment` above 0 apart");
    if (!(movementSpeed > 0))
        where.ReportAt("movementSpeed", "a lift that has no `movementSpeed` never arrives");
    if (!(movementDelay >= 0))
        where.ReportAt("movementDelay", "a lift's doors take a `movementDelay` of 0 or more");
    if (!hbTouch.enabled) where.Report("a lift needs its `hbTouch`, or no hero can call it");
    if (nextScene != kArenaMenu) return;
    for (const std::string_view scene : {kArenaMenu, kLadder})
        if (!Scenes::Exists(scene))
            where.Report(fmt::format("the way to the arena needs the scene \"{}\"", scene));
}

// Scenes other than the arena menu pass through unchanged. For the arena menu, a record of 1 at
// challenge 4 opens it directly; a record of 1 at challenge 2 with 0 at challenge 3 gives the
// show; otherwise the ladder opens.
std::string_view BSControlledLift::ArenaScene(std::string_view scene) {
    if (scene != kArenaMenu || ArenaUnlock::Record(kLadderEnd) >= 1) return scene;
    const bool showIsDue = ArenaUnlock::Record(kShowAfter) >= 1 && ArenaUnlock::Record(kShowBefore) <= 0;
    return showIsDue ? kShow : kLadder;
}

void BSControlledLift::Begin() {
    renderer = object->Get<SpriteRenderer>();
    animator = object->Get<Animator>();
    currentFloor = startingFloor;
    soloMovement = false;
    // State_Default puts the lift back on this x each time it runs without an event.
    start = position;
    state = &BSControlledLift::State_Default;
    StageObject::Begin();
}

void BSControlledLift::Tick() {
    if (!HXStage::IsPaused()) state.Run(*this);
    // Worked out after the state has run, so a story flag that is newly reached opens the way up
    // on the next tick. It is refreshed during a pause, too.
    boundaryActive = goToStageBoundary && FlagReaches(requiredStoryFlag, requiredStoryFlagValue);
}

void BSControlledLift::Action_PlaySound(Asset<AudioClip> clip) {
    if (clip) HXAudio::PlaySfx(clip);
}

// Compares x alone: a lift far above or below the view is still heard, one beyond the margin at
// either side is not, and without a stage camera nothing plays.
void BSControlledLift::PlayNearby(const Asset<AudioClip>& clip) {
    const Ref<HXCamera>& view = HXCamera::stageCamera;
    if (view && position.x > view->left - kSoundMargin && position.x < view->right + kSoundMargin)
        HXAudio::PlaySfx(clip);
}

void BSControlledLift::State_Default() {
    // Another lift's ride sets this flag as well, so an idle lift neither boards anyone nor
    // follows the camera's hero meanwhile.
    if (HXStage::eventIsActive) return;
    position = {start.x, FloorY(currentFloor)};
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering() || !HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch))
            continue;
        player.buttonPromptAction = "Move";
        player.buttonPromptLocation = Vec3(position.x, position.y + kPromptHeight, 0);
        player.buttonPromptTimer = 0;
        // Stops at the first hero who boards, since there is room for one `targetPlayer`.
        if (TryToBoard(player)) return;
    }
    FollowTheCamerasHero();
}

// With both directions held, up wins below the top floor, but at the top down wins over the way
// out.
bool BSControlledLift::TryToBoard(HXPlayer& player) {
    if (player.input.up && currentFloor < maxFloors) {
        Board(player, currentFloor + 1, kLookUp);
    } else if (player.input.down && currentFloor > 0) {
        Board(player, currentFloor - 1, kLookDown);
    } else if (player.input.up && boundaryActive) {
        // Reached at the top floor, so the target is one past `maxFloors`: with 3 floors it is 4,
        // which State_Close takes as the sign to choose State_MoveToTop.
        Board(player, currentFloor + 1, kLookUp);
    } else {
        return false;
    }
    return true;
}

void BSControlledLift::Board(HXPlayer& player, int floor, std::string_view pose) {
    targetFloor = floor;
    player.SetPlayerAnimation(pose);
    const Ref<SpriteRenderer> look = player.object->GetInChildren<SpriteRenderer>(Inactive::Include);
    // Must be read before State_Close calls HideSprites, which overwrites the order; State_Open
    // puts this value back.
    tempSortingOrder = look ? look->sortingOrder : 0;
    player.Hold(HXPlayer::HoldFor::Ride);
    player.groundVel = 0;
    player.velocity = {};
    targetPlayer = &player;
    state = &BSControlledLift::State_Close;
    HXStage::eventIsActive = true;
    HXAudio::PlaySfx(sfxLiftClose);
}

// With no rider it waits on the floor of the hero whom the camera follows.
void BSControlledLift::FollowTheCamerasHero() {
    const Ref<HXCamera>& view = HXCamera::stageCamera;
    if (!followPlayer || !view || !view->targetPlayer) return;
    const float heroY = view->targetPlayer->position.y;
    // Both ranges are added to the lift's y, so the lower one is normally negative. With 100 and
    // -100 and the lift at 0, a hero at 150 calls it up one floor and a hero at 50 leaves it where
    // it is. Longer ways are covered floor by floor, with the doors opening at each.
    if (heroY > position.y + followTopRange && currentFloor < maxFloors) {
        targetFloor = currentFloor + 1;
    } else if (heroY < position.y + followBottomRange && currentFloor >= 1) {
        targetFloor = currentFloor - 1;
    } else {
        return;
    }
    state = &BSControlledLift::State_Close;
    // Tells OpenDoors that this trip did not raise `eventIsActive`, so that it does not clear a
    // flag some other event has set.
    soloMovement = true;
    HXAudio::PlaySfx(sfxLiftClose);
}

void BSControlledLift::State_Close() {
    if (targetPlayer) {
        HoldRider();
        // Keeps terrain from stopping the rider in the shaft; OpenDoors turns it on again.
        targetPlayer->terrainCollision = false;
        HideSprites();
    }
    if (animator) animator->Play("Close");
    genericTimer += HXStage::deltaTime;
    // The comparison is strict: a delay of 30 at a `deltaTime` of 1 passes on the 31st tick.
    if (genericTimer > movementDelay) {
        state = targetFloor > maxFloors ? &BSControlledLift::State_MoveToTop : &BSControlledLift::State_Move;
        genericTimer = 0;
        PlayNearby(sfxLiftMove);
    }
}

// Needs a `targetPlayer`, which callers check. Height alone is tied to the lift; the rider's x is
// not touched.
void BSControlledLift::HoldRider() {
    targetPlayer->velocity = {};
    targetPlayer->groundVel = 0;
    targetPlayer->position.y = position.y + playerOffset.y;
}

void BSControlledLift::ZoomOut() {
    if (targetPlayer && HXCamera::stageCamera)
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                           HXCamera::ZoomPriority_High);
}

void BSControlledLift::State_Move() {
    float speed = movementSpeed;
    if (position.y > FloorY(maxFloors)) {
        // Back down the shaft from the exit run, fast, unless the rider wants to go up after all.
        ZoomOut();
        if (targetPlayer && targetPlayer->input.up) {
            state = &BSControlledLift::State_MoveToTop;
            return;
        }
        speed = kAboveTopReturn * movementSpeed;
    }
    const float target = FloorY(targetFloor);
    bool arrived;
    // Direction comes from the floor numbers, not from the heights. Coming back from the exit run
    // with 3 floors, `currentFloor` is 4 and `targetFloor` 3, so the lift descends.
    if (currentFloor < targetFloor) {
        position.y += speed * HXStage::deltaTime;
        arrived = position.y >= target;
    } else {
        position.y -= speed * HXStage::deltaTime;
        arrived = position.y <= target;
    }
    if (arrived) Arrive();
    // Arrive may have changed the state; the rider is held here only if the lift travels on.
    if (targetPlayer && state == &BSControlledLift::State_Move) HoldRider();
}

// A direction held on arrival carries the rider on past the floor.
void BSControlledLift::Arrive() {
    // The position is not snapped when the ride goes on: a lift that reaches 204 for a floor at
    // 200 continues from 204, which avoids a jerk. OpenDoors does the snapping.
    currentFloor = targetFloor;
    if (!targetPlayer) return OpenDoors();
    const HXPlayerInput& held = targetPlayer->input;
    if (held.up && currentFloor < maxFloors) {
        ++targetFloor;
        targetPlayer->SetPlayerAnimation(kLookUp);
        HideSprites();
    } else if (held.up && boundaryActive) {
        state = &BSControlledLift::State_MoveToTop;
        targetPlayer->SetPlayerAnimation(kLookUp);
        HideSprites();
    } else if (held.down && !held.up && currentFloor > 0) {
        // `targetFloor` alone moves on while the state stays State_Move, so the next tick heads
        // for the next floor without closing doors again.
        --targetFloor;
        targetPlayer->SetPlayerAnimation(kLookDown);
        HideSprites();
    } else {
        OpenDoors();
    }
}

void BSControlledLift::OpenDoors() {
    position.y = FloorY(targetFloor);
    state = &BSControlledLift::State_Open;
    if (targetPlayer) targetPlayer->terrainCollision = true;
    // Control of the event flag ends as the doors begin to open, while the rider is still held
    // until State_Open is done.
    if (soloMovement) {
        soloMovement = false;
    } else {
        HXStage::eventIsActive = false;
    }
    PlayNearby(sfxLiftOpen);
}

void BSControlledLift::State_Open() {
    if (targetPlayer) targetPlayer->position.y = position.y + playerOffset.y;
    if (animator) animator->Play("Open");
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= movementDelay) return;
    state = &BSControlledLift::State_Default;
    genericTimer = 0;
    if (!targetPlayer) return;
    // The rider is released and given its old order before `targetPlayer` is cleared, because
    // SetRiderOrder does nothing without one.
    targetPlayer->ReturnToGeneralState();
    SetRiderOrder(tempSortingOrder);
    targetPlayer = nullptr;
}

void BSControlledLift::State_MoveToTop() {
    float speed = movementSpeed;
    if (position.y > FloorY(maxFloors)) {
        ZoomOut();
        speed = kAboveTopClimb * movementSpeed;
    }
    if (position.y < kStageTop) {
        // Climbs at twice `speed`: a `movementSpeed` of 4 gives 8 pixels per tick up to the top
        // floor, and `kAboveTopClimb` multiplies that beyond it. Without a usable `nextScene` the
        // lift waits at the stage's top until the rider holds down.
        position.y += 2 * speed * HXStage::deltaTime;
    } else if (!nextScene.empty() && Scenes::Exists(nextScene)) {
        return LeaveTheStage();
    }
    if (!targetPlayer) return;
    ZoomOut();
    if (targetPlayer->input.down) {
        // One past the top floor stands for the exit run, so State_Move brings the lift down to
        // `maxFloors` and Arrive handles it like any other floor.
        currentFloor = maxFloors + 1;
        targetFloor = maxFloors;
        targetPlayer->SetPlayerAnimation(kLookDown);
        state = &BSControlledLift::State_Move;
    }
    targetPlayer->position.y = position.y + playerOffset.y;
}

void BSControlledLift::LeaveTheStage() {
    if (targetPlayer) {
        targetPlayer->invincibilityTime = kExitInvincibility;
        // Dropping the input method along with the current input keeps the rider from steering
        // during the transition.
        targetPlayer->inputMethod = {};
        targetPlayer->input = {};
    }
    StartTransition(HXTransitionTypes::WIPE, HXScreenTransition::kWipeSpeed, ArenaScene(nextScene));
    HXStage::DropCheckpoint();
    if (soloMovement) {
        soloMovement = false;
    } else {
        HXStage::eventIsActive = false;
    }
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    // Leaving State_MoveToTop matters: it would otherwise start the transition again on its next
    // tick.
    state = &BSControlledLift::State_Transition;
}

void BSControlledLift::HideSprites() {
    if (!renderer) return;
    // With the lift at order 10 and a change of 5, the rider is drawn at 5, behind it. A lift
    // without a renderer leaves the rider's order as it is.
    SetRiderOrder(renderer->sortingOrder - sortingOrderChange);
}

// Gives one order to all the rider's sprites, inactive ones included, so that a part switched on
// during the ride does not show in front of the lift.
void BSControlledLift::SetRiderOrder(int order) {
    if (!targetPlayer) return;
    targetPlayer->object->VisitInChildren<SpriteRenderer>(
        [&](SpriteRenderer& look) { look.sortingOrder = order; }, Inactive::Include);
    // Cubes and orbs are matched by `parentObject`, and their own sprite is set separately from
    // the search through the rider's children.
    const HXBaseObject* rider = targetPlayer.Get();
    const auto paint = [&](HXBaseObject& carried) {
        if (const Ref<SpriteRenderer> look = carried.object->Get<SpriteRenderer>())
            look->sortingOrder = order;
    };
    for (DadazMasterCube& cube : DadazMasterCube::Active())
        if (cube.parentObject.Get() == rider) paint(cube);
    for (ShieldOrb& orb : ShieldOrb::Active())
        if (orb.parentObject.Get() == rider) paint(orb);
}

}  // namespace headlong
