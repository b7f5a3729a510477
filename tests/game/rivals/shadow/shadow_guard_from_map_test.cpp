#include "game/hub/map/menu_world_map_confirm.hpp"
#include "game/menus/items/menu_item_select.hpp"
#include "game/menus/items/menu_item_set.hpp"
#include "game/player/hx_player.hpp"
#include "game/rivals/shadow/player_shadow.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/world_map_test.hpp"

namespace headlong {
namespace {

class ShadowGuardFromTheMap : public AdventureMapTest {};

// As a player would, once the shadow guard is bought (by then the first stage is long cleared): it is worn
// from the map's stage panel, and then a guard in the stage brings out the double.
TEST_F(ShadowGuardFromTheMap, WornFromTheMapItBringsOutADoubleAtAGuardInTheStage) {
    HXSaveManager::inventory[static_cast<int>(HXPowerup::SHADOW_GUARD)] = 1;
    HXSaveManager::timeRecord[1] = 6507;
    EnterMap();
    Press(KeyCode::Z);
    const Ref<MenuWorldMapConfirm> panel = FindFirst<MenuWorldMapConfirm>();
    ASSERT_TRUE(panel);
    // The place has its say first.
    for (int line = 0; line < 20 && panel->state == &MenuWorldMapConfirm::State_Dialog; ++line) {
        Step(30);
        Press(KeyCode::Z);
    }
    Step(10);
    ASSERT_TRUE(panel->state == &MenuWorldMapConfirm::State_Main);
    Press(KeyCode::DownArrow);
    ASSERT_EQ(panel->menuSelection, MenuWorldMapConfirm::OPTION_ITEMS);
    Press(KeyCode::Z);
    Step(30);
    const Ref<MenuItemSet> sets = FindFirst<MenuItemSet>();
    ASSERT_TRUE(sets);
    Press(KeyCode::Z);  // the first set
    Step(30);
    const Ref<MenuItemSelect> editor = FindFirst<MenuItemSelect>();
    ASSERT_TRUE(editor);
    Press(KeyCode::DownArrow);  // its first slot
    Press(KeyCode::Z);
    Press(KeyCode::RightArrow);  // from nothing to the shadow guard
    Press(KeyCode::Z);
    EXPECT_TRUE(HXSaveManager::WornSet().powerups.Contains(HXPowerup::SHADOW_GUARD));
    Press(KeyCode::Escape);
    Press(KeyCode::Escape);
    Press(KeyCode::UpArrow);  // keep
    Press(KeyCode::Z);
    StepUntil([&] { return !sets; }, 120);
    Step(30);
    ASSERT_TRUE(panel);
    while (panel && panel->menuSelection != MenuWorldMapConfirm::OPTION_START) Press(KeyCode::UpArrow);
    Press(KeyCode::Z);

    StepUntil([] { return HXPlayer::IsRegistered() && CountActive<HXPlayer>() > 0; }, 900);
    Ref<HXPlayer> hero;
    for (HXPlayer& found : HXPlayer::Active()) hero = &found;
    ASSERT_TRUE(hero);
    StepUntil([&] { return hero->onGround && HXStage::timeEnabled; }, 900);
    Step(30);
    EXPECT_TRUE(hero->IsPowerupActive(HXPowerup::SHADOW_GUARD));
    Press(KeyCode::Space);
    Step(10);
    EXPECT_TRUE(hero->playerShadowCurrent);
    EXPECT_EQ(CountActive<PlayerShadow>(), 1);
    Shoot("shadow_guard_in_the_stage");
}

}  // namespace
}  // namespace headlong
