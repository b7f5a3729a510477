#include <fmt/format.h>

#include "engine/base/startup.hpp"
#include "engine/content/catalog.hpp"
#include "engine/scene/scenes.hpp"
#include "support/stranger.hpp"

namespace headlong {
namespace {

/// Every fight in a scene of its own, for each of the two ways of fighting a newcomer is likeliest to pick:
/// on foot with the first hero, and on the motorbike.
std::vector<FightToTry> EveryFightAndWay() {
    OnStartup::RunAll();
    Catalog::Open(Catalog::DefaultFolder());
    std::vector<FightToTry> fights;
    for (const std::string& name : Scenes::Names()) {
        if (!name.starts_with("Boss_")) continue;
        for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV})
            fights.push_back({name, hero});
    }
    return fights;
}

class StrangerFights : public Stranger, public testing::WithParamInterface<FightToTry> {};

// A player who has never seen the foe, walking up to it and striking, hurts it within two minutes: whatever
// looks like the place to strike takes blows, or the foe shows where does.
TEST_P(StrangerFights, ANewcomerWhoWalksUpAndStrikesHurtsTheFoeWithinTwoMinutes) {
    const StrangerFight fight = FightIn(GetParam().scene, GetParam().hero);
    RecordProperty("damage", fmt::format("{:.0f}", fight.damage * 100));
    fmt::print("{} as {}: {:.0f}%{}, try {}, {} knock-outs, in view {:.0f}% of the fight\n", GetParam().scene,
               NameOf(GetParam().hero), fight.damage * 100,
               fight.beaten ? fmt::format(", beaten in {:.0f} s", fight.frames / 60.0) : "", fight.tries,
               fight.knockOuts, 100.0 * fight.framesInView / Max(fight.framesAwake, 1));
    EXPECT_TRUE(fight.foeSeen) << "no foe of the hero is drawn";
    EXPECT_TRUE(fight.woke) << "its fight never began";
    EXPECT_GT(fight.damage, 0);
    // What is to be fought is on the screen for most of the fight, as it goes through its attacks.
    EXPECT_GT(fight.framesInView, fight.framesAwake / 2) << "the view keeps the foe out of sight";
    // And each blow that tells is heard.
    EXPECT_EQ(fight.blowsHeard, fight.blowsLanded) << "of the blows that took health, some made no sound";
}

INSTANTIATE_TEST_SUITE_P(EveryBossScene, StrangerFights, testing::ValuesIn(EveryFightAndWay()),
                         [](const testing::TestParamInfo<FightToTry>& info) {
                             return fmt::format("{}_{}", info.param.scene, NameOf(info.param.hero));
                         });

}  // namespace
}  // namespace headlong
