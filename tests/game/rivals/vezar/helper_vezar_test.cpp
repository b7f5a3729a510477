#include <fmt/format.h>

#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/rivals/vezar/helper_vezar.hpp"
#include "game/stage_objects/sa/sa_switch.hpp"
#include "support/player_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

class HelperVezarTest : public PlayerTest {
protected:
};

// Woken by the hero, he breaks the rubble, shoves the switch until its shutter has sunk, and leaves at the
// exit.
TEST_F(HelperVezarTest, HeClearsHisListInOrderAndLeavesThroughTheFloor) {
    PlayIn("VezarCourse", HXCharacterID::VADOD);
    const Ref<HelperVezar> ally = FindObject<HelperVezar>("Vezar", Inactive::Include);
    const Ref<HXBreakable> rubble = FindObject<HXBreakable>("Rubble", Inactive::Include);
    const Ref<SASwitch> lever = FindObject<SASwitch>("Gate Switch", Inactive::Include);
    ASSERT_TRUE(ally && rubble && lever);
    Hold(kRight);
    StepUntil([&] { return ally->state != &HelperVezar::State_Default; }, 300);
    Release(kRight);
    ASSERT_EQ(ally->state, &HelperVezar::State_ChaseTarget);
    EXPECT_EQ(ally->faction, player->faction);
    // The hero follows a little behind, out of the way: only he does the work.
    const auto follow = [&] {
        KeepTheHeroAlive();
        player->position.x = Max(200.0f, ally->position.x - 260);
    };

    StepUntil(
        [&] {
            follow();
            return ally->currentTarget == 1;
        },
        1200);
    EXPECT_TRUE(rubble->broken);
    StepUntil(
        [&] {
            follow();
            return ally->currentTarget == 2;
        },
        2400);
    EXPECT_NEAR(lever->position.x, lever->FarEnd(), 0.02f);
    EXPECT_NEAR(lever->objectToMove->Position().y, -992, 1) << "the shutter has sunk";
    StepUntil(
        [&] {
            follow();
            return !ally->object->IsActiveInScene();
        },
        1200);
    EXPECT_FALSE(ally->object->IsActiveInScene()) << "gone at the exit";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// His punches speed a switch by a share a tick, so it goes as far in a second at any frame rate.
TEST_F(HelperVezarTest, APunchedSwitchMovesAsFarPerSecondAtAnyFrameRate) {
    std::vector<float> distances;
    for (const float rate : {30.0f, 60.0f, 144.0f}) {
        framesPerSecond = 60;
        Play(
            HXCharacterID::ZERIV,
            fmt::format("- {{template: SASwitch, name: Lever, at: [{}, {}], SASwitch: {{objectToMove: Gate, "
                        "objectMoveDistance: [0, -192], switchMoveDistance: 192}}}}\n"
                        "- {{template: SA Shutter Gate, name: Gate, at: [{}, {}]}}\n"
                        "- {{template: HelperVezar, name: Ally, at: [{}, {}], HelperVezar: {{cutscene: true, "
                        "targets: [Lever], exitX: 9000}}}}",
                        kStart.x - 400, kStart.y, kStart.x + 200, kStart.y - 32, kStart.x + 120, kStart.y));
        const Ref<HelperVezar> ally = FindObject<HelperVezar>("Ally");
        const Ref<SASwitch> lever = FindObject<SASwitch>("Lever");
        player->position.x -= 300;
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                return ally->switchSpd > 0;
            },
            300);
        ASSERT_GT(ally->switchSpd, 0);
        framesPerSecond = rate;
        const float before = lever->position.x;
        StepSeconds(1);
        distances.push_back(lever->position.x - before);
    }
    framesPerSecond = 60;
    ASSERT_GT(distances[1], 1);
    EXPECT_NEAR(distances[0], distances[1], distances[1] * 0.1f);
    EXPECT_NEAR(distances[2], distances[1], distances[1] * 0.1f);
}

// An enemy near him comes before his list, and his fists strike it for the heroes: as a rival's, and he never
// loses the health it hits back with.
TEST_F(HelperVezarTest, HePunchesAnEnemyThatComesNearBeforeHisWork) {
    Play(HXCharacterID::RERIR,
         fmt::format("- {{template: Breakable Block, name: Rubble, at: [{}, {}]}}\n"
                     "- {{name: Pest, layer: 8, at: [{}, {}], TestEnemy: {{}}}}\n"
                     "- {{template: HelperVezar, name: Ally, at: [{}, {}], HelperVezar: {{cutscene: true, "
                     "targets: [Rubble], exitX: 9000}}}}",
                     kStart.x + 600, kStart.y - 8, kStart.x + 260, kStart.y, kStart.x + 120, kStart.y));
    const Ref<HelperVezar> ally = FindObject<HelperVezar>("Ally", Inactive::Include);
    const Ref<TestEnemy> pest = FindObject<TestEnemy>("Pest");
    ASSERT_TRUE(ally && pest);
    StepUntil([&] { return ally->faction == player->faction || ally->state != &HelperVezar::State_Default; },
              30);
    for (int i = 0; i < 400 && pest->health >= 20; ++i) StepWith(*pest, 1);
    EXPECT_LT(pest->health, 20);
    EXPECT_EQ(ally->currentTarget, 0) << "the rubble waits";
}

// A push is measured along the moved object's way, so a switch of his list must move it; and the rival's
// later phases need their spires and storm.
TEST_F(HelperVezarTest, TheContentCheckRefusesWhatTheirMovesCannotWorkWith) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Still Lever Ally: {children: [{template: SASwitch, name: Lever, SASwitch: {objectMoveDistance: [0, "
         "0]}},"
         " {template: HelperVezar, name: Ally, HelperVezar: {targets: [Lever]}}]}",
         "objectMoveDistance"},
        {"Spireless Rival: {template: PlayerBossVezar, PlayerBossVezar: {phaseBHealth: 20}}", "rockSpires"},
        {"Centreless Rival: {template: PlayerBossVezar, PlayerBossVezar: {phaseBHealth: 20}}", "arenaCenter"},
        {"Skyless Rival: {template: PlayerBossVezar, PlayerBossVezar: {phaseCHealth: 10}}", "rockStorm"},
    };
    for (const auto& [yaml, message] : cases) {
        EXPECT_THAT(MistakesIn(fmt::format("templates: {{{}}}", yaml)),
                    testing::Contains(testing::HasSubstr(message)))
            << yaml;
    }
}

}  // namespace
}  // namespace headlong
