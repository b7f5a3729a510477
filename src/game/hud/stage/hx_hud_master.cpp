/*
 * Builds the display's objects from their models and leaves them in the fields that the per-tick
 * update drives. Begin finds the player, creates the three panels and then calls the build
 * methods, which need those panels as parents and, for the buttons, the guide and prompt made by
 * BuildPanels. Petals depend on the player's final maximum health, so they may be built later than
 * the rest. Once everything is in place, Begin lifts the display and lets it slide in.
 */
#include "game/hud/stage/hx_hud_master.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/rich_text.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_button_graphic.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kRowY = -31;  ///< Of the petals, the pips and the counters.
constexpr float kHiddenY = 1031;
constexpr Vec2 kEnergyIcon{24, -16};
constexpr Vec2 kBonusIcon{320, -336};
constexpr float kStartAbove = 64;
// Hundredths of a second left at which the first warning sounds, so 20 seconds.
constexpr int kTimeLimitWarningAt = 2000;

constexpr float kClockX[] = {503, 517, 543, 557, 583, 597};
constexpr float kTimeLimitX[] = {83, 93, 109, 119, 135, 145};
constexpr float kTimeLimitY = -62;
constexpr float kPlayTimeX[] = {501, 511, 521, 537, 547, 563, 573, 589, 599};
constexpr float kPlayTimeY = -32;
constexpr float kCrystalX[] = {345, 359, 373, 387};
constexpr Vec2 kLivesDigit{307, -31};

constexpr float kGuideButtonX = -120;
constexpr float kGuideLineHeight = 14;
constexpr float kGuideButtonScale = 0.5f;
// Top to bottom in the guide; a button's index here is also its index in guideIdle.
constexpr WhichInput kGuideInputs[] = {WhichInput::JUMP, WhichInput::ATTACK, WhichInput::SPECIAL,
                                       WhichInput::GUARD};
constexpr int kPromptSortingOrder = 101;
constexpr float kPromptButtonGap = 24;
// ShowPromptAndRevive picks buttons by position in this list, so its table has to follow any
// change of order.
constexpr WhichInput kPromptInputs[] = {WhichInput::UP, WhichInput::ATTACK, WhichInput::DOWN};

Ref<HXHudDigit> DigitOf(Ref<Object> object) {
    return object->Get<HXHudDigit>();
}

}  // namespace

DESCRIBE_CLASS(HXHudMaster, SlidingHud) {
    FIELDS(pfHudBase, pfHudDigit, pfHudEnergyBar, pfHudEnergyIcon, pfHudCrystal, pfHudCrystalBar,
           pfHudCrystalIcon, pfHudLifeIcon, pfHudLifePetal, pfHudShield, pfHudBike, pfHudTimer,
           pfHudTimeLimit);
    FIELDS(pfHudTimeLimitDigit, pfHudTimeGlobal, pfBigHand, pfLittleHand, pfHudBonusBar, pfHudBonusIcon,
           pfHudWaterMeter, pfHudGameOver, pfHudRevive, pfHudGuide, pfHudRetry, pfButton, pfButtonPrompt,
           pfHudCheckpoint);
    // Begin sets state itself, and BuildPetals replaces maxPetals whenever there is a target
    // player.
    FIELDS(onlyShowHealth, enableNoDeathFailures, retryAfterKnockOut, buttonXOffset, maxPetals, state);
}

Ref<HXHudMaster> HXHudMaster::OfScene() {
    return FindFirst<HXHudMaster>();
}

// A null parent means the display's own object, so a panel must exist before parts are made for it
// or they would escape its switching on and off.
Ref<Object> HXHudMaster::Make(Ref<Object> model, Ref<Object> parent) {
    return Instantiate(model, {.parent = parent ? parent : object});
}

Ref<Object> HXHudMaster::MakeAt(Ref<Object> model, Ref<Object> parent, Vec2 at) {
    const Ref<Object> made = Make(model, parent);
    made->SetLocalPosition(at);
    return made;
}

Ref<HXHudDigit> HXHudMaster::MakeDigitAt(Ref<Object> model, Ref<Object> parent, Vec2 at) {
    return DigitOf(MakeAt(model, parent, at));
}

