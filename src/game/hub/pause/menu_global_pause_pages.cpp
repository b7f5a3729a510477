// The pages of the map's pause menu: the inventory, the log and the badges.

#include <algorithm>
#include <cctype>
#include <ranges>

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/pause/menu_global_pause.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/held_scroll.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

// Caps OwnedItems, and with it the overview's grid and the item rows of the details list. At eight
// icons a row, 50 items fill six rows and put two in a seventh.
constexpr int kMaxOwnedItems = 50;
constexpr int kFirstCounters[] = {MenuGlobalPause::COUNTER_CRYSTALS, MenuGlobalPause::COUNTER_GOLDGEMS,
                                  MenuGlobalPause::COUNTER_STARCARDS, MenuGlobalPause::COUNTER_CORES};
constexpr std::string_view kNullPreview = "null";

// clang-format off
constexpr std::string_view kSpecies[] = {
    "Unknown", "Cat", "Bird", "Bear", "Panda", "Red Panda", "Monkey", "Dog", "Deer", "Fox", "Rabbit", "Dragon",
    "Bat", "Boar", "Otter", "Raccoon", "Goat", "Hedgehog", "Reptilian", "Unknown", "Mouse", "Ferret", "Plant",
    "Robot", "Pangolin", "Oryx",
};
// clang-format on
constexpr std::string_view kHomes[] = {"Unknown", "Vorev Or", "Zodor Ez", "Zediduri", "Rozeri"};

void SetText(const Ref<MenuText>& text, std::string_view shown) {
    text->GetTextMesh()->SetText(shown);
}

// Looks an index up with a range check and gives null outside the list, so blank rows and absent
// sprites need no checks of their own at the callers. The pointer aims into the list itself: the
// list must outlive it and stay unchanged while it is in use.
template <class T>
const T* Entry(const Array<T>& list, int index) {
    return index >= 0 && index < list.Count() ? &list[index] : nullptr;
}

bool AnyCapsuleFound() {
    return std::ranges::any_of(Save::timeCapsules, [](std::uint8_t capsule) { return capsule != 0; });
}

/// The order in which a reader would look a name up: letters without regard to case, then as written.
bool NameBefore(std::string_view a, std::string_view b) {
    // Taking an unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char outside ASCII can have.
    const auto folded = [](unsigned char c) { return std::tolower(c); };
    const auto ai = a | std::views::transform(folded);
    const auto bi = b | std::views::transform(folded);
    // Both directions are tried because neither being less means that the names differ at most in
    // case. Only then does the plain comparison decide: "Anna" comes before "anna", since 'A' is
    // 65 and 'a' is 97. That keeps the order strict, as the sort requires.
    if (std::ranges::lexicographical_compare(ai, bi)) return true;
    if (std::ranges::lexicographical_compare(bi, ai)) return false;
    return a < b;
}

// Drops the title for sorting alone: "Dr Tuvor" has its space at index 2, so the key is "Tuvor"
// and the character is listed under T. The rows and the card still show the full name.
std::string_view SortingName(int id) {
    const std::string_view name = Save::GetNPCName(id);
    return name == MenuGlobalPause::kSortedAsTuvor ? name.substr(name.find(' ') + 1) : name;
}

}  // namespace

// The inventory.

Array<HXPowerup> MenuGlobalPause::OwnedItems() const {
    Array<HXPowerup> owned;
    for (const HXPowerup item : powerupSortingOrder) {
        const int value = static_cast<int>(item);
        // The range tests must come before the inventory is read, as the sorting order may hold
        // ids that the inventory has no entry for.
        if (value <= 0 || value >= Save::inventory.Count() || Save::inventory[value] == 0) continue;
        if (owned.Count() == kMaxOwnedItems) break;
        owned.push_back(item);
    }
    return owned;
}

// Counters must stay ahead of items, because UpdateItemList stops placing counters at the first
// item. The capsule counter joins once a capsule is found, which moves the first item from entry 4
// to entry 5.
Array<MenuGlobalPause::DetailEntry> MenuGlobalPause::DetailEntries() const {
    Array<DetailEntry> entries;
    for (const int counter : kFirstCounters) entries.push_back({.counter = counter});
    if (AnyCapsuleFound()) entries.push_back({.counter = COUNTER_LOGS});
    for (const HXPowerup item : OwnedItems()) entries.push_back({.item = item});
    return entries;
}

