/*
 * Refreshes the heads-up display on each LateTick from the target player, the current stage and
 * the save data. ShowPanels runs even without a player; everything after it needs one. Slide comes
 * early because it moves hudPosition, against which the water meter and the guide are placed
 * later, and because it lets hudHealth chase the real health that ShowPetals draws. ShowCounters
 * likewise copies the shield values before ShowPetals reads them, so the order of calls matters.
 * The guide and the revive panel share Covers, which turns stage boxes into display space to count
 * the fighters they would hide.
 */
#include <cmath>

#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/rich_text.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_button_graphic.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/hx_object_pool.hpp"
#include "game/runtime/stage/stage_registry.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kRowY = -31;
// Far enough above the row to take the leading crystal digit out of view without deactivating it.
constexpr float kHiddenY = 1031;
constexpr Vec3 kOutOfView{1000, 1000, 0};
constexpr Vec3 kPromptAway{0, 800, 0};
constexpr Vec3 kRevivePanel{320, -120, 0};
constexpr Vec3 kRevivePanelLow{320, -300, 0};  ///< Where it goes while its place would hide the fight.
constexpr Vec2 kRevivePanelSize{236, 96};
constexpr float kSlideSpeed = 3;  ///< Pixels per tick.
constexpr float kMovedOutY = 80;
constexpr float kHealthChase = 0.1f;  ///< Petals per tick.
constexpr float kShake = 2;
constexpr float kMeterSpeed = 6;
constexpr float kNoticeSpeed = 6;
constexpr float kNoticeTicks = 120;
constexpr float kBeepTicks = 40;
constexpr int kLastMinute = 5999;  ///< Hundredths of a second.
constexpr int kCrystalIconX = 323;
// Twelve pixels further right, to close up to the number when its thousands digit is hidden.
constexpr int kShortCrystalIconX = 335;
constexpr int kEmptyPipFrame = 5;
constexpr float kFullEnergy = 100;
constexpr float kLifeIconFrames = 3;
// Two passes through the three frames, after which the icon rests again.
constexpr float kLifeIconEnd = 6;
constexpr float kGuideBehindOpacity = 0.25f;  ///< While something is behind it.
constexpr float kIdleButtonOpacity = 0.35f;   ///< Of a guide's button that does nothing at the moment.
constexpr float kGuideFade = 0.08f;           ///< Of its opacity, per tick.
/// Pixels of the display round the guide within which a stage object's position is looked at, since its
/// sprite reaches beyond it.
constexpr float kThingReach = 160;

/// +1 or -1, flipping every 180 / rate ticks of the platforms' phase.
float Blink(float rate) {
    // Rounding puts the first flip half a period in. At rate 16 a period is 11.25 ticks: a phase
    // of 5 gives 0.44, rounded to 0 and so +1, while a phase of 6 gives 0.53, rounded to 1 and so
    // -1.
    const float halfTurns = Round(HXStage::platformTimer * rate / 180);
    return Remainder(halfTurns, 2) == 0 ? 1 : -1;
}

Ref<Renderer> RendererOf(const HXHudDigit& digit) {
    return digit.object->GetInParents<Renderer>();
}

void Flash(const HXHudDigit& digit, int material) {
    if (const Ref<Renderer> renderer = RendererOf(digit))
        renderer->material = HXResources::material[material];
}

void Activate(const Ref<Object>& panel, bool active) {
    if (panel && panel->IsActive() != active) panel->SetActive(active);
}

// First frame of the character's group of three. A character without a group gets -1, which tells
// AnimateIcons to leave the icon as it is.
int LifeIconBase(HXCharacterID id) {
    switch (id) {
        case HXCharacterID::ZERIV: return 0;
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: return 3;
        case HXCharacterID::DADAZ: return 6;
        case HXCharacterID::RERIR: return 9;
        default: return -1;
    }
}