void HXHudMaster::Begin() {
    targetPlayer = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    // The display must stand at the origin while it is built: BuildPanels reads the guide's world
    // height as its resting height, and an offset here would be baked into it.
    hudPosition = {0, 0};
    object->SetPosition(hudPosition);
    hudWaterMeterPositionHidden = {-32, -180};
    hudWaterMeterPositionVisible = {40, -180};
    hudEnergyBarScale.y = hudEnergyBarScale.z = 1;

    itemPanel = CreateObject("Item Panel", object);
    timerPanel = CreateObject("Timer Panel", object);
    globalTimePanel = CreateObject("Global Time Panel", object);
    for (const Ref<Object>& panel : {itemPanel, timerPanel, globalTimePanel})
        panel->SetLayer(object->Layer());

    BuildPanels();
    if (ShowsTimeLimit()) BuildTimeLimit();
    // Without a player the count in maxPetals is used as it stands. With one that has not begun,
    // LateTick builds the petals later.
    if (!targetPlayer || targetPlayer->HasBegun()) BuildPetals();
    BuildButtons();

    // Only now is the display raised. At 3 pixels per tick and a deltaTime of 1 it takes 22 ticks
    // to come down from 64.
    hudPosition.y = kStartAbove;
    object->SetPosition(hudPosition);
    state = STATE_MOVE_IN;
    // The title card holds the display out of view while it runs. Its second half is a copy, made already.
    for (const Ref<HXScreenTransition>& transition : FindAll<HXScreenTransition>(Inactive::Include)) {
        // A transition that already has a display keeps it.
        if (!transition->stageHud) transition->stageHud = this;
    }
}

void HXHudMaster::BuildPanels() {
    hudBaseSprite = Make(pfHudBase, object)->Get<SpriteRenderer>();
    Make(pfHudCrystal, itemPanel);
    hudCrystalIcon = Make(pfHudCrystalIcon, itemPanel);
    hudCrystalBar = Make(pfHudCrystalBar, itemPanel);
    hudLifeIcon = {DigitOf(Make(pfHudLifeIcon, itemPanel))};
    hudBike = {DigitOf(Make(pfHudBike, object))};
    // Hidden until AnimateIcons finds an item to show.
    if (const Ref<Renderer> renderer = hudBike[0]->object->Get<Renderer>()) renderer->SetEnabled(false);
    clockLittleHand = Make(pfLittleHand, timerPanel);
    clockBigHand = Make(pfBigHand, timerPanel);
    Make(pfHudTimer, timerPanel);
    gameOverText = DigitOf(Make(pfHudGameOver, object));
    checkpointText = Make(pfHudCheckpoint, object)->Get<MenuText>();
    hudEnergy = {MakeDigitAt(pfHudEnergyIcon, object, kEnergyIcon)};
    energyBarGraphic = Make(pfHudEnergyBar, object);
    bonusIconGraphic = MakeAt(pfHudBonusIcon, object, kBonusIcon);
    bonusBarGraphic = Make(pfHudBonusBar, object);

    hudTime.clear();
    for (const float x : kClockX) hudTime.push_back(MakeDigitAt(pfHudDigit, timerPanel, {x, kRowY}));
    hudTimeGlobalBar = Make(pfHudTimeGlobal, globalTimePanel);
    hudTimeGlobal.clear();
    for (const float x : kPlayTimeX) {
        hudTimeGlobal.push_back(MakeDigitAt(pfHudTimeLimitDigit, globalTimePanel, {x, kPlayTimeY}));
    }

    hudCrystals.clear();
    // Holds the thousands, despite its name, and is also entry 0 of hudCrystals. It starts out of
    // view, and ShowCounters brings it to the row from 1000 crystals on.
    hudCrystalLastDigit = MakeAt(pfHudDigit, itemPanel, {kCrystalX[0], kHiddenY});
    hudCrystals.push_back(DigitOf(hudCrystalLastDigit));
    for (int i = 1; i < 4; ++i)
        hudCrystals.push_back(MakeDigitAt(pfHudDigit, itemPanel, {kCrystalX[i], kRowY}));
    hudLives = {MakeDigitAt(pfHudDigit, itemPanel, kLivesDigit)};

    hudWaterMeter = DigitOf(Make(pfHudWaterMeter, object));
    const Array<Ref<SpriteRenderer>> meterSprites = hudWaterMeter->object->GetAllInChildren<SpriteRenderer>();
    // The second sprite found is the fill that gets coloured and scaled. With fewer than two it
    // stays null, which ShowWaterMeter tests before each use.
    waterMeterSprite = meterSprites.size() > 1 ? meterSprites[1] : Ref<SpriteRenderer>();
    buttonPrompt = Make(pfButtonPrompt, object);
    buttonPromptText = buttonPrompt->GetInChildren<TextMesh>(Inactive::Include);
    hudRevive = DigitOf(Make(pfHudRevive, object));
    reviveDigits = hudRevive->object->GetAllInChildren<HXHudDigit>(Inactive::Include);
    // The first digit found is dropped, because the panel has a digit of its own that is driven
    // through hudRevive. The list must not be empty here, and what remains is filled by position.
    reviveDigits.erase(reviveDigits.begin());
    hudGuide = Make(pfHudGuide, object)->Get<RichText>();
    if (hudGuide) guideRestY = hudGuide->object->Position().y;
}

