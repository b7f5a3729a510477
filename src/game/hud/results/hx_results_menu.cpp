/*
 * Builds the contents of the results screen and drives it through its steps. `Begin` clones the
 * digits, item slots and bottle, works out the bonuses and raises the stage's story flag. `Tick`
 * runs one step per frame, chosen by `animationStep`, beside timers and effects that go on
 * whatever the step; `LateTick` then writes the current numbers onto the digits. The player, clock
 * and life icon come from the stage HUD, and the helpers that fetch them give an empty result when
 * there is none.
 */
#include "game/hud/results/hx_results_menu.hpp"

#include <fmt/format.h>

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/dialog_zone.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/results/results_layout.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using results_layout::kCoreDigitX;
using results_layout::kCrystalDigitX;

constexpr float kItemSlotX = -80;  ///< From the item bonus panel.
constexpr float kItemSlotSpacing = -40;
constexpr float kBottleX = -64;  ///< Before the item slots.
constexpr int kBottleLayers = 10;
constexpr float kBottleLayerX = -9;
constexpr float kBottleLayerSpacing = -8;

constexpr float kBadgeCheckTicks = 60;
constexpr float kRankIconShrink = 0.1f;     ///< Of its scale, per tick.
constexpr float kRankIconFlashEnds = 1.2f;  ///< At this scale.

/// Thousands, hundreds, tens and ones on four digits; a thousands digit shows up to its last frame.
void ShowThousands(const Array<Ref<HXHudDigit>>& digits, int value) {
    digits[0]->SetDigitValue(value / 1000);
    digits[1]->SetDigitValue(value / 100 % 10);
    digits[2]->SetDigitValue(value / 10 % 10);
    digits[3]->SetDigitValue(value % 10);
}

// Hundreds wrap here, so 1234 shows as 234, while `ShowThousands` passes 12034 on as 12, 0, 3 and
// 4.
void ShowHundreds(const Array<Ref<HXHudDigit>>& digits, int value) {
    digits[0]->SetDigitValue(value / 100 % 10);
    digits[1]->SetDigitValue(value / 10 % 10);
    digits[2]->SetDigitValue(value % 10);
}

}  // namespace

DESCRIBE_CLASS(HXResultsMenu, Component) {
    FIELDS(stageHud, pfHudDigit, pfHudPowerup, objectList, itemSlot, potionSlot, potionSprite, livesText,
           livesBonusText, itemBonusText, NoHitBonusPanel, rankIcon, rankIconSprite, bonusTotalText,
           tallySound, goodGradeSound, challengeMode, headerSprite, challengeID, sourceScene, sourceIsHub,
           showExtraOptions, newRecordDialog, adventureCutscene, forceCutscene, timeCapsuleScene, cursor,
           pfButtons, pfTextBox, menuSpritesRegular, menuSpritesSelected, xOffsetRegular, xOffsetSelected,
           livesBonus, tallyTimerMax, tallyTimerIncrement, rankIconScale, gameSpeedResetTimer);
}

void HXResultsMenu::Begin() {
    startX.assign(objectList.Count(), 0);
    isActive.assign(objectList.Count(), false);
    // The authored places are kept before any panel slides, since `RestingX` measures from them.
    for (int i = 0; i < objectList.Count(); ++i) startX[i] = objectList[i]->LocalPosition().x;

    const Ref<Object> channel = CreateObject("Tally Sound", object);
    audioChannel = channel->Add<AudioSource>();
    audioChannel->volume = HXSaveManager::volumeSfx;

    for (const float x : kCoreDigitX) hudCores.push_back(MakeDigit(objectList[PF_GEMSPANEL], x));
    for (const float x : kCrystalDigitX) hudCrystals.push_back(MakeDigit(objectList[PF_GEMSPANEL], x));
    for (const float x : kCrystalDigitX) hudTotalCrystals.push_back(MakeDigit(objectList[PF_TOTALPANEL], x));
    MakeItemSlots();
    MakeBottle();

    SetBonuses();
    if (challengeMode) objectList[PF_HEADER]->Get<SpriteRenderer>()->sprite = headerSprite[1];
    RaiseStageStoryFlag();
}

Ref<HXHudDigit> HXResultsMenu::MakeDigit(const Ref<Object>& panel, float xOffset) {
    const Vec3 at = panel->LocalPosition();
    // The digit is a child of the menu, not of its panel, so it does not move with the panel by
    // itself; `PlaceDigitsOnPanels` is called every `LateTick` for that.
    const Ref<Object> digit = Instantiate(pfHudDigit, {.parent = object});
    digit->SetLocalPosition(at.x + xOffset, at.y, 0);
    return digit->Get<HXHudDigit>();
}

void HXResultsMenu::MakeItemSlots() {
    const Ref<Object>& panel = objectList[PF_ITEMBONUS];
    for (int i = 0; i < HXSaveManager::GetItemSlots(); ++i) {
        // Slots run leftward at -80, -120, -160 and so on. Slot and icon are children of the panel
        // and slide with it, and an icon's index is also that of its item in the player's
        // `powerups`.
        const Vec2 at{kItemSlotX + kItemSlotSpacing * i, 0};
        const Ref<Object> slot = Instantiate(itemSlot, {.parent = panel});
        slot->SetLocalPosition(at);
        const Ref<Object> icon = Instantiate(pfHudPowerup, {.parent = panel});
        icon->SetLocalPosition(at);
        hudItemSlot.push_back(slot);
        hudItemIcon.push_back(icon->Get<HXHudDigit>());
    }
}

