#include "game/bosses/zev2000/zev2000.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/boss_play_test.hpp"

namespace headlong {
namespace {

/// The whole fight by keys alone: the hero chases the war machine's eye and whips it until it falls, then
/// takes the card that drops into the arena.
class ZEV2000Play : public BossPlayTest, public testing::WithParamInterface<HXCharacterID> {};

TEST_P(ZEV2000Play, FromItsStartToTheStarCardAndTheResults) {
    PlayIn("Boss_ZEV2000", GetParam());
    const Ref<ZEV2000> boss = RunInUntilAwake<ZEV2000>();
    ASSERT_TRUE(boss);
    FightUntilDown(*boss, [&](int frame) {
        ChaseAndWhip(boss->childWeakpoint->position);
        if (frame == 400 && GetParam() == HXCharacterID::ZERIV) Shoot("zev2000_fight");
    });
    TakeTheCardToTheResults("zev2000");
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryHero, ZEV2000Play,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR));

}  // namespace
}  // namespace headlong
