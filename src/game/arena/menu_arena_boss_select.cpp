/*
 * Lists the boss rematches open to the current hero and starts the chosen one. Begin passes the
 * content's entries to MakeSlot, which fills several lists indexed by slot, not by entry.
 * State_Boss moves the choice and shows its details, and State_Options offers start or leave. From
 * there State_Transition launches the fight, or State_Exit slides the menu away and destroys it.
 * Startable is the gate: it must hold before the options open, and it locks the start option while
 * it does not.
 */
#include "game/arena/menu_arena_boss_select.hpp"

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
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/sprite_outline.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr Color kLabelIdle{0.5f, 0.5f, 0.75f, 1};
constexpr float kLabelWaiting = 0.75f;  ///< Red and green of a chosen fight that cannot be started yet.
constexpr Color kShapeLine{0, 139 / 255.0f, 1, 1};
constexpr int kDoubles = 4;
constexpr int kPalaceFightID = 31;

bool IsRival(HXCharacterID hero) {
    return hero == HXCharacterID::VADOD || hero == HXCharacterID::DIZIRADAV;
}

}  // namespace

DESCRIBE_CLASS(MenuArenaBossSelect, Component) {
    FIELDS(bossListPanel, infoPanel, pfBossLabel, pfCheckmark, menuOptions, pfAdditionalText, bossNames);
    FIELDS(textDescription, textReward, textRecord, rankIcon, emptyNotice, debug, challengeIDOffset,
           dontAffectRecordOrder);
    FIELDS(bossPanelYOffset, disableScrolling, bossUnlockRequirement, bossScenes, bossSpawnID);
}

void MenuArenaBossSelect::CheckContent(const Node& where) const {
    const int n = bossSpawnID.Count();
    if (n == 0) where.Report("a boss select needs at least one entry in `bossSpawnID`");
    if (bossUnlockRequirement.Count() != n || bossScenes.Count() != n)
        where.Report("`bossUnlockRequirement` and `bossScenes` need an entry for each of `bossSpawnID`");
    if (menuOptions.Count() < 2) where.Report("a boss select needs two `menuOptions`: start, then leave");
    if (!bossListPanel || !infoPanel || !pfBossLabel || !bossNames || !textDescription)
        where.Report("a boss select needs its panels, label template, `bossNames` and `textDescription`");
    if (!bossNames || !pfBossLabel) return;
    const int frames = pfBossLabel->digitFrames.Count();
    // ShowChosen looks a name up by the label's frame, so the names have to follow the frames'
    // order.
    if (bossNames->paragraph.Count() < frames)
        where.Report(fmt::format("`bossNames` needs a paragraph for each of the label's {} frames", frames));
    for (int i = 0; i < n; ++i) {
        // The same sum that MakeSlot uses to pick the portrait.
        const int frame = i + challengeIDOffset - GLOBAL_BOSS_OFFSET;
        if (frame >= frames)
            where.Report(fmt::format("the label has no frame {} for the fight of id {}", frame,
                                     i + challengeIDOffset));
    }
}

int MenuArenaBossSelect::OwnDoubleID(HXCharacterID hero) {
    switch (hero) {
        case HXCharacterID::ZERIV: return kFirstDoubleID;
        // These two share one double, so five heroes map to four ids in a row.
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: return kFirstDoubleID + 1;
        case HXCharacterID::DADAZ: return kFirstDoubleID + 2;
        case HXCharacterID::RERIR: return kFirstDoubleID + 3;
    }
    return kFirstDoubleID;
}

bool MenuArenaBossSelect::CheckAdditionalBossRequirements(int id) {
    if (id != kFourRivalsID) return true;
    // Four wins are needed: this fight and the three doubles that are not the hero's own.
    if (ArenaUnlock::Record(kPalaceFightID) <= 0) return false;
    const int own = OwnDoubleID(HXSaveManager::character);
    for (int other = kFirstDoubleID; other < kFirstDoubleID + kDoubles; ++other)
        if (other != own && ArenaUnlock::Record(other) <= 0) return false;
    return true;
}

