/*
 * Drives a confirmation panel as a state machine: Tick runs the current State_ method, and the
 * main state redraws the panel, moves the selection and then acts on it. From there control passes
 * to a dialogue state, to a wait while a sub-menu is open, or to a timed transition that records
 * the choice and leaves the scene. The states share menuSelection and genericTimer, which counts
 * down as an input lock in the main state and up as a delay in the transition. Begin must run
 * first: it swaps the icon templates for copies and counts the options.
 */
#include "game/hub/map/menu_world_map_confirm.hpp"

#include "engine/base/log.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/map_seams.hpp"
#include "game/hub/map/menu_classic.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/menus/items/menu_item_set.hpp"
#include "game/menus/items/menu_shop.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

// Working values such as menuSelection, genericTimer and buttonCount are left out of these lists;
// Begin derives the last of them from menuOptions.
DESCRIBE_CLASS(MenuWorldMapConfirm, Component) {
    FIELDS(cursor, menuOptions, dialogBox, hideFromDialog, stageInfo, hubInfo, stageName, stageRecord);
    FIELDS(stageDescription, stageSprite, stageRank, hubName, pfCharacterPortrait, pfItemBox, itemIcon);
    FIELDS(potionSlot, spriteBottom, spriteMiddle, spriteTop, spriteBottle, bottleRenderer, stageIcon);
    FIELDS(sceneToLoad, cutsceneToLoad, hubIcon, hubSceneToLoad, arenaID, arenaSceneAdventure,
           arenaSceneClassic);
    FIELDS(arenaSceneClassicIncomplete, debugItems, debugStages, powerups, potions, selectedStageID);
    FIELDS(selectedStageStoryFlag, selectedStageType, menuItems, menuShop, shopMenus, shopkeepers);
    FIELDS(shopStoryFlagRequirement, targetLocation, classicMenu);
}

int StageRecord(int stageID) {
    const Array<int>& records = HXSaveManager::timeRecord;
    return stageID >= 0 && stageID < records.Count() ? records[stageID] : 0;
}

// Hands out a reference into the save's own array, so the array needs at least one set for the
// fallback, and the reference must not be kept across a change to the array.
const HXItemSet& WornItemSet() {
    const Array<HXItemSet>& sets = HXSaveManager::itemSets;
    const int set = HXSaveManager::activeItemSet;
    return set >= 0 && set < sets.Count() ? sets[set] : sets[0];
}

std::string_view TutorialOf(HXCharacterID character) {
    switch (character) {
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: return "Tutorial1Vadod";
        case HXCharacterID::DADAZ: return "Tutorial1Dadaz";
        case HXCharacterID::RERIR: return "Tutorial1Rerir";
        default: return "Tutorial1";
    }
}

void MenuWorldMapConfirm::Begin() {
    debugItems = debugStages = false;
    HXSaveManager::SanitizeItemSets();
    buttonCount = menuOptions.Count();
    const HXItemSet& worn = WornItemSet();
    // The icon, its box and the worn powerup share one index, so pfItemBox and worn.powerups need
    // at least as many entries as itemIcon.
    for (int i = 0; i < itemIcon.Count(); ++i) {
        const Ref<HXHudDigit> icon = Instantiate(itemIcon[i], {.parent = object});
        icon->object->SetPosition(pfItemBox[i]->Position() + Vec3(0, 0, -1));
        icon->GetRenderer()->sortingOrder = kIconOrder;
        icon->SetDigitValue(static_cast<int>(worn.powerups[i]));
        // From here on the slot holds the copy, which is what DrawItems updates later.
        itemIcon[i] = icon;
    }
    DrawPotion();
    if (hideFromDialog->IsActive()) state = &MenuWorldMapConfirm::State_Main;
}

void MenuWorldMapConfirm::Tick() {
    if (MenuStep(state == &MenuWorldMapConfirm::State_WaitForMenu)) state.Run(*this);
}

void MenuWorldMapConfirm::DrawItems() {
    const HXItemSet& worn = WornItemSet();
    for (int i = 0; i < itemIcon.Count(); ++i) itemIcon[i]->SetDigitValue(static_cast<int>(worn.powerups[i]));
}

void MenuWorldMapConfirm::DrawPotion() {
    const HXItemSet& worn = WornItemSet();
    HXSaveManager::DrawPotion(worn.powerups, worn.activePotions, potionSlot, *bottleRenderer,
                              {spriteBottle, spriteBottom, spriteMiddle, spriteTop});
}

bool MenuWorldMapConfirm::IsPowerupActive(HXPowerup powerup) const {
    // Both calls return a reference to the same set, so the two iterators belong to one range; a
    // WornItemSet that returned by value would break the comparison.
    return std::ranges::find(WornItemSet().powerups, powerup) != WornItemSet().powerups.end();
}

bool MenuWorldMapConfirm::Classic() const {
    return HXSaveManager::gameMode == HXGameMode::CLASSIC;
}

