// The records and badges of the run, the choice between going on and trying again, and the way out.

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/dialog_zone.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/hud/results/capsule_reveal.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

// The time text is written once the timer passes this, just as the first panel group in
// `Step_Panels` falls due, so the panel slides in with its words already set.
constexpr float kRecordsAt = 80;
constexpr int kShortestRecord = 100;  ///< A clear this quick, in hundredths, is no record.
constexpr int kMostCrystals = 99999;
constexpr int kMostCores = 999;
constexpr float kLeaveAfter = 50;
constexpr float kViewMiddle = 320;
constexpr float kCursorGap = 32;
constexpr float kTextBoxGap = 96;
constexpr float kDialogEverywhere = 9999;
// The index of the button that runs the stage again. With a single button the selection stays at
// 0, which means going on.
constexpr int kRetry = 1;

/// Badges that the end of any stage may earn, checked once the screen has been up for a second.
constexpr int kEndOfStageBadges[] = {Save::BADGE_ALLCHARMS, Save::BADGE_ALLITEMS, Save::BADGE_ALLSTONES,
                                     Save::BADGE_MUSIC};
constexpr int kEarlyBadges[] = {Save::BADGE_ALLPOTIONS, Save::BADGE_REDGEM, Save::BADGE_ZAZIVIRE};
/// Badges that need the records of this run, checked once they are written.
constexpr int kRecordBadges[] = {Save::BADGE_DOJO,          Save::BADGE_SPARRING,    Save::BADGE_ARENABOSS,
                                 Save::BADGE_ARENACHAMPION, Save::BADGE_ARENALEGEND, Save::BADGE_PERFECTION};

/// Each hero's three badges for the whole game, by `HeroIndex`.
constexpr std::array<int, 3> kHeroBadges[] = {
    {Save::BADGE_ZERIVADEPT, Save::BADGE_ZERIVSPEEDRUNNER, Save::BADGE_ZERIVMASTER},
    {Save::BADGE_VADODADEPT, Save::BADGE_VADODSPEEDRUNNER, Save::BADGE_VADODMASTER},
    {Save::BADGE_DADAZADEPT, Save::BADGE_DADAZSPEEDRUNNER, Save::BADGE_DADAZMASTER},
    {Save::BADGE_RERIRADEPT, Save::BADGE_RERIRSPEEDRUNNER, Save::BADGE_RERIRMASTER},
};

/// Adds to a stored total without running past its greatest value.
template <class Total>
void Bank(Total& total, int amount, int most) {
    // The sum is taken in 64 bits so that it cannot overflow before it is limited. A total of
    // 99990 plus 50 makes 100040 and is stored as 99999.
    const std::int64_t sum = static_cast<std::int64_t>(total) + amount;
    // The clamp comes before the cast, so a narrow `Total` does not wrap, and a sum below zero is
    // stored as 0.
    total = static_cast<Total>(std::clamp<std::int64_t>(sum, 0, most));
}

}  // namespace

void HXResultsMenu::RunBadgeChecks() const {
    const Ref<HXPlayer> p = Player();
    Save::BadgeCheck(Save::BADGE_GEMS, RunCrystals());
    Save::BadgeCheck(Save::BADGE_BRAVESTONE);
    Save::BadgeCheck(Save::BADGE_TIMELIMIT, p ? p->totalCrystals : 0);
    for (const int badge : kEarlyBadges) Save::BadgeCheck(badge);
    Save::BadgeCheck(Save::BADGE_NOGUARD, Save::guardlessRun ? 1 : 0);
    Save::BadgeCheck(Save::BADGE_NOHURT, Save::perfectRun ? 1 : 0);
    for (const int badge : kEndOfStageBadges) Save::BadgeCheck(badge);
    // Without a player the index is -1, which keeps `kHeroBadges` from being read out of its
    // bounds.
    const int hero = p ? HeroIndex(p->characterID) : -1;
    if (hero >= 0)
        for (const int badge : kHeroBadges[hero]) Save::BadgeCheck(badge);
}

// Asks for pausing to stay off on each call, waits out the first 80 ticks, then writes the records
// and moves on in a single pass.
void HXResultsMenu::Step_Records() {
    HXStage::currentStage->SetRequestDisablePausing(this);
    if (genericTimer <= kRecordsAt) return;
    // The records go in first, because the badges checked next look at what this run has just
    // stored.
    WriteRecords();
    if (!HXStage::currentStage->disableBadgeChecks)
        for (const int badge : kRecordBadges) Save::BadgeCheck(badge);
    // `genericTimer` is not reset here: the panel times count from the same start as this step.
    animationStep = STEP_PANELS;
}

