#pragma once

#include "engine/base/array.hpp"
#include "engine/base/enum.hpp"
#include "engine/scene/component.hpp"
#include "game/hub/map/map_seams.hpp"
#include "game/menus/framework/option_list.hpp"
#include "game/menus/framework/sub_menu_opener.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class HXHubNPC;
class HXHudDigit;
class MenuCursor;
class MenuExchange;
class MenuOption;
class MenuParts;
class MenuShop;
class MenuText;

/// What an option of the shop hub opens.
enum class HXShopType {
    SHOP_CLASSIC,  ///< Classic mode's own item shop, stocked by the map.
    SHOP_NPC,      ///< A hub character's wares.
    MUSIC,         ///< The map's vinyls.
    EXCHANGE,
};
DESCRIBE_ENUM(HXShopType, SHOP_CLASSIC, SHOP_NPC, MUSIC, EXCHANGE)

/// Classic mode has no hubs to walk through, so the map keeps its shops in one list: each option opens a
/// shop window with its stock, or the exchange, and the last goes back to the map. The list slides up out
/// of the way while a shop is open and comes back as the shop slides down.
class MenuClassicShopHub final : public ClassicMapShop, public SubMenuOpener {
public:
    static constexpr int kDescriptionWidth = 40;  ///< Characters.
    static constexpr float kWaitTicks = 20;       ///< Before a shop that slides away hands back the list.
    static constexpr float kMenuGoneY = -100;     ///< A shop this low is on its way out.

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;  ///< The last goes back to the map.
    Ref<MenuText> description;           ///< Paragraph i tells of option i.
    Array<HXShopType> shopTypes;         ///< By option.
    Array<Ref<HXHubNPC>> shopkeepers;    ///< By option; those of SHOP_NPC options sell their stock.
    bool vadodRozeri = false;            ///< The first option is closed to Vadod, on foot or on the bike.
    Ref<MenuShop> shopMenu;              ///< Templates.
    Ref<MenuExchange> exchangeMenu;
    Ref<MenuParts> partsMenu;  ///< Kept for a checklist that no option opens yet.

    int menuSelection = 0;
    int buttonCount = 0;
    float genericTimer = 0;  ///< Unscaled ticks: the input lock, then the wait for a shop.

    static void Describe(Description<MenuClassicShopHub>& type);

    void Begin() override;
    void Tick() override;

    void State_Main();
    void State_WaitForMenu();

    void UpdateMenuPosition();
    /// Every option back where it rests.
    void ResetMenuPosition();

    bool IsBack(int option) const { return option == buttonCount - 1; }

private:
    /// The window or exchange of an option, stocked; empty when the option opens nothing.
    Ref<Object> OpenShop(int option);
    Ref<MenuShop> NewShop();

    OptionList list;
};

/// A checklist menu with the frame of the shop hub: boss labels with check marks. Nothing opens it yet,
/// and it reads no input, so it cannot be left.
class MenuParts final : public Component, public SubMenuOpener {
public:
    HXObjectState state;
    Ref<HXHudDigit> pfBossLabel;  ///< Templates.
    Ref<Object> pfCheckmark;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;
    int menuSelection = 0;
    Ref<MenuClassic> parentMenu;
    int buttonCount = 0;
    float genericTimer = 0;  ///< Ticks.

    static void Describe(Description<MenuParts>& type);

    void Begin() override;
    void Tick() override;

    void State_Main() {}
    void State_WaitForMenu();

    void UpdateMenuPosition();
    void ResetMenuPosition();

private:
    OptionList list;
};

}  // namespace headlong