// Stage time in hundredths of a second, the unit that milliSeconds counts in here despite its
// name. 1 minute, 2 seconds and 50 give 6000 + 200 + 50 = 6250.
int Elapsed() {
    const HXStage& stage = *HXStage::currentStage;
    return stage.minutes * 6000 + stage.seconds * 100 + stage.milliSeconds;
}

}  // namespace

void HXHudMaster::LateTick() {
    ShowPanels();
    if (!targetPlayer) return;
    // Begin skips the petals when the player has not begun yet, so they are made on the first tick
    // after it has. BuildPetals sets petalsBuilt, which keeps this from happening again.
    if (!petalsBuilt && targetPlayer->HasBegun()) BuildPetals();

    Slide();
    ShowClocks();
    ShowTimeLimit();
    if (hudBaseSprite) {
        // Blink returns 1 or -1, so k is 1 or 0 and the base switches between white and pure red
        // once health is gone.
        const float k = 0.5f + 0.5f * Blink(16);
        hudBaseSprite->color = targetPlayer->health <= 0 ? Color{1, k, k, 1} : kWhite;
    }
    ShowCounters();
    // Pausing moves the object but leaves hudPosition alone, so the display comes back exactly
    // where it was, even in the middle of a slide. The icon timers hold still meanwhile, since
    // AnimateIcons is skipped.
    if (HXStage::IsPaused()) {
        object->SetPosition(kOutOfView);
    } else {
        AnimateIcons();
        object->SetPosition(hudPosition);
    }
    hudLives[0]->SetDigitValue(targetPlayer->lives % 10);
    // A full turn takes 100 hundredths for this hand and 60 seconds for the other: 25 hundredths
    // give -90 degrees, and so do 15 seconds.
    clockBigHand->SetLocalAngle(-3.6f * HXStage::currentStage->milliSeconds);
    clockLittleHand->SetLocalAngle(-6.0f * HXStage::currentStage->seconds);
    ShowPetals();
    ShowCheckpoint();
    ShowWaterMeter();
    ShowGuide();
    ShowPromptAndRevive();
    FollowKnockOut();
}

void HXHudMaster::ShowPanels() {
    // Type 0 picks the stage clock and type 1 the total play time; with another value neither
    // panel is active.
    const int timerType = HXSaveManager::timerType;
    Activate(itemPanel, !onlyShowHealth);
    Activate(timerPanel, !onlyShowHealth && timerType == 0);
    Activate(globalTimePanel, !onlyShowHealth && timerType == 1);
}

// Both moves clamp at their end and then fall back to STATE_NORMAL, which leaves hudPosition
// alone, so a display that has moved out stays at 80. Health is chased only in STATE_NORMAL: the
// petals wait until a slide is over. With a deltaTime of 1, moving in from 80 takes 27 ticks.
void HXHudMaster::Slide() {
    const float dt = HXStage::deltaTime;
    switch (state) {
        case STATE_MOVE_OUT:
            hudPosition.y += kSlideSpeed * dt;
            if (hudPosition.y >= kMovedOutY) {
                hudPosition.y = kMovedOutY;
                state = STATE_NORMAL;
            }
            object->SetPosition(hudPosition);
            break;
        case STATE_MOVE_IN:
            hudPosition.y -= kSlideSpeed * dt;
            if (hudPosition.y <= 0) {
                hudPosition.y = 0;
                state = STATE_NORMAL;
            }
            object->SetPosition(hudPosition);
            break;
        case STATE_NORMAL: hudHealth = MoveTowards(hudHealth, targetPlayer->health, kHealthChase * dt); break;
        default: break;
    }
}

