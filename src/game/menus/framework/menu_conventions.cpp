/*
 * Gives the front-end menus their common steps as free functions. They keep no state of their own
 * and work on what the stage, the save manager and the scene's transition hold.
 */
#include "game/menus/framework/menu_conventions.hpp"

#include "engine/scene/world.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/stage_pausing.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

float TicksOf(MenuClock clock) {
    return clock == MenuClock::UNSCALED ? HXStage::frame : HXStage::deltaTime;
}

// The input is refreshed even while the result is false, so the two answers are independent. A
// menu calls this before its state reads `HXStage::menuInput`, or it would act on the previous
// frame's input.
bool MenuStep(bool waitingForSubMenu) {
    if (!HXStage::IsPaused() && !waitingForSubMenu) HXStage::UpdateMenuInput(false);
    return HXStage::objectsRegistered;
}

Ref<Object> OpenSubMenu(const Ref<Object>& menuTemplate) {
    return menuTemplate ? Instantiate(menuTemplate) : Ref<Object>();
}

// `sourceMenu` wins over the pause menu, and with neither nothing happens.
void HandBack(const Ref<Object>& sourceMenu) {
    if (sourceMenu) {
        Instantiate(sourceMenu);
    } else if (const Ref<Object>& pauseMenu = HXStage::pauseMenuObj) {
        pauseMenu->SetActive(true);
        if (PauseMenu* menu = pauseMenu->GetInterface<PauseMenu>()) menu->ResetMenuPosition();
    }
}

void EaseLocal(Object& object, Vec2 target, float k) {
    const Vec3 at = object.LocalPosition();
    object.SetLocalPosition(Vec3(EaseToward(Vec2(at), target, k), at.z));
}

void EaseLocalY(Object& object, float target, float k) {
    const Vec3 at = object.LocalPosition();
    object.SetLocalPosition(at.x, EaseToward(at.y, target, k), at.z);
}

// Built anew rather than replaced in place, which the optimiser takes for an overflow.
void ReplaceLineBreaks(std::string& text) {
    constexpr std::string_view kBreak = "<br>";
    std::string lines;
    size_t from = 0;
    // For "a<br>b" the break is found at 1, "a" and a line break are added, and `from` becomes 5;
    // the tail "b" follows after the loop. A text without breaks is copied whole by that last
    // step.
    for (size_t at = text.find(kBreak); at != std::string::npos; at = text.find(kBreak, from)) {
        lines.append(text, from, at - from).push_back('\n');
        from = at + kBreak.size();
    }
    lines.append(text, from);
    text = std::move(lines);
}

// The scene must have a transition, as the result is used unchecked. Everything is set before
// `BeginTransition`, and an empty `scene` leaves `sceneToLoad` as it stands.
void StartTransition(HXTransitionTypes type, float speed, std::string_view scene) {
    const Ref<HXScreenTransition> transition = HXScreenTransition::OfScene();
    transition->transitionType = type;
    transition->transitionSpeed = speed;
    if (!scene.empty()) transition->sceneToLoad = scene;
    transition->SetTransitionColor(0, 0, 0);
    transition->BeginTransition();
}

// `menuToLoad` is static and so outlasts the scene; `MenuSpawner` reads it when the next one
// begins.
void LeaveScene(const SceneExit& exit) {
    StartTransition(exit.type, exit.speed, exit.scene);
    HXSaveManager::menuToLoad = exit.menuToLoad;
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
}

}  // namespace headlong
