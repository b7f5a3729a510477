/*
 * Opens one menu as the scene begins, picked by the number the previous scene left in
 * `HXSaveManager::menuToLoad`.
 */
#include "game/menus/framework/menu_spawner.hpp"

#include "engine/base/log.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuSpawner, Component) {
    FIELDS(menuList, menuMusicList, defaultMenu);
}

// The index is checked before the entry is read. The default is returned unchecked, so `menuList`
// must hold a template there.
int MenuSpawner::EntryFor(int value) const {
    if (menuList.HasIndex(value) && menuList[value]) return value;
    log::Warning("{}: no menu for menuToLoad {}, so entry {} opens", object->Path(), value, defaultMenu);
    return defaultMenu;
}

void MenuSpawner::Begin() {
    const int value = HXSaveManager::menuToLoad;
    const int entry = EntryFor(value);
    openedMenu = Instantiate(menuList[entry], {.position = Vec3(0), .angle = 0});
    // Music follows the entry really opened, while the fade below follows the value asked for. A
    // value without a menu thus gets the default entry's music.
    if (menuMusicList.HasIndex(entry) && menuMusicList[entry]) HXAudio::PlayMusic(menuMusicList[entry], 0);
    // The boot-up menu opens the scene itself.
    if (value > HXSaveManager::MENU_BOOTUP) StartTransition(HXTransitionTypes::FADE_IN, kFadeSpeed);
}

}  // namespace headlong