void MenuArenaBossSelect::Begin() {
    debug = false;
    // The request is made in this menu's name; State_Exit takes it back with the same `this`.
    HXStage::currentStage->SetRequestDisablePausing(this);
    totalSlots = 0;
    for (int i = 0; i < bossSpawnID.Count(); ++i) MakeSlot(i);
    if (emptyNotice) emptyNotice->SetActive(totalSlots == 0);
    listTargetX = bossListPanel->LocalPosition().x;
    infoTargetX = infoPanel->LocalPosition().x;
    menuSelection = 0;
    buttonCount = menuOptions.Count();
    state = &MenuArenaBossSelect::State_Boss;
}

void MenuArenaBossSelect::MakeSlot(int i) {
    const int id = i + challengeIDOffset;
    const HXCharacterID hero = HXSaveManager::character;
    // A skipped fight takes no slot, so later ones close up: if entry 1 is shut, entry 2 can land
    // in slot 1.
    if (!ArenaUnlock::IsOpen(bossUnlockRequirement[i])) return;
    if (id == kRivalsOwnRematch && IsRival(hero)) return;
    const int slot = totalSlots;
    const bool ownDouble = id == OwnDoubleID(hero);
    // Until that stage is cleared, the hero's own double is listed only as a black shape that
    // cannot be started.
    const bool shape = ownDouble && !ArenaUnlock::StageCleared(kForeshadowStage);

    const Ref<HXHudDigit> label = Instantiate(pfBossLabel, {.parent = bossListPanel});
    const int column = slot % kColumns;
    // Slots fill row by row, each row one cell lower. In a grid of three columns, slot 4 is column
    // 1 of row 1, and column 1 hangs a little below its neighbours. The row is an integer division
    // made before the cast, so it is a whole number.
    label->object->SetLocalPosition(kColumnX + kCellSize * column,
                                    (column == 1 ? -kMiddleColumnDrop : 0) + bossPanelYOffset -
                                        kCellSize * static_cast<float>(slot / kColumns),
                                    0);
    // The hero's own double always takes frame 0, whatever its id, and so also the first name in
    // `bossNames`.
    label->SetDigitValue(ownDouble ? 0 : id - GLOBAL_BOSS_OFFSET);
    if (shape) {
        if (const Ref<SpriteRenderer> render = label->GetRenderer()) {
            render->color = kBlack;
            render->material = HXResources::material[HXResources::MATERIAL_OUTLINE];
        }
        const Ref<SpriteOutline> outline = label->object->Add<SpriteOutline>();
        outline->color = kShapeLine;
        // UpdateBossListPosition sets this to 1 while the shape is chosen, which marks it in place
        // of a colour.
        outline->outlineSize = 0;
    }
    // The counter exists only while a win is still lacking. With the palace fight and one other
    // double won it reads 2/4; 4/4 is never seen, since the fight is then ready and no counter is
    // made.
    if (id == kFourRivalsID && !CheckAdditionalBossRequirements(id) && pfAdditionalText) {
        const Ref<MenuText> counter = Instantiate(pfAdditionalText, {.parent = label->object});
        counter->object->SetLocalPosition(kCounterAt.x, kCounterAt.y, 0);
        const int own = OwnDoubleID(hero);
        int beaten = ArenaUnlock::Record(kPalaceFightID) > 0;
        for (int other = kFirstDoubleID; other < kFirstDoubleID + kDoubles; ++other)
            beaten += other != own && ArenaUnlock::Record(other) > 0;
        SetMenuText(counter, fmt::format("{}/4", beaten));
    }
    // Record, rank and payout are all looked up by this number, while the portrait and the
    // unlocking tests above go by `id`.
    const int record = dontAffectRecordOrder ? bossSpawnID[i] : id;
    if (pfCheckmark) {
        const Ref<Object> mark = Instantiate(pfCheckmark, {.parent = label->object});
        mark->SetLocalPosition(kCheckmarkAt.x, kCheckmarkAt.y, 0);
        mark->SetActive(ArenaUnlock::Record(record) > 0);
    }
    // These lists must grow together, one entry each per slot, since the rest of the menu reads
    // them all with `bossSelection`.
    bossList.push_back(label);
    slotID.push_back(record);
    internalSpawnID.push_back(bossSpawnID[i]);
    bossForeshadowed.push_back(shape);
    bossSlotSceneList.push_back(bossScenes[i]);
    ++totalSlots;
}

