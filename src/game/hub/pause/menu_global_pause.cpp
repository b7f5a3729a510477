/*
 * Runs a pause menu whose windows form a vertical strip, slid so that the current one is in view.
 * State_FolderSelect moves between windows, and entering one hands the input to that window's own
 * state. The miscellaneous window opens sub-menus, during which this menu is parked out of sight,
 * or saves and leaves for the main menu. Begin fills the counters, lists and badge grid from the
 * save data before the first tick. `currentWindow`, `menuSelection` and `state` are what the
 * drawing code and the input code share.
 */
#include "game/hub/pause/menu_global_pause.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr std::string_view kHeroNames[] = {"Zeriv", "Vadod", "Dadaz", "Rerir"};

}  // namespace

DESCRIBE_RECORD(MenuFolder) {
    FIELDS(icon, iconOff, iconOn, folderTabs, content, currentFolder);
}

DESCRIBE_CLASS(MenuGlobalPause, Component) {
    FIELDS(folder, windows, tabOn, tabOff);
    FIELDS(playerInfoSprite, playerInfoName, playerSprites);
    FIELDS(powerupIcon, detailSlots, detailName, detailScrollbar, detailXOffsetRegular,
           detailXOffsetSelected);
    FIELDS(overviewCounters, itemCounters, timeCapsules, timeCapsuleSprites, itemDescription,
           powerupSortingOrder);
    FIELDS(recordTabs, recordTabSprites, recordNames, recordTimes, recordRanks, recordRankSprites,
           recordScrollbar);
    FIELDS(stageName, stageIcon, stageIconSprites, stageTime, stageParTime, hudCollectibles,
           hudCollectibleSprites);
    FIELDS(hudVinylID, hudChestItem);
    FIELDS(npcTabs, npcTabSprites, npcNames, npcScrollbar, npcNameHeader, npcSpecies, npcHome,
           npcPreviewSprite, npcPreviewFloorY);
    FIELDS(badgeCursor, badgeOrder, badges, badgeBlankSprites, badgeSprites, badgeScrollbar, badgeName,
           badgeDescription);
    FIELDS(cursor, menuOptions, menuJukebox, menuAlbum, menuGuide, menuSettings, quitHint, unsavedQuitHint);
}

void MenuGlobalPause::Begin() {
    ShowCounters();
    // The selection starts one past the last option, which means none: no row is marked and the
    // cursor is not moved until State_Misc is entered.
    buttonCount = menuSelection = menuOptions.Count();
    detailList.Bind(detailSlots.Count(), detailScrollbar, kDetailSpan);
    recordList.Bind(recordTabs.Count(), recordScrollbar, kRecordSpan);
    npcList.Bind(npcTabs.Count(), npcScrollbar, kNPCSpan);
    badgeRows.Bind(kBadgeRows, badgeScrollbar, kBadgeSpan);
    // Rounds up so that a partly filled row counts: 13 badges in rows of 4 would give (13 + 3) / 4
    // = 4 rows.
    badgeRows.length = (badgeOrder.Count() + kBadgeColumns - 1) / kBadgeColumns;
    PlaceBadgeCursorOnLastBadge();
    // The rows' icons first: the lists are drawn into them.
    MakeRowIcons();
    CreateOverviewList();
    UpdateRecordsList();
    UpdateBadges();
    UpdateItemList(false);
    state = &MenuGlobalPause::State_FolderSelect;
    MarkHeroAsMet();
    HideCharactersInClassicMode();
    // The order must match the options on screen and the same array in ConfirmOption, because the
    // index ties an option to its menu. An option without a menu is locked; options beyond these
    // four are left as they are.
    const Ref<Object> subMenus[] = {menuJukebox, menuAlbum, menuGuide, menuSettings};
    for (int option = 0; option < std::min<int>(std::size(subMenus), menuOptions.Count()); ++option)
        menuOptions[option]->locked = !subMenus[option];
    ShowFolderIcons();
}

void MenuGlobalPause::ShowCount(const Ref<Object>& counter, int value) {
    counter->GetInChildren<TextMesh>(Inactive::Include)->SetText(fmt::format("{}", value));
}

void MenuGlobalPause::ShowCounters() {
    ShowCount(itemCounters[COUNTER_CRYSTALS], Save::totalCrystals);
    ShowCount(itemCounters[COUNTER_GOLDGEMS], Save::totalGoldGems);
    ShowCount(itemCounters[COUNTER_CORES], Save::totalCores);
    ShowCount(itemCounters[COUNTER_LOGS], Save::TotalLogs());
    // `counter` indexes both this array and `overviewCounters`, so the values must stay in the
    // order of the counter constants.
    const int totals[] = {Save::totalCrystals, Save::totalGoldGems, Save::TotalStarCards(),
                          Save::totalCores,    Save::totalTiks,     Save::totalShades,
                          Save::totalFlowers,  Save::TotalLogs()};
    for (int counter = COUNTER_CRYSTALS; counter <= COUNTER_LOGS; ++counter)
        ShowCount(overviewCounters[counter], totals[counter]);
}

