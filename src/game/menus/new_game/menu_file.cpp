/*
 * Draws the cards of the save slots and turns a choice there into a loaded game, a new game or the
 * deletion of marked files. Begin reads the slots, then Tick runs the current state: State_Main
 * takes input, State_Transition counts the way out, and State_WaitForMenu holds until the opened
 * menu is gone and rereads the slots. Which of a card's off, on and error objects are active is
 * also what the row locks and ChooseSlot decide by, so drawing a card sets what can be done with
 * it. Slots count from 1, the arrays from 0.
 */
#include "game/menus/new_game/menu_file.hpp"

#include <fmt/format.h>

#include <numeric>
#include <stdexcept>

#include "engine/base/log.hpp"
#include "engine/content/description.hpp"
#include "engine/content/value_type.hpp"
#include "engine/math/scalar.hpp"
#include "engine/platform/user_files.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/new_game/menu_character_select.hpp"
#include "game/menus/new_game/menu_game_mode.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/file_failure.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr int kTicksPerSecond = 60;
constexpr int kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int kTicksPerHour = 60 * kTicksPerMinute;
constexpr int kFirstStage = 1;
constexpr int kGlobeFlag = 18;
constexpr int kMapOpenedFlag = 0;  ///< The world map moves it on as it first opens.
constexpr int kGlobeStage = 11;
/// The most that a count's box on a card has room for, and more than any count reaches in play.
constexpr int kMostShownCount = 99999;
constexpr int kDeletePrompt = 0;
constexpr int kUndoPrompt = 1;

void Write(const Ref<MenuText>& text, std::string_view value) {
    text->GetTextMesh()->SetText(value);
}

/// A damaged file may hold any number at all.
void WriteCount(const Ref<MenuText>& text, std::int64_t count) {
    // A negative count shows as 0, and 1000000 as 99999.
    Write(text, fmt::format("{}", Clamp<std::int64_t>(count, 0, kMostShownCount)));
}

/// The file's active set must fit the file's own bottle, and hold only potions.
void RequireDrawable(const PlayerData& data) {
    const HXItemSet& worn = data.itemSets[data.activeItemSet];
    const auto& potions = worn.activePotions;
    constexpr int kPotionCount = Items::POTION_JUMP_UP + 1;
    // Entries past the last potion kind may exist as long as they are zero. An array that is no
    // longer than the kinds skips the loop.
    for (int kind = kPotionCount; kind < potions.Count(); ++kind) {
        if (potions[kind] != 0) throw std::invalid_argument("a potion count is not of a potion");
    }
    // The starting 0 makes the total an int, so counts of a narrower type do not wrap as they add
    // up.
    const int units = std::accumulate(potions.begin(), potions.end(), 0);
    if (units > Items::GetPotionSlots(data.potionSlotExpansionLevel))
        throw std::invalid_argument("the potions do not fit in the bottle");
}

// A negative part means that it is not known: one in the date gives the placeholder alone, one in
// the time gives the date without the time. Hour 9, minute 5 and second 7 print as 09:05'07.
std::string DateOf(const PlayerData& data) {
    if (data.fileDateYear < 0 || data.fileDateMonth < 0 || data.fileDateDay < 0) return "???\?/?\?/??";
    const std::string date = fmt::format("{}/{}/{}", data.fileDateYear, data.fileDateMonth, data.fileDateDay);
    if (data.fileDateHour < 0 || data.fileDateMinute < 0 || data.fileDateSecond < 0) return date;
    return fmt::format("{} {:02}:{:02}'{:02}", date, data.fileDateHour, data.fileDateMinute,
                       data.fileDateSecond);
}

bool CanLoad(std::string_view scene) {
    return !scene.empty() && Scenes::Exists(scene);
}

}  // namespace

DESCRIBE_CLASS(MenuFilePanel, Component) {
    FIELDS(off, on, error, unsaved, gameMode, playTime, crystals, goldGems, starCards, timeCapsules,
           fileDate);
    FIELDS(pfCharacterPortrait, pfItemBox, potionSlot, bottleRenderer, spriteBottom, spriteMiddle, spriteTop);
    FIELDS(spriteBottle);
}

DESCRIBE_CLASS(MenuFile, Component) {
    FIELDS(cursor, menuOptions, deleteText, pfSliderBar, pfSliderText, fileParent, files, characterIcons);
    FIELDS(clearIcons, pfPowerupIcon, gameModeMenu, characterMenu, tutorialPromptMenu);
}