void MenuArenaBossSelect::Tick() {
    if (MenuStep(state == &MenuArenaBossSelect::State_Exit)) state.Run(*this);
}

void MenuArenaBossSelect::UpdateBossListPosition() {
    const float k = Easing::PerFrameRate();
    const bool holdsTop = disableScrolling || state == &MenuArenaBossSelect::State_Exit;
    // Row r lies r cells below the top, so raising the panel by r cells keeps the chosen row at
    // the same height. On the way out the panel goes back to its top.
    const float rowY = holdsTop ? 0 : kCellSize * static_cast<float>(bossSelection / kColumns);
    EaseLocal(*bossListPanel, {listTargetX, rowY}, k);
    const Vec3 info = infoPanel->LocalPosition();
    infoPanel->SetLocalPosition(EaseToward(info.x, infoTargetX, k), info.y, info.z);

    // The count is tested first because this also runs with an empty list, where there is no entry
    // to index.
    const bool chosenReady = totalSlots > 0 && CheckAdditionalBossRequirements(slotID[bossSelection]);
    for (int slot = 0; slot < totalSlots; ++slot) {
        const Ref<HXHudDigit>& label = bossList[slot];
        if (!label) continue;
        const bool chosen = slot == bossSelection;
        if (bossForeshadowed[slot]) {
            if (const Ref<SpriteOutline> outline = label->object->Get<SpriteOutline>())
                outline->outlineSize = chosen ? 1 : 0;
            // A shape skips the colouring below, which would turn its black into the portrait's
            // normal look.
            continue;
        }
        // Less red and green leaves a chosen fight bluish while its extra wins are lacking; the
        // others share the idle colour, ready or not.
        const float rg = chosenReady ? 1 : kLabelWaiting;
        if (const Ref<SpriteRenderer> render = label->GetRenderer())
            render->color = chosen ? Color{rg, rg, 1, 1} : kLabelIdle;
    }
}

void MenuArenaBossSelect::UpdateMenuPosition() {
    MarkOptions(menuOptions, state == &MenuArenaBossSelect::State_Options, menuSelection);
    EaseLocal(*object, menuPosition, Easing::PerFrameRate());
}

bool MenuArenaBossSelect::Startable() const {
    // The order matters: the two lookups are valid only when there is at least one slot.
    return totalSlots > 0 && !bossForeshadowed[bossSelection] &&
           CheckAdditionalBossRequirements(slotID[bossSelection]);
}

void MenuArenaBossSelect::State_Boss() {
    UpdateBossListPosition();
    if (totalSlots == 0) {
        // No fight is open yet: nothing to show, and only the way back.
        if (HXStage::menuInput.cancel) Leave();
        UpdateMenuPosition();
        return;
    }
    ShowChosen();
    Navigate();
    // Navigate may have just switched to the options or to leaving, and then the lock is left as
    // it was. Otherwise it is set after the move, so it fits the fight now chosen.
    if (state == &MenuArenaBossSelect::State_Boss && Holds(menuOptions, OPTION_START))
        menuOptions[OPTION_START]->locked = !Startable();
    UpdateMenuPosition();
}