void HXHudMaster::ShowClocks() {
    const HXStage& stage = *HXStage::currentStage;
    // Each part fills two neighbouring digits, tens first, so hudTime must hold six digits in the
    // order minutes, seconds, hundredths. 7 seconds show as 0 and 7.
    const int parts[] = {stage.minutes, stage.seconds, stage.milliSeconds};
    for (int i = 0; i < 3; ++i) {
        hudTime[2 * i]->SetDigitValue(parts[i] / 10 % 10);
        hudTime[2 * i + 1]->SetDigitValue(parts[i] % 10);
    }

    if (!hudTimeGlobalBar) return;
    // Play time is kept in sixtieths of a second. The nine places are three digits of hours, then
    // two each of minutes, seconds and hundredths; base 6 wraps the tens of minutes and seconds. A
    // playTime of 223530 is 3725.5 s and reads 001 02 05 50.
    const double s = HXSaveManager::playTime / 60;
    const double places[] = {s / 360000, s / 36000, s / 3600, s / 600, s / 60, s / 10, s, 10 * s, 100 * s};
    const double bases[] = {10, 10, 10, 6, 10, 6, 10, 10, 10};
    for (int i = 0; i < 9; ++i) {
        hudTimeGlobal[i]->SetDigitValue(static_cast<int>(std::fmod(std::floor(places[i]), bases[i])));
    }
}

void HXHudMaster::ShowTimeLimit() {
    // The bar becomes null once the limit has run out, which ends this work for good unless the
    // bar is built again.
    if (!hudTimeLimitBar || !ShowsTimeLimit()) return;
    const int e = Elapsed();
    const bool isTimedChallenge =
        HXStage::currentStage->stageID == 31 &&
        (HXSaveManager::currentArenaChallenge == 19 || HXSaveManager::currentArenaChallenge == 20);
    // What is left, in hundredths: 180000 is 30 minutes.
    const int c =
        (isTimedChallenge ? 180000 : HXSaveManager::GetStageParTime(HXStage::currentStage->stageID)) - e;
    // Each place takes the whole count in its own unit and subtracts what the coarser places
    // already show. For c = 83456 that is 1, 13 - 10, 83 - 78, 834 - 830, 8345 - 8340 and 6, read
    // as 13:54.56.
    const int shown[] = {c / 60000,
                         c / 6000 - 10 * (c / 60000),
                         c / 1000 - 6 * (c / 6000),
                         c / 100 - 10 * (c / 1000),
                         c / 10 - 10 * (c / 100),
                         c % 10};
    for (int i = 0; i < 6; ++i) hudTimeLimit[i]->SetDigitValue(shown[i]);

    // At exactly zero the digits still stand; they go one step below it. They are children of the
    // display and not of the bar, so each needs its own Destroy, and the list is cleared so that
    // no destroyed digit stays in it.
    if (c < 0) {
        Destroy(hudTimeLimitBar);
        for (const Ref<HXHudDigit>& digit : hudTimeLimit) Destroy(digit->object);
        hudTimeLimit.clear();
        hudTimeLimitBar = nullptr;
        return;
    }
    if (c > kLastMinute) return;
    // Only blue varies, between 0.25 and 1.25, so the digits waver between yellow and white. The
    // sine runs on the remaining time itself and needs no timer of its own.
    const Color flicker{1, 1, 0.75f + 0.5f * std::sin(0.25f * static_cast<float>(c)), 1};
    for (const Ref<HXHudDigit>& digit : hudTimeLimit) {
        if (const Ref<Renderer> renderer = RendererOf(*digit)) renderer->color = flicker;
    }
    // The threshold starts at 2000 in BuildTimeLimit and drops by one second with each sound. At c
    // = 1998 it sounds and falls to 1900, so the next sound waits for c to reach 1900.
    if (countdownThreshold >= c) {
        countdownThreshold -= 100;
        HXAudio::PlaySfx(HXAudio::SFX_TIMELIMIT);
    }
}