bool MenuWorldMapConfirm::HasShop() const {
    const int id = selectedStageID;
    return (id < shopMenus.Count() && shopMenus[id]) || (id < shopkeepers.Count() && shopkeepers[id]);
}

bool MenuWorldMapConfirm::QuickShopOpen() const {
    return HXSaveManager::storyFlag[shopStoryFlagRequirement[selectedStageID]] != 0;
}

// The dialogue and transition states call this too, so the panel goes on easing towards kMenuOpenY
// in them.
void MenuWorldMapConfirm::UpdateMenuPosition() {
    for (int i = 0; i < buttonCount; ++i) menuOptions[i]->selected = i == menuSelection;
    const Vec3 at = menuOptions[menuSelection]->object->Position();
    cursor->object->SetPosition(Vec2(at.x - 32, at.y));
    EaseLocalY(*object, kMenuOpenY, Easing::PerFrameRate());
}

void MenuWorldMapConfirm::ShowStage() {
    pfCharacterPortrait->SetDigitValue(static_cast<int>(HXSaveManager::character));
    hubInfo->SetActive(IsHub());
    stageInfo->SetActive(!IsHub());
    if (IsHub()) {
        stageSprite->sprite = hubIcon[selectedStageID];
        return;
    }
    stageSprite->sprite = stageIcon[selectedStageID];
    stageRecord->GetTextMesh()->SetText(HXStage::TimeToString(StageRecord(selectedStageID)));
    if (!stageRank) return;
    const Array<std::uint8_t>& ranks = HXSaveManager::timeRank;
    const int rank = selectedStageID >= 0 && selectedStageID < ranks.Count() ? ranks[selectedStageID] : 0;
    // A stored rank above kMaxRank is drawn as 0: 5 stays 5, 6 becomes 0.
    stageRank->SetDigitValue(rank <= kMaxRank ? rank : 0);
}

void MenuWorldMapConfirm::State_Main() {
    ShowStage();
    // Checked before any input is read, so a press made while the box is open cannot also move the
    // cursor or start the stage.
    if (dialogBox && dialogBox->IsOpen()) {
        hideFromDialog->SetActive(false);
        state = &MenuWorldMapConfirm::State_Dialog;
        return;
    }
    if (IsHub()) {
        MenuOption& shop = *menuOptions[OPTION_QUICKSHOP];
        // The order matters: the hub's story flag is looked up only when the hub has a shop.
        shop.locked = Classic() || !HasShop() || !QuickShopOpen();
        shop.object->SetActive(!Classic());
    }
    Navigate();
    Choose();
    UpdateMenuPosition();
}

void MenuWorldMapConfirm::Navigate() {
    const HXMenuInput& input = HXStage::menuInput;
    const int last = buttonCount - 1;
    if (input.right && !Classic() && IsHub() && menuSelection != OPTION_QUICKSHOP) {
        // Kept so that left returns to the same row: right from OPTION_ITEMS and then left lands
        // on OPTION_ITEMS again.
        lastOption = menuSelection;
        menuSelection = OPTION_QUICKSHOP;
    } else if (input.left && IsHub() && menuSelection == OPTION_QUICKSHOP) {
        menuSelection = lastOption;
    } else if (input.up && menuSelection != OPTION_QUICKSHOP) {
        // The quick shop at index 0 stays out of the vertical cycle: with four options, up from 1
        // wraps to 3 and down from 3 wraps to 1.
        menuSelection = menuSelection - 1 == OPTION_QUICKSHOP ? last : menuSelection - 1;
    } else if (input.down && menuSelection != OPTION_QUICKSHOP) {
        menuSelection = menuSelection == last ? OPTION_START : menuSelection + 1;
    } else if (input.cancel && menuSelection < last) {
        menuSelection = last;
        // Choose runs next in the same frame and would take this same cancel press as closing the
        // panel; the lock makes it wait for a later one.
        genericTimer = kCancelLock;
    } else {
        return;
    }
    HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
}

void MenuWorldMapConfirm::Choose() {
    // While the lock lasts, confirm and cancel choose nothing, though Navigate can still move the
    // cursor.
    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
        return;
    }
    const HXMenuInput& input = HXStage::menuInput;
    const int last = buttonCount - 1;
    if (input.confirm && menuSelection == OPTION_QUICKSHOP) {
        OpenQuickShop();
    } else if (input.confirm && menuSelection == OPTION_START) {
        HXStage::checkpointEnabled = false;
        HXSaveManager::stageDoorFlags.Fill(false);
        HXStage::checkpointPos = {};
        // The lock may have overshot to just below zero, so the count up to kStartTicks begins
        // from an exact 0.
        genericTimer = 0;
        state = &MenuWorldMapConfirm::State_Transition;
        cursor->optionSelected = true;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        HXAudio::FadeMusic(kMusicFade);
        if (classicMenu) {
            classicMenu->newMusic = false;
            classicMenu->swapTimer = kSwapHold;
            log::Info("The classic map holds its music: newMusic {}", classicMenu->newMusic);
        }
    } else if (menuSelection == OPTION_ITEMS && (input.confirm || (input.cancel && OPTION_ITEMS == last))) {
        const Ref<MenuItemSet> items = Instantiate(menuItems);
        items->sourceMenu = this;
        targetMenu = items->object;
        state = &MenuWorldMapConfirm::State_WaitForMenu;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    } else if (menuSelection == last && (input.confirm || input.cancel)) {
        if (dialogBox) dialogBox->Close();
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        Destroy(object);
        state = nullptr;
    }
}

