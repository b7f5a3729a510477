/*
 * Runs the stage display frame by frame with a live hero and reads the outcome from its objects:
 * positions, digit values, materials and colours. The usual path is to start a stage, write a
 * value straight into the hero, the stage or the save data, call Step, and look at what the
 * display made of it. Much of that state is static and shared by the tests and the display, so the
 * rounds of a loop set what they depend on afresh. Clocks are often switched off first, so that a
 * written time is still the same when it is read.
 */
#include "game/hud/stage/hx_hud_master.hpp"

#include <fmt/format.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_button_graphic.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;

// Holds the display next to the hero that the base fixture keeps. The reference has to be fetched
// again whenever a stage or display is replaced, which the helpers here do.
class HudTest : public PlayerTest {
protected:
    /// A stage whose HUD begins before its hero, which is switched on a frame later.
    void StartWithLateHero(std::string_view heroFields) {
        // The text passes through fmt::format, so doubled braces come out as single ones and only
        // the innermost pair is filled. With "healthMax: 3.5" the hero's entry ends as HXPlayer:
        // {healthMax: 3.5}.
        LoadStage(fmt::format(R"(
- {{template: Earth Terrain, at: [0, -800], PathTerrain: {{path: 'by 4000 0, fill -400'}}}}
- {{template: Zeriv, name: Player 1, active: false, at: [400, -768], HXPlayer: {{{}}}}})",
                              heroFields));
        // The hero was placed switched off, so the search has to include inactive objects.
        player = FindObject<HXPlayer>("Player 1", Inactive::Include);
        // The display already in the scene goes first. Its replacement then starts with the stage
        // pointing at a hero that has not begun.
        Destroy(HXHudMaster::OfScene()->object);
        HXStage::currentStage->SetPlayerInstance(player);
        hud = Place<HXHudMaster>("{template: Stage HUD}");
        Step();
        // Confirms the order that the helper exists for: the display has had a frame and the hero
        // has not started. ASSERT macros return from the function they stand in, so the helper has
        // to return void.
        ASSERT_FALSE(player->HasBegun());
        player->object->SetActive(true);
        Step();
    }

    void PlayWithHud(HXCharacterID hero, std::string_view objects = "") {
        Play(hero, objects);
        hud = HXHudMaster::OfScene();
    }

    /// A fresh display, for what it reads only when it starts.
    void RebuildHud() {
        // Destroying the object ends the old display, so references taken from it earlier must not
        // be used after this call.
        Destroy(hud->object);
        hud = Place<HXHudMaster>("{template: Stage HUD}");
        Step();
    }

    static float PetalX(const HXHudDigit& petal) { return petal.object->LocalPosition().x; }

    Ref<HXHudMaster> hud;
};

TEST_F(HudTest, PetalsCountTheHealthThatTheHeroHasAfterItsOwnStartUp) {
    struct Case {
        std::string_view fields;
        int petals;
    };
    // A part of a petal takes a whole one, so 3.5 gives 4. The power-ups move that count to 5 and
    // back to 4, which the display can only know once the hero has started.
    for (const auto& [fields, petals] : {
             Case{"healthMax: 3.5", 4},
             Case{"healthMax: 3.5, powerups: [MAX_LIFE_UP]", 5},
             Case{"healthMax: 3.5, powerups: [MAX_LIFE_UP, ONE_HIT_KO]", 4},
         }) {
        SCOPED_TRACE(fields);
        StartWithLateHero(fields);
        ASSERT_EQ(hud->hudLifePetals.Count(), petals);
        EXPECT_EQ(hud->maxShields, 2 * petals);
        EXPECT_EQ(hud->isHudPetalFlashing.Count(), petals);
    }

    StartWithLateHero("healthMax: 3.5");
    std::vector<float> xs;
    for (const auto& petal : hud->hudLifePetals) xs.push_back(PetalX(*petal));
    // Petals stand 28 apart. The shield at index 1 stands half a step, 14, to the right of the
    // first petal: 68 + 14 = 82.
    EXPECT_THAT(xs, testing::ElementsAre(68, 96, 124, 152));
    EXPECT_EQ(hud->hudShields[1]->object->LocalPosition().x, 82);
    EXPECT_FLOAT_EQ(hud->hudShields[1]->object->LocalPosition().z, -1.1f);
    EXPECT_FALSE(hud->hudTimeLimitBar);
}

