/*
 * Runs a list of shops that alternates between two states: choosing an option, and waiting for the
 * window it opened to go away. Confirming stocks a new window, keeps it in `targetMenu` and
 * switches to the wait, which hands control back once the window has slid low enough or is gone.
 * `menuSelection` holds the choice between ticks and is written to the option list before the list
 * is used. The parts menu shares the wait and the sliding but has an empty main state.
 */
#include "game/hub/classic_shop/menu_classic_shop_hub.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/menu_classic.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/items/menu_exchange.hpp"
#include "game/menus/items/menu_shop.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

/// Every option at the place it rests, at its own depth.
void PutOptionsBack(const Array<Ref<MenuOption>>& options) {
    for (const Ref<MenuOption>& option : options) {
        const Vec3 at = option->object->LocalPosition();
        option->object->SetLocalPosition(option->start.x, option->start.y, at.z);
    }
}

/// The list slides up out of view while the menu that it opened is in front. That menu slides down as it
/// leaves, and once it is low enough the list comes back over it.
bool WaitForSubMenu(Object& list, const Ref<Object>& menu, float& timer, float ticks) {
    // Eases on every call, including those that return false, so the list keeps sliding during the
    // wait.
    EaseLocalY(list, kMenuAwayUp, Easing::PerFrameRate());
    // The minimum wait comes before the height test; without it, a menu that starts out below
    // `kMenuGoneY` would pass for one that is leaving.
    if (timer < MenuClassicShopHub::kWaitTicks) {
        timer += ticks;
        return false;
    }
    // An empty reference counts as gone. A menu at exactly -100 still holds the list back.
    if (menu && menu->LocalPosition().y >= MenuClassicShopHub::kMenuGoneY) return false;
    // The hub also uses this timer for the input lock of its list, so it starts from 0 when the
    // list returns.
    timer = 0;
    return true;
}

}  // namespace

DESCRIBE_CLASS(MenuClassicShopHub, Component) {
    FIELDS(cursor, menuOptions, description, shopTypes, shopkeepers, vadodRozeri, shopMenu, exchangeMenu);
    FIELDS(partsMenu);
}

DESCRIBE_CLASS(MenuParts, Component) {
    FIELDS(pfBossLabel, pfCheckmark, cursor, menuOptions);
}

void MenuClassicShopHub::Begin() {
    buttonCount = menuOptions.Count();
    // The lock runs on the unscaled clock, in keeping with the `HXStage::frame` ticks that the
    // wait counts.
    list.Bind(menuOptions, cursor, {.lockClock = MenuClock::UNSCALED});
    // A locked option stays in the list; `State_Main` refuses to open it.
    if (vadodRozeri && IsVadod(HXSaveManager::character)) menuOptions[0]->locked = true;
    state = &MenuClassicShopHub::State_Main;
}

void MenuClassicShopHub::Tick() {
    // The step is told whether a sub menu is being waited for, and the state runs only when it
    // allows.
    if (MenuStep(state == &MenuClassicShopHub::State_WaitForMenu)) state.Run(*this);
}

void MenuClassicShopHub::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    // Selecting first lets the list navigate from `menuSelection`, even if that was changed
    // elsewhere since the last tick.
    list.Select(menuSelection);
    list.Navigate(input, genericTimer);
    menuSelection = list.Selection();
    description->GetTextMesh()->SetText(
        HXStage::WrapText(description->paragraph[menuSelection], kDescriptionWidth));

    // While input is locked the list still slides and highlights, but confirm and cancel are not
    // looked at.
    if (!list.IsUnlocked(genericTimer)) {
        UpdateMenuPosition();
        return;
    }
    // Tested first, so the last option never reaches `OpenShop`: of 4 options, 3 goes back and 0
    // to 2 open something.
    if (IsBack(menuSelection)) {
        if (input.confirm || input.cancel) Destroy(object);
    } else if (input.confirm && !menuOptions[menuSelection]->locked) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        targetMenu = OpenShop(menuSelection);
        state = &MenuClassicShopHub::State_WaitForMenu;
    }
    UpdateMenuPosition();
}

Ref<MenuShop> MenuClassicShopHub::NewShop() {
    return Instantiate(shopMenu);
}

// Each window is stocked straight after it is made. An empty result is no dead end, since the wait
// treats it as a menu already gone.
Ref<Object> MenuClassicShopHub::OpenShop(int option) {
    const MenuClassic& map = *parentMenu;
    switch (shopTypes[option]) {
        case HXShopType::SHOP_CLASSIC: {
            const Ref<MenuShop> shop = NewShop();
            shop->itemsForSale = map.itemsForSale;
            shop->itemCosts = map.itemCosts;
            shop->starCardRequirements = map.starCardRequirements;
            // One entry per item cost, all without a track, which keeps the list as long as the
            // costs.
            shop->musicID.assign(map.itemCosts.Count(), HXMusicTrack::NONE);
            return shop->object;
        }
        case HXShopType::SHOP_NPC: {
            const Ref<MenuShop> shop = NewShop();
            shopkeepers[option]->StockShop(*shop);
            return shop->object;
        }
        case HXShopType::MUSIC: {
            const Ref<MenuShop> shop = NewShop();
            shop->StockVinyls(map.musicForSale, map.musicStarCardRequirements);
            return shop->object;
        }
        case HXShopType::EXCHANGE: return Instantiate(exchangeMenu)->object;
    }
    return {};
}

void MenuClassicShopHub::State_WaitForMenu() {
    if (WaitForSubMenu(*object, targetMenu, genericTimer, HXStage::frame))
        state = &MenuClassicShopHub::State_Main;
}

void MenuClassicShopHub::UpdateMenuPosition() {
    list.Select(menuSelection);
    list.Highlight();
    EaseLocalY(*object, kMenuOpenY, Easing::PerFrameRate());
}

void MenuClassicShopHub::ResetMenuPosition() {
    PutOptionsBack(menuOptions);
}

void MenuParts::Begin() {
    buttonCount = menuOptions.Count();
    // With no options the list stays unbound, which is why `UpdateMenuPosition` asks `IsBound`
    // before it selects.
    if (buttonCount > 0) list.Bind(menuOptions, cursor);
    state = &MenuParts::State_Main;
}

void MenuParts::Tick() {
    if (MenuStep(state == &MenuParts::State_WaitForMenu)) state.Run(*this);
}

void MenuParts::State_WaitForMenu() {
    // Counts in `deltaTime`, where the shop hub counts in `HXStage::frame`.
    if (WaitForSubMenu(*object, targetMenu, genericTimer, HXStage::deltaTime)) state = &MenuParts::State_Main;
}

void MenuParts::UpdateMenuPosition() {
    if (list.IsBound()) {
        list.Select(menuSelection);
        list.Highlight();
    }
    EaseLocalY(*object, kMenuOpenY, Easing::PerFrameRate());
}

void MenuParts::ResetMenuPosition() {
    PutOptionsBack(menuOptions);
}

}  // namespace headlong
