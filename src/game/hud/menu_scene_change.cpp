/*
 * Counts scaled ticks past kDelayTicks, then either destroys its object for want of a player or
 * starts the wipe and takes pausing away.
 */
#include "game/hud/menu_scene_change.hpp"

#include "engine/content/description.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kDelayTicks = 30;

}  // namespace

DESCRIBE_CLASS(MenuSceneChange, Component) {
    FIELDS(sceneToLoad);
}

void MenuSceneChange::Tick() {
    timer += HXStage::deltaTime;
    if (timer <= kDelayTicks || startTransition) return;
    if (!HXStage::currentStage->playerInstance_HXPlayer) return Destroy(object);

    // Set before the wipe so that later ticks return early and the scene change happens once.
    startTransition = true;
    HXScreenTransition::WipeTo(sceneToLoad.empty() ? "AdventureMenu" : sceneToLoad);
    HXStage::DropCheckpoint();
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    HXStage::currentStage->SetRequestDisablePausing(this);
}

}  // namespace headlong