// Meant to run once per menu: it creates new grid icons and removes none, so a second call would
// lay another set over the first.
void MenuGlobalPause::CreateOverviewList() {
    ShowCount(itemCounters[COUNTER_STARCARDS], Save::TotalStarCards());

    int taken = 0;
    for (int capsule = 0; capsule < std::min(Save::timeCapsules.Count(), timeCapsuleSprites.Count());
         ++capsule) {
        // Found capsules are packed into the strip without gaps, each keeping its own sprite: with
        // capsules 0 and 3 found, slots 0 and 1 show sprites 0 and 3. Once the slots run out, the
        // rest are passed over.
        if (Save::timeCapsules[capsule] == 0 || taken == timeCapsules.Count()) continue;
        const Ref<Object>& shown = timeCapsules[taken++];
        shown->SetActive(true);
        shown->FindChild("sprite")->Get<SpriteRenderer>()->sprite = timeCapsuleSprites[capsule];
    }

    const Array<HXPowerup> owned = OwnedItems();
    const int n = owned.Count();
    // Full rows start four steps left of the centre, and a shorter last row is shifted by half its
    // own width instead. With 11 items, inFullRows is 8 and the base rises by 16 to y -216. The
    // first row runs from x -128 to 96 about the centre; the other three icons sit at -48, -16 and
    // 16, 32 pixels lower.
    const int inFullRows = n / kGridColumns * kGridColumns;
    const Vec3 base = kGridCentre + Vec3(0, static_cast<float>((n - 1) / kGridColumns) * kGridStep / 2, 0);
    const Ref<Object>& page = folder[WINDOW_INVENTORY].content[TAB_OVERVIEW];
    for (int k = 0; k < n; ++k) {
        const int column = k % kGridColumns;
        const float x = k < inFullRows ? kGridStep * column - kGridStep * 4
                                       : kGridStep * column - kGridStep / 2 * (n % kGridColumns);
        const Ref<HXHudDigit> icon = Instantiate(powerupIcon, {.parent = page});
        icon->object->SetLocalPosition(base + Vec3(x, -kGridStep * static_cast<float>(k / kGridColumns), 0));
        icon->GetRenderer()->sortingOrder = kIconOrder;
        icon->SetDigitValue(static_cast<int>(owned[k]));
    }
}

// Places the counters and fills the rows on each call. The description and the scrollbar are
// refreshed only with updateText, so a call after a move of the highlight must pass true.
void MenuGlobalPause::UpdateItemList(bool updateText) {
    const Array<DetailEntry> entries = DetailEntries();
    // State_Inventory navigates before it calls this, so a move is bounded by the length stored by
    // an earlier call.
    detailList.length = entries.Count();
    for (int e = 0; e < entries.Count() && entries[e].counter >= 0; ++e) {
        Object& counter = *itemCounters[entries[e].counter];
        // A counter is a single object that travels with its row rather than one copy per row.
        // With offset 2, entry 3 goes to row 1, while entries 0 and 1 get negative rows and are
        // parked out of view.
        const int r = e - detailList.offset;
        if (r >= 0 && r < detailSlots.Count()) {
            counter.SetPosition(detailSlots[r]->Position() + kCounterOffset);
        } else {
            counter.SetLocalPosition(kAway, 0, 0);
        }
    }
    for (int r = 0; r < detailSlots.Count(); ++r) {
        const DetailEntry* entry = Entry(entries, detailList.Entry(r));
        // Counter rows and rows past the end both fall back to NONE here; a counter row gets its
        // content from the counter object placed above.
        const HXPowerup item = entry && entry->counter < 0 ? entry->item : HXPowerup::NONE;
        powerups[r]->SetDigitValue(static_cast<int>(item));
        SetText(detailName[r], Save::GetItemName(item));
    }
    if (!updateText) return;
    const DetailEntry* selected = Entry(entries, detailList.Selected());
    const std::string_view text = selected && selected->counter >= 0
                                      ? Save::GetCollectableDescription(selected->counter)
                                      : Save::GetItemDescription(selected ? selected->item : HXPowerup::NONE);
    SetText(itemDescription, HXStage::WrapText(text, kTextWidth));
    detailList.PlaceScrollbar();
}

