// The panels that slide in, the bonus of the run and its rank, and the count that shows them.

#include <fmt/format.h>

#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/results/results_layout.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// No knock-out gives 50%, one gives 25%, and two or more give nothing, as `SetBonuses` stops at
// zero.
constexpr float kFullLivesBonus = 0.5f;
constexpr float kLivesBonusPerKO = 0.25f;
constexpr float kNoHitBonus = 0.25f;
// Float sums can land just under a threshold, so this much is forgiven: 1.2495 still earns the
// rank that starts at 1.25.
constexpr float kRankMargin = 0.001f;
constexpr int kTimeLimitChallengeStage = 31;
constexpr int kTimeLimitChallenges[] = {19, 20};
constexpr int kTimeLimitChallengePar = 180000;  ///< Half an hour, in hundredths.
constexpr Color kGreyedSlot{0.5f, 0.5f, 0.5f, 1};
constexpr Color kGreyedIcon{0.25f, 0.25f, 0.25f, 1};

/// Bonus multipliers from which each rank is reached, best first.
constexpr struct {
    float from;
    std::uint8_t rank;
} kRanks[] = {{2.0f, 5}, {1.25f, 4}, {1.0f, 3}, {0.75f, 2}, {0, 1}};

/// Percentages from which each frame of the count shows, highest first.
constexpr struct {
    // These are the thresholds of `kRanks` in percent, and each frame is the matching rank plus
    // five. A change to one table needs the same change in the other.
    float from;
    std::uint8_t frame;
} kCountFrames[] = {{200, 10}, {125, 9}, {100, 8}, {75, 7}, {0, 6}};

constexpr float kHeaderGlidesAt = 30;
constexpr float kPanelSpeed = 50;  ///< Pixels per tick.

/// When each group of panels starts to slide in.
constexpr struct {
    // The groups must stay in order of time, because `SwitchPanelsOn` stops at the first one that
    // is not due.
    float at;
    std::initializer_list<int> panels;
} kPanelGroups[] = {
    {80, {HXResultsMenu::PF_TIMETEXT, HXResultsMenu::PF_TIMEPANEL, HXResultsMenu::PF_NEWTIMERECORD}},
    {90, {HXResultsMenu::PF_GEMSTEXT, HXResultsMenu::PF_GEMSPANEL}},
    {100, {HXResultsMenu::PF_LIVESPANEL, HXResultsMenu::PF_LIVESBONUS}},
    {110, {HXResultsMenu::PF_ITEMBONUS}},
    {120, {HXResultsMenu::PF_TOTALTEXT, HXResultsMenu::PF_TOTALPANEL, HXResultsMenu::PF_NOHITPANEL}},
};
// A challenge jumps ahead once its total panel is on at 120. The last group then has 30 ticks
// before the tally, enough for 1500 pixels at the speed of the panels.
constexpr float kChallengePanelsSkipTo = 240;
constexpr float kTallyStartsAt = 270;

constexpr float kClockDigitX[] = {15, 29, 55, 69, 95, 109};  ///< From the time panel.
constexpr Vec2 kLifeIconOffset{-50, -1};                     ///< From the lives panel.

// The pitch climbs with the count: 0.6 at nothing, 1.0 at 120% and 1.6 at 300%.
constexpr float kTallyPitchBase = 0.6f;
constexpr float kTallyPitchPerPercent = 1.0f / 300;
constexpr float kTallyDoubleSpeedUntil = 300;
constexpr float kTallyMusicResumesAt = 330;
constexpr float kTallyWaitsAt = 340;
constexpr float kOptionsAt = 350;
constexpr float kRankPop = 1.1f;
constexpr float kRankLands = 1.5f;
constexpr std::uint8_t kFanfareAbove = 3;
constexpr int kSparkles = 12;
constexpr float kSparkleSpread = 6;
constexpr float kSparkleDecel = 0.4f;

int ClockTime() {
    return HXStage::currentStage->ClockTime();
}