TEST_F(HudTest, TheDisplaySlidesInThenFillsAPetalEveryTenTicksFlashingUntilItMatches) {
    StartWithLateHero("healthMax: 3.5, health: 3.5");
    EXPECT_EQ(hud->state, HXHudMaster::STATE_MOVE_IN);
    const int slideTicks = StepUntil([&] { return hud->state == HXHudMaster::STATE_NORMAL; });
    // Sliding 64 units at 3 a tick takes 21 whole steps with 1 unit left over, hence the tolerance
    // of one tick.
    EXPECT_NEAR(slideTicks, 64 / 3, 1);
    EXPECT_EQ(hud->object->Position().y, 0);
    EXPECT_EQ(hud->hudHealth, 0);

    Step(10);
    // The shown health grows by a tenth each tick. Repeated float addition does not land exactly
    // on 1, so the comparison is a near one.
    EXPECT_NEAR(hud->hudHealth, 1, 1e-4);
    HXHudDigit& first = *hud->hudLifePetals[0];
    // A petal counts in tenths: 10 is full, 0 is empty.
    EXPECT_EQ(first.digitValue, 10);
    EXPECT_EQ(first.GetRenderer()->material, HXResources::material[HXResources::MATERIAL_FLASH_UI]);
    EXPECT_EQ(hud->hudLifePetals[1]->digitValue, 0);

    // Reaching 3.5 takes 35 ticks in all. Ten are spent, so about 25 remain of the 40 given.
    StepUntil([&] { return hud->hudHealth == 3.5f; }, 40);
    Step();
    // The fourth petal holds what is left after three full ones, 0.5, which is 5 tenths.
    EXPECT_EQ(hud->hudLifePetals[3]->digitValue, 5);
    for (const auto& petal : hud->hudLifePetals) {
        EXPECT_EQ(petal->GetRenderer()->material, HXResources::material[HXResources::MATERIAL_DEFAULT]);
    }
    Step();
    EXPECT_EQ(first.object->LocalPosition().y, -31);
}

TEST_F(HudTest, OthersSlideItOutAndBackAndAPauseTakesItAway) {
    PlayWithHud(RERIR);
    hud->state = HXHudMaster::STATE_MOVE_OUT;
    StepUntil([&] { return hud->state == HXHudMaster::STATE_NORMAL; });
    // The state returns to normal at the end of a slide in either direction, so normal alone does
    // not mean that the display is in view.
    EXPECT_EQ(hud->hudPosition.y, 80);
    // Nothing brings the display back by itself; it stays out until the state is set to move in.
    Step(30);
    EXPECT_EQ(hud->object->Position().y, 80);

    hud->state = HXHudMaster::STATE_MOVE_IN;
    // 80 units at 3 a tick are 26 whole steps with 2 units left over, so 26 or 27 ticks both fit.
    EXPECT_NEAR(StepUntil([&] { return hud->state == HXHudMaster::STATE_NORMAL; }), 80 / 3, 1);
    EXPECT_EQ(hud->object->Position().y, 0);

    // While the stage is stopped the display is parked far off at (1000, 1000) and its timers
    // stand still. Once the stage runs again it is back at its old height after one step, with no
    // new slide.
    HXStage::SetStageRunning(false, false);
    const float lifeTimer = hud->lifeIconBlinkTimer;
    Step(5);
    EXPECT_EQ(hud->object->Position(), Vec3(1000, 1000, 0));
    EXPECT_EQ(hud->lifeIconBlinkTimer, lifeTimer);
    HXStage::SetStageRunning(true, false);
    Step();
    EXPECT_EQ(hud->object->Position().y, 0);
}

