/*
 * Tests the hunter that fills a countdown while the hero is in its reach, waking one dialogue zone
 * for each full countdown and catching the hero on the last. Start builds the scene and puts the
 * hunter right on the hero; the tests then set currentDialog and attackTimer directly to skip
 * ahead. Out of reach or in a safe zone the countdown drains instead. The catch slows the whole
 * game, and pausing stops the hunt and hides its meter.
 */
#include "game/stage_objects/bf/bf_dovedu_hunt.hpp"

#include <string>

#include <fmt/format.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/time.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/player_dialog_zone.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// The hunt with `zones` dialogue zones, waiting switched off, and a safe zone 600 pixels on from the hero.
class BFDoveduHuntTest : public PlayerTest {
protected:
    // Zones are named by their index and listed in that order, since the hunter wakes them by
    // their place in the list. They start switched off, so an active zone is one the hunter has
    // woken.
    void Start(int zones = 3) {
        std::string scene;
        std::string list;
        for (int i = 0; i < zones; ++i) {
            scene += fmt::format(
                "- {{name: Zone {0}, active: false, PlayerDialogZone: {{range: [8, 8], zoneID: {0}}}}}\n", i);
            list += fmt::format("{}Zone {}", i ? ", " : "", i);
        }
        scene += fmt::format(
            "- {{template: BF Hunt, name: Hunt, edit: {{Hunter: {{BFDoveduHunt: {{dialog: [{}]}}}}}}}}\n"
            "- {{template: BF Safe Zone, name: Safe, at: [{}, {}], BFSafeZone: {{hunter: Hunt/Hunter}}}}\n",
            list, kStart.x + 600, kStart.y - 32);
        Play(HXCharacterID::ZERIV, scene);
        hunt = FindObject<BFDoveduHunt>("Hunter", Inactive::Include);
        ASSERT_TRUE(hunt);
        // Shows that each name in the list was found, before a test indexes into it.
        ASSERT_EQ(hunt->dialog.Count(), zones);
        // On top of the hero, so the countdown starts to fill without a chase.
        hunt->object->SetPosition(player->position.x, player->position.y, 0);
    }

    /// Steps with the hero kept alive and standing still, until `done`.
    int Hold(const std::function<bool()>& done, int frames) {
        return StepUntil(
            [&] {
                // Done before each check, because a hero who died or slid out of reach in a long
                // wait would spoil the count.
                KeepTheHeroAlive();
                player->velocity = {};
                player->groundVel = 0;
                return done();
            },
            frames);
    }

    bool Woken(int zone) const { return hunt->dialog[zone]->object->IsActive(); }

    Ref<BFDoveduHunt> hunt;
};

TEST_F(BFDoveduHuntTest, AHeroStandingStillInItsReachFillsEachCountdownInItsLengthAndWakesTheNextZone) {
    Start();
    EXPECT_FALSE(hunt->koParent->IsActiveInScene()) << "its catch is hidden until it comes";
    const int first = Hold([&] { return Woken(0); }, 400);
    // One countdown lasts 300 ticks, and the second below is just as long although the meter
    // shakes more often.
    EXPECT_NEAR(first, 300, 1);
    EXPECT_FALSE(Woken(1));
    EXPECT_EQ(hunt->currentDialog, 1);
    EXPECT_EQ(hunt->meterShakeTimerMax, 80) << "the meter jolts more often after each";
    EXPECT_NEAR(Hold([&] { return Woken(1); }, 400), 300, 1);
    EXPECT_TRUE(hunt->state == &BFDoveduHunt::State_Default);
    Hold([&] { return Woken(2); }, 400);
    EXPECT_TRUE(hunt->state == &BFDoveduHunt::State_KO) << "the last zone's countdown ends in the catch";
}

TEST_F(BFDoveduHuntTest, OutOfItsReachTheCountdownDrainsFasterAfterEachDialogueToAtMostPointThreePerTick) {
    // Five zones, so that the index 4 used below is still within the list.
    Start(5);
    // The drain is 0.1 for each dialogue heard plus 0.1, capped at 0.3: after four it would be 0.5
    // without the cap.
    for (const auto& [dialogs, drain] : {std::pair{0, 0.1f}, {1, 0.2f}, {2, 0.3f}, {4, 0.3f}}) {
        SCOPED_TRACE(dialogs);
        hunt->currentDialog = dialogs;
        hunt->attackTimer = 100;
        // Moved away again for each case, since the hunter closes in as it steps.
        hunt->object->SetPosition(player->position.x + 3000, player->position.y, 0);
        Step();
        EXPECT_FALSE(hunt->playerInDanger);
        EXPECT_NEAR(hunt->attackTimer, 100 - drain, 1e-3f);
    }
}

TEST_F(BFDoveduHuntTest, InASafeZoneItBacksAwayAboveTheHeroAndItsCountdownDrainsWhateverTheDistance) {
    Start();
    // Well filled first, so that the drain measured below does not run into zero.
    Hold([&] { return hunt->attackTimer > 200; }, 300);
    player->position.x += 600;
    // Right on the hero again, where only the safe zone can keep the hero out of danger.
    hunt->object->SetPosition(player->position.x, player->position.y, 0);
    const float before = hunt->attackTimer;
    Step(10);
    EXPECT_FALSE(hunt->playerInDanger);
    // The zone, switched on as the view comes to it, holds the hunter off from the frame after.
    EXPECT_LT(hunt->attackTimer, before - 8 * BFDoveduHunt::kBlockedDrain);
    EXPECT_GT(hunt->object->Position().y, player->position.y + 50) << "closing on a point 1000 above her";
    EXPECT_LT(hunt->object->LocalScale().x, 1);
    EXPECT_EQ(hunt->movementLag, BFDoveduHunt::kBlockedLag);
}