bool InTimeLimitChallenge() {
    if (HXStage::currentStage->stageID != kTimeLimitChallengeStage) return false;
    for (const int challenge : kTimeLimitChallenges)
        if (HXSaveManager::currentArenaChallenge == challenge) return true;
    return false;
}

/// Whether the item adds to the bonus. The time limit does so only when the stage was cleared in time.
bool ItemCounts(HXPowerup item) {
    if (item != HXPowerup::TIME_LIMIT) return true;
    const int par = InTimeLimitChallenge() ? kTimeLimitChallengePar
                                           : HXSaveManager::GetStageParTime(HXStage::currentStage->stageID);
    // A clock exactly on the par time still counts.
    return ClockTime() <= par;
}

std::string Percent(float share) {
    return fmt::format("{}%", RoundToInt(share * 100));
}

}  // namespace

// Adds up the shares of items, potions, lives and a run without a hit, then derives the rank and
// the crystal bonus from the sum. Without a player it changes nothing, the rank included.
void HXResultsMenu::SetBonuses() {
    const Ref<HXPlayer> p = Player();
    if (!p) return;

    bonusMultiplier = 0;
    for (int i = 0; i < hudItemSlot.Count(); ++i) {
        // A slot beyond the player's list is read as `NONE`, so each slot on the screen is visited
        // even when fewer items are worn.
        const HXPowerup item = p->powerups.HasIndex(i) ? p->powerups[i] : HXPowerup::NONE;
        if (ItemCounts(item)) {
            bonusMultiplier += HXSaveManager::GetItemBonus(item);
            continue;
        }
        hudItemSlot[i]->Get<SpriteRenderer>()->color = kGreyedSlot;
        hudItemIcon[i]->GetRenderer()->color = kGreyedIcon;
    }
    bonusMultiplier += HXSaveManager::GetPotionBonus(p->potions);
    // Written before the lives and the no-hit bonus are added, so this text covers items and
    // potions alone.
    itemBonusText->SetText(Percent(bonusMultiplier));

    // With 2 lives left after one knock-out this reads "2/3".
    livesText->SetText(fmt::format("{}/{}", p->lives, p->lives + HXSaveManager::KOs));
    const float livesShare = Max(kFullLivesBonus - kLivesBonusPerKO * HXSaveManager::KOs, 0);
    livesBonusText->SetText(Percent(livesShare));
    bonusMultiplier += livesShare;

    if (HXSaveManager::perfectRun) {
        NoHitBonusPanel->SetActive(true);
        bonusMultiplier += kNoHitBonus;
    }
    bonusMultiplier = HXCommon::RoundToQuantumWithinErrorThreshold(bonusMultiplier, 0.01f);

    // The first threshold reached wins, which is why the best rank stands first. A multiplier of
    // 1.3 passes over 2.0 and takes rank 4 at 1.25.
    for (const auto& [from, reached] : kRanks) {
        if (bonusMultiplier + kRankMargin < from) continue;
        rank = reached;
        break;
    }
    // With a multiplier of 1.25, 200 crystals and a `livesBonus` of 0, the bonus is 250.
    const float bonus = bonusMultiplier * static_cast<float>(p->totalCrystals + livesBonus);
    itemBonus = FloorToInt(HXCommon::RoundToQuantumWithinErrorThreshold(bonus, 1));
}

// It goes on gliding after the first step, so that it settles at any frame rate.
void HXResultsMenu::GlideHeader() {
    // The step is tested along with the timer because the timer goes back to 0 for the tally, and
    // a test of the timer alone would halt the header there.
    if (animationStep == STEP_RECORDS && genericTimer < kHeaderGlidesAt) return;
    const Ref<Object>& header = objectList[PF_HEADER];
    const Vec3 at = header->LocalPosition();
    header->SetLocalPosition(EaseToward(at.x, RestingX(PF_HEADER), Easing::kPerFrame), at.y, at.z);
}

void HXResultsMenu::Step_Panels() {
    SwitchPanelsOn();
    SlidePanels();
    if (genericTimer >= kTallyStartsAt) {
        animationStep = STEP_TALLY;
        genericTimer = 0;
    }
}

