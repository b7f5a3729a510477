#include <cmath>

#include "engine/scene/world.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/pc/pc_background_attack.hpp"
#include "support/player_test.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kPalaceCourtyard = 14;

class PalaceCourtyardTest : public EveryHeroStageTest {};

// The hero runs the gardens by keys alone, past the fountain heads, through the serpent's lawn once its gate
// has burst and the battle in the subway, to the palace court, where Dizuz's knock-out brings the results,
// which are kept as the courtyard's own and raise its story flag.
TEST_P(PalaceCourtyardTest, TheHeroRunsTheGardensAndReachesTheResults) {
    RunToResults({.scene = "PalaceCourtyard", .id = kPalaceCourtyard});
}

// The air raid flies in once the stage has begun, and each bomber is in sight when the flak hits it.
TEST_F(StageBot, TheCourtyardsAirRaidIsFoughtInSightOnceTheStageHasBegun) {
    PlayIn("PalaceCourtyard", HXCharacterID::ZERIV);
    const Ref<PCBackgroundAttack> raid = FindFirst<PCBackgroundAttack>();
    ASSERT_TRUE(raid);
    const float shipScale = raid->object->LocalScale().x;
    std::vector<int> hitInSight;
    StepUntil(
        [&] {
            float left = 0, right = 0;
            if (!raid->ViewEdges(left, right)) return false;
            for (int s = 0; s < raid->ships.Count(); ++s) {
                if (raid->shipState[s] != 1 || std::ranges::count(hitInSight, s)) continue;
                const float x =
                    raid->object->LocalPosition().x + raid->ships[s]->LocalPosition().x * shipScale;
                EXPECT_TRUE(x > left && x < right)
                    << "bomber " << s << " at " << x << ", view " << left << " to " << right;
                EXPECT_TRUE(HXStage::timeEnabled)
                    << "bomber " << s << " is shot at before the stage has begun";
                hitInSight.push_back(s);
            }
            return hitInSight.size() == static_cast<size_t>(raid->ships.Count());
        },
        1800);
}

class SubwayBattleTest : public PlayerTest, public testing::WithParamInterface<HXCharacterID> {};

// The subway's battle comes at a hero from in front: one who only holds right, jumping and striking now and
// then, beats both its rounds at the platform's far shutter and climbs out up the ramp, without a knock-out.
TEST_P(SubwayBattleTest, AHeroWhoRunsOnStrikingBeatsTheBattleAndClimbsOut) {
    constexpr float kJumpEvery = 1.7f;  // Seconds.
    constexpr float kOutOfTheSubway = 13500;
    PlayIn("PalaceCourtyard", GetParam());
    player->position = {11000, -768};
    const bool knockedOut = RunOnStrikingUntilPast(kOutOfTheSubway, kJumpEvery, 40 * 60);
    EXPECT_GT(player->position.x, kOutOfTheSubway);
    EXPECT_FALSE(knockedOut);
}

class SerpentGateTest : public PlayerTest, public testing::WithParamInterface<HXCharacterID> {};

// A plain fighter who goes at the serpent and whips at it, with her own life, beats it within two tries, and
// its gate bursts.
TEST_P(SerpentGateTest, APlainFighterBeatsTheSerpentAndItsGateBursts) {
    constexpr int kGateFlag = 1;
    PlayIn("PalaceCourtyard", GetParam());
    player->position = {9300, -768};
    int knockOuts = 0;
    bool wasKOd = false;
    StepUntil(
        [&] {
            const Ref<HXBaseEnemy> serpent = FindObject<HXBaseEnemy>("Duality", Inactive::Include);
            if (serpent) ChaseAndWhip(serpent->position);
            if (player->IsKOd() && !wasKOd) ++knockOuts;
            wasKOd = player->IsKOd();
            return HXSaveManager::stageDoorFlags[kGateFlag];
        },
        120 * 60);
    EXPECT_TRUE(HXSaveManager::stageDoorFlags[kGateFlag]) << "the gate bursts";
    EXPECT_LE(knockOuts, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, SerpentGateTest, testing::ValuesIn(kEveryHero), HeroName);
INSTANTIATE_TEST_SUITE_P(EveryHero, SubwayBattleTest, testing::ValuesIn(kEveryHero), HeroName);
INSTANTIATE_TEST_SUITE_P(EveryHero, PalaceCourtyardTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
