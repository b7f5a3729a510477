#include <string_view>
#include <tuple>

#include "game/save/hx_character_id.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

using SceneAndHero = std::tuple<std::string_view, HXCharacterID>;

/// The fights whose every foe a player who knows nothing of it beats by keys alone, as every hero, and whose
/// card that player then takes: the tower's machine from the rail it drops onto, Zizadir in the lift and the
/// shaft below it.
constexpr std::string_view kFights[] = {"Boss_StormSlider", "Boss_ZizadirLT"};

class BossByKeysTest : public StageBot, public testing::WithParamInterface<SceneAndHero> {};

TEST_P(BossByKeysTest, AFirstTimePlayerBeatsTheFoeAndTakesItsCard) {
    const auto [scene, hero] = GetParam();
    const StageRun run = PlayStage(scene, hero, 60 * 60 * 4);
    EXPECT_TRUE(run.bossBeaten) << "lives lost " << run.knockOuts << ", fought for " << run.bossFrames;
    EXPECT_TRUE(run.results);
    RecordProperty("seconds", run.frames / 60);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, BossByKeysTest,
                         testing::Combine(testing::ValuesIn(kFights),
                                          testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD,
                                                          HXCharacterID::DIZIRADAV, HXCharacterID::DADAZ,
                                                          HXCharacterID::RERIR)));

}  // namespace
}  // namespace headlong