bool HXHudMaster::ShowsTimeLimit() const {
    // Decides both whether the limit is built and, on each tick, whether it is updated. Testing
    // the player first makes it usable when there is none.
    return targetPlayer && targetPlayer->IsPowerupActive(HXPowerup::TIME_LIMIT) && !onlyShowHealth;
}

void HXHudMaster::BuildTimeLimit() {
    hudTimeLimitBar = Make(pfHudTimeLimit, object);
    hudTimeLimit.clear();
    for (const float x : kTimeLimitX) {
        // Placed under the display itself and not under the bar, so removing the bar does not
        // remove the digits.
        hudTimeLimit.push_back(MakeDigitAt(pfHudTimeLimitDigit, object, {x, kTimeLimitY}));
    }
    countdownThreshold = kTimeLimitWarningAt;
}

// The player's own start-up adds the petal of a bonus item to `healthMax`, so the count is read only once it
// has run.
void HXHudMaster::BuildPetals() {
    petalsBuilt = true;
    // A part of a petal still needs a whole one: 3.5 gives 4.
    if (targetPlayer) maxPetals = CeilToInt(targetPlayer->healthMax);
    const int n = maxPetals;
    // More petals start further left and stand closer together. With 4 the first is at 68 and the
    // step is 28; with 8 they are 48 and 20. The step stays positive only below 18 petals.
    const float firstX = 88.0f - 5.0f * n;

    hudLifePetals.clear();
    for (int i = 0; i < n; ++i) {
        hudLifePetals.push_back(
            MakeDigitAt(pfHudLifePetal, object, {firstX + static_cast<float>(i * (36 - 2 * n)), kRowY}));
    }
    // ShowPetals indexes this alongside the petals, so both must have the same length.
    isHudPetalFlashing.assign(n, false);

    maxShields = 2 * n;
    hudShields.clear();
    for (int i = 0; i < maxShields; ++i) {
        const Ref<HXHudDigit> pip = DigitOf(Make(pfHudShield, object));
        // Half the petals' step, so two pips fall to each petal: with 4 petals they stand at 68,
        // 82, 96 and so on. Each gets its own depth, which gives overlapping pips a fixed order.
        pip->object->SetLocalPosition(firstX + static_cast<float>(i * (18 - n)), kRowY, -1 - 0.1f * i);
        hudShields.push_back(pip);
    }
}

void HXHudMaster::BuildButtons() {
    buttonGraphicGuide.clear();
    for (int k = 0; k < 4; ++k) {
        const Ref<MenuButtonGraphic> button = MakeButton(hudGuide->object, kGuideInputs[k], 0);
        button->targetScale = kGuideButtonScale;
        // Rows at -7, -21, -35 and -49, one line height apart.
        button->object->SetLocalPosition(kGuideButtonX, -7 - kGuideLineHeight * k, -1);
        buttonGraphicGuide.push_back(button);
    }
    buttonGraphicPrompt.clear();
    for (int k = 0; k < 3; ++k) {
        const Ref<MenuButtonGraphic> button = MakeButton(buttonPrompt, kPromptInputs[k], kPromptSortingOrder);
        button->object->SetLayer(buttonPrompt->Layer());
        // Up and attack share a place because they are not shown together. Down stands 24 to the
        // left, so that it fits beside up for "Move".
        button->object->SetLocalPosition(buttonXOffset - (k == 2 ? kPromptButtonGap : 0), 0, 0);
        buttonGraphicPrompt.push_back(button);
    }
}

// The model must carry a MenuButtonGraphic, as the result is used without a check.
Ref<MenuButtonGraphic> HXHudMaster::MakeButton(Ref<Object> parent, WhichInput input, int sortingOrder) {
    const Ref<MenuButtonGraphic> button = Make(pfButton, parent)->Get<MenuButtonGraphic>();
    button->sortingOrder = sortingOrder;
    button->input = input;
    return button;
}

}  // namespace headlong
