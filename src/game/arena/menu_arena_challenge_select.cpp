/*
 * Runs a menu that lists challenges as lines, shows the chosen one's reward and record, and starts
 * it. Begin builds the lines once from arrays indexed by entry. Entries can be left out, so slotID
 * leads from a line back to its entry, and the entry plus challengeIDOffset is the id that records
 * and rewards go by. Tick then runs the current state: browsing, choosing an option, wiping to the
 * scene or leaving. Line, entry and id are three different numbers, and each array expects a
 * particular one. Pausing is held off from Begin until State_Exit lifts the request.
 */
#include "game/arena/menu_arena_challenge_select.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/arena/arena_menu_text.hpp"
#include "game/arena/arena_unlock.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// Gives 0 for an index outside the list, so a save with fewer entries reads as nothing earned
// instead of being read past its end.
int SaveEntry(const auto& list, int index) {
    return index >= 0 && index < list.Count() ? static_cast<int>(list[index]) : 0;
}

}  // namespace

DESCRIBE_CLASS(MenuArenaChallengeSelect, Component) {
    FIELDS(challengeListPanel, highlight, infoPanel, graphicPanels, pfCheckmark, menuOptions, rewardItem);
    FIELDS(rewardSprites, objectsToHide, textDescription, textReward, textRecord, textRecordLocal);
    FIELDS(rewardCheckmark, rankIcon, debug, challengeIDOffset, pfChallengeLabel, challengeSpacing);
    FIELDS(challengeRewards, challengeUnlockRequirement, challengeScene, challengeSpawnID, timeCapsuleID);
    FIELDS(scrolling, listFrame);
}

void MenuArenaChallengeSelect::CheckContent(const Node& where) const {
    // The reward list sets the number of entries; the other arrays must match it because they are
    // indexed by entry with no bounds check.
    const int n = challengeRewards.Count();
    if (challengeUnlockRequirement.Count() != n || challengeScene.Count() != n ||
        challengeSpawnID.Count() != n)
        where.Report(
            "`challengeUnlockRequirement`, `challengeScene` and `challengeSpawnID` need an entry for "
            "each of `challengeRewards`");
    if (std::ranges::none_of(challengeSpawnID, [](int id) { return id >= 0; }))
        where.Report(
            "a challenge select lists nothing without an entry whose `challengeSpawnID` is 0 or more");
    if (!textDescription || textDescription->paragraph.Count() <= kClosedParagraph)
        where.Report("`textDescription` needs a paragraph for each entry, and the closed entry's at 21");
    else if (textDescription->paragraph.Count() < n)
        where.Report("`textDescription` needs a paragraph for each entry");
    if (menuOptions.Count() < 2)
        where.Report("a challenge select needs two `menuOptions`: start, then leave");
    if (!challengeListPanel || !highlight || !infoPanel || !pfChallengeLabel)
        where.Report("a challenge select needs its list panel, highlight, info panel and line template");
    // The star card goes by id, so its entry depends on the offset: 4 - 1 = 3 at the default
    // offset, while an offset above 4 gives a negative entry and asks for no picture.
    const int idOfStarCard = kStarCardChallenge - challengeIDOffset;
    int needed = idOfStarCard >= 0 && idOfStarCard < n ? 1 : 0;
    if (n > kBadgeEntry) needed = std::max(needed, kBadgePicture + 1);
    // A capsule's picture lies at its number + 1, so capsule 12 uses index 13 and needs 14
    // pictures.
    for (int capsule : timeCapsuleID) needed = std::max(needed, capsule + 2);
    if (rewardItem && rewardSprites.Count() < needed)
        where.Report(
            fmt::format("`rewardSprites` needs {} pictures: the star card at 0, entry 19's at 14 and "
                        "a time capsule's at its number + 1",
                        needed));
}

void MenuArenaChallengeSelect::Begin() {
    debug = false;
    HXStage::currentStage->SetRequestDisablePausing(this);
    const int n = challengeRewards.Count();
    challengeList.assign(n, {});
    slotID.assign(n, 0);
    challengeUnlocked.assign(n, false);
    totalSlots = 0;
    // The lines must be made before the highlight first moves, because MakeLine takes the first
    // row from where it stands.
    for (int e = 0; e < n; ++e) MakeLine(e);
    highlightStartY = highlight->LocalPosition().y;
    listTargetX = challengeListPanel->LocalPosition().x;
    infoTargetX = infoPanel->LocalPosition().x;
    menuSelection = 0;
    buttonCount = menuOptions.Count();
    state = &MenuArenaChallengeSelect::State_Challenge;
}

bool MenuArenaChallengeSelect::IsOpen(int entry) const {
    const ArenaList list = challengeIDOffset == 1 ? ArenaList::BATTLES : ArenaList::OTHERS;
    return ArenaUnlock::IsOpen(challengeUnlockRequirement[entry], list);
}

