#include <ostream>
#include <string>
#include <string_view>

#include "support/stranger.hpp"

namespace headlong {
namespace {

struct FormAlone {
    std::string_view scene;
    HXCharacterID hero;
};

void PrintTo(const FormAlone& fight, std::ostream* out) {
    *out << fight.scene << " as " << NameOf(fight.hero);
}

class DizuzFormsNewcomerTest : public Stranger, public testing::WithParamInterface<FormAlone> {};

// Each of her forms alone, with its two flinches of health, is beaten within two tries by a newcomer who
// walks up to what it sees of her and strikes, with the life and lives the game gives, on foot and on the
// bike: what hurts is signed and her glow comes within reach.
TEST_P(DizuzFormsNewcomerTest, ANewcomerBeatsHerWithinTwoTries) {
    const StrangerFight fight = FightIn(GetParam().scene, GetParam().hero);
    EXPECT_TRUE(fight.beaten) << "took " << fight.damage * 100 << "% in " << fight.tries << " tries, "
                              << fight.knockOuts << " knock-outs";
}

INSTANTIATE_TEST_SUITE_P(EachForm, DizuzFormsNewcomerTest,
                         testing::Values(FormAlone{"Boss_DizuzBloodMoon", HXCharacterID::ZERIV},
                                         FormAlone{"Boss_DizuzBloodMoon", HXCharacterID::DIZIRADAV},
                                         FormAlone{"Boss_DizuzBlueMoon", HXCharacterID::ZERIV},
                                         FormAlone{"Boss_DizuzBlueMoon", HXCharacterID::DIZIRADAV},
                                         FormAlone{"Boss_DizuzSupermoon", HXCharacterID::ZERIV},
                                         FormAlone{"Boss_DizuzSupermoon", HXCharacterID::DIZIRADAV},
                                         FormAlone{"Boss_DizuzEclipse", HXCharacterID::ZERIV},
                                         FormAlone{"Boss_DizuzEclipse", HXCharacterID::DIZIRADAV},
                                         FormAlone{"Boss_DizuzLilith", HXCharacterID::ZERIV},
                                         FormAlone{"Boss_DizuzLilith", HXCharacterID::DIZIRADAV}),
                         [](const testing::TestParamInfo<FormAlone>& info) {
                             return std::string(info.param.scene.substr(5)) + "_" +
                                    std::string(NameOf(info.param.hero));
                         });

}  // namespace
}  // namespace headlong