TEST_F(BFDoveduHuntTest, ANewcomerWhoSeesTheMeterFillingWaitsInASafeZoneUntilItHasDrained) {
    Start();
    const Ref<BFSafeZone> zone = FindObject<BFSafeZone>("Safe", Inactive::Include);
    hunt->currentDialog = 1;
    // A partly filled countdown after the first dialogue is what a newcomer would see on the
    // meter.
    hunt->attackTimer = 90;
    player->position.x = zone->position.x;
    hunt->object->SetPosition(player->position.x, player->position.y, 0);
    Step(2);
    EXPECT_TRUE(zone->WaitFor(*player).waits);
    const int waited = Hold([&] { return !zone->WaitFor(*player).waits; }, 120);
    EXPECT_GT(waited, 40) << "as long as its countdown takes to drain there";
    // An upper limit, because the two ticks stepped before the wait have already drained a little.
    EXPECT_LE(waited, 90 / BFDoveduHunt::kBlockedDrain);
    player->position.x += 300;
    // Filled again so that the hero's place is the only thing that differs from the wait above.
    hunt->attackTimer = 90;
    Step();
    EXPECT_FALSE(zone->WaitFor(*player).waits) << "nor does a hero out of it wait there";
}

TEST_F(BFDoveduHuntTest, TheCatchCrushesTheHeroAndSlowsTheGameUntilItIsDone) {
    Start();
    // With three zones, index 2 is the last, so a single countdown leads to the catch.
    hunt->currentDialog = 2;
    Hold([&] { return hunt->state == &BFDoveduHunt::State_KO; }, 400);
    ASSERT_TRUE(hunt->state == &BFDoveduHunt::State_KO);
    // Plain StepUntil from here on: Hold would keep the hero alive and the crush could not kill.
    StepUntil([&] { return hunt->effectTimer >= 1.7f; }, 200);
    Step();
    EXPECT_EQ(player->health, 0);
    EXPECT_TRUE(hunt->gscrSlowdownOnPlayerKill);
    EXPECT_LT(Time::timeScale, 0.1f);
    StepUntil([&] { return !hunt->gscrSlowdownOnPlayerKill; }, 300);
    EXPECT_FALSE(hunt->koParent->IsActive());
    EXPECT_TRUE(player->IsKOd());
}

TEST_F(BFDoveduHuntTest, PausingHidesItsMeterAndResumingShowsItAgain) {
    Start();
    // Taken before the pause, so the same object can be checked both hidden and shown.
    Object& meter = *hunt->hudStealthMeter->object;
    HXStage::state = HXStageState::STATE_PAUSED;
    Step();
    EXPECT_FALSE(meter.IsActive());
    const Vec3 at = hunt->object->Position();
    Step(5);
    EXPECT_EQ(hunt->object->Position(), at) << "nor does it hunt while paused";
    // The stage's state is shared by the whole game and must be set running again for the hunt to
    // go on.
    HXStage::state = HXStageState::STATE_RUNNING;
    Step();
    EXPECT_TRUE(meter.IsActive());
}

TEST_F(BFDoveduHuntTest, ItsContentCheckWantsThreeDialogueZonesAndARedEyeInEachEye) {
    // Two faults in one scene: a list of two zones, and an eye with no child object.
    const std::vector<std::string> mistakes = MistakesIn(R"(
scenes:
  Two Zones:
    - {name: Zone 0, active: false, PlayerDialogZone: {range: [8, 8]}}
    - {name: Zone 1, active: false, PlayerDialogZone: {range: [8, 8]}}
    - {name: Odd Eye, layer: 5}
    - {template: BF Hunt, name: Hunt, edit: {Hunter: {BFDoveduHunt: {dialog: [Zone 0, Zone 1], eyes: [Odd Eye]}}}}
)");
    ASSERT_GE(mistakes.size(), 2u);
    EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr("at least 3 dialogue zones")));
    EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr("needs a child named \"redeye\"")));
}

// Each countdown wakes the next zone: one awake from the start, or named twice, breaks the story's order.
TEST_F(BFDoveduHuntTest, ItsContentCheckRefusesADialogueZoneAwakeFromTheStartOrNamedTwice) {
    // Zone 1 lacks "active: false" and Zone 0 is listed twice. The list still has three entries,
    // so its length is not at fault.
    const std::vector<std::string> mistakes = MistakesIn(R"(
scenes:
  Early Zone:
    - {name: Zone 0, active: false, PlayerDialogZone: {range: [8, 8]}}
    - {name: Zone 1, PlayerDialogZone: {range: [8, 8]}}
    - {template: BF Hunt, name: Hunt, edit: {Hunter: {BFDoveduHunt: {dialog: [Zone 0, Zone 1, Zone 0]}}}}
)");
    EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr("'Zone 1' must start switched off")));
    EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr("'Zone 0' is named twice")));
    // Zone 0 does start switched off, so being named twice must not bring the other complaint with
    // it.
    EXPECT_THAT(mistakes, testing::Not(testing::Contains(testing::HasSubstr("'Zone 0' must start"))));
}

}  // namespace
}  // namespace headlong