void HXResultsMenu::WriteRecords() {
    const HXStage& stage = *HXStage::currentStage;
    const int t = stage.ClockTime();
    // Both are references into the save data, so assigning to them below changes the stored record
    // and rank directly. A challenge uses its own tables, by `challengeID` instead of the stage's
    // ID.
    int& record = challengeMode ? Save::challengeRecord[challengeID] : Save::timeRecord[stage.stageID];
    std::uint8_t& bestRank = challengeMode ? Save::challengeRank[challengeID] : Save::timeRank[stage.stageID];

    // The text is built before the record is replaced, so it shows the time to beat and not the
    // one just set.
    objectList[PF_TIMETEXT]->GetInChildren<TextMesh>()->SetText("TIME\n\nRecord:     " +
                                                                HXStage::TimeToString(record));
    // A stored 0 means that there is no record yet. With 4500 stored, 4499 is a new record and
    // 4500 is not; a time of 100 or less never counts, even against an empty record.
    newRecord = t > kShortestRecord && (record == 0 || t < record);
    if (newRecord) {
        record = t;
        if (challengeMode && newRecordDialog) newRecordDialog->SetRange(kDialogEverywhere, kDialogEverywhere);
    } else {
        objectList[PF_NEWTIMERECORD]->SetActive(false);
    }
    // The rank is kept apart from the time: a slower run can still raise it, and a worse one never
    // lowers it. `SetBonuses` works out `rank`, so it has to run before this.
    bestRank = std::max(bestRank, rank);
    if (challengeMode) objectList[PF_GEMSTEXT]->GetInChildren<TextMesh>()->SetText("REWARD");
}

// Called by `Step_Tally` once the count is done. It sizes `targetX` and `menuButtons` to
// `buttonCount`, which the loops of the menu rely on.
void HXResultsMenu::OfferOptions() {
    buttonCount = showExtraOptions ? pfButtons.Count() : 1;
    targetX.assign(buttonCount, xOffsetRegular + kViewMiddle);
    menuButtons.clear();
    for (int i = 0; i < buttonCount; ++i) {
        menuButtons.push_back(pfButtons[i]->GetInChildren<SpriteRenderer>());
        startX[i] = pfButtons[i]->LocalPosition().x;
    }
    // The first button starts out selected, so its target replaces the regular one given to all of
    // them above.
    targetX[0] = xOffsetSelected + kViewMiddle;
    menuSelection = 0;
    ShowButtonSprites();
    animationStep = STEP_OPTIONS;
    genericTimer = 0;
}

void HXResultsMenu::ShowButtonSprites() {
    for (int i = 0; i < buttonCount; ++i)
        menuButtons[i]->sprite = i == menuSelection ? menuSpritesSelected[i] : menuSpritesRegular[i];
    if (const Ref<MenuText> hint = pfTextBox->Get<MenuText>()) hint->Show(menuSelection);
}

// Positions are updated before the input is read, so a change of selection takes its place on
// screen from the next tick, while the sprites change in this one.
void HXResultsMenu::Step_Options() {
    UpdateMenuPosition();
    HXStage::UpdateMenuInput(false);
    const HXMenuInput& input = HXStage::menuInput;
    // With one button there is nothing to move between. A move also wins over a confirm pressed in
    // the same tick.
    const bool moved = buttonCount > 1 &&
                       ((input.up && menuSelection < buttonCount - 1) || (input.down && menuSelection > 0));
    if (moved) {
        menuSelection += input.up ? 1 : -1;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.confirm) {
        // The run is banked once, as the step changes right after, and on a retry as well. It
        // comes before `Step_Leave` writes the save file.
        BankTheRun();
        cursor->optionSelected = true;
        animationStep = STEP_LEAVE;
        genericTimer = 0;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    }
    ShowButtonSprites();
}

void HXResultsMenu::BankTheRun() const {
    // `FinishCount` fills `totalCrystals`, and a negative count is banked as nothing. Without a
    // player the cores are left out and the crystals still go in.
    Bank(Save::totalCrystals, Max(totalCrystals, 0), kMostCrystals);
    if (const Ref<HXPlayer> p = Player()) Bank(Save::totalCores, p->cores, kMostCores);
}