void MenuArenaBossSelect::ShowChosen() {
    const int k = bossSelection;
    if (bossForeshadowed[k]) {
        SetMenuText(bossNames, HXStage::WrapText("? ? ?", kWrapLength));
        SetMenuText(textDescription, "");
        SetMenuText(textReward, "???");
    } else {
        // The frame doubles as the index of the name, so the hero's own double shows the first
        // one.
        const int frame = bossList[k]->digitValue;
        if (Holds(bossNames->paragraph, frame))
            SetMenuText(bossNames, HXStage::WrapText(bossNames->paragraph[frame], kWrapLength));
        const std::string heading = textDescription->paragraph.empty() ? "" : textDescription->paragraph[0];
        SetMenuText(textDescription,
                    heading + "\n" + std::string(HXSaveManager::GetBossHome(internalSpawnID[k])));
        SetMenuText(textReward,
                    fmt::format("{}", Progress::ChallengePayout(
                                          slotID[k], HXSaveManager::GetChallengeReward(slotID[k]))));
    }
    // Reached for a shape too: its name, home and reward are hidden, but its record and rank are
    // still shown.
    SetMenuText(textRecord, HXStage::TimeToString(ArenaUnlock::Record(slotID[k])));
    if (rankIcon) {
        const auto& ranks = HXSaveManager::challengeRank;
        // A fight with no entry in the rank list shows 0.
        rankIcon->SetDigitValue(Holds(ranks, slotID[k]) ? ranks[slotID[k]] : 0);
    }
}

// Up and down go by rows; off the top or bottom row they go on into the next column round, so that every
// portrait is reached.
void MenuArenaBossSelect::Navigate() {
    const HXMenuInput& input = HXStage::menuInput;
    const int n = totalSlots;
    int& k = bossSelection;
    // Up and down need more than one row; with a single row they do nothing.
    if (input.up && n > kColumns) {
        if (k >= kColumns) {
            k -= kColumns;
        } else {
            // Aims at the last row, one column to the left, and goes up a row if that cell is
            // empty. With 3 columns and 7 fights, slot 2 gives 6 + 2 - 1 = 7, which is past the
            // end, so it becomes 4. Slot 0 gives 5, the bottom of the last column.
            k = kColumns * (n / kColumns) + k - 1;
            if (k >= n) k -= kColumns;
        }
    } else if (input.down && n > kColumns) {
        // The reverse of going up: with 3 columns and 7 fights, slot 4 has nothing below it, so it
        // goes to 5 % 3 = 2, the top of the next column.
        k = k < n - kColumns ? k + kColumns : (k + 1) % kColumns;
    } else if (input.right) {
        k = (k + 1) % n;
    } else if (input.left) {
        // Adding n first keeps the remainder from going negative at slot 0, which wraps to n - 1.
        k = (k + n - 1) % n;
    } else if (input.confirm && Startable()) {
        OpenOptions();
        state = &MenuArenaBossSelect::State_Options;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        return;
    } else {
        // A confirm on a fight that cannot be started also ends here. Returning skips the sound of
        // a move.
        if (input.cancel) Leave();
        return;
    }
    HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
}

void MenuArenaBossSelect::State_Options() {
    UpdateBossListPosition();
    switch (StepOptions(HXStage::menuInput)) {
        case OptionChoice::BACK: state = &MenuArenaBossSelect::State_Boss; break;
        case OptionChoice::START: state = &MenuArenaBossSelect::State_Transition; break;
        case OptionChoice::LEAVE: state = &MenuArenaBossSelect::State_Exit; break;
        case OptionChoice::NONE: break;
    }
    UpdateMenuPosition();
}

void MenuArenaBossSelect::State_Transition() {
    // Called each tick until it reports that it is done; disabling the menu then keeps it from
    // being called again.
    if (StepTransition(bossSlotSceneList[bossSelection], internalSpawnID[bossSelection])) SetEnabled(false);
    UpdateMenuPosition();
}

void MenuArenaBossSelect::Leave() {
    BeginLeaving();
    state = &MenuArenaBossSelect::State_Exit;
}

void MenuArenaBossSelect::State_Exit() {
    if (StepLeaving()) {
        // Given back before the menu is destroyed, as the request is held under its address.
        HXStage::currentStage->ResetRequestDisablePausing(this);
        Destroy(object);
    }
    UpdateMenuPosition();
    UpdateBossListPosition();
}

}  // namespace headlong