TEST_F(HudTest, CountersClocksAndMetersFollowTheHeroAndTheStage) {
    PlayWithHud(VADOD);
    // Joins the digits in array order into one string. This reads properly for values 0 to 9 only;
    // a 10 would come out as a colon.
    const auto shown = [](const Array<Ref<HXHudDigit>>& digits) {
        std::string text;
        for (const auto& digit : digits) text += static_cast<char>('0' + digit->digitValue);
        return text;
    };

    // Below 1000 the leading digit still holds 0 but is moved away to y 1031, and the icon shifts
    // 12 to the right, from 323 to 335, to close the gap.
    for (const auto [total, digits, iconX, thousandsY] :
         {std::tuple{999, "0999", 335, 1031}, {1000, "1000", 323, -31}}) {
        player->totalCrystals = total;
        Step();
        EXPECT_EQ(shown(hud->hudCrystals), digits);
        EXPECT_EQ(hud->hudCrystalIcon->LocalPosition().x, iconX);
        EXPECT_EQ(hud->hudCrystalLastDigit->LocalPosition().y, thousandsY);
    }

    HXStage::currentStage->minutes = 12;
    HXStage::currentStage->seconds = 34;
    HXStage::currentStage->milliSeconds = 56;
    // With the clock off, the time written above is still 12:34.56 when the display reads it. The
    // milliSeconds field counts hundredths, so two digits hold it.
    HXStage::timeEnabled = false;
    player->lives = 13;
    player->shieldID = HXPlayer::SHIELD_WATER;
    player->shieldHealth = 3;
    player->hasSpecialItem = true;
    Step();
    EXPECT_EQ(shown(hud->hudTime), "123456");
    // Index 0 is the units digit, so 13 lives show a 3 there.
    EXPECT_EQ(hud->hudLives[0]->digitValue, 3);
    // With three shield points, index 2 is the last one held and index 3 the first beyond it, so
    // the two show different pictures.
    EXPECT_EQ(hud->hudShields[2]->digitValue, 2);
    EXPECT_EQ(hud->hudShields[3]->digitValue, 5);
    EXPECT_EQ(hud->hudBike[0]->digitValue, 2);
    EXPECT_TRUE(hud->hudBike[0]->GetRenderer()->IsEnabled());
    // The hand turns once in 100 hundredths, 3.6 degrees for each, and clockwise, which is why the
    // angle is taken from 360: 56 gives 158.4.
    EXPECT_NEAR(hud->clockBigHand->LocalAngle(), 360 - 3.6f * 56, 1e-3);

    // The meter slides in while she is in water, and blinks and beeps once the air runs low.
    player->shieldHealth = 0;
    const Ref<TestEnemy> water = PlaceTarget({0, 200});
    Step();
    player->Action_SetWaterFlag(water, true);
    player->oxygenLevel = 0.2f;
    Step(30);
    EXPECT_EQ(hud->hudWaterMeter->object->LocalPosition().x, 40);
    EXPECT_EQ(hud->hudWaterMeter->digitValue, 0);
    // The sprite's height is the air level itself. The comparison uses the hero's present level,
    // not 0.2, because the level may have changed during the 30 steps.
    EXPECT_FLOAT_EQ(hud->waterMeterSprite->object->LocalScale().y, player->oxygenLevel);
    EXPECT_GT(hud->oxygenWarning, 0);
    EXPECT_EQ(hud->waterMeterSprite->color.r, 0);

    // A knocked-out hero is spared the beep.
    player->health = 0;
    player->healthDamage = 1;
    Step(120);
    EXPECT_TRUE(player->IsKOd());
    // Below zero, the warning countdown has run out and has not been started again.
    EXPECT_LT(hud->oxygenWarning, 0);
}

TEST_F(HudTest, ATimeLimitCountsDownBeepsEverySecondAndGoesWhenItRunsOut) {
    PlayWithHud(ZERIV);
    player->powerups.push_back(HXPowerup::TIME_LIMIT);
    HXStage::currentStage->stageID = 1;
    // The power-up and the stage number are read when the display starts, so it has to be built
    // again after they are set.
    RebuildHud();
    ASSERT_TRUE(hud->hudTimeLimitBar);
    ASSERT_EQ(hud->hudTimeLimit.Count(), 6);
    // Thresholds are in hundredths of a second: 2000 is 20 seconds.
    EXPECT_EQ(hud->countdownThreshold, 2000);

    // Just under 20 seconds left: one beep a frame until the threshold is below the time left.
    const int par = HXSaveManager::GetStageParTime(HXStage::currentStage->stageID);
    const int left = 1750;
    HXStage::timeEnabled = false;
    // Splits the elapsed hundredths into clock fields, 6000 to a minute. An elapsed 10250 would
    // become 1 minute, 42 seconds and 50 hundredths.
    HXStage::currentStage->minutes = static_cast<std::uint8_t>((par - left) / 6000);
    HXStage::currentStage->seconds = static_cast<std::uint8_t>((par - left) / 100 % 60);
    HXStage::currentStage->milliSeconds = static_cast<std::uint8_t>((par - left) % 100);
    Step(5);
    // Each beep lowers the threshold by 100: 1900, 1800, then 1700, which is below the 1750 left.
    // Three frames do this and the other two change nothing.
    EXPECT_EQ(hud->countdownThreshold, 1700);
    EXPECT_NE(hud->hudTimeLimit[0]->GetRenderer()->color, kWhite);

    // One minute more than the whole minutes of the par time is past it, whatever the seconds say.
    HXStage::currentStage->minutes = static_cast<std::uint8_t>(par / 6000 + 1);
    Step();
    EXPECT_FALSE(hud->hudTimeLimitBar);
    EXPECT_TRUE(hud->hudTimeLimit.empty());
    // One more frame checks that the display keeps running after the bar and its digits are gone.
    Step();
}