// Adds a line under the next free slot. Rows are counted by slot, so an entry left out makes no
// gap: spawn ids 5, -1, 7 give two lines, with slotID 0 and 2. A closed entry still gets a line,
// but keeps the template's own text and digit.
void MenuArenaChallengeSelect::MakeLine(int e) {
    if (challengeSpawnID[e] < 0) return;
    const int slot = totalSlots;
    const Vec3 row = highlight->LocalPosition();
    const Ref<Object> line = Instantiate(pfChallengeLabel, {.parent = challengeListPanel});
    line->SetLocalPosition(row.x, row.y - challengeSpacing * slot + kLineNudge, 0);
    challengeList[e] = line;
    if (IsOpen(e)) {
        challengeUnlocked[e] = true;
        // The name's index is the id less 1: entry 3 at offset 1 has id 4 and name 3.
        const int nameIndex = e > kLastOwnName ? kLateName : e + challengeIDOffset - 1;
        const std::string_view name = HXSaveManager::GetChallengeName(nameIndex);
        if (!name.empty()) SetObjectText(*line, name);
        if (const Ref<HXHudDigit> digit = line->GetInChildren<HXHudDigit>(Inactive::Include))
            digit->SetDigitValue(e);
    }
    if (pfCheckmark) {
        // As a child of the line, the mark moves and hides with it. It is set once, after
        // challengeUnlocked has been filled in above.
        const Ref<Object> mark = Instantiate(pfCheckmark, {.parent = line});
        mark->SetLocalPosition(kCheckmarkX, 0, 0);
        mark->SetActive(challengeUnlocked[e] && ArenaUnlock::Record(e + challengeIDOffset) > 0);
    }
    slotID[slot] = e;
    ++totalSlots;
}

void MenuArenaChallengeSelect::Tick() {
    const bool leaving = state == &MenuArenaChallengeSelect::State_Exit;
    if (MenuStep(leaving)) state.Run(*this);
}

// At selection 3 and spacing 32 the list eases toward y 96, while the bar jumps to 96 below its
// start. Without scrolling only the bar travels. Clipping comes last so that it judges the lines
// by where this tick has put them.
void MenuArenaChallengeSelect::UpdateChallengeListPosition() {
    const float k = Easing::PerFrameRate();
    const Vec3 list = challengeListPanel->LocalPosition();
    const float listY = scrolling ? EaseToward(list.y, challengeSpacing * challengeSelection, k) : list.y;
    challengeListPanel->SetLocalPosition(EaseToward(list.x, listTargetX, k), listY, list.z);
    const Vec3 bar = highlight->LocalPosition();
    highlight->SetLocalPosition(bar.x, highlightStartY - challengeSpacing * challengeSelection, bar.z);
    const Vec3 info = infoPanel->LocalPosition();
    infoPanel->SetLocalPosition(EaseToward(info.x, infoTargetX, k), info.y, info.z);
    for (int i = 0; i < graphicPanels.Count(); ++i)
        if (graphicPanels[i]) graphicPanels[i]->SetActive(i == challengeSelection);
    ClipToTheFrame();
}

// Takes a line to be challengeSpacing tall and hides it once either edge passes the frame. In a
// frame 200 high centred on 0, with spacing 32, a line shows while its y is from -84 to 84.
void MenuArenaChallengeSelect::ClipToTheFrame() {
    if (!listFrame) return;
    const float middle = listFrame->object->Position().y;
    const float halfFrame = listFrame->size.y / 2;
    const float halfLine = challengeSpacing / 2;
    for (const Ref<Object>& line : challengeList) {
        if (!line) continue;
        const float y = line->Position().y;
        line->SetActive(y + halfLine <= middle + halfFrame && y - halfLine >= middle - halfFrame);
    }
}

void MenuArenaChallengeSelect::UpdateMenuPosition() {
    MarkOptions(menuOptions, state == &MenuArenaChallengeSelect::State_Options, menuSelection);
    EaseLocal(*object, menuPosition, Easing::PerFrameRate());
}

// The texts are filled in before input is read, so after a move they follow on the next tick. At
// most one action is taken per tick, with moving ahead of opening and opening ahead of cancel.
void MenuArenaChallengeSelect::State_Challenge() {
    UpdateChallengeListPosition();
    const HXMenuInput& input = HXStage::menuInput;
    // The early return also protects the code below, which looks up a listed entry and divides by
    // totalSlots.
    if (totalSlots == 0) {
        // Nothing listed: there is only the way back.
        if (input.cancel) Leave();
        UpdateMenuPosition();
        return;
    }
    const int e = slotID[challengeSelection];
    const bool open = challengeUnlocked[e];
    ShowChosen(e, open);

    if (input.up || input.down) {
        // Adding totalSlots - 1 steps back without going negative: among 5 lines, up from 0 gives
        // (0 + 4) % 5 = 4.
        challengeSelection = (challengeSelection + (input.up ? totalSlots - 1 : 1)) % totalSlots;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.right && open) {
        for (const Ref<Object>& hidden : objectsToHide)
            if (hidden) hidden->SetActive(false);
        OpenOptions();
        state = &MenuArenaChallengeSelect::State_Options;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.confirm && open) {
        OpenOptions();
        state = &MenuArenaChallengeSelect::State_Options;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    } else if (input.cancel) {
        Leave();
    }
    UpdateMenuPosition();
}