void HXHudMaster::ShowCounters() {
    const HXPlayer& player = *targetPlayer;
    const int t = player.totalCrystals;
    hudCrystals[0]->SetDigitValue(t / 1000);
    // Below 1000 the thousands digit is moved away and the icon closes the gap. 842 shows 8, 4, 2
    // with the icon at 335, while 1842 shows four digits with the icon at 323. hudCrystalLastDigit
    // is the same object as hudCrystals[0].
    const bool isShort = hudCrystals[0]->digitValue < 1;
    const Vec3 digitAt = hudCrystalLastDigit->LocalPosition();
    hudCrystalLastDigit->SetLocalPosition(digitAt.x, isShort ? kHiddenY : kRowY, digitAt.z);
    const Vec3 iconAt = hudCrystalIcon->LocalPosition();
    hudCrystalIcon->SetLocalPosition(isShort ? kShortCrystalIconX : kCrystalIconX, iconAt.y, iconAt.z);
    hudCrystals[1]->SetDigitValue(t / 100 % 10);
    hudCrystals[2]->SetDigitValue(t / 10 % 10);
    hudCrystals[3]->SetDigitValue(t % 10);

    // A cost of nothing would have no share to show.
    const float cost = static_cast<float>(player.extraLifeCost);
    // The player's crystals count down to the next extra life, so the bar fills as they fall: a
    // cost of 100 with 30 still to go gives 0.7.
    const float collected = cost > 0 ? (cost - static_cast<float>(player.crystals)) / cost : 0;
    hudCrystalBar->SetLocalScale(collected, 1, 1);

    // Energy of 100 fills the bar, and more does not stretch it. Only x changes; Begin sets the
    // other two axes to 1.
    hudEnergyBarScale.x = Min(player.energy * 0.01f, 1);
    energyBarGraphic->SetLocalScale(hudEnergyBarScale);

    // Zero scale hides the icon and the bar while their objects stay active. Otherwise a timer of
    // 50 draws the bar at half length.
    if (player.bonusBarTimer <= 0) {
        bonusIconGraphic->SetLocalScale(Vec3(0));
        bonusBarGraphic->SetLocalScale(Vec3(0));
    } else {
        bonusIconGraphic->SetLocalScale(Vec3(1));
        hudBonusBarScale.x = player.bonusBarTimer * 0.01f;
        bonusBarGraphic->SetLocalScale(hudBonusBarScale);
    }

    hudShieldID = player.shieldID;
    hudShieldHealth = player.shieldHealth;
}

void HXHudMaster::AnimateIcons() {
    const HXPlayer& player = *targetPlayer;
    const float dt = HXStage::deltaTime;
    if (player.energy >= kFullEnergy) {
        // The timer restarts only on the tick energy becomes full. It then climbs to 4 in 16 ticks
        // at a deltaTime of 1, taking the icon from frame 2 to frame 6, where it stays until
        // energy drops.
        if (!isEnergyFull) {
            energyBlinkTimer = 0;
            isEnergyFull = true;
        }
        energyBlinkTimer = Min(energyBlinkTimer + 0.25f * dt, 4);
        hudEnergy[0]->SetDigitValue(ToInt(energyBlinkTimer) + 2);
    } else {
        isEnergyFull = false;
        // Below full energy the icon alternates between frames 0 and 1, and the timer wraps at 4.
        hudEnergy[0]->SetDigitValue(ToInt(energyBlinkTimer) % 2);
        energyBlinkTimer = Remainder(energyBlinkTimer + 0.1f * dt, 4);
    }

    lifeIconBlinkTimer += 0.5f * dt;
    // A negative timer is the pause between animations. At half a unit per tick, -150 to -60 means
    // 300 to 120 ticks of rest. The remainder of a negative number is zero or negative in C++, so
    // Max holds the group's first frame until the timer passes zero.
    if (lifeIconBlinkTimer >= kLifeIconEnd) lifeIconBlinkTimer = Random::Float(-150, -60);
    if (const int base = LifeIconBase(player.characterID); base >= 0) {
        hudLifeIcon[0]->SetDigitValue(base +
                                      Max(0, ToInt(lifeIconBlinkTimer) % static_cast<int>(kLifeIconFrames)));
    }

    // Without an item to show, the renderer is switched off and the digit keeps its last frame.
    int itemFrame = -1;
    if (player.hasSpecialItem && player.Is(HXCharacterID::VADOD)) itemFrame = 2;
    if (player.hasSpecialItem && player.Is(HXCharacterID::ZERIV)) itemFrame = 1;
    if (itemFrame >= 0) hudBike[0]->SetDigitValue(itemFrame);
    if (const Ref<Renderer> renderer = hudBike[0]->object->Get<Renderer>())
        renderer->SetEnabled(itemFrame >= 0);
}

