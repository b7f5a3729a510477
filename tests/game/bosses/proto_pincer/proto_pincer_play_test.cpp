#include "game/bosses/proto_pincer/proto_pincer.hpp"
#include "game/runtime/camera/hx_camera.hpp"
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

// Once the crab has woken, a bike that speeds back the way it came meets the shutter dropped under the
// hangar's lintel, rather than riding out of the fight and out of the view's sight of the crab.
TEST_F(ProtoPincerPlay, OnceItWakesAShutterUnderTheLintelKeepsTheHeroInTheHangar) {
    constexpr float kInsideTheDoorway = 1064;
    PlayIn("Boss_ProtoPincer", HXCharacterID::DIZIRADAV);
    const Ref<ProtoPincer> boss = RunInUntilAwake<ProtoPincer>();
    ASSERT_TRUE(boss);
    Release(kRight);
    Hold(kLeft);
    float leftmost = player->position.x;
    for (int frame = 0; frame < 300; ++frame) {
        KeepTheHeroAlive();
        Step();
        leftmost = Min(leftmost, player->position.x);
    }
    EXPECT_GT(leftmost, kInsideTheDoorway) << "the hero rode out under the lintel";
    const HXCamera& view = *HXCamera::stageCamera;
    EXPECT_TRUE(boss->position.x > view.left && boss->position.x < view.right)
        << "the crab is out of the view";
}

}  // namespace
}  // namespace headlong
