#include <fmt/format.h>

#include "game/bosses/beast_three/beast_three.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/boss_play_test.hpp"

namespace headlong {
namespace {

/// The whole fight by keys alone: the hero runs in under the wall, chases the fire machine's firebox and
/// whips it until the machine falls; once its pilot has dashed off, she takes its card to the results.
class BeastThreePlay : public BossPlayTest, public testing::WithParamInterface<HXCharacterID> {};

TEST_P(BeastThreePlay, FromTheWayInUntilItsPilotHasDashedOffAndOnToTheResults) {
    PlayIn("Boss_BeastThree", GetParam());
    const Ref<BeastThree> boss = RunInUntilAwake<BeastThree>();
    ASSERT_TRUE(boss);
    FightUntilDown(*boss, [&](int frame) {
        ChaseAndWhip(boss->childWeakpoint->position);
        if (frame == 600 && GetParam() == HXCharacterID::ZERIV) Shoot("beast_three_fight");
    });
    ReleaseAll();
    StepUntil([&] { return !boss || !boss->object->IsActiveInScene() || boss->position.x < -99; }, 1200);
    TakeTheCardToTheResults(fmt::format("beast_three_{}", int(GetParam())));
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryHero, BeastThreePlay,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR));

}  // namespace
}  // namespace headlong