TEST_F(HudTest, OnlyShowHealthHidesTheItemsAndBothClocks) {
    PlayWithHud(DADAZ);
    // The setting picks the stage clock for 0, the global clock for 1 and neither for 2, while the
    // items stay in view.
    for (const auto [timerType, timer, global] :
         {std::tuple{0, true, false}, {1, false, true}, {2, false, false}}) {
        HXSaveManager::timerType = static_cast<std::uint8_t>(timerType);
        Step();
        EXPECT_TRUE(hud->itemPanel->IsActive());
        EXPECT_EQ(hud->timerPanel->IsActive(), timer);
        EXPECT_EQ(hud->globalTimePanel->IsActive(), global);
    }
    hud->onlyShowHealth = true;
    // Setting 0 would show the stage clock, so its absence below is due to onlyShowHealth alone.
    HXSaveManager::timerType = 0;
    Step();
    EXPECT_FALSE(hud->itemPanel->IsActive() || hud->timerPanel->IsActive() ||
                 hud->globalTimePanel->IsActive());
}

TEST_F(HudTest, ACheckpointNoticeRisesWithTheTimeAndSinksAfterTwoSeconds) {
    PlayWithHud(ZERIV);
    HXStage::timeEnabled = false;
    HXStage::currentStage->seconds = 7;
    HXStage::checkpointHudUpdate = true;
    Step();
    // The flag is a one-time request: the display clears it when it takes it up, and a new notice
    // needs it set again.
    EXPECT_FALSE(HXStage::checkpointHudUpdate);
    const Object& notice = *hud->checkpointText->object;
    EXPECT_EQ(hud->checkpointText->textMesh->Text(), "CHECKPOINT\n00'07\"00");
    // Heights are written relative to -360: the notice is 8 below that after its first step, rests
    // 64 above it, and ends 64 below it.
    EXPECT_EQ(notice.Position().y, -360 - 8);
    Step(30);
    EXPECT_EQ(notice.Position().y, -360 + 64);

    // Sliding the rest away leaves it where it is.
    hud->state = HXHudMaster::STATE_MOVE_OUT;
    Step(10);
    EXPECT_EQ(notice.Position().y, -360 + 64);
    StepUntil([&] { return !hud->showCheckpointText; }, 100);
    // The flag drops when the notice starts to leave, so it needs further steps to cover the 128
    // units down to its hidden place.
    Step(30);
    EXPECT_EQ(notice.Position().y, -360 - 64);
}

