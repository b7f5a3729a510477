#include "game/bosses/trigger_joy/trigger_joy.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/boss_play_test.hpp"

namespace headlong {
namespace {

/// The fight played by keys alone, as each hero: run in, strike the glowing breech on its back until it
/// breaks, and take the card.
class TriggerJoyPlay : public BossPlayTest {};

TEST_F(TriggerJoyPlay, EachHeroBreaksTheBreechAndTakesTheCard) {
    for (const HXCharacterID hero :
         {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        SCOPED_TRACE(static_cast<int>(hero));
        PlayIn("Boss_TriggerJoy", hero);
        const Ref<TriggerJoy> boss = RunInUntilAwake<TriggerJoy>();
        ASSERT_TRUE(boss);
        Release(kRight);
        FightUntilDown(*boss, [&](int) { ChaseAndWhip(boss->childWeakpoint->position); });
        TakeTheCardToTheResults("trigger joy");
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace headlong
