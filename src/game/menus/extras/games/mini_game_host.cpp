/*
 * Keeps a request against pausing on the stage from Begin until Close, and in between checks once
 * per tick whether the game reference has gone empty or an allowed special press came in.
 */
#include "game/menus/extras/games/mini_game_host.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(MiniGameHost, Component) {
    FIELDS(game, leaveBySpecial, exitScene);
}

void MiniGameHost::CheckContent(const Node& where) const {
    if (!game) where.ReportAt("game", "needs the game that the cabinet shows");
}

void MiniGameHost::Begin() {
    HXStage::currentStage->SetRequestDisablePausing(this);
}

void MiniGameHost::Tick() {
    if (closing) return;
    if (!HXStage::IsPaused()) HXStage::UpdateMenuInput(false);
    if (!game) {
        Close();
    } else if (leaveBySpecial && HXStage::objectsRegistered && HXStage::menuInput.specialPress) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        Close();
    }
}

void MiniGameHost::Close() {
    // Set before anything else, so that a Tick arriving before the object is gone returns at once
    // and LeaveScene is not called twice.
    closing = true;
    if (HXStage::currentStage) HXStage::currentStage->ResetRequestDisablePausing(this);
    if (!exitScene.empty()) LeaveScene({.scene = exitScene});
    Destroy(object);
}

}  // namespace headlong