void HXResultsMenu::SwitchPanelsOn() {
    for (const auto& [at, panels] : kPanelGroups) {
        if (genericTimer < at) break;
        for (const int panel : panels) isActive[panel] = true;
    }
    // The larger value is taken so that a timer already past 240 is not set back on each tick.
    if (challengeMode && isActive[PF_TOTALPANEL]) genericTimer = Max(genericTimer, kChallengePanelsSkipTo);
}

void HXResultsMenu::SlidePanels() {
    for (int i = 0; i < objectList.Count(); ++i) {
        if (!isActive[i]) continue;
        const Vec3 at = objectList[i]->LocalPosition();
        // Panels come in from the right and stop at rest: at 340 with a rest of 320, a full tick
        // would reach 290 and is held at 320.
        const float x = Max(at.x - kPanelSpeed * HXStage::deltaTime, RestingX(i));
        objectList[i]->SetLocalPosition(x, at.y, at.z);
    }
}

void HXResultsMenu::PlaceDigitsOnPanels() {
    const auto follow = [this](const Array<Ref<HXHudDigit>>& digits, int panel, std::span<const float> xs) {
        const Vec3 at = objectList[panel]->LocalPosition();
        // The loop ends at the shorter of the two lists, so a digit without an offset stays where
        // it is.
        for (int i = 0; i < digits.Count() && i < static_cast<int>(xs.size()); ++i)
            digits[i]->object->SetLocalPosition(at.x + xs[i], at.y, at.z - 1);
    };
    if (isActive[PF_TIMEPANEL]) {
        // The stage HUD lends its clock, which stays under the HUD.
        const Vec3 at = objectList[PF_TIMEPANEL]->Position();
        const Array<Ref<HXHudDigit>> clock = ClockDigits();
        for (int i = 0; i < clock.Count() && i < static_cast<int>(std::size(kClockDigitX)); ++i)
            clock[i]->object->SetPosition(at.x + kClockDigitX[i], at.y, at.z - 1);
    }
    if (isActive[PF_GEMSPANEL]) {
        follow(hudCores, PF_GEMSPANEL, results_layout::kCoreDigitX);
        follow(hudCrystals, PF_GEMSPANEL, results_layout::kCrystalDigitX);
    }
    if (isActive[PF_LIVESPANEL]) {
        if (const Ref<HXHudDigit> icon = LifeIcon()) {
            // The icon is placed in world coordinates, like the clock, while the menu's own digits
            // use local ones.
            const Vec3 at = objectList[PF_LIVESPANEL]->Position();
            icon->object->SetPosition(at.x + kLifeIconOffset.x, at.y + kLifeIconOffset.y, at.z - 1);
        }
    }
    if (isActive[PF_TOTALPANEL]) follow(hudTotalCrystals, PF_TOTALPANEL, results_layout::kCrystalDigitX);
}

void HXResultsMenu::Step_Tally() {
    const Ref<HXPlayer> p = Player();
    const int target = p ? RoundToInt(bonusMultiplier * 100) : 0;
    if (!countFinished) {
        const bool counted = CountUp(target);
        // While the count runs, the timer is held at 340, short of `kOptionsAt`, so the menu
        // cannot appear before the rank has landed.
        if (!counted && genericTimer > kTallyWaitsAt) {
            genericTimer = kTallyWaitsAt;
            return;
        }
    }
    if (genericTimer < kTallyDoubleSpeedUntil) genericTimer += HXStage::deltaTime;
    // A timer between 300 and 330 is moved straight to 330 and the music comes back, even if the
    // count is still going.
    if (genericTimer >= kTallyDoubleSpeedUntil && genericTimer <= kTallyMusicResumesAt) {
        genericTimer = kTallyMusicResumesAt;
        HXAudio::ResumeMusic();
    }
    if (genericTimer > kOptionsAt) OfferOptions();
}