void HXHudMaster::ShowPetals() {
    // The comparison is exact, so the petals go on flashing and shaking until Slide has brought
    // hudHealth to the very value of health.
    const bool isCatchingUp = hudHealth != targetPlayer->health;
    for (int i = 0; i < hudLifePetals.Count(); ++i) {
        HXHudDigit& petal = *hudLifePetals[i];
        // A petal has ten steps. A hudHealth of 2.4 gives 24, so petals 0 and 1 are capped at 10,
        // petal 2 gets 4 and those after it get less than zero.
        petal.SetDigitValue(Min(ToInt(hudHealth * 10) - 10 * i, 10));
        const Vec3 at = petal.object->LocalPosition();
        if (isCatchingUp) {
            // The material is changed only when flashing starts or ends, with isHudPetalFlashing
            // remembering which. On the ending tick the petal keeps its last shaken height; the
            // tick after puts it back on the row.
            if (!isHudPetalFlashing[i]) {
                isHudPetalFlashing[i] = true;
                Flash(petal, HXResources::MATERIAL_FLASH_UI);
            }
            petal.object->SetLocalPosition(at.x, kRowY + Random::Float(-kShake, kShake), at.z);
        } else if (isHudPetalFlashing[i]) {
            isHudPetalFlashing[i] = false;
            Flash(petal, HXResources::MATERIAL_DEFAULT);
        } else {
            petal.object->SetLocalPosition(at.x, kRowY, at.z);
        }
    }
    for (int i = 0; i < hudShields.Count(); ++i) {
        // With a shield health of 3, pips 0 to 2 show the frame of the shield's ID and the rest
        // the empty one.
        hudShields[i]->SetDigitValue(i >= hudShieldHealth ? kEmptyPipFrame : hudShieldID);
    }
}

void HXHudMaster::ShowCheckpoint() {
    if (!checkpointText) return;
    const float dt = HXStage::deltaTime;
    if (HXStage::checkpointHudUpdate) {
        // The flag is a request raised through the stage; clearing it here makes the text and the
        // sound happen once per request.
        HXStage::checkpointHudUpdate = false;
        showCheckpointText = true;
        const std::string title = checkpointText->paragraph.empty() ? "" : checkpointText->paragraph[0];
        checkpointText->GetTextMesh()->SetText(title + "\n" + HXStage::TimeToString(Elapsed()));
        HXAudio::PlaySfx(HXAudio::SFX_CHECKPOINT);
    }
    // It keeps to the bottom of the view, wherever the rest of the display has slid.
    const float h = HXCamera::stageCamera->ySize;
    Object& notice = *checkpointText->object;
    const Vec3 at = notice.Position();
    if (showCheckpointText) {
        // The outer Max brings a resting notice up to 8 pixels below the bottom edge at once, and
        // it then rises to 64 above it. The 120 ticks include the rise.
        notice.SetPosition(at.x, Max(-h - 8, Min(at.y + kNoticeSpeed * dt, -h + 64)), at.z);
        checkpointTimer += dt;
        if (checkpointTimer > kNoticeTicks) showCheckpointText = false;
    } else if (at.y > -h - 64) {
        notice.SetPosition(at.x, Max(-h - 64, at.y - kNoticeSpeed * dt), at.z);
        // Reset on the way down, so the next notice gets its full time.
        checkpointTimer = 0;
    }
}