void MenuFile::Begin() {
    menuSelection = 0;
    buttonCount = menuOptions.Count();
    list.Bind(menuOptions, cursor);
    setForDeletion.assign(files.Count(), false);
    // The order is set on a mark's own text and on that of its direct children, no deeper.
    for (const Ref<Object>& mark : clearIcons) {
        if (const auto text = mark->Get<RichText>()) text->sortingOrder = kClearMarkSortingOrder;
        for (Object* child : mark->Children()) {
            if (const auto text = child->Get<RichText>()) text->sortingOrder = kClearMarkSortingOrder;
        }
    }
    // Needs setForDeletion at its full size, since Redraw looks up each slot's mark to decide on
    // the cover.
    LoadFiles();
    state = &MenuFile::State_Main;
}

void MenuFile::Tick() {
    if (MenuStep(state == &MenuFile::State_WaitForMenu)) state.Run(*this);
}

// Reading the slots.

void MenuFile::LoadFiles() {
    for (int slot = 1; slot <= files.Count(); ++slot) {
        // A slot without a card is passed over, and the slots after it keep their numbers.
        if (files[slot - 1]) GetFileInfo(slot);
    }
}

// Ends in one of three pictures: empty when there is no file, error when it cannot be parsed or
// fails RequireDrawable, else the game itself.
void MenuFile::GetFileInfo(int fileSlot) {
    const int index = fileSlot - 1;
    MenuFilePanel& panel = *files[index];
    if (!HXSaveManager::FileExists(fileSlot)) {
        ShowEmpty(panel);
        return;
    }
    PlayerData data;
    const bool isReadable =
        LoggingFailure(fmt::format("reading savefile {} for the file select", fileSlot), [&] {
            // Parsing and checking finish before the card is touched, so a bad file never leaves
            // one half drawn.
            data = ParsedUserFile(fmt::format("{}.json", fileSlot), [](std::string_view text) {
                PlayerData read = PlayerData::FromJson(text);
                RequireDrawable(read);
                return read;
            });
        });
    if (!isReadable) return ShowError(panel);
    Redraw(panel, index, data);
}

void MenuFile::ShowEmpty(MenuFilePanel& panel) {
    if (panel.unsaved) panel.unsaved->SetActive(false);
    panel.off->SetActive(true);
    panel.on->SetActive(false);
    panel.error->SetActive(false);
    // An empty set with no boxes to fill just removes the icons of an earlier reading.
    MakeItemIcons(panel, HXItemSet(), 0);
}

// The off object is hidden too, so that the card does not count as empty and ChooseSlot offers no
// new game on it.
void MenuFile::ShowError(MenuFilePanel& panel) {
    if (panel.unsaved) panel.unsaved->SetActive(false);
    panel.off->SetActive(false);
    panel.on->SetActive(false);
    panel.error->SetActive(true);
    MakeItemIcons(panel, HXItemSet(), 0);
}

void MenuFile::Redraw(MenuFilePanel& panel, int index, const PlayerData& data) {
    if (panel.unsaved) panel.unsaved->SetActive(false);
    // The cover lies over a card that stays on: a marked slot therefore shows as empty and as a
    // game at once, and ChooseSlot relies on that.
    panel.off->SetActive(setForDeletion[index]);
    panel.on->SetActive(true);
    panel.error->SetActive(false);
    panel.mode = data.gameMode;
    if (data.gameMode == HXGameMode::CLASSIC) Write(panel.gameMode, "Classic");
    if (data.gameMode == HXGameMode::ADVENTURE) Write(panel.gameMode, "Adventure");

    const int hero = static_cast<int>(data.character);
    panel.pfCharacterPortrait->SetDigitValue(hero);
    Write(panel.playTime, PlayTimeToString(data.playTime));
    WriteCount(panel.crystals, data.totalCrystals);
    WriteCount(panel.goldGems, data.totalGoldGems);
    WriteCount(panel.starCards, HXSaveManager::TotalStarCards(data));
    // Counts the capsules whose entry is not zero; the values themselves do not matter.
    WriteCount(panel.timeCapsules, std::ranges::count_if(data.timeCapsules, [](auto c) { return c != 0; }));

    const HXItemSet& worn = data.itemSets[data.activeItemSet];
    MakeItemIcons(panel, worn, HXSaveManager::GetItemSlots(data.itemSlotExpansionLevel));
    DrawPotion(panel, data.itemSets, data.activeItemSet, data.potionSlotExpansionLevel);
    Write(panel.fileDate, DateOf(data));

    // The selector's pictures begin with an empty frame, so hero 2 is picture 3 here but picture 2
    // in the portrait above.
    if (characterIcons.HasIndex(index)) characterIcons[index]->SetDigitValue(hero + 1);
    if (clearIcons.HasIndex(index)) clearIcons[index]->SetActive(data.storyFlag[kClearedGameFlag] != 0);
}

