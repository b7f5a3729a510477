/*
 * Drives a two-option menu through two states: `State_Main` takes input until a choice is
 * confirmed, then `State_Transition` waits, starts the wipe and switches the component off. Both
 * share `genericTimer`, which counts down as a lock on confirm in the first and up as the leaving
 * delay in the second. `Choose` zeroes it between them, and `menuSelection` must stay unchanged
 * afterwards because the destination is worked out only when the delay ends.
 */
#include "game/arena/arena_retry_menu.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/scenes.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kOpeningLock = 30;  ///< Unscaled ticks in which a held confirm does nothing.
constexpr float kCancelLock = 10;
constexpr float kLeaveTicks = 30;
constexpr float kCursorGap = 32;
constexpr int kLastLadderChallenge = 4;

}  // namespace

DESCRIBE_CLASS(ArenaRetryMenu, Component) {
    FIELDS(cursor, menuOptions);
}

void ArenaRetryMenu::CheckContent(const Node& where) const {
    if (menuOptions.Count() != 2)
        where.ReportAt("menuOptions", "the retry menu has two options: retry and leave");
    if (!cursor) where.ReportAt("cursor", "the retry menu needs a cursor");
}

void ArenaRetryMenu::Begin() {
    menuSelection = kRetry;
    buttonCount = menuOptions.Count();
    genericTimer = kOpeningLock;
    state = &ArenaRetryMenu::State_Main;
}

void ArenaRetryMenu::Tick() {
    if (!HXStage::IsPaused()) HXStage::UpdateMenuInput(false);
    if (HXStage::objectsRegistered) state.Run(*this);
}

void ArenaRetryMenu::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    if (input.up || input.down) {
        // With just two options, up and down both amount to a swap, so no wrapping is needed.
        menuSelection = menuSelection == kRetry ? kLeave : kRetry;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.cancel && menuSelection == kRetry) {
        // Cancel never leaves by itself: it moves to the leave option and locks confirm briefly. A
        // second cancel there does nothing.
        menuSelection = kLeave;
        genericTimer = kCancelLock;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    // The lock holds back confirm alone; the cursor still moves. At one unit a tick, a lock of 30
    // swallows confirm for 30 ticks and accepts it on the 31st.
    if (genericTimer > 0) {
        genericTimer -= HXStage::frame;
    } else if (input.confirm) {
        Choose();
    }
    UpdateMenuPosition();
}

void ArenaRetryMenu::Choose() {
    // The checkpoint is dropped for either choice, so a retry starts from the beginning. `WayOut`
    // may set one again later, for a hub.
    HXStage::checkpointEnabled = false;
    HXStage::checkpointPos = {0, 0};
    genericTimer = 0;
    state = &ArenaRetryMenu::State_Transition;
    cursor->optionSelected = true;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

void ArenaRetryMenu::UpdateMenuPosition() {
    for (int option = 0; option < menuOptions.Count(); ++option) {
        MenuOption& entry = *menuOptions[option];
        entry.selected = option == menuSelection;
        if (!entry.selected) continue;
        const Vec3 at = entry.object->Position();
        cursor->object->SetPosition(at.x - kCursorGap, at.y, cursor->object->Position().z);
    }
    const Vec3 at = object->LocalPosition();
    object->SetLocalPosition(EaseToward(at.x, 0, Easing::PerFrameRate()), at.y, at.z);
}

void ArenaRetryMenu::ResetMenuPosition() {
    for (const Ref<MenuOption>& option : menuOptions) {
        const float z = option->object->LocalPosition().z;
        option->object->SetLocalPosition(option->start.x, option->start.y, z);
    }
}

void ArenaRetryMenu::State_Transition() {
    if (genericTimer < kLeaveTicks) {
        genericTimer += HXStage::frame;
        return;
    }
    HXSaveManager::activatedDialogZones.Fill(false);
    const std::string_view destination =
        menuSelection == kLeave ? WayOut() : std::string_view(Scenes::CurrentName());
    HXScreenTransition::WipeTo(destination);
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    // The timer stays at its limit, so another tick in this state would start the wipe again.
    SetEnabled(false);
}

// Back to the hub the challenge was taken in, else to the map until the ladder has been climbed, and then to
// the arena's own menu.
std::string_view ArenaRetryMenu::WayOut() {
    const HXStage& stage = *HXStage::currentStage;
    if (!stage.returnScene.empty()) {
        // A hub position whose x is 0 or less counts as none recorded, and the checkpoint then
        // stays off.
        if (stage.returnSceneIsHub && HXStage::hubCheckpointPos.x > 0) {
            HXStage::checkpointEnabled = true;
            HXStage::checkpointPos = HXStage::hubCheckpointPos;
        }
        return stage.returnScene;
    }
    if (HXSaveManager::challengeRecord[kLastLadderChallenge] < 1) {
        return HXSaveManager::gameMode == HXGameMode::CLASSIC ? "ClassicMenu" : "AdventureMenu";
    }
    HXSaveManager::menuToLoad = HXSaveManager::MENU_ARENA;
    return "ArenaMenu";
}

}  // namespace headlong
