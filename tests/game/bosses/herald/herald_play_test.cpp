#include "game/bosses/herald/herald.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/boss_play_test.hpp"

namespace headlong {
namespace {

/// The fight played by keys alone, as each hero: run in, whip the lamp in its chest until it bursts, then
/// each of its two copies in turn, and take the card.
class HeraldPlay : public BossPlayTest {
protected:
    void Fight(const Herald& herald) {
        FightUntilDown(herald, [&](int) { ChaseAndWhip(herald.childWeakpoint->position); });
    }

    std::vector<Ref<Herald>> Copies(const Herald& original) const {
        std::vector<Ref<Herald>> copies;
        for (Herald& herald : Herald::Active()) {
            if (&herald != &original) copies.push_back(&herald);
        }
        return copies;
    }
};

TEST_F(HeraldPlay, EachHeroBeatsItAndBothItsCopiesAndTakesTheCard) {
    for (const HXCharacterID hero :
         {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        SCOPED_TRACE(static_cast<int>(hero));
        PlayIn("Boss_Herald", hero);
        const Ref<Herald> herald = RunInUntilAwake<Herald>();
        ASSERT_TRUE(herald);
        Release(kRight);
        Fight(*herald);
        StepUntil([&] { return Copies(*herald).size() == 2; }, 600);
        for (const Ref<Herald>& copy : Copies(*herald)) {
            if (copy->state != &BossBase::State_Death) Fight(*copy);
        }
        TakeTheCardToTheResults("herald");
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace headlong