// The first boxes stay visible whatever shownBoxes is, and the rest are shown only below it. With
// four boxes and shownBoxes at 3, boxes 0 to 2 get an icon and box 3 is hidden; at 0 no box gets
// one.
void MenuFile::MakeItemIcons(MenuFilePanel& panel, const HXItemSet& worn, int shownBoxes) {
    // The old icons are separate objects, so they must be destroyed before the list that leads to
    // them is cleared. Otherwise each reread would stack new ones on top.
    for (const Ref<HXHudDigit>& icon : panel.itemIcon) Destroy(icon ? icon->object : nullptr);
    panel.itemIcon.clear();
    constexpr int kAlwaysShown = Items::DEFAULT_ITEM_SLOTS;
    for (int box = 0; box < panel.pfItemBox.Count(); ++box) {
        if (box >= kAlwaysShown) panel.pfItemBox[box]->SetActive(box < shownBoxes);
        if (box >= shownBoxes) continue;
        const Vec3 at = panel.pfItemBox[box]->Position() + Vec3(0, 0, -1);
        // As a child of the on object, the icon is hidden along with it.
        const Ref<HXHudDigit> icon = Instantiate(pfPowerupIcon, {.position = at, .parent = panel.on});
        // A set with fewer powerups than boxes fills the remaining ones with the NONE picture.
        icon->SetDigitValue(
            static_cast<int>(worn.powerups.HasIndex(box) ? worn.powerups[box] : HXPowerup::NONE));
        icon->GetRenderer()->sortingOrder = kItemIconSortingOrder;
        panel.itemIcon.push_back(icon);
    }
}

void MenuFile::DrawPotion(MenuFilePanel& f, const Array<HXItemSet>& itemSets, int activeItemSet,
                          int potionLevel) {
    // Cleared first, so that a layer this bottle does not fill keeps nothing from the last
    // drawing.
    for (const Ref<SpriteRenderer>& layer : f.potionSlot) layer->sprite = nullptr;
    const HXItemSet& set = itemSets[activeItemSet];
    Items::DrawPotion(set.powerups, set.activePotions, f.potionSlot, *f.bottleRenderer,
                      {f.spriteBottle, f.spriteBottom, f.spriteMiddle, f.spriteTop}, potionLevel);
}

// Rounds down to whole seconds: 234420 ticks are 1 hour, 65 minutes in all and so 5 past the hour,
// and 3907 seconds in all and so 7, giving 1:05'07. A negative time counts as 0. The limit is one
// tick short of 1000 hours, so hours never pass three digits.
std::string MenuFile::PlayTimeToString(double t) {
    if (t >= kPlayTimeLimit) return "999:59'59+";
    const auto ticks = static_cast<long long>(Max(t, 0.0));
    return fmt::format("{}:{:02}'{:02}", ticks / kTicksPerHour, (ticks / kTicksPerMinute) % 60,
                       (ticks / kTicksPerSecond) % 60);
}

// Marks.

void MenuFile::Undo(int fileIndex, bool checkFileExists) {
    setForDeletion[fileIndex] = false;
    MenuFilePanel& panel = *files[fileIndex];
    // Without the check the cover simply comes off, which suits a slot whose card lies beneath it.
    // With it, the off object stays on where no file exists, as it is then the picture of an empty
    // slot.
    panel.off->SetActive(checkFileExists && !HXSaveManager::FileExists(fileIndex + 1));
    if (const auto card = panel.object->Get<SpriteRenderer>()) card->sortingOrder = kRestingSortingOrder;
}

// Only forgets the marks; no file is deleted. An index of -1 matches no slot and so keeps none.
void MenuFile::ClearMarks(int keptIndex) {
    for (int i = 0; i < setForDeletion.Count(); ++i) {
        if (setForDeletion[i] && i != keptIndex) Undo(i, false);
    }
}