void HXResultsMenu::MakeBottle() {
    const Ref<Object> bottle = Instantiate(potionSlot, {.parent = objectList[PF_ITEMBONUS]});
    // The bottle moves left with the number of slots: with three, the last slot is at -160 and the
    // bottle at -64 - 120 = -184.
    bottle->SetLocalPosition(Vec2(kBottleX + kItemSlotSpacing * HXSaveManager::GetItemSlots(), 0));
    hudBottle = bottle->Get<HXHudDigit>();
    for (int i = 0; i < kBottleLayers; ++i) {
        const Ref<Object> layer = Instantiate(potionSprite, {.parent = bottle});
        layer->SetLocalPosition(Vec2(kBottleLayerX + kBottleLayerSpacing * i, 0));
        // A smaller bottle has fewer layers.
        layer->SetActive(i < HXSaveManager::GetPotionSlots());
        hudBottleSlot.push_back(layer->Get<HXHudDigit>());
    }
    // Drawn once, from what the player holds as the screen begins.
    if (const Ref<HXPlayer> p = Player())
        HXSaveManager::DrawPotion(p->powerups, p->potions, hudBottle, hudBottleSlot);
}

void HXResultsMenu::RaiseStageStoryFlag() const {
    const int flag = HXSaveManager::GetStoryFlag(HXStage::currentStage->stageID);
    // A flag of 0 or less means that the stage has none to raise.
    if (flag <= 0) return;
    std::uint8_t& value = HXSaveManager::storyFlag[flag];
    // `Max` raises an unset flag to 1 but leaves a higher value, from further on in the story, as
    // it is.
    value = Max(value, 1);
}

void HXResultsMenu::Tick() {
    if (HXStage::IsPaused()) return;

    if (gameSpeedResetTimer > 0) {
        gameSpeedResetTimer -= HXStage::deltaTime;
        // Runs once: the timer is then no longer above 0, so the outer test fails from the next
        // tick on.
        if (gameSpeedResetTimer <= 0) HXStage::ResetAllRequestsGameSpeedChange();
    }
    if (!HXStage::currentStage->disableBadgeChecks && badgeCheckTimer < kBadgeCheckTicks) {
        badgeCheckTimer += HXStage::deltaTime;
        // Also runs once, as the timer passes 60, since it is never set back here.
        if (badgeCheckTimer >= kBadgeCheckTicks) RunBadgeChecks();
    }
    // Advanced before the step runs, so a step already sees this tick's time.
    genericTimer += HXStage::deltaTime;

    GlideHeader();
    switch (animationStep) {
        case STEP_RECORDS: Step_Records(); break;
        case STEP_PANELS: Step_Panels(); break;
        case STEP_TALLY: Step_Tally(); break;
        case STEP_OPTIONS: Step_Options(); break;
        case STEP_LEAVE: Step_Leave(); break;
        // `STEP_DONE` lands here: no step runs, but the header, rank icon and sparkles are still
        // updated.
        default: break;
    }
    UpdateRankIcon();
    RestoreSparkleLayers();
}

void HXResultsMenu::UpdateRankIcon() {
    // Until a rank frame is set the scale is left alone, so the shrinking starts when the icon
    // first shows. From 2 it takes about 8 ticks to reach 1.2, where the default material returns,
    // and about 10 to reach 1.
    if (rankIcon->digitValue < 1) return;
    rankIcon->object->SetLocalScale(rankIconScale, rankIconScale, 1);
    rankIconScale = Max(rankIconScale - kRankIconShrink * HXStage::deltaTime, 1);
    if (rankIconScale <= kRankIconFlashEnds)
        rankIconSprite->material = HXResources::material[HXResources::MATERIAL_DEFAULT];
}

void HXResultsMenu::LateTick() {
    // The panels have moved in `Tick` by now, so the digits land on their places of this frame.
    PlaceDigitsOnPanels();
    const Ref<HXPlayer> p = Player();
    const int cores = p ? p->cores : 0;
    const int crystals = p ? p->totalCrystals : 0;
    ShowThousands(hudCrystals, crystals);
    ShowHundreds(hudCores, cores);
    // Before the count sets it, `totalCrystals` is -1, which reaches the digits as 0, 0, 0 and -1.
    ShowThousands(hudTotalCrystals, totalCrystals);
    bonusTotalText->SetText(fmt::format("+  {}%", RoundToInt(totalBonus)));
    if (p) {
        // Icons with no matching entry in `powerups` keep the frame they have.
        for (int i = 0; i < hudItemIcon.Count(); ++i)
            if (p->powerups.HasIndex(i)) hudItemIcon[i]->SetDigitValue(static_cast<int>(p->powerups[i]));
    }
}

Ref<HXPlayer> HXResultsMenu::Player() const {
    return stageHud ? stageHud->targetPlayer : nullptr;
}

Array<Ref<HXHudDigit>> HXResultsMenu::ClockDigits() const {
    return stageHud ? stageHud->hudTime : Array<Ref<HXHudDigit>>();
}

Ref<HXHudDigit> HXResultsMenu::LifeIcon() const {
    return stageHud && !stageHud->hudLifeIcon.empty() ? stageHud->hudLifeIcon[0] : nullptr;
}

float HXResultsMenu::RestingX(int panel) const {
    // Panels are authored one view's width too far right: one at 700 in a view 480 wide rests at
    // 220.
    return startX[panel] - HXCamera::stageCamera->xSize;
}

int HXResultsMenu::RunCrystals() const {
    // Only adds up the run's total with its bonuses; the player's own count is not changed.
    const Ref<HXPlayer> p = Player();
    return (p ? p->totalCrystals : 0) + livesBonus + itemBonus;
}

}  // namespace headlong
