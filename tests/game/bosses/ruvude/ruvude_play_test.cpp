#include "game/bosses/ruvude/ruvude.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/boss_play_test.hpp"

namespace headlong {
namespace {

/// The whole fight, played by keys alone as each hero: the hero runs onto the deck, jumps at the knight's
/// helmet with its attack until it falls, and takes the card.
using RuvudePlay = BossPlayTest;

TEST_F(RuvudePlay, EachHeroFightsItFromTheAlertToTheStarCardAndTheResults) {
    for (const HXCharacterID hero :
         {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        SCOPED_TRACE(static_cast<int>(hero));
        PlayIn("Boss_Ruvude", hero);
        const Ref<Ruvude> boss = RunInUntilAwake<Ruvude>();
        ASSERT_TRUE(boss);
        FightUntilDown(*boss, [&](int frame) {
            ChaseAndWhip(boss->head->position);
            if (frame == 400 && hero == HXCharacterID::ZERIV) Shoot("ruvude_fight");
        });
        TakeTheCardToTheResults(hero == HXCharacterID::ZERIV ? "ruvude" : "ruvude_other");
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace headlong