void MenuFile::ToggleMark() {
    const int index = fileSelection - 1;
    if (setForDeletion[index]) {
        Undo(index, false);
    } else {
        // Nothing happens to the file yet: Leave deletes it, and until then the mark can be taken
        // back.
        setForDeletion[index] = true;
        Selected().off->SetActive(true);
        if (const auto card = Selected().object->Get<SpriteRenderer>())
            card->sortingOrder = kMarkedSortingOrder;
    }
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

// The screen.

void MenuFile::ShowSlotLocks() {
    const MenuFilePanel& panel = Selected();
    // A card in error cannot be played but can still be deleted, and an empty slot has nothing to
    // delete. A marked card still shows its game, so the delete row stays open for the undo.
    list.column.SetLocked(OPTION_SLOT, panel.ShowsError());
    list.column.SetLocked(OPTION_DELETE, !panel.ShowsGame() && !panel.ShowsError());
    deleteText->Show(setForDeletion[fileSelection - 1] ? kUndoPrompt : kDeletePrompt);
    // Slot 1 stands at 24 + 128 = 152, slot 3 at 200.
    pfSliderBar->SetLocalPosition(kSlotMarkerStep * fileSelection + kSlotMarkerStart, 0, -1);
    Write(pfSliderText, fmt::format("File {}", fileSelection));
}

void MenuFile::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    list.Navigate(input, genericTimer, menuSelection);

    if (menuSelection == OPTION_SLOT && (input.left || input.right)) {
        const int slots = files.Count();
        // Wraps at both ends: with three slots, left from 1 goes to 3 and right from 3 goes to 1.
        // Left wins if both are pressed.
        fileSelection = input.left ? (fileSelection == 1 ? slots : fileSelection - 1)
                                   : (fileSelection == slots ? 1 : fileSelection + 1);
        HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
        cursor->Refresh(kCursorRefresh);
    }
    // Comes after the change of slot and before confirm is looked at, so the locks tested below
    // belong to the slot now selected.
    ShowSlotLocks();

    if (list.IsUnlocked(genericTimer)) {
        // Cancel leaves only from the last row. Leave destroys this menu's object, hence the
        // return before anything more is moved.
        const bool isLast = menuSelection == buttonCount - 1;
        if (isLast && (input.confirm || input.cancel)) {
            Leave();
            return;
        }
        if (input.confirm && menuSelection == OPTION_SLOT) ChooseSlot();
        if (input.confirm && menuSelection == OPTION_DELETE && !list.column.IsLocked(OPTION_DELETE))
            ToggleMark();
    }
    UpdateMenuPosition();
}

void MenuFile::ChooseSlot() {
    MenuFilePanel& panel = Selected();
    if (panel.ShowsError()) return;
    // Must be asked before loading: a marked slot shows both its game and the cover, and has to
    // start a new game.
    if (panel.ShowsEmpty()) {
        StartNewGame();
    } else {
        LoadSlot();
    }
}