void HXResultsMenu::UpdateMenuPosition() {
    for (int i = 0; i < buttonCount; ++i) {
        const Ref<Object>& button = pfButtons[i];
        const Vec3 at = button->LocalPosition();
        button->SetLocalPosition(EaseToward(at.x, targetX[i], Easing::kPerFrame), at.y, at.z);
        if (i != menuSelection) continue;
        // The position is read again after the move, so the cursor and the text box sit beside the
        // button where it is now and do not trail it by a tick.
        const Vec3 placed = button->LocalPosition();
        cursor->object->SetLocalPosition(placed.x - kCursorGap, placed.y, placed.z);
        const float boxZ = pfTextBox->LocalPosition().z;
        pfTextBox->SetLocalPosition(placed.x + kTextBoxGap, placed.y, boxZ);
    }
    // The targets are renewed after the easing, so a new selection starts to slide on the next
    // call.
    for (int i = 0; i < buttonCount; ++i)
        targetX[i] = (i == menuSelection ? xOffsetSelected : xOffsetRegular) + kViewMiddle;
}

void HXResultsMenu::Step_Leave() {
    if (genericTimer < kLeaveAfter) {
        genericTimer += HXStage::deltaTime;
        return;
    }
    const Ref<HXScreenTransition> transition = HXScreenTransition::OfScene();
    transition->transitionType = HXTransitionTypes::WIPE;
    transition->transitionSpeed = HXScreenTransition::kWipeSpeed;
    // `PickNextScene` also sets the menu to load and the last event scene, so it is called only
    // when the player goes on. A retry loads the current scene and leaves both as they were.
    transition->sceneToLoad = menuSelection == kRetry ? SceneName(Scenes::CurrentName()) : PickNextScene();
    transition->SetTransitionColor(0, 0, 0);
    transition->BeginTransition();
    PlaceCheckpoint();
    // A save that cannot be written is logged, and the player goes on all the same.
    Save::SaveToFile(Save::fileSlot);
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    animationStep = STEP_DONE;
}

SceneName HXResultsMenu::PickNextScene() const {
    if (Save::gameMode == HXGameMode::DEMO) {
        Save::menuToLoad = Save::MENU_TITLE;
        return "MainMenu";
    }
    // A stage that forces its cutscene takes this branch in other modes too, and ends at the world
    // map when there is neither a cutscene nor a challenge.
    if (Save::gameMode == HXGameMode::ADVENTURE || HXStage::currentStage->alwaysForceCutscene) {
        SceneName cutscene = CutsceneTarget();
        // The story comes before the way back from a challenge. An empty name means that no entry
        // fitted.
        if (!cutscene.empty()) return cutscene;
        if (challengeMode) return ChallengeTarget();
        Save::menuToLoad = Save::MENU_WORLDMAP;
        return "AdventureMenu";
    }
    if (challengeMode) return ChallengeTarget();
    if (Save::gameMode == HXGameMode::CLASSIC) {
        Save::menuToLoad = Save::MENU_CLASSIC;
        return "ClassicMenu";
    }
    // A film has no map to return to.
    Save::menuToLoad = Save::MENU_TITLE;
    return "MainMenu";
}

// The last entry for the hero that the story has not yet gone past.
SceneName HXResultsMenu::CutsceneTarget() const {
    SceneName target;
    for (const HXResultsMenuSceneChange& entry : adventureCutscene) {
        if (entry.character != Save::character) continue;
        // With a story flag at 6, an entry for 5 is skipped and one for 6 still fits.
        // `forceCutscene` lets both through. Later entries replace earlier ones.
        if (!forceCutscene && entry.storyFlagValue < Save::storyFlag[entry.storyFlag]) continue;
        target = entry.scene;
        Save::lastEventScene = entry.scene;
    }
    return target;
}

// Back where the challenge was chosen, or to a time capsule that the challenge has revealed.
SceneName HXResultsMenu::ChallengeTarget() const {
    Save::menuToLoad = Save::MENU_ARENA;
    return SceneName(CapsuleSceneOr(timeCapsuleScene, sourceScene));
}

void HXResultsMenu::PlaceCheckpoint() const {
    // The old checkpoint is dropped on every way out, and only a return to the hub puts one back.
    HXStage::DropCheckpoint();
    // A stage run again opens its doors and plays its dialogues afresh.
    if (menuSelection == kRetry) Save::ResetStageFlags();
    const bool backToHub = menuSelection != kRetry && challengeMode && sourceIsHub;
    // A hub position with an x of zero or less counts as none, and the next scene then starts
    // without a checkpoint.
    if (!backToHub || HXStage::hubCheckpointPos.x <= 0) return;
    HXStage::checkpointEnabled = true;
    HXStage::checkpointPos = HXStage::hubCheckpointPos;
}

}  // namespace headlong
