/*
 * Rides a lift between the test floor and two galleries, steered by a held up or down key, and
 * checks where it stops, when the top becomes a way out and which scene that leads to. PlayAtFloor
 * builds the shaft and puts the hero at the lift; RideUntilItRests then steps a ride to its end.
 * Story flags and challenge records are static save data outside the fixture, so tests that turn
 * on them write them first.
 */
#include "game/stage_objects/bs/bs_controlled_lift.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

// Over the test floor at -800, two galleries 256 apart reaching over the lift.
constexpr std::string_view kShaft = R"(
- {{template: Earth Terrain, at: [0, -544], PathTerrain: {{path: 'by 400 0, fill -20'}}}}
- {{template: Earth Terrain, at: [0, -288], PathTerrain: {{path: 'by 400 0, fill -20'}}}}
- {{template: BS Controlled Lift, name: Lift, at: [200, -800], BSControlledLift: {{startingFloor: {}, goToStageBoundary: true, requiredStoryFlag: 11, requiredStoryFlagValue: 1, nextScene: ArenaMenu}}}}
)";

class BSControlledLiftTest : public PlayerTest {
protected:
    void PlayAtFloor(int floor) {
        // Formatting turns the doubled braces in kShaft into single ones and puts the floor into
        // its one empty pair.
        Play(HXCharacterID::ZERIV, fmt::format(fmt::runtime(kShaft), floor));
        lift = FindFirst<BSControlledLift>();
        // The hero starts 40 above the floor line and has 30 ticks to settle.
        player->position = {lift->position.x, lift->FloorY(floor) + 40};
        Step(30);
    }

    /// Steps until the lift rests with its doors open, and returns the first floor at which they opened.
    int RideUntilItRests(int limit = 900) {
        // Stays -1 until the doors open. Only the first opening is kept, so a stop at the middle
        // floor on the way down would give 1 even if the ride went on to 0.
        int openedAt = -1;
        StepUntil(
            [&] {
                if (lift->state == &BSControlledLift::State_Open && openedAt < 0)
                    openedAt = lift->currentFloor;
                // State_Default is not enough by itself: the lift must also have let go of the
                // hero.
                return lift->state == &BSControlledLift::State_Default && !lift->targetPlayer;
            },
            limit);
        return openedAt;
    }

    Ref<BSControlledLift> lift;
};

TEST_F(BSControlledLiftTest, HeldUpItCarriesTheHeroToTheTopAndHeldDownBackToTheLobbyWithoutStopping) {
    PlayAtFloor(0);
    const int order = player->render->sortingOrder;
    Hold(KeyCode::UpArrow);
    StepUntil([&] { return static_cast<bool>(lift->targetPlayer); });
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_TRUE(HXStage::eventIsActive);
    Step(10);
    // The hero is drawn sortingOrderChange below the lift: with the lift at 10 and a change of 3,
    // at 7. The old order is kept above, to check that it comes back.
    EXPECT_EQ(player->render->sortingOrder, lift->renderer->sortingOrder - lift->sortingOrderChange)
        << "behind the glass";
    StepUntil([&] { return lift->currentFloor == 1; }, 600);
    EXPECT_EQ(lift->state, &BSControlledLift::State_Move) << "on past the middle floor";
    StepUntil([&] { return lift->currentFloor == 2; }, 600);
    // Up is let go before the doors open, since holding it at the top can start the way out.
    Release(KeyCode::UpArrow);
    EXPECT_EQ(RideUntilItRests(), 2);
    EXPECT_FALSE(HXStage::eventIsActive);
    EXPECT_EQ(player->render->sortingOrder, order);
    Step(20);
    EXPECT_TRUE(player->onGround) << "out on the top gallery";
    EXPECT_NEAR(player->position.y, lift->FloorY(2), 40);

    Hold(KeyCode::DownArrow);
    StepUntil([&] { return static_cast<bool>(lift->targetPlayer); });
    EXPECT_EQ(RideUntilItRests(), 0) << "holding on, it passes the middle floor";
    EXPECT_EQ(lift->currentFloor, 0);
    Release(KeyCode::DownArrow);
}

TEST_F(BSControlledLiftTest, AtTheTopUpIsOnlyAWayOutOnceTheStoryAllowsIt) {
    HXSaveManager::storyFlag[11] = 0;
    PlayAtFloor(2);
    Hold(KeyCode::UpArrow);
    Step(40);
    EXPECT_FALSE(lift->targetPlayer) << "no floor above, and no way out yet";

    // The key is still held from before, so the flag is the only thing that changes between the
    // refusal and the ride out.
    HXSaveManager::storyFlag[11] = 1;
    StepUntil([&] { return lift->state == &BSControlledLift::State_Transition; }, 600);
    EXPECT_GE(lift->position.y, BSControlledLift::kStageTop);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "ArenaChallengeMenu") << "the ladder comes first";
    // While the scene changes the hero has no input and is invincible, yet the stage event is
    // already over.
    EXPECT_FALSE(player->inputMethod);
    EXPECT_GE(player->invincibilityTime, 900);
    EXPECT_FALSE(HXStage::eventIsActive);
    Release(KeyCode::UpArrow);
}

TEST_F(BSControlledLiftTest, TheWayOutLeadsWhereTheLadderHasGotTo) {
    struct Case {
        std::initializer_list<int> won;
        std::string_view scene;
    };
    // No wins lead to the ladder, two to the cutscene, three back to the ladder, and all four let
    // the authored scene through.
    for (const Case& c : {Case{{}, "ArenaChallengeMenu"}, Case{{1, 2}, "Cutscene_Rerovazozera"},
                          Case{{1, 2, 3}, "ArenaChallengeMenu"}, Case{{1, 2, 3, 4}, "ArenaMenu"}}) {
        // Records outlast a round of the loop, so all four are cleared first; here 0 stands for
        // not won and 4000 for won.
        for (int id = 1; id <= 4; ++id) HXSaveManager::challengeRecord[id] = 0;
        for (const int id : c.won) HXSaveManager::challengeRecord[id] = 4000;
        EXPECT_EQ(BSControlledLift::ArenaScene("ArenaMenu"), c.scene);
    }
    EXPECT_EQ(BSControlledLift::ArenaScene("AdventureMenu"), "AdventureMenu") << "other scenes as they are";
}

TEST_F(BSControlledLiftTest, ALiftNeedsItsDoorsAndAFloorAboveItsFirst) {
    const std::vector<std::string> mistakes = MistakesIn(R"(
templates:
  Doorless Lift:
    template: BS Controlled Lift
    Animator: {controller: ~}
    BSControlledLift: {maxFloors: 0}
)");
    ASSERT_EQ(mistakes.size(), 2u) << testing::PrintToString(mistakes);
    EXPECT_NE(mistakes[0].find(":6:"), std::string::npos) << mistakes[0];
}

}  // namespace
}  // namespace headlong