// Splits the badge's index into a column, a visible row and a scroll offset, where row plus offset
// is the real row. With 5 columns and 3 visible rows, index 23 gives column 3 and real row 4,
// shown as row 2 at offset 2. A badge that is not in the order counts as index 0.
void MenuGlobalPause::PlaceBadgeCursorOnLastBadge() {
    const auto found = std::ranges::find(badgeOrder, Save::lastBadgeObtained);
    const int at = found == badgeOrder.end() ? 0 : static_cast<int>(found - badgeOrder.begin());
    currentBadgeColumn = at % kBadgeColumns;
    badgeRows.row = std::min(at / kBadgeColumns, kBadgeRows - 1);
    badgeRows.offset = std::max(at / kBadgeColumns - (kBadgeRows - 1), 0);
    // `badges` is indexed by the visible row alone, without the scroll offset.
    badgeCursor->SetPosition(badges[badgeRows.row * kBadgeColumns + currentBadgeColumn]->object->Position());
}

void MenuGlobalPause::MakeRowIcons() {
    for (const Ref<Object>& row : detailSlots) {
        const Ref<HXHudDigit> icon = Instantiate(powerupIcon, {.parent = row});
        icon->object->SetLocalPosition(kRowIconOffset);
        icon->GetRenderer()->sortingOrder = kIconOrder;
        powerups.push_back(icon);
    }
}

// Raises the current hero's flag to at least 1 and keeps a higher value. A negative hero index
// falls back to the first hero, and a number that is 0, negative or past the end of the flags
// changes nothing.
void MenuGlobalPause::MarkHeroAsMet() {
    const int hero = std::max(HeroIndex(Save::character), 0);
    const int id = Save::GetNPCNumber(kHeroNames[hero]);
    if (id > 0 && id < Save::npcFlag.Count())
        Save::npcFlag[id] = std::max<std::uint8_t>(Save::npcFlag[id], 1);
    playerInfoSprite->sprite = playerSprites[hero];
    playerInfoName->Show(hero);
}

void MenuGlobalPause::HideCharactersInClassicMode() {
    if (Save::gameMode != HXGameMode::CLASSIC) return;
    folder[WINDOW_LOG].folderTabs[TAB_NPCS]->object->SetActive(false);
}

void MenuGlobalPause::Tick() {
    // MenuStep decides whether the state runs in this tick. The sliding and the cursor go on
    // either way.
    if (MenuStep(state == &MenuGlobalPause::State_WaitForMenu)) state.Run(*this);
    EaseWindows();
    UpdateMenuPosition();
}

void MenuGlobalPause::EaseWindows() {
    EaseLocalY(*windows, kWindowHeight * currentWindow, Easing::PerFrameRate());
    const Vec3 at = windows->LocalPosition();
    windows->SetLocalPosition(0, at.y, at.z);
}

void MenuGlobalPause::UpdateMenuPosition() {
    for (int option = 0; option < menuOptions.Count(); ++option) {
        MenuOption& shown = *menuOptions[option];
        shown.selected = option == menuSelection;
        // With the selection past the end each row is skipped here, so the cursor stays where it
        // was.
        if (!shown.selected) continue;
        const Vec3 at = shown.object->Position();
        cursor->object->SetPosition(at.x - kCursorGap, at.y);
    }
}

void MenuGlobalPause::LateTick() {
    SpriteRenderer& preview = *npcPreviewSprite;
    if (!preview.sprite) return;
    const Sprite& shown = *preview.sprite;
    Object& figure = *preview.object;
    const Vec3 at = figure.LocalPosition();
    // The height of the pivot above the sprite's bottom edge, in scaled units. Adding it to the
    // floor keeps differently sized figures standing on one line: pivot 0.5, height 64, scale 1
    // and a floor of -40 give y -8.
    const float pivot = shown.shape.pivot.y * shown.shape.size.y * figure.LocalScale().y;
    figure.SetLocalPosition(at.x, npcPreviewFloorY + pivot, at.z);
}

void MenuGlobalPause::ShowFolderIcons() {
    for (int window = 0; window < folder.Count(); ++window) {
        const MenuFolder& drawer = folder[window];
        drawer.icon->sprite = window == currentWindow ? drawer.iconOn : drawer.iconOff;
    }
}

void MenuGlobalPause::State_FolderSelect() {
    const HXMenuInput& input = HXStage::menuInput;
    if (currentTab == 0) currentTab = 1;
    // The window moves before confirm is tested, so pressing both in one tick acts on the new
    // window.
    if (input.down && currentWindow < folder.Count() - 1) {
        ++currentWindow;
        HXAudio::PlaySfx(HXAudio::SFX_MOVE);
    } else if (input.up && currentWindow > 0) {
        --currentWindow;
        HXAudio::PlaySfx(HXAudio::SFX_MOVE);
    }
    ShowFolderIcons();

    if (input.confirm && currentWindow == WINDOW_CLOSE) {
        Close(true);
    } else if (input.cancel || input.menuPause) {
        // Cancel and the pause button close without the sound that the close entry plays. On that
        // entry, right does nothing.
        Close(false);
    } else if ((input.right || input.confirm) && currentWindow < WINDOW_CLOSE) {
        EnterFolder();
    }
}

