/*
 * Resets the menu state at startup and keeps one manager alive across scenes. Later ones reread
 * the preferences and destroy their object before they reach the global data or the resolution.
 */
#include "game/save/hx_save_manager.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/platform/display.hpp"
#include "engine/scene/world.hpp"

namespace headlong {
namespace {

const OnStartup forgetMenus([] {
    MenuState::menuToLoad = MenuState::MENU_BOOTUP;
    MenuState::currentArenaChallenge = MenuState::tutorialTarget = MenuState::bossIntroLine = 0;
    MenuState::lastCinemaID = MenuState::debugStageID = 0;
    MenuState::debugStageName.clear();
});

}  // namespace

REGISTER_CLASS(HXSaveManager, Component);

void HXSaveManager::Create() {
    LoadPrefs();
    Display::cursorVisible = false;
    // Must precede `LoadGlobalData`, which would replace badges earned since the last save.
    if (currentSave) return Destroy(object);
    LoadGlobalData();
    SetResolution(screenSize);
    KeepAcrossLoads(object);
    currentSave = this;
}

}  // namespace headlong