// Counts up quickly at first, then slower and slower, with a tick of sound at each whole step. Returns
// whether the count has reached `target`. A bonus of nothing is reached at once.
bool HXResultsMenu::CountUp(int target) {
    const float c = static_cast<float>(target);
    if (c <= totalBonus) {
        FinishCount();
        return true;
    }
    std::uint8_t frame = 0;
    for (const auto& [from, shown] : kCountFrames) {
        if (totalBonus + kRankMargin < from) continue;
        frame = shown;
        break;
    }
    // The icon pops only when the count crosses into another frame. The first frame shown has no
    // predecessor, so it does not pop.
    if (lastRank != 0 && frame != lastRank) rankIconScale = kRankPop;
    lastRank = frame;
    rankIcon->SetDigitValue(frame);

    // The gap between sounds keeps growing. As the gain below is divided by it, the count slows
    // down along with the ticks.
    tallyTimerMax += tallyTimerIncrement * HXStage::deltaTime;
    tallyTimer += HXStage::deltaTime;
    const float before = totalBonus;
    // For a target of 110 and a `tallyTimerMax` of 2, a full tick adds 110 / 11 / 3, or about 3.3.
    // `tallyTimerMax` must be above zero.
    totalBonus += c / 11 / (tallyTimerMax * 1.5f) * HXStage::deltaTime;
    if (tallyTimer > tallyTimerMax) {
        tallyTimer = 0;
        // The pitch uses the count from before this tick's gain.
        audioChannel->pitch = before * kTallyPitchPerPercent + kTallyPitchBase;
        audioChannel->PlayOneShot(tallySound);
        totalBonus += 1;
    }
    if (totalBonus < c) return false;
    FinishCount();
    return true;
}

void HXResultsMenu::FinishCount() {
    const Ref<HXPlayer> p = Player();
    // The count can overshoot, so it is set to the exact percentage: 126.4 goes back to 125 for a
    // multiplier of 1.25.
    totalBonus = p ? static_cast<float>(RoundToInt(bonusMultiplier * 100)) : 0;
    countFinished = true;
    // The final rank, 1 to 5, replaces the frames 6 to 10 that showed during the count.
    rankIcon->SetDigitValue(rank);
    rankIconScale = kRankLands;
    if (rank > kFanfareAbove) {
        rankIconSprite->material = HXResources::material[HXResources::MATERIAL_FLASH];
        StartSparkles();
        audioChannel->pitch = 1;
        audioChannel->PlayOneShot(goodGradeSound);
    }
    // This is the sum that `BankTheRun` later adds to the save, so it has to be set before the
    // menu is offered.
    totalCrystals = RunCrystals();
    HXAudio::PlaySfx(HXAudio::SFX_TALLYEND);
}

void HXResultsMenu::StartSparkles() {
    const Vec2 at = Vec2(rankIcon->object->Position());
    for (int i = 0; i < kSparkles; ++i) {
        const Vec2 offset{Random::Float(-kSparkleSpread, kSparkleSpread),
                          Random::Float(-kSparkleSpread, kSparkleSpread)};
        const Ref<Sparkle> sparkle = Sparkle::Spawn(at + offset);
        if (!sparkle) continue;
        sparkle->velocity = {static_cast<float>(Random::Int(-10, 10)),
                             static_cast<float>(Random::Int(-10, 10))};
        sparkle->decel = kSparkleDecel;
        // Pooled sparkles belong to the stage's plane; each goes back there once it is done here.
        sparkles.push_back({sparkle, sparkle->spawnCount, sparkle->object->Layer()});
        // The layer changes only after the old one has been stored above. The other way round, the
        // sparkle would be given back with the menu's layer.
        sparkle->object->SetLayer(object->Layer());
    }
}

void HXResultsMenu::RestoreSparkleLayers() {
    std::erase_if(sparkles, [](LentSparkle& lent) {
        if (!lent.sparkle) return true;
        // An unchanged `spawnCount` means that the sparkle is still the one lent here, so it keeps
        // the menu's layer. Once the number differs, the layer is restored and the entry dropped.
        if (lent.sparkle->spawnCount == lent.spawnCount) return false;
        lent.sparkle->object->SetLayer(lent.layer);
        return true;
    });
}

}  // namespace headlong