void HXHudMaster::ShowWaterMeter() {
    if (!hudWaterMeter) return;
    const HXPlayer& player = *targetPlayer;
    const float dt = HXStage::deltaTime;
    const bool inAFight = bossBarTicks > 0;
    // Counts calls and not deltaTime, so the fight layout ends after a fixed number of ticks
    // unless the counter is set again.
    if (inAFight) --bossBarTicks;
    const Vec2 h = inAFight ? kMeterInAFightHidden : hudWaterMeterPositionHidden;
    const Vec2 v = inAFight ? kMeterInAFightVisible : hudWaterMeterPositionVisible;
    Object& meter = *hudWaterMeter->object;
    meter.SetLocalAngle(inAFight ? kMeterInAFightAngle : 0);
    const Vec3 p = meter.LocalPosition();
    const auto slide = [&](float step) {
        // The clamp needs the hidden position to be no greater than the visible one on both axes.
        // Taking hudPosition.y from y cancels the parent's own shift and keeps the meter's height;
        // taking it from x pushes the meter out to the left as the display rises.
        meter.SetLocalPosition(Max(h.x, Min(p.x + step, v.x)) - hudPosition.y,
                               Max(h.y, Min(p.y + step, v.y)) - hudPosition.y, p.z);
    };
    const auto setFill = [&](Color color) {
        if (waterMeterSprite) waterMeterSprite->color = color;
    };
    const auto setLevel = [&](float level) {
        if (waterMeterSprite) waterMeterSprite->object->SetLocalScale(1, Clamp01(level), 1);
    };
    // A knocked-out player is spared the beep.
    const auto warn = [&](float& warning) {
        // The first call with a timer at zero sounds at once, then the timer must run down from 40
        // before the next sound. Oxygen and heat each pass their own timer.
        if (!player.IsKOd() && warning <= 0) {
            HXAudio::PlaySfx(HXAudio::SFX_HEAT);
            warning = kBeepTicks;
        } else {
            warning -= dt;
        }
    };
    const bool isShown = player.object->IsActiveInScene();

    // Water goes before heat: a player with a water surface sees oxygen even while heatLevel is
    // above zero.
    if (player.targetWaterSurface) {
        slide(kMeterSpeed * dt);
        hudWaterMeter->SetDigitValue(0);
        setLevel(player.oxygenLevel);
        if (player.oxygenLevel > 0.25f) {
            setFill({0, 0.9f, 1, 1});
            // Zeroed while there is enough oxygen, so the next shortage is heard without delay.
            // The heat branch does the same below 0.75.
            oxygenWarning = 0;
        } else if (isShown) {
            setFill({0, 0.45f + 0.45f * Blink(16), 1, 1});
            warn(oxygenWarning);
        }
    } else if (player.heatLevel > 0) {
        slide(kMeterSpeed * dt);
        hudWaterMeter->SetDigitValue(1);
        setLevel(player.heatLevel);
        if (player.heatLevel < 0.75f) {
            setFill({1, 0.75f + 0.25f * Blink(8), 0, 1});
            heatWarning = 0;
        } else if (isShown) {
            setFill({1, 0.5f + 0.5f * Blink(16), 0, 1});
            warn(heatWarning);
        }
    } else {
        // Slides back to the hidden position; the level keeps its last value on the way out.
        slide(-kMeterSpeed * dt);
        setFill(kWhite);
    }
}

void HXHudMaster::ShowGuide() {
    if (!hudGuide) return;
    Object& guide = *hudGuide->object;
    if (HXSaveManager::showGuide == 0) {
        if (guide.IsActive()) guide.SetActive(false);
        return;
    }
    if (!guide.IsActive()) guide.SetActive(true);
    // It sinks out of view below as the rest rises above.
    const Vec3 at = guide.Position();
    // Twice the height, because the guide is a child of the display and is set in world space: at
    // hudPosition.y = 80 it stands 160 below its rest.
    guide.SetPosition(at.x, -2 * hudPosition.y + guideRestY, at.z);
    GuideUpdate(targetPlayer);
    // A player must see the fight under it, so it all but fades while the hero or a foe is behind it.
    const float opacity = SomethingBehindTheGuide() ? kGuideBehindOpacity : 1;
    // At a deltaTime of 1, going from 1 to 0.25 takes ten ticks.
    guideOpacity = MoveTowards(guideOpacity, opacity, kGuideFade * HXStage::deltaTime);
    guide.VisitInChildren<Renderer>([&](Renderer& part) { part.opacity = guideOpacity; });
    // Must follow the visit above, which also reaches the buttons, as they are children of the
    // guide. An idle button ends at 0.35 of the guide's current opacity. The loop stops at the
    // shorter of the two lists.
    for (std::size_t k = 0; k < guideIdle.size() && static_cast<int>(k) < buttonGraphicGuide.Count(); ++k) {
        if (!guideIdle[k] || !buttonGraphicGuide[static_cast<int>(k)]) continue;
        buttonGraphicGuide[static_cast<int>(k)]->object->VisitInChildren<Renderer>(
            [&](Renderer& part) { part.opacity = guideOpacity * kIdleButtonOpacity; });
    }
}

