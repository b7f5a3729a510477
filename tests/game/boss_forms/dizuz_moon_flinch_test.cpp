/*
 * Runs one parameterised fight per moon form: the hero is pinned and kept alive while a striker
 * wears the boss down, and flinches are inferred from jumps in the boss's invincibility between
 * checks. The health noted at each jump is compared with the expected list once she is knocked
 * out.
 */
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/scalar.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/player/hx_player.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

struct MoonFight {
    std::string_view scene;
    std::string_view form;
};

void PrintTo(const MoonFight& fight, std::ostream* out) {
    *out << fight.scene;
}

class DizuzMoonFlinchTest : public PlayerTest, public testing::WithParamInterface<MoonFight> {};

// Worn down by blows of 5 as often as they land, each moon form fighting alone flinches at every 40 of its
// health: from 80, at 40 and at the blow that ends her.
TEST_P(DizuzMoonFlinchTest, SheFlinchesAtEveryFortyOfHerHealth) {
    PlayIn(GetParam().scene, HXCharacterID::ZERIV);
    const Ref<BossBase> form = FindObject<BossBase>(GetParam().form, Inactive::Include);
    ASSERT_TRUE(form);
    // Called in both waiting loops, before and during the fight, so the hero's place and grace are
    // renewed at each check; Max never shortens a longer grace.
    const auto heroStandsBy = [&] {
        KeepTheHeroAlive();
        player->position.x = 600;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    };
    StepUntil(
        [&] {
            heroStandsBy();
            return form->bossActivated;
        },
        900);
    ASSERT_TRUE(form->bossActivated);
    EXPECT_FLOAT_EQ(form->health, 80);
    const Ref<TestStriker> striker = PlaceStriker();
    std::vector<float> flinchedAt;
    // Seeded from the current value so that invincibility already running is not taken for a
    // flinch.
    float lastInvincibility = form->invincibility;
    StepUntil(
        [&] {
            heroStandsBy();
            // A plain blow grants 4, too small a rise to pass 30.
            if (form->invincibility > lastInvincibility + 30) flinchedAt.push_back(form->health);
            lastInvincibility = form->invincibility;
            if (form->invincibility <= 0 && !striker->armed)
                striker->StrikeTheFoe(*form, Hit{.damage = 5, .invincibility = 4});
            return form->IsKnockedOut();
        },
        12000);
    EXPECT_TRUE(form->IsKnockedOut());
    // Eight blows of 5 bring 80 to 40, eight more to 0; an extra flinch fails too.
    EXPECT_EQ(flinchedAt, (std::vector<float>{40, 0}));
}

INSTANTIATE_TEST_SUITE_P(Forms, DizuzMoonFlinchTest,
                         testing::Values(MoonFight{"Boss_DizuzBloodMoon", "Blood Moon"},
                                         MoonFight{"Boss_DizuzBlueMoon", "Blue Moon"},
                                         MoonFight{"Boss_DizuzSupermoon", "Supermoon"}),
                         [](const auto& info) {
                             std::string name(info.param.form);
                             // GoogleTest allows no spaces in test names: "Blood Moon" becomes
                             // "BloodMoon".
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace headlong