void MenuGlobalPause::EnterFolder() {
    MenuFolder& drawer = folder[currentWindow];
    // The icon goes dark while the folder has the input; State_FolderSelect lights it again
    // through ShowFolderIcons.
    drawer.icon->sprite = drawer.iconOff;
    if (drawer.currentFolder == 0) drawer.currentFolder = 1;
    switch (currentWindow) {
        case WINDOW_INVENTORY:
            UpdateItemList(true);
            cursor->object->SetActive(true);
            state = &MenuGlobalPause::State_Inventory;
            break;
        case WINDOW_LOG: state = &MenuGlobalPause::State_Log; break;
        case WINDOW_BADGES:
            badgeCursor->SetActive(true);
            state = &MenuGlobalPause::State_Badges;
            break;
        default:
            cursor->object->SetActive(true);
            menuSelection = 0;
            state = &MenuGlobalPause::State_Misc;
            break;
    }
    HXAudio::PlaySfx(HXAudio::SFX_SELECT);
}

void MenuGlobalPause::Close(bool withSound) {
    if (withSound) HXAudio::PlaySfx(HXAudio::SFX_SELECT);
    if (worldMap && worldMap->newMission) worldMap->newMission->object->SetActive(true);
    // Cleared so that no state runs again on a menu that is being destroyed.
    state = nullptr;
    Destroy(object);
}

void MenuGlobalPause::State_Misc() {
    const HXMenuInput& input = HXStage::menuInput;
    if (input.up || input.down) {
        // Adding `buttonCount - 1` steps back without going negative: with 5 options, up from 0
        // gives 4 % 5 = 4, and down from 4 gives 5 % 5 = 0. Down wins when both are pressed. The
        // list must not be empty, as the count is the divisor.
        menuSelection = (menuSelection + (input.down ? 1 : buttonCount - 1)) % buttonCount;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    if (input.cancel && menuSelection != buttonCount - 1) {
        menuSelection = buttonCount - 1;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    if (input.confirm) {
        ConfirmOption();
        // A sub-menu or the quit has the rest of the frame: leaving now would strand it.
        if (state != &MenuGlobalPause::State_Misc) return;
    }
    if (input.left || input.cancel) LeaveMisc();
}

void MenuGlobalPause::ConfirmOption() {
    const Ref<Object> subMenus[] = {menuJukebox, menuAlbum, menuGuide, menuSettings};
    // Options up to the settings index open a sub-menu; a later one saves and quits. The bound
    // also keeps the index inside the four-entry array.
    if (menuSelection < OPTION_SETTINGS + 1) {
        const Ref<Object>& menu = subMenus[menuSelection];
        if (!menu || menuOptions[menuSelection]->locked) return;
        targetMenu = OpenSubMenu(menu);
        // Moved away and not deactivated, since this menu must keep ticking for State_WaitForMenu
        // to notice that the sub-menu is gone and bring it back.
        object->SetLocalPosition(0, kOutOfSight, 0);
        state = &MenuGlobalPause::State_WaitForMenu;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        return;
    }
    SaveAndQuit();
}

void MenuGlobalPause::SaveAndQuit() {
    Save::SaveToFile(Save::fileSlot);
    // Leaving at once would take the save strip away with the map before it could be read, and the player
    // would believe the game kept. The menu stays, under the strip, until the player chooses to go unsaved.
    if (Save::unsavedProgress && !std::exchange(quitUnsaved, true)) {
        if (quitHint) quitHint->SetText(unsavedQuitHint);
        HXAudio::PlayMenuSfx(HXAudio::SFX_INVALID);
        return;
    }
    // State_Transition counts up from here, so the timer has to be cleared before the state
    // changes.
    genericTimer = 0;
    state = &MenuGlobalPause::State_Transition;
    cursor->optionSelected = true;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    HXAudio::FadeMusic(kMusicFade);
}

void MenuGlobalPause::LeaveMisc() {
    // One past the end again, so that no option stays marked while the folders are being chosen.
    menuSelection = buttonCount;
    cursor->object->SetActive(false);
    state = &MenuGlobalPause::State_FolderSelect;
}

void MenuGlobalPause::State_WaitForMenu() {
    if (targetMenu) return;
    object->SetLocalPosition(0, 0, 0);
    // `menuSelection` was not touched, so the player returns to the option that opened the
    // sub-menu.
    state = &MenuGlobalPause::State_Misc;
}

void MenuGlobalPause::State_Transition() {
    // Holds the scene for `kQuitTicks` after the music starts to fade.
    if (genericTimer < kQuitTicks) {
        genericTimer += HXStage::deltaTime;
        return;
    }
    LeaveScene({.type = HXTransitionTypes::WIPE,
                .speed = kWipeSpeed,
                .scene = "MainMenu",
                .menuToLoad = Save::MENU_MAIN});
    // Without this LeaveScene would be called again on each further tick, as the timer stays full.
    state = nullptr;
}

}  // namespace headlong
