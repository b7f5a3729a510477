#include "game/hub/rooms/restaurant_scene.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/hub/npc/npc_controller.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

void SetActivation(const Array<Ref<HXBaseObject>>& objects, HXActivationMode mode) {
    for (const Ref<HXBaseObject>& placed : objects) placed->activationMode = mode;
}

}  // namespace

DESCRIBE_CLASS(RestaurantScene, Component) {
    FIELDS(playerOffset, targetNPC, showObjects, hideObjects, revertOnEnd);
}

REGISTER_CLASS(RestaurantSceneActivator, Component);

// An activator placed in the scene may begin first and start the talk already.
void RestaurantScene::Begin() {
    if (!state) state = &RestaurantScene::State_Default;
}

void RestaurantScene::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void RestaurantScene::Activate() {
    StartTransition(HXTransitionTypes::LOCAL_FADE, kFadeSpeed);
    targetPlayer = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    if (targetPlayer) {
        targetPlayer->Hold(HXPlayer::HoldFor::Ride);
        // A hero called to the table as the scene opens has no animator yet; it is seated all the same.
        if (targetPlayer->HasBegun()) targetPlayer->SetPlayerAnimation("Chat");
    }
    state = &RestaurantScene::State_FadeIn;
    HXStage::currentStage->SetRequestDisablePausing(this);
}

void RestaurantScene::Done() {
    if (targetPlayer) {
        targetPlayer->ReturnToGeneralState();
        targetPlayer = nullptr;
    }
    eventTimer = 0;
    state = &RestaurantScene::State_Default;
    HXStage::currentStage->ResetRequestDisablePausing(this);
}

void RestaurantScene::State_FadeIn() {
    if (targetPlayer) targetPlayer->Hold(HXPlayer::HoldFor::Roll);
    eventTimer += HXStage::frame;
    if (eventTimer < kSeatTicks) return;
    SetActivation(showObjects, ALWAYS_ACTIVE);
    SetActivation(hideObjects, NEVER_ACTIVE);
    if (targetPlayer) Seat(*targetPlayer);
    eventTimer = 0;
    state = &RestaurantScene::State_StartScene;
}

/// In the seat, facing the table. Off the ground, so that the floor below does not pull the hero down off
/// a seat that is higher than it.
void RestaurantScene::Seat(HXPlayer& player) const {
    player.Hold(HXPlayer::HoldFor::Ride);
    player.SetPlayerAnimation("Sit_Loop");
    player.position = Vec2(object->Position()) + playerOffset;
    player.onGround = false;
    player.groundVel = 0;
    player.direction = playerOffset.x < 0 ? FACING_RIGHT : FACING_LEFT;
}

void RestaurantScene::State_StartScene() {
    eventTimer += HXStage::frame;
    if (eventTimer < kSettleTicks) return;
    if (targetNPC && targetPlayer) targetNPC->Talk(*targetPlayer, false);
    eventTimer = 0;
    state = &RestaurantScene::State_Dialog;
}

void RestaurantScene::State_Dialog() {
    // A scene without a hub's dialogue box has no talk to wait for.
    if (NPCController::stage && !NPCController::stage->IsIdle()) return;
    if (!revertOnEnd) return Done();
    StartTransition(HXTransitionTypes::LOCAL_FADE, kFadeSpeed);
    eventTimer = 0;
    state = &RestaurantScene::State_FadeOut;
}

void RestaurantScene::State_FadeOut() {
    eventTimer += HXStage::frame;
    if (eventTimer < kClearTicks) return;
    SetActivation(showObjects, NEVER_ACTIVE);
    SetActivation(hideObjects, XY_RANGE);
    Done();
}

void RestaurantSceneActivator::Begin() {
    if (const Ref<Object> found = FindObject(RestaurantScene::kObjectName)) {
        if (const Ref<RestaurantScene> scene = found->Get<RestaurantScene>()) scene->Activate();
    }
    Destroy(object);
}

}  // namespace headlong
