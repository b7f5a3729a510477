#include <ostream>
#include <string>
#include <string_view>

#include "support/stranger.hpp"

namespace headlong {
namespace {

class DizuzFormsNewcomerTest : public Stranger, public testing::WithParamInterface<FightToTry> {};

// Each of her forms alone, with its two flinches of health, is beaten within two tries by a newcomer who
// walks up to what it sees of her and strikes, with the life and lives the game gives, on foot and on the
// bike: what hurts is signed and her glow comes within reach.
TEST_P(DizuzFormsNewcomerTest, ANewcomerBeatsHerWithinTwoTries) {
    const StrangerFight fight = FightIn(GetParam().scene, GetParam().hero);
    EXPECT_TRUE(fight.beaten) << "took " << fight.damage * 100 << "% in " << fight.tries << " tries, "
                              << fight.knockOuts << " knock-outs";
}

INSTANTIATE_TEST_SUITE_P(EachForm, DizuzFormsNewcomerTest,
                         testing::Values(FightToTry{"Boss_DizuzBloodMoon", HXCharacterID::ZERIV},
                                         FightToTry{"Boss_DizuzBloodMoon", HXCharacterID::DIZIRADAV},
                                         FightToTry{"Boss_DizuzBlueMoon", HXCharacterID::ZERIV},
                                         FightToTry{"Boss_DizuzBlueMoon", HXCharacterID::DIZIRADAV},
                                         FightToTry{"Boss_DizuzSupermoon", HXCharacterID::ZERIV},
                                         FightToTry{"Boss_DizuzSupermoon", HXCharacterID::DIZIRADAV},
                                         FightToTry{"Boss_DizuzEclipse", HXCharacterID::ZERIV},
                                         FightToTry{"Boss_DizuzEclipse", HXCharacterID::DIZIRADAV},
                                         FightToTry{"Boss_DizuzLilith", HXCharacterID::ZERIV},
                                         FightToTry{"Boss_DizuzLilith", HXCharacterID::DIZIRADAV}),
                         [](const testing::TestParamInfo<FightToTry>& info) {
                             return std::string(info.param.scene.substr(5)) + "_" +
                                    std::string(NameOf(info.param.hero));
                         });

}  // namespace
}  // namespace headlong