TEST_F(HudTest, ThePromptShowsItsButtonsAndAKnockOutShowsTheRevivePanel) {
    PlayWithHud(ZERIV, "- {template: Beartle, name: Foe, at: [1200, -776]}");
    player->buttonPromptAction = "Move";
    player->buttonPromptLocation = {500, -600, 0};
    Step();
    // Writes one character for each button, 1 if it is switched on, so "101" means the first and
    // third are in view.
    const auto visible = [&] {
        std::string shown;
        for (const auto& button : hud->buttonGraphicPrompt) shown += button->object->IsActive() ? '1' : '0';
        return shown;
    };
    EXPECT_EQ(Vec2(hud->buttonPrompt->Position()), Vec2(500, -600));
    EXPECT_EQ(visible(), "101");
    for (const auto [action, shown] : {std::pair{"Launch", "010"}, {"Exit", "100"}}) {
        player->buttonPromptAction = action;
        player->buttonPromptTimer = 0;
        Step();
        EXPECT_EQ(visible(), shown) << action;
    }

    player->health = 0;
    player->healthDamage = 1;
    StepUntil([&] { return player->buttonPromptAction == "Revive"; });
    Step();
    // The button prompt itself is parked at y 800, since the revive panel takes its place.
    EXPECT_EQ(hud->buttonPrompt->Position().y, 800);
    // Over the middle of the view, or low over it when that would hide the fallen hero or a foe.
    const Ref<HXBaseEnemy> foe = FindObject<HXBaseEnemy>("Foe");
    // Heights below the top of the view, in display units. The first puts the foe far away; the
    // others put it at the panel's two possible places.
    for (const float foeAt : {-600.0f, -120.0f, -300.0f}) {
        for (int i = 0; i < 3; ++i) {
            const HXCamera& view = *HXCamera::stageCamera;
            // The display is 640 units wide, so the offset is scaled by the view's width. In a
            // view 960 wide, -120 becomes -180 in the world. The foe is placed anew each frame to
            // stay put relative to the view.
            foe->position = {(view.left + view.right) / 2, view.top + foeAt * (view.right - view.left) / 640};
            Step();
        }
        const Vec2 at(hud->hudRevive->object->Position());
        EXPECT_TRUE(at == Vec2(320, -120) || at == Vec2(320, -300)) << at.y;
        // Measures what the panel hides where it is, then what it would hide in the other place;
        // the chosen place must not hide more.
        const int hidden = hud->Covers(Rect::Around(at, {236, 96}));
        const Vec2 other{320, at.y == -120 ? -300 : -120};
        EXPECT_LE(hidden, hud->Covers(Rect::Around(other, {236, 96}))) << "foe at " << foeAt;
        if (foeAt == -600) {
            EXPECT_EQ(hidden, 0) << "with the foe away, the hero alone stays in sight";
        }
    }
    HXHudDigit& reviveIcon = *hud->hudRevive;
    std::vector<int> digits;
    for (const auto& digit : reviveIcon.object->GetAllInChildren<HXHudDigit>())
        digits.push_back(digit->digitValue);
    const int full = ToInt(player->healthMax);
    // The order of the children matters here. The wildcard leaves the first digit open, and the
    // last sets half a point of health against the full amount on a scale of ten, plus one.
    EXPECT_THAT(digits, testing::ElementsAre(testing::_, 0, player->lives, full, 0,
                                             ToInt(0.5f / player->healthMax * 10 + 1)));
}

// One ending of a final knock-out. An empty scene name stands for the scene being played, and a
// menu of -1 means that none was asked for.
struct KnockOut {
    int lives;
    bool demo;
    std::string_view scene;
    int menu;
    int livesAfter;
};

TEST_F(HudTest, AFinalKnockOutRestartsTheStageWhileLivesLastAndElseGoesToTheContinueScreen) {
    for (const KnockOut& each : {KnockOut{1, false, "", -1, 0},
                                 {0, false, "MainMenu", HXSaveManager::MENU_CONTINUE, 0},
                                 {0, true, "MainMenu", HXSaveManager::MENU_TITLE, 0}}) {
        SCOPED_TRACE(each.lives);
        // Static values outlast a round, so the menu is cleared before each one; otherwise the
        // last round's choice could pass for this one's.
        HXSaveManager::menuToLoad = -1;
        HXSaveManager::demoMode = each.demo;
        PlayWithHud(ZERIV);
        player->lives = static_cast<std::uint8_t>(each.lives);
        player->health = 0;
        player->healthDamage = 1;
        // With a life left, the revive prompt comes up first, and Left leads on to the restart
        // that costs the life. With none left, the game over text appears without any key.
        if (each.lives > 0) {
            StepUntil([&] { return player->buttonPromptAction == "Revive"; });
            Step(40);
            Tap(kLeft);
        } else {
            StepUntil([&] { return hud->gameOverText->object->IsActive(); });
            EXPECT_EQ(hud->gameOverText->digitValue, 0);
        }
        // The attempt ends when this timer reaches 250, and the screen transition is read at that
        // very tick.
        StepUntil([&] { return player->genericTimer == 250; }, 2000);
        const auto transition = HXScreenTransition::OfScene();
        EXPECT_EQ(transition->sceneToLoad,
                  each.scene.empty() ? Scenes::CurrentName() : std::string(each.scene));
        EXPECT_EQ(transition->transitionType, HXTransitionTypes::WIPE_2);
        EXPECT_EQ(HXSaveManager::menuToLoad, each.menu);
        EXPECT_EQ(player->lives, each.livesAfter);
        // The count is kept in the save data as well as on the hero, and the two must agree when
        // the scene changes.
        EXPECT_EQ(HXSaveManager::lives, each.livesAfter);
        EXPECT_FALSE(HXStage::timeEnabled);
        EXPECT_EQ(hud->gameOverText->object->IsActive(), each.lives == 0);
    }
    // Static, so it would otherwise carry over into later tests.
    HXSaveManager::demoMode = false;
}

