#include "engine/physics/collider.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/zl/zl_coaster.hpp"
#include "game/stage_objects/zl/zl_enterprise.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kZazEdud = 10;

class ZazEdudTest : public EveryHeroStageTest {};

// The hero runs the park by keys alone, past or aboard its rides, to the card at the far end and on to the
// results, which are kept as the park's own and raise its story flag.
TEST_P(ZazEdudTest, TheHeroRunsTheParkAndReachesTheResults) {
    RunToResults({.scene = "ZazEdud", .id = kZazEdud});
}

class ZazEdudRidesTest : public PlayerTest {
protected:
    void Throw(Vec2 at, Vec2 velocity) {
        player->position = at;
        player->velocity = velocity;
        player->onGround = false;
        player->state = &HXPlayer::State_InAir;
    }
};

// The upper way is reached as a new player would reach it: thrown up by the wheel arm at the gates onto the
// coaster's station, where the train takes a rider along its track to the buffer.
TEST_F(ZazEdudRidesTest, TheGateWheelArmThrowsARiderOntoTheStationAndTheTrainRunsItToTheBuffer) {
    PlayIn("ZazEdud", HXCharacterID::VADOD);
    player->position = {2100, -768};
    StepSeconds(0.5f);
    Ref<ZLEnterprise> arm;
    for (ZLEnterprise& found : ZLEnterprise::Active()) {
        if (Abs(found.position.x - 2250) < 10) arm = &found;
    }
    ASSERT_TRUE(arm);
    StepUntil(
        [&] {
            if (arm->TargetPlayer()) return true;
            Throw(arm->position + ZLEnterprise::kArmLength * Direction(arm->angle), {0, -1});
            return false;
        },
        60);
    ASSERT_EQ(arm->TargetPlayer(), player.Get());
    StepUntil([&] { return Abs(WrapAngle(arm->angle) - 45) < 1; }, 300);
    Tap(kJump);
    StepUntil([&] { return player->onGround; }, 300);
    ASSERT_TRUE(player->colliderGround);
    EXPECT_EQ(player->colliderGround->object->name, "Coaster Station")
        << "landed at x " << player->position.x;

    const Ref<ZLCoaster> head = FindObject<ZLCoaster>("Coaster Head");
    StepUntil([&] { return head->object->IsActive(); });
    const Ref<HXBaseObject> car = head->coasterCars[0];
    StepUntil(
        [&] {
            if (player->IsIn(&HXPlayer::State_Ball)) return true;
            Throw(Vec2(car->object->Position()) + Vec2(0, 20), {0, -3});
            return false;
        },
        60);
    ASSERT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    StepUntil([&] { return head->position.x > 5800 && Abs(head->groundVel) < 0.5f; }, 1800);
    EXPECT_GT(head->position.x, 5800);
    EXPECT_LT(head->position.x, 5960) << "the buffer holds it";
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    Tap(kJump);
    Step();
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
}

INSTANTIATE_TEST_SUITE_P(EveryHero, ZazEdudTest, testing::ValuesIn(kHeroesOnFoot), HeroName);

}  // namespace
}  // namespace headlong