bool HXHudMaster::SomethingBehindTheGuide() const {
    const Ref<SpriteRenderer> panel = hudGuide ? hudGuide->object->GetInChildren<SpriteRenderer>() : nullptr;
    if (!panel) return false;
    // The guide's first sprite stands for its whole area. The few fighters are tested before the
    // pools are searched.
    const Rect area = Rect::Around(Vec2(panel->object->Position()), panel->size);
    return Covers(area) > 0 || ShowsAThingUnder(area);
}

// Whatever the stage draws as a thing of its own (a sign, a switch, a spring, a chest) rather than its ground
// or backdrop is a stage object with a sprite; one drawn under the area counts.
bool HXHudMaster::ShowsAThingUnder(const Rect& area) const {
    const HXCamera* camera = HXCamera::stageCamera.Get();
    if (!camera || camera->right <= camera->left) return false;
    // Display pixels per stage unit; the check above keeps the divisor positive. With a scale of
    // 2, the reach of 160 pixels becomes 80 stage units.
    const float across = camera->xSize / (camera->right - camera->left);
    const Rect near = Rect{OnTheStage(area.min), OnTheStage(area.max)}.Grown(Vec2(kThingReach / across));
    const HXPlayer* hero = targetPlayer.Get();
    for (const HXObjectPool& pool : StageRegistry::Pools()) {
        for (HXBaseObject& thing : ActiveRange<HXBaseObject>(&pool)) {
            // Comparing positions first spares far objects the visit to their sprites. The hero is
            // left to Covers.
            if (&thing == hero || !near.Contains(thing.position)) continue;
            bool under = false;
            thing.object->VisitInChildren<SpriteRenderer>([&](SpriteRenderer& sprite) {
                // The visit cannot be broken off, so once a sprite has been found the remaining
                // ones return here. A disabled, empty or fully transparent sprite hides nothing
                // and does not count.
                if (under || !sprite.IsEnabled() || !sprite.sprite || sprite.color.a * sprite.opacity <= 0)
                    return;
                if (!sprite.object->IsActiveInScene()) return;
                const Rect drawn = sprite.Bounds();
                under = Rect{OnDisplay(drawn.min), OnDisplay(drawn.max)}.Overlaps(area);
            });
            if (under) return true;
        }
    }
    return false;
}

// The stage's view fills the display, whose width its space spans from 0 rightwards, its height from 0 down.
Vec2 HXHudMaster::OnDisplay(Vec2 at) const {
    const HXCamera& camera = *HXCamera::stageCamera;
    // One scale, taken from the width, serves both axes, and callers must have checked that right
    // is greater than left. With a view from 100 to 420 shown 640 wide the scale is 2: x = 150
    // lands at 100, and y = 170 under a top of 200 lands at -60.
    const float across = camera.xSize / (camera.right - camera.left);
    return Vec2((at.x - camera.left) * across, (at.y - camera.top) * across);
}

Vec2 HXHudMaster::OnTheStage(Vec2 at) const {
    // The inverse of OnDisplay: with the same view, -60 / 2 + 200 gives 170 again.
    const HXCamera& camera = *HXCamera::stageCamera;
    const float across = camera.xSize / (camera.right - camera.left);
    return Vec2(at.x / across + camera.left, at.y / across + camera.top);
}