void MenuArenaChallengeSelect::ShowChosen(int e, bool open) {
    const int paragraph = open ? e : kClosedParagraph;
    if (textDescription && Holds(textDescription->paragraph, paragraph))
        SetMenuText(textDescription, HXStage::WrapText(textDescription->paragraph[paragraph], kWrapLength));
    for (const Ref<MenuOption>& option : menuOptions)
        if (option) option->object->SetActive(open);
    ShowReward(e, open);
    ShowRecord(e + challengeIDOffset);
}

void MenuArenaChallengeSelect::ShowReward(int e, bool open) {
    const int id = e + challengeIDOffset;
    const auto showPicture = [&](int picture) {
        // An index outside the array, such as the -1 passed for no picture, clears the sprite so
        // that the previous line's picture doesn't linger.
        if (rewardItem)
            rewardItem->sprite = Holds(rewardSprites, picture) ? rewardSprites[picture] : Asset<Sprite>();
    };
    const auto showMark = [&](bool shown) {
        if (rewardCheckmark) rewardCheckmark->SetActive(shown);
    };
    if (!open) {
        showPicture(-1);
        showMark(false);
        SetMenuText(textReward, "???");
        return;
    }
    SetMenuText(textReward,
                fmt::format("{}", Progress::ChallengePayout(id, HXSaveManager::GetChallengeReward(id))));
    if (id == kStarCardChallenge) {
        showPicture(0);
        showMark(ArenaUnlock::Record(id) > 0);
    } else if (e == kBadgeEntry) {
        showPicture(kBadgePicture);
        showMark(SaveEntry(HXSaveManager::storyFlag, kBadgeFlag) != 0);
    } else {
        // This array goes by line, so it is read with challengeSelection and not with e; the two
        // differ once an earlier entry has been left out.
        const int capsule = Holds(timeCapsuleID, challengeSelection) ? timeCapsuleID[challengeSelection] : -1;
        showPicture(capsule < 0 ? -1 : capsule + 1);
        showMark(capsule >= 0 && SaveEntry(HXSaveManager::timeCapsules, capsule) > kCapsuleOpened);
    }
}

// Having textRecordLocal decides the form: two plain numbers, the second read from the record
// three ids further on, and no rank. Otherwise the record is shown as a time.
void MenuArenaChallengeSelect::ShowRecord(int id) {
    if (textRecordLocal) {
        SetMenuText(textRecord, fmt::format("{}", ArenaUnlock::Record(id)));
        SetMenuText(textRecordLocal, fmt::format("{}", ArenaUnlock::Record(id + 3)));
        return;
    }
    SetMenuText(textRecord, HXStage::TimeToString(ArenaUnlock::Record(id)));
    if (rankIcon) rankIcon->SetDigitValue(SaveEntry(HXSaveManager::challengeRank, id));
}

void MenuArenaChallengeSelect::State_Options() {
    UpdateChallengeListPosition();
    switch (StepOptions(HXStage::menuInput)) {
        case OptionChoice::BACK:
            // This runs after confirm as well as after right, so the objects end up active either
            // way.
            for (const Ref<Object>& hidden : objectsToHide)
                if (hidden) hidden->SetActive(true);
            state = &MenuArenaChallengeSelect::State_Challenge;
            break;
        case OptionChoice::START: state = &MenuArenaChallengeSelect::State_Transition; break;
        case OptionChoice::LEAVE: state = &MenuArenaChallengeSelect::State_Exit; break;
        case OptionChoice::NONE: break;
    }
    UpdateMenuPosition();
}

void MenuArenaChallengeSelect::State_Transition() {
    const int e = slotID[challengeSelection];
    // The wipe is stepped on each tick until it reports that it is done; disabling the component
    // then ends the stepping.
    if (StepTransition(challengeScene[e], challengeSpawnID[e])) SetEnabled(false);
    UpdateMenuPosition();
}

void MenuArenaChallengeSelect::Leave() {
    BeginLeaving();
    state = &MenuArenaChallengeSelect::State_Exit;
}

void MenuArenaChallengeSelect::State_Exit() {
    // Going back to the first line lets a scrolled list ease back to its top while the menu
    // leaves.
    challengeSelection = 0;
    UpdateChallengeListPosition();
    if (StepLeaving()) {
        HXStage::currentStage->ResetRequestDisablePausing(this);
        Destroy(object);
    }
    UpdateMenuPosition();
}

}  // namespace headlong