void MenuFile::StartNewGame() {
    const int index = fileSelection - 1;
    HXSaveManager::NewGame(static_cast<std::uint8_t>(fileSelection));
    newGameOnFreshFile = !setForDeletion[index];
    ClearMarks(index);
    // State_WaitForMenu deletes the slot's file if it finds this set, so a value from an earlier
    // attempt must not survive.
    newGameMenu = false;
    genericTimer = 0;
    const bool classicIsOpen = HXSaveManager::badges[kClassicBadge] != 0;
    targetMenu = OpenSubMenu(classicIsOpen ? gameModeMenu : characterMenu);
    // Either menu may have been opened; the one that is there gets the way back to this one, and
    // the other lookup finds nothing.
    if (const auto modeMenu = targetMenu->Get<MenuGameMode>()) modeMenu->fileMenu = this;
    if (const auto heroMenu = targetMenu->Get<MenuCharacterSelect>()) heroMenu->fileMenu = this;
    state = &MenuFile::State_WaitForMenu;
    cursor->optionSelected = true;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

void MenuFile::LoadSlot() {
    cursor->optionSelected = true;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    // A file that has gone bad since it was read stays where it is, and says so.
    if (!HXSaveManager::LoadFromFile(fileSelection)) {
        ShowError(Selected());
        return;
    }
    // Set only once the load has succeeded, so a failed one leaves the current slot number alone.
    HXSaveManager::fileSlot = static_cast<std::uint8_t>(fileSelection);
    // Read now: the play clock may run in the menus too.
    playedBefore = HasBeenPlayed();
    // Going into a game drops the marks on other slots without deleting their files.
    ClearMarks(-1);
    genericTimer = 0;
    state = &MenuFile::State_Transition;
}

void MenuFile::Leave() {
    for (int slot = 1; slot <= setForDeletion.Count(); ++slot) {
        if (setForDeletion[slot - 1]) HXSaveManager::DeleteFile(slot);
    }
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    Destroy(object);
}

// On failure the state stays as it is, and the card tells of it once the opened menu has closed.
// On success the wait is skipped and the tutorial prompt opens.
void MenuFile::NewGameSaved(bool saved) {
    Undo(false);
    if (!saved) {
        ReportSaveFailure();
        return;
    }
    // Straight on into the game, without first coming back to the slots.
    ClearMarks(-1);
    newGameMenu = false;
    targetMenu = {};
    playedBefore = false;
    // Already at the limit, so State_Transition goes on at its next run instead of counting 30
    // ticks.
    genericTimer = kLeaveTicks;
    state = &MenuFile::State_Transition;
}

// Any one of the three signs is enough.
bool MenuFile::HasBeenPlayed() {
    return HXSaveManager::timeRecord[kFirstStage] > 0 || HXSaveManager::playTime > 0 ||
           HXSaveManager::storyFlag[kMapOpenedFlag] != 0;
}

// Although const, this may rewrite the save manager's lastEventScene. A scene that is empty or
// does not exist falls back to the adventure menu.
std::string MenuFile::NextScene() const {
    if (Selected().mode != HXGameMode::ADVENTURE) return "ClassicMenu";
    const bool beforeTheGlobe = HXSaveManager::storyFlag[kGlobeFlag] == 1 &&
                                HXSaveManager::timeRecord[kGlobeStage] < 1 && CanLoad("DuzorOvudi1");
    if (beforeTheGlobe) HXSaveManager::lastEventScene = "Cutscene_RoyalPalace_Globe";
    if (CanLoad(HXSaveManager::lastEventScene)) return HXSaveManager::lastEventScene;
    return "AdventureMenu";
}

void MenuFile::State_Transition() {
    if (genericTimer < kLeaveTicks) {
        genericTimer += HXStage::deltaTime;
        UpdateMenuPosition();
        return;
    }
    if (playedBefore) {
        HXAudio::FadeMusic(kMusicFade);
        LeaveScene({.type = HXTransitionTypes::WIPE,
                    .speed = kWipeSpeed,
                    .scene = NextScene(),
                    .menuToLoad = HXSaveManager::MENU_BOOTUP});
        // Keeps later ticks from asking for the scene change again while the wipe runs.
        SetEnabled(false);
        return;
    }
    targetMenu = OpenSubMenu(tutorialPromptMenu);
    state = &MenuFile::State_WaitForMenu;
}

void MenuFile::ReportSaveFailure() {
    // Only noted here, because the reread on the way back hides the notice on every card it draws.
    saveFailed = true;
    HXSaveManager::unsavedProgress = false;
}

void MenuFile::State_WaitForMenu() {
    EaseLocalY(*object, kMenuAwayUp, Easing::PerFrameRate());
    if (targetMenu) return;
    // Before LoadFiles, so that the slot is read as empty again.
    if (newGameMenu) HXSaveManager::DeleteFile(fileSelection);
    LoadFiles();
    // With the check, as the slot may have no file now and must then keep its empty picture.
    Undo(fileSelection - 1, true);
    // After LoadFiles, which would otherwise switch the notice off again.
    if (saveFailed && Selected().unsaved) Selected().unsaved->SetActive(true);
    saveFailed = false;
    genericTimer = 0;  // what counted the way out is no lock on the way back
    state = &MenuFile::State_Main;
    newGameMenu = false;
}

void MenuFile::UpdateMenuPosition() {
    list.Select(menuSelection);
    list.Highlight();
    const float k = Easing::PerFrameRate();
    const Vec3 at = fileParent->Position();
    // The row moves left as the slot number grows: slot 3 eases toward x = -992, two spacings of
    // 496.
    fileParent->SetPosition(EaseToward(at.x, (fileSelection - 1) * -kPanelSpacing, k), at.y, at.z);
    const Vec3 own = object->Position();
    // Also brings the menu back down after State_WaitForMenu has moved it away.
    object->SetPosition(own.x, EaseToward(own.y, kMenuOpenY, k), own.z);
}

// Puts the options back at their starting x and y, and keeps the depth they have now.
void MenuFile::ResetMenuPosition() {
    for (const Ref<MenuOption>& option : menuOptions) {
        const Vec3 at = option->object->LocalPosition();
        option->object->SetLocalPosition(option->start.x, option->start.y, at.z);
    }
}

}  // namespace headlong
