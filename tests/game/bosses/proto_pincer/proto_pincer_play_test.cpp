#include "game/bosses/proto_pincer/proto_pincer.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/boss_play_test.hpp"

namespace headlong {
namespace {

/// The whole stage, played by keys alone: the hero runs in under the hangar's lintel, wakes the crab, jumps
/// at its eyes with the hair whip until it falls, then takes the card.
using ProtoPincerPlay = BossPlayTest;

TEST_F(ProtoPincerPlay, FromTheAlertToTheStarCardAndTheResults) {
    PlayIn("Boss_ProtoPincer", HXCharacterID::ZERIV);
    const Ref<ProtoPincer> boss = RunInUntilAwake<ProtoPincer>();
    ASSERT_TRUE(boss);
    FightUntilDown(*boss, [&](int frame) {
        ChaseAndWhip(boss->childLeftEye->position);
        if (frame == 300) Shoot("proto_pincer_fight");
        if (boss->state == &ProtoPincer::State_Claw && boss->hbAttack.enabled) Shoot("proto_pincer_claw");
    });
    TakeTheCardToTheResults("proto_pincer");
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