void MenuWorldMapConfirm::OpenQuickShop() {
    // The cursor can rest on this option while it is locked, so the gate is tested again and a
    // confirm there does nothing.
    if (!QuickShopOpen()) return;
    const int id = selectedStageID;
    // A menu made for this hub wins over a shopkeeper, who instead stocks a copy of the general
    // shop menu.
    if (id < shopMenus.Count() && shopMenus[id]) {
        targetMenu = Instantiate(shopMenus[id]);
    } else if (id < shopkeepers.Count() && shopkeepers[id]) {
        const Ref<MenuShop> shop = Instantiate(menuShop);
        shopkeepers[id]->StockShop(*shop);
        targetMenu = shop->object;
    } else {
        return;
    }
    state = &MenuWorldMapConfirm::State_WaitForMenu;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

void MenuWorldMapConfirm::BackToMain() {
    hideFromDialog->SetActive(true);
    state = &MenuWorldMapConfirm::State_Main;
}

void MenuWorldMapConfirm::State_Dialog() {
    const HXMenuInput& input = HXStage::menuInput;
    if (input.confirm || input.cancel) {
        if (dialogBox) dialogBox->Close();
        // This only sets the state, so the press that closes the box is not also read as a choice
        // in this call.
        BackToMain();
    } else if (dialogBox && !dialogBox->IsOpen()) {
        BackToMain();
    }
    UpdateMenuPosition();
}

void MenuWorldMapConfirm::State_WaitForMenu() {
    EaseLocalY(*object, kAwayY, Easing::PerFrameRate());
    if (targetMenu) return;
    // The main state never redraws the item icons or the potion, so a change made in the sub-menu
    // has to be picked up here.
    DrawItems();
    DrawPotion();
    state = &MenuWorldMapConfirm::State_Main;
}

std::string MenuWorldMapConfirm::RecordedScene() const {
    if (!IsHub()) return sceneToLoad[selectedStageID];
    const std::string& hub = hubSceneToLoad[selectedStageID];
    return hub == kTutorialHubMisspelt ? std::string(TutorialOf(HXSaveManager::character)) : hub;
}

std::string MenuWorldMapConfirm::TargetScene() const {
    const int id = selectedStageID;
    // The arena is settled before hubSceneToLoad is looked at. Outside the adventure, a challenge
    // record of 0 leads to arenaSceneClassicIncomplete and 1 or more to arenaSceneClassic.
    if (IsHub() && id == arenaID) {
        if (HXSaveManager::gameMode == HXGameMode::ADVENTURE) return arenaSceneAdventure;
        return HXSaveManager::challengeRecord[HXSaveManager::REQUIRED_HUB_CHALLENGE] >= 1
                   ? arenaSceneClassic
                   : arenaSceneClassicIncomplete;
    }
    if (IsHub()) {
        if (hubSceneToLoad[id] != kTutorialHub) return hubSceneToLoad[id];
        // Although the method is const, it writes to the save here, so asking for the scene is not
        // free of side effects.
        HXSaveManager::tutorialTarget = HXSaveManager::gameMode == HXGameMode::ADVENTURE ? 1 : 3;
        return std::string(TutorialOf(HXSaveManager::character));
    }
    // With a record of 0 and a cutscene named, the adventure goes to the cutscene; once the record
    // is 1 or more, the same id goes straight to sceneToLoad.
    if (!Classic() && StageRecord(id) <= 0 && !cutsceneToLoad[id].empty()) return cutsceneToLoad[id];
    return sceneToLoad[id];
}

void MenuWorldMapConfirm::State_Transition() {
    if (genericTimer < kStartTicks) {
        genericTimer += HXStage::deltaTime;
        UpdateMenuPosition();
        return;
    }
    HXSaveManager::debugStageName = RecordedScene();
    HXSaveManager::debugStageID = selectedStageID;
    HXSaveManager::activatedDialogZones.Fill(false);
    LeaveScene({.type = HXTransitionTypes::WIPE,
                .speed = kWipeSpeed,
                .scene = TargetScene(),
                .menuToLoad = HXSaveManager::MENU_BOOTUP});
    // genericTimer stays at or above kStartTicks, so another run of this state would leave the
    // scene a second time.
    SetEnabled(false);
}

}  // namespace headlong