TEST_F(HudTest, ABlockedGameOverNeverEndsTheAttemptNorShowsTheText) {
    PlayWithHud(VADOD);
    player->lives = 0;
    player->health = 0;
    player->healthDamage = 1;
    // The fight that blocks it does so in every frame.
    for (int frame = 0; frame < 400; ++frame) {
        // The block is renewed before every step, as it is asked for frame by frame. 400 frames go
        // well past the 250 at which an attempt would otherwise end.
        hud->BlockGameOver();
        Step();
    }
    EXPECT_TRUE(player->IsKOd());
    EXPECT_LT(player->genericTimer, 250);
    EXPECT_FALSE(hud->gameOverText->object->IsActive());
    EXPECT_TRUE(HXScreenTransition::OfScene()->sceneToLoad.empty());
}

// A defeat is a race lost, which is tried again: no game over is said, and the clock stays off.
TEST_F(HudTest, WhileDefeatedNoGameOverShowsAndTheClockStaysOff) {
    // Both values of the setting have to give the same result during a defeat.
    for (const bool noFailures : {true, false}) {
        PlayWithHud(RERIR);
        hud->enableNoDeathFailures = noFailures;
        player->lives = 3;
        player->recoveryTimer = -9000;  // The defeat itself never runs out here.
        player->state = &HXPlayer::State_Defeat;
        HXStage::timeEnabled = false;
        Step(120);
        EXPECT_FALSE(hud->gameOverText->object->IsActive());
        EXPECT_FALSE(HXStage::timeEnabled) << noFailures;
    }
}

TEST_F(HudTest, BackOnHerFeetTheTextHoldsASecondThenLeavesAndTheClockRunsAgain) {
    PlayWithHud(RERIR);
    player->lives = 0;
    player->health = 0;
    player->healthDamage = 1;
    StepUntil([&] { return hud->gameOverText->object->IsActive(); });
    Step(10);
    ASSERT_TRUE(player->Revive());
    // Switched off by hand, so that finding it on after the next step shows that the display did
    // it.
    HXStage::timeEnabled = false;
    Step();
    const HXHudDigit& text = *hud->gameOverText;
    EXPECT_EQ(text.digitValue, 1);
    EXPECT_TRUE(HXStage::timeEnabled);
    const float x = text.object->LocalPosition().x;
    // With the step before, 59 frames have passed since the revival, so the text is still within
    // its second and has not moved.
    Step(58);
    EXPECT_EQ(text.object->LocalPosition().x, x);
    StepUntil([&] { return !text.object->IsActive(); }, 100);
    EXPECT_EQ(hud->gameOverTimer, 0);
    EXPECT_FALSE(player->IsKOd());
}

TEST_F(HudTest, TheTitleCardHoldsTheDisplayAboveTheViewUntilItEnds) {
    LoadObjects(R"(
- template: Stage Kit
  edit:
    Screen Transition:
      HXScreenTransition: {transitionType: TITLECARD, transitionSpeed: 32}
- {template: Earth Terrain, at: [0, -300], PathTerrain: {path: 'by 900 0, fill -99'}}
- {template: Spawn Point, at: [100, -260]}
)");
    hud = HXHudMaster::OfScene();
    // The transition holds its own reference to the display, which is how the card can keep it out
    // of view.
    EXPECT_EQ(HXScreenTransition::OfScene()->stageHud.Get(), hud.Get());
    HXStage::timeEnabled = false;
    // The card puts it back at 64 in every tick, and it slides one step of 3 before it is drawn.
    Step(30);
    EXPECT_EQ(hud->hudPosition.y, 61);
    const HXPlayer& hero = *HXPlayer::Active().First();
    EXPECT_FALSE(hero.inputMethod);

    // The clock was switched off above, so its coming on marks the end of the card. The hero gets
    // its input back by then too.
    StepUntil([] { return HXStage::timeEnabled; });
    EXPECT_TRUE(hero.inputMethod);
    // From 61 at 3 a tick the slide takes about 21 steps, inside the 30 given.
    StepUntil([&] { return hud->hudPosition.y == 0; }, 30);
}

}  // namespace
}  // namespace headlong