void MenuGlobalPause::State_Inventory() {
    // Leaving has to hide the shared cursor here, since the rest of this state, which positions
    // it, is skipped.
    if (ChangeTabs(folder[WINDOW_INVENTORY].folderTabs.Count())) {
        cursor->object->SetActive(false);
        return;
    }
    EnhanceScrolling();
    ShowCount(overviewCounters[COUNTER_STARCARDS], Save::TotalStarCards());
    ShowCount(overviewCounters[COUNTER_LOGS], Save::TotalLogs());
    if (folder[WINDOW_INVENTORY].currentFolder == TAB_DETAILS + 1) {
        cursor->object->SetPosition(detailSlots[detailList.row]->Position() + kDetailCursorOffset);
        if (detailList.Navigate(HXStage::menuInput)) UpdateItemList(true);
    } else {
        cursor->object->SetPosition(kAway, 0, 0);
    }
    // Needed on every tick, even without a move: the counters take their positions from the rows,
    // and EaseDetailRows keeps sliding those sideways.
    UpdateItemList(false);
    EaseDetailRows();
}

void MenuGlobalPause::EaseDetailRows() {
    const float k = Easing::PerFrameRate();
    for (int r = 0; r < detailSlots.Count(); ++r) {
        Object& row = *detailSlots[r];
        const float target = r == detailList.row ? detailXOffsetSelected : detailXOffsetRegular;
        // Only x is eased; y and z are written back as read, so the spacing of the rows survives.
        const Vec3 at = row.LocalPosition();
        row.SetLocalPosition(EaseToward(at.x, target, k), at.y, at.z);
    }
}

// Expects currentFolder to be at least 1 on entry, as taking one from an unsigned 0 would wrap to
// 255. Left from the first tab gives 0, which means leaving; cancel leaves too but keeps the tab
// number. The limit tabsAllowed holds back moves to the right and nothing else.
bool MenuGlobalPause::ChangeTabs(int tabsAllowed) {
    const HXMenuInput& input = HXStage::menuInput;
    MenuFolder& drawer = folder[currentWindow];
    if (input.left) {
        --drawer.currentFolder;
        HXAudio::PlaySfx(HXAudio::SFX_MOVE);
    } else if (input.right && drawer.currentFolder < tabsAllowed) {
        ++drawer.currentFolder;
        HXAudio::PlaySfx(HXAudio::SFX_MOVE);
    }
    // At 0 no tab would match and every page would be switched off, so the page last open is left
    // showing as the player goes back to the strip.
    if (drawer.currentFolder != 0) ShowTabs(drawer);
    if (drawer.currentFolder != 0 && !input.cancel) return false;
    state = &MenuGlobalPause::State_FolderSelect;
    return true;
}

// Tab numbers are one higher than indices: currentFolder 2 opens index 1. The drawer needs a page
// in content for each of its tabs.
void MenuGlobalPause::ShowTabs(const MenuFolder& drawer) {
    for (int tab = 0; tab < drawer.folderTabs.Count(); ++tab) {
        const bool open = drawer.currentFolder == tab + 1;
        drawer.folderTabs[tab]->sprite = open ? tabOn : tabOff;
        drawer.content[tab]->SetActive(open);
    }
}

/// Holding one way speeds the list up, by running that direction's repeat ahead.
void MenuGlobalPause::EnhanceScrolling() {
    SpeedUpHeld(HXStage::menuInput, HeldAxis::VERTICAL, scrollTimer, kScrollGrowth * HXStage::deltaTime,
                kScrollLimit);
}

// The log.

Array<int> MenuGlobalPause::RecordedStages() const {
    Array<int> stages;
    for (int stage = 1; stage < Save::timeRecord.Count(); ++stage)
        if (stage == 1 || Save::timeRecord[stage] > 0) stages.push_back(stage);
    return stages;
}

void MenuGlobalPause::State_Log() {
    const bool adventure = Save::gameMode != HXGameMode::CLASSIC;
    const int tabs = folder[WINDOW_LOG].folderTabs.Count();
    // TAB_NPCS, an index, doubles here as the number of tabs before it: in classic mode the limit
    // is 1, so right can't get past the records.
    if (ChangeTabs(adventure ? tabs : std::min(tabs, TAB_NPCS))) {
        cursor->object->SetPosition(kAway, 0, 0);
        return;
    }
    EnhanceScrolling();
    const int tab = folder[WINDOW_LOG].currentFolder - 1;
    if (tab == TAB_RECORDS) {
        recordList.Navigate(HXStage::menuInput);
        UpdateRecordsList();
    } else if (tab == TAB_NPCS) {
        npcList.Navigate(HXStage::menuInput);
        UpdateNPCList();
    }
}