// Counts the hero and the active enemies whose boxes, built from their half sizes, overlap an area
// of the display. Without a usable camera the answer is 0, which callers take as nothing hidden.
int HXHudMaster::Covers(const Rect& area) const {
    const HXCamera* camera = HXCamera::stageCamera.Get();
    if (!camera || camera->right <= camera->left || camera->top <= camera->bottom) return 0;
    const auto covered = [&](const HXBaseObject& thing) {
        const Vec2 reach(thing.halfWidth, thing.halfHeight);
        return Rect{OnDisplay(thing.position - reach), OnDisplay(thing.position + reach)}.Overlaps(area) ? 1
                                                                                                         : 0;
    };
    int count = targetPlayer ? covered(*targetPlayer) : 0;
    for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) count += enemy ? covered(*enemy) : 0;
    return count;
}

// In its place over the middle, unless that hides the hero or a foe: then low over the middle, where the
// floor is drawn, whichever of the two hides fewer.
void HXHudMaster::PlaceTheRevivePanel() {
    const int above = Covers(Rect::Around(Vec2(kRevivePanel), kRevivePanelSize));
    // Ties keep the usual place: 2 hidden above and 2 below leave it there, 2 and 1 move it down.
    // The choice is made afresh on each tick the panel is shown.
    const bool lower = above > 0 && Covers(Rect::Around(Vec2(kRevivePanelLow), kRevivePanelSize)) < above;
    hudRevive->object->SetPosition(lower ? kRevivePanelLow : kRevivePanel);
}

void HXHudMaster::ShowPromptAndRevive() {
    const HXPlayer& player = *targetPlayer;
    // An empty action also keeps the revive panel away, since this return comes before the
    // knock-out check.
    if (player.buttonPromptAction.empty() || HXStage::IsPaused()) {
        buttonPrompt->SetPosition(kPromptAway);
        hudRevive->object->SetPosition(kPromptAway);
        return;
    }
    buttonPrompt->SetPosition(player.buttonPromptLocation);
    if (buttonPromptText) buttonPromptText->SetText(player.buttonPromptAction);

    if (player.IsKOdRecoverably()) {
        for (const Ref<MenuButtonGraphic>& button : buttonGraphicPrompt) button->object->SetActive(false);
        buttonPrompt->SetPosition(kPromptAway);
        PlaceTheRevivePanel();
        hudRevive->SetDigitValue(ToInt(player.recoveryTimer / 5) % 2);

        float reviveHealth = 0.5f;
        const int strongRevivals = player.PotionLevel(HXSaveManager::POTION_STRONG_REVIVALS);
        if (strongRevivals > 0) {
            // Potion levels 1 and 3 revive with 1 and 2 petals. Any level here takes precedence
            // over the powerup and the assist setting, which give 4.
            reviveHealth = 0.5f * static_cast<float>(strongRevivals) + 0.5f;
        } else if (player.IsPowerupActive(HXPowerup::STRONG_REVIVALS) || HXSaveManager::assistRevive == 1) {
            reviveHealth = 4;
        }
        const float r = Min(reviveHealth, player.healthMax);
        // The order must match that of the panel's child digits. The last value is a frame from
        // the share of full health: 2 of 4 petals gives 0.5 * 10 + 1 = 6.
        const int shown[] = {static_cast<int>(player.characterID), player.lives, ToInt(player.healthMax),
                             ToInt(r), ToInt(r / player.healthMax * 10 + 1)};
        for (int i = 0; i < Min(reviveDigits.Count(), 5); ++i) reviveDigits[i]->SetDigitValue(shown[i]);
        return;
    }

    hudRevive->object->SetPosition(kPromptAway);
    const std::string_view action = player.buttonPromptAction;
    // In the order the buttons were made: up, attack, down. "Launch" shows attack alone, "Move"
    // shows up and down, and other actions show up alone.
    const bool shows[] = {action != "Launch", action == "Launch", action == "Move"};
    for (int k = 0; k < buttonGraphicPrompt.Count(); ++k) buttonGraphicPrompt[k]->object->SetActive(shows[k]);
}

}  // namespace headlong
