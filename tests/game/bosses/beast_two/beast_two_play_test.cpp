#include "game/bosses/beast_two/beast_two.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/boss_play_test.hpp"

namespace headlong {
namespace {

/// The whole stage, played by keys alone: the hero runs in, past the alert, chases the machine and jumps at
/// its weak points with the hair whip until it falls, then takes the card.
class BeastTwoPlay : public BossPlayTest {
protected:
    /// The lowest of the machine and its weak points, the one that a jump reaches first.
    static Vec2 LowestWeakpoint(const BeastTwo& boss) {
        Vec2 aim = boss.position;
        for (const Ref<BossWeakpoint>& weakpoint : boss.childWeakpoints) {
            if (weakpoint->position.y < aim.y) aim = weakpoint->position;
        }
        return aim;
    }
};

TEST_F(BeastTwoPlay, FromTheAlertToTheStarCardAndTheResults) {
    PlayIn("Boss_BeastTwo", HXCharacterID::ZERIV);
    const Ref<BeastTwo> boss = RunInUntilAwake<BeastTwo>();
    ASSERT_TRUE(boss);
    FightUntilDown(*boss, [&](int frame) {
        ChaseAndWhip(LowestWeakpoint(*boss));
        if (frame == 200) Shoot("beast_two_fight");
    });
    TakeTheCardToTheResults("beast_two");
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