void MenuGlobalPause::UpdateRecordsList() {
    const Array<int> stages = RecordedStages();
    recordList.length = stages.Count();
    const int* selected = Entry(stages, recordList.Selected());
    // Turns a list position back into a stage number. With stages 1, 3 and 4 listed, selecting
    // position 1 gives 3 - 1 - 1 = 1, for the unlisted stage 2. A highlight on a blank row gives
    // 0.
    recordListStageOffset = selected ? *selected - 1 - recordList.Selected() : 0;

    for (int r = 0; r < recordTabs.Count(); ++r) {
        const int* listed = Entry(stages, recordList.Entry(r));
        // Stage 0 marks a blank row from here on, and a missing rank or rank sprite clears the
        // icon instead of keeping that of the entry shown there before.
        const int stage = listed ? *listed : 0;
        SetText(recordNames[r], stage ? Save::GetStageName(stage) : "");
        SetText(recordTimes[r], stage ? HXStage::TimeToString(Save::timeRecord[stage]) : "");
        const std::uint8_t* rank = stage ? Entry(Save::timeRank, stage) : nullptr;
        const Asset<Sprite>* rankSprite = rank ? Entry(recordRankSprites, *rank) : nullptr;
        recordRanks[r]->sprite = rankSprite ? *rankSprite : Asset<Sprite>();
        recordTabs[r]->sprite = recordTabSprites[r == recordList.row ? 1 : 0];
    }
    recordList.PlaceScrollbar();
    ShowStageCard(selected ? *selected : 0);
}

// Stage 0 stands for a blank row: its time is taken as 0 and both collectibles are cleared. Icons
// are indexed by stage, but the vinyl and chest lists by stage - 1, so stage 3 reads icon 3 and
// entry 2 of the others.
void MenuGlobalPause::ShowStageCard(int stage) {
    const Asset<Sprite>* icon = Entry(stageIconSprites, stage);
    stageIcon->sprite = icon ? *icon : Asset<Sprite>();
    SetText(stageTime, HXStage::TimeToString(stage ? Save::timeRecord[stage] : 0));
    SetText(stageName, Save::GetStageName(stage));
    SetText(stageParTime, HXStage::TimeToString(Save::GetStageParTime(stage)));

    // These start empty and are assigned at the end whatever happens, so a stage without a vinyl
    // or chest item doesn't keep the icons of the previous one.
    Asset<Sprite> vinyl;
    Asset<Sprite> chest;
    if (stage > 0) {
        const HXMusicTrack* track = Entry(hudVinylID, stage - 1);
        const int v = track ? static_cast<int>(*track) : 0;
        if (v > 0 && v < Save::musicTracks.Count())
            vinyl = hudCollectibleSprites[Save::musicTracks[v] ? 1 : 0];
        const HXPowerup* item = Entry(hudChestItem, stage - 1);
        const int c = item ? static_cast<int>(*item) : 0;
        if (c > 0 && c < Save::inventory.Count())
            chest = hudCollectibleSprites[Save::inventory[c] != 0 ? 3 : 2];
    }
    hudCollectibles[0]->sprite = vinyl;
    hudCollectibles[1]->sprite = chest;
}

Array<int> MenuGlobalPause::MetCharacters() const {
    Array<int> met;
    for (int id = 1; id < Save::npcFlag.Count(); ++id)
        if (Save::npcFlag[id] != 0) met.push_back(id);
    // The sort is stable, so characters with identical names stay in order of id and their rows
    // don't swap between ticks, although the list is rebuilt each time.
    std::ranges::stable_sort(met, [](int a, int b) { return NameBefore(SortingName(a), SortingName(b)); });
    return met;
}

// The table is indexed by the Species enum, so a new species must be added at the same place in
// both. Anything out of range reads as entry 0.
std::string_view MenuGlobalPause::SpeciesText(int species) {
    const bool known = species >= 0 && species < static_cast<int>(std::size(kSpecies));
    return known ? kSpecies[species] : kSpecies[SPECIES_UNKOWN];
}

std::string_view MenuGlobalPause::HomeText(int home) {
    return home >= 0 && home < static_cast<int>(std::size(kHomes)) ? kHomes[home] : kHomes[HOME_UNKOWN];
}

// Rebuilds the list before filling the rows, so a character met since the last call shifts the
// entries while the highlight keeps its position. Id 0 is passed to the card when the highlight is
// on a blank row.
void MenuGlobalPause::UpdateNPCList() {
    const Array<int> met = MetCharacters();
    npcList.length = met.Count();
    for (int r = 0; r < npcTabs.Count(); ++r) {
        const int* listed = Entry(met, npcList.Entry(r));
        SetText(npcNames[r], listed ? Save::GetNPCName(*listed) : "");
        npcTabs[r]->sprite = npcTabSprites[r == npcList.row ? 1 : 0];
    }
    const int* selected = Entry(met, npcList.Selected());
    ShowNPCCard(selected ? *selected : 0);
    npcList.PlaceScrollbar();
}

void MenuGlobalPause::ShowNPCCard(int id) {
    const std::string_view name = Save::GetNPCName(id);
    SetText(npcNameHeader, name);
    SetText(npcSpecies, SpeciesText(Save::GetNPCSpecies(id)));
    SetText(npcHome, HomeText(Save::GetNPCHome(id)));
    Animator& preview = *npcPreviewSprite->object->Get<Animator>();
    // A name without an animator state of its own falls back to the "null" state, so the preview
    // doesn't stay on the character selected before.
    preview.Play(!name.empty() && preview.HasState(name) ? name : kNullPreview);
}

// The badges.

void MenuGlobalPause::State_Badges() {
    const HXMenuInput& input = HXStage::menuInput;
    // Left leaves from the first column alone; in the others it belongs to BadgeMoves.
    if ((input.left && currentBadgeColumn == 0) || input.cancel) {
        badgeCursor->SetActive(false);
        state = &MenuGlobalPause::State_FolderSelect;
        return;
    }
    BadgeMoves();
    // The grid is stored row by row, so row 2, column 3 is cell 17. This uses the visible row, not
    // the selected one, because the cursor stays within the grid while the badges scroll through
    // it.
    badgeCursor->SetPosition(badges[badgeRows.row * kBadgeColumns + currentBadgeColumn]->object->Position());
    UpdateBadges();
}

void MenuGlobalPause::BadgeMoves() {
    const HXMenuInput& input = HXStage::menuInput;
    bool down = input.down;
    if (input.right) {
        if (currentBadgeColumn < kBadgeColumns - 1) {
            ++currentBadgeColumn;
            HXAudio::PlaySfx(HXAudio::SFX_SLIDER);
        } else if (badgeRows.Selected() < badgeRows.length - 1) {
            // On along the collection, as a line of text is read.
            currentBadgeColumn = 0;
            // The test above guarantees that Down succeeds, so the column can't jump back to 0
            // without a new row. The sound is left to that move, or it would play twice.
            down = true;
        }
    } else if (input.left && currentBadgeColumn > 0) {
        --currentBadgeColumn;
        HXAudio::PlaySfx(HXAudio::SFX_SLIDER);
    }
    bool moved = false;
    if (down) {
        moved = badgeRows.Down();
    } else if (input.up) {
        moved = badgeRows.Up();
    }
    if (moved) HXAudio::PlaySfx(HXAudio::SFX_SLIDER);
}

// Redraws the grid and the text for the selected badge. Unlike the list updates of the other
// pages, it doesn't set badgeRows.length, which has to be right beforehand.
void MenuGlobalPause::UpdateBadges() {
    // Gives -1 for a cell past the end of the order and for an id without a sprite. The earned
    // test below relies on this, as it checks only the upper bound.
    const auto badgeAt = [&](int entry) -> int {
        const int* id = Entry(badgeOrder, entry);
        return id && *id >= 0 && *id < badgeSprites.Count() ? *id : -1;
    };
    const auto earned = [](int id) { return id < Save::badges.Count() && Save::badges[id] != 0; };

    for (int cell = 0; cell < badges.Count(); ++cell) {
        // The offset counts rows, not badges: scrolled down by one, cell 0 shows entry 7.
        const int id = badgeAt(cell + kBadgeColumns * badgeRows.offset);
        Asset<Sprite> shown;
        if (id >= 0 && earned(id)) {
            shown = badgeSprites[id];
        } else if (id >= 0) {
            const Asset<Sprite>* blank = Entry(badgeBlankSprites, Save::GetBadgeCategory(id));
            if (blank) shown = *blank;
        }
        badges[cell]->sprite = shown;
    }

    const int id = badgeAt(badgeRows.Selected() * kBadgeColumns + currentBadgeColumn);
    if (id < 0) {
        SetText(badgeName, "");
        SetText(badgeDescription, "");
    } else {
        // Name and description are revealed separately. An unearned badge keeps its name hidden,
        // but its description shows if its visibility is above 0 or the game is cleared; earning
        // it reveals both.
        const bool told = Save::GetBadgeVisibility(id) > 0 || Save::GetGameClearStatus() || earned(id);
        SetText(badgeName, earned(id) ? Save::GetBadgeName(id) : kHiddenName);
        SetText(badgeDescription, told ? HXStage::WrapText(Save::GetBadgeDescription(id), kTextWidth)
                                       : std::string(kHiddenDescription));
    }
    badgeRows.PlaceScrollbar();
}

}  // namespace headlong
