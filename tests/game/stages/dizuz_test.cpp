#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/boss_forms/blood_moon/dizuz_blood_moon.hpp"
#include "game/boss_forms/intro/armored_dizuz.hpp"
#include "game/boss_forms/lilith/dizuz_lilith.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/gimmicks/spawners/beacon.hpp"
#include "game/rivals/dizuz/player_boss_dizuz.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/run_state.hpp"
#include "game/save/slot_data.hpp"
#include "support/player_test.hpp"
#include "support/stage_run_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

constexpr int kDizuz = 29;
/// A first run's length on the stage clock, which stops while a story scene plays: at most four minutes,
/// since six of her fights follow one another on the terrace, each of two flinches or more.
constexpr int kFirstRunClock = 240 * 100;

class DizuzTest : public EveryHeroStageTest {};

// The hero runs the sanctuary by keys alone, beats Dizuz in her bigger rage in the forecourt, and then her
// armoured intro, the Blood Moon, the Blue Moon and the armour on the terrace, whose card brings the results
// within three minutes on the clock. The stage raises no story flag.
TEST_P(DizuzTest, TheHeroRunsTheSanctuaryThroughTheRageAndTheFormsToTheResults) {
    RunToResults({.scene = "Dizuz", .id = kDizuz, .clockLimit = kFirstRunClock});
    if (HasFatalFailure()) return;
    EXPECT_EQ(HXSaveManager::GetStoryFlag(kDizuz), 0);
}

/// The forecourt and the terrace, the hero kept unhurt.
class DizuzForecourtTest : public PlayerTest {
protected:
    void TearDown() override {
        HXStage::checkpointEnabled = false;
        HXStage::checkpointPos = {};
        RunState::stageDoorFlags.Fill(false);
    }
    void Enter() {
        PlayIn("Dizuz", HXCharacterID::ZERIV);
        rage = FindObject<PlayerBossDizuz>("Dizuz", Inactive::Include);
        intro = FindObject<ArmoredDizuz>("Armoured Dizuz", Inactive::Include);
        gate = FindObject<Beacon>("Forecourt Gate", Inactive::Include);
    }
    void StepAt(float x, int frames) {
        for (int i = 0; i < frames; ++i) {
            KeepTheHeroAlive();
            player->position.x = x;
            Step();
        }
    }
    /// Runs left for `frames`, hopping once a second as a hero looking for the way back would, and gives the
    /// leftmost place reached; `eachFrame` runs before every step.
    float RunBackLeft(
        int frames, const std::function<void()>& eachFrame = [] {}) {
        float leftmost = player->position.x;
        for (int frame = 0; frame < frames; ++frame) {
            KeepTheHeroAlive();
            eachFrame();
            Hold(kLeft);
            if (frame % 60 == 0) Hold(kJump);
            if (frame % 60 == 20) Release(kJump);
            Step();
            leftmost = Min(leftmost, player->position.x);
        }
        Release(kLeft);
        return leftmost;
    }

    Ref<PlayerBossDizuz> rage;
    Ref<ArmoredDizuz> intro;
    Ref<Beacon> gate;
};

// However many capsules the hero has found, her fall opens the gate, shuts the court behind the hero and
// wakes her armour on the terrace; with all thirteen the second of her story scenes plays and tells of them.
TEST_F(DizuzForecourtTest, HerFallOpensTheGateShutsTheWayBackAndWakesHerArmourAndEveryCapsuleTellsMore) {
    for (const int found : {12, 13}) {
        SCOPED_TRACE(found);
        for (int i = 0; i < SlotData::timeCapsules.Count(); ++i)
            SlotData::timeCapsules[i] = i < found ? 4 : 0;
        HXSaveManager::storyFlag[47] = 0;
        HXStage::checkpointEnabled = false;
        HXStage::checkpointPos = {};
        Enter();
        EXPECT_EQ(intro->activationMode, NEVER_ACTIVE);
        player->position = rage->position + Vec2(-200, 0);
        Step(2);
        EXPECT_FALSE(FindObject("Forecourt Back Wall", Inactive::Include)->IsActiveInScene())
            << "the way in stays open until her fight";
        const Ref<TestStriker> striker = PlaceStriker();
        StrikeUntil(
            *striker, *rage, 4, [&] { return rage->cutsceneActivated; }, 6000);
        ASSERT_TRUE(rage->cutsceneActivated);
        const int told = found == 13 ? 1 : 0;
        EXPECT_TRUE(rage->cutsceneOnVictory[told]->IsActive());
        EXPECT_FALSE(rage->cutsceneOnVictory[1 - told]->IsActive());
        EXPECT_EQ(HXSaveManager::storyFlag[47], told);
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                return intro->activationMode != NEVER_ACTIVE && (!gate || !gate->object->IsActiveInScene());
            },
            1200);
        EXPECT_NE(intro->activationMode, NEVER_ACTIVE);
        EXPECT_TRUE(!gate || !gate->object->IsActiveInScene());
        // The way back along the cliff path is shut: the one way on is through the gate.
        player->position = {9000, -730};
        for (int frame = 0; frame < 600; ++frame) {
            KeepTheHeroAlive();
            Hold(kLeft);
            if (frame % 60 == 0) Hold(kJump);
            if (frame % 60 == 20) Release(kJump);
            Step();
        }
        Release(kLeft);
        EXPECT_GT(player->position.x, 8608);
    }
}

// Over the forecourt the view draws back and follows her, as on her own terrace, so that she stays in sight
// as she dashes from wall to wall and the hero chases her; and it frames the two of them, even against the
// court's walls, where a view held to the court left half the screen empty beside them.
TEST_F(DizuzForecourtTest, TheViewKeepsHerInSightAndFramesTheFightAcrossTheCourt) {
    Enter();
    player->position = rage->position + Vec2(-250, 0);
    AwaitItsFight(*rage, 600);
    ASSERT_TRUE(rage->bossActivated);
    const HXCamera& camera = *HXCamera::stageCamera;
    int herLost = 0;
    int offCentre = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        KeepTheHeroAlive();
        // Only the view is watched here: the hero's blows would end the fight first.
        rage->invincibility = Max(rage->invincibility, 2.0f);
        const float apart = rage->position.x - player->position.x;
        Hold(apart > 0 ? kRight : kLeft);
        Release(apart > 0 ? kLeft : kRight);
        Step();
        if (rage->position.x + rage->halfWidth < camera.left ||
            rage->position.x - rage->halfWidth > camera.right)
            ++herLost;
        // The point between them, from the view's middle, in widths of the view.
        const float between = (rage->position.x + player->position.x) / 2;
        if (Abs(between - (camera.left + camera.right) / 2) > (camera.right - camera.left) / 4) ++offCentre;
    }
    EXPECT_EQ(herLost, 0) << "frames with her out of the view";
    EXPECT_EQ(offCentre, 0) << "frames with the two of them in the outer quarter of the view";
}

// Back at the checkpoint past the gate, she sleeps and the gate is open; the armoured intro plays again as
// the hero comes near.
TEST_F(DizuzForecourtTest, ARestartPastTheGateLeavesHerAsleepAndReplaysTheIntro) {
    RunState::stageDoorFlags[1] = true;
    HXStage::checkpointEnabled = true;
    HXStage::checkpointPos = {10400, -752};
    Enter();
    StepAt(10400, 120);
    EXPECT_FALSE(Foe::Of(*rage)->IsActivated());
    EXPECT_FALSE(gate && gate->object->IsActiveInScene());
    EXPECT_NE(intro->activationMode, NEVER_ACTIVE);
    EXPECT_FALSE(FindObject("Terrace Back Wall", Inactive::Include)->IsActiveInScene())
        << "the terrace stays open behind the hero until the Eclipse";
    StepAt(11200, 60);
    EXPECT_TRUE(intro->bossActivated);
}

// The Eclipse's leap in shuts the terrace behind the hero: searching for her while she flies high in the
// dark, a hero who runs left meets a wall at the view's edge and never goes back out through the gate.
TEST_F(DizuzForecourtTest, TheEclipseShutsTheTerraceBehindTheHero) {
    RunState::stageDoorFlags[1] = true;
    HXStage::checkpointEnabled = true;
    HXStage::checkpointPos = {12340, -752};
    Enter();
    const Ref<BossBase> eclipse = FindObject<BossBase>("Eclipse", Inactive::Include);
    ASSERT_TRUE(eclipse);
    AwaitItsFight(*eclipse, 600);
    ASSERT_TRUE(eclipse->bossActivated);
    EXPECT_TRUE(FindObject("Terrace Back Wall", Inactive::Include)->IsActiveInScene());
    EXPECT_GT(RunBackLeft(900), 10352) << "the hero got past the wall towards the gate at 10200";
}

// Restarted at the court's mouth, her roar shuts the court behind the hero again, as on the first way in.
TEST_F(DizuzForecourtTest, ARestartAtTheCourtsMouthShutsTheWayBackAgain) {
    HXStage::checkpointEnabled = true;
    HXStage::checkpointPos = {8720, -752};
    Enter();
    EXPECT_FALSE(FindObject("Forecourt Back Wall", Inactive::Include)->IsActiveInScene());
    player->position = rage->position + Vec2(-200, 0);
    AwaitItsFight(*rage, 600);
    ASSERT_TRUE(rage->bossActivated);
    Step(30);
    EXPECT_TRUE(FindObject("Forecourt Back Wall", Inactive::Include)->IsActiveInScene());
    EXPECT_EQ(HXStage::checkpointPos.x, 8720);
    player->position = {9000, -730};
    EXPECT_GT(RunBackLeft(600, [&] { rage->invincibility = Max(rage->invincibility, 2.0f); }), 8608)
        << "the hero got back out along the cliff path";
}

// The grubs that the hero wakes on the way stay behind: once the hero has run on, each buries itself again at
// its hole, so that none follows into the forecourt to bite through her rage and the forms beyond.
TEST_F(DizuzForecourtTest, NoGrubWokenOnTheWayFollowsTheHeroIntoHerCourt) {
    Enter();
    EXPECT_GE(ExpectNoWokenGrubFollowsPast({9000, -730}, 8600), 4u);
}

/// What makes a fight long or hard, each the larger the heavier, as the fight is placed.
using Weight = std::vector<std::pair<std::string, float>>;

Weight WeightOf(const Object& fight) {
    Weight weight;
    if (const Ref<PlayerBossDizuz> rage = fight.Get<PlayerBossDizuz>()) {
        return {{"health", rage->health},
                {"health at which her daggers come", rage->auraRoarHealth},
                {"roars of her aura an hour", 216000 / rage->auraRoarCooldown},
                {"share of a blow that her daggers' aura turns", 1 - rage->auraModeChipDamageMultiplier}};
    }
    if (const Ref<BossBase> boss = fight.Get<BossBase>())
        weight = {{"health", boss->health}, {"health of her last stand", boss->desperationAttackHealth}};
    if (const Ref<DizuzLilith> lilith = fight.Get<DizuzLilith>()) {
        weight.emplace_back("health of her shield", lilith->shieldHealthMax);
        weight.emplace_back("flowers of her ring", lilith->numFlowers);
    }
    return weight;
}

class DizuzChainTest : public StageTest {
protected:
    /// Of a fight in the scene that is loaded.
    static Weight Weigh(std::string_view name) {
        const Ref<Object> fight = FindObject(name, Inactive::Include);
        if (!fight) ADD_FAILURE() << name << " is not in the scene";
        return fight ? WeightOf(*fight) : Weight{};
    }
};

// A hero meets each of her fights here worn by the ones before it, so none of them is heavier than where it
// is fought alone, in any of the things that make it long or hard.
TEST_F(DizuzChainTest, NoneOfItsFightsIsHeavierThanAlone) {
    struct Alone {
        std::string_view inStage, scene, name;
    };
    const Alone fights[] = {
        {"Dizuz", "Boss_PlayerBossDizuzRage", "Dizuz"},
        {"Blood Moon", "Boss_DizuzBloodMoon", "Blood Moon"},
        {"Blue Moon", "Boss_DizuzBlueMoon", "Blue Moon"},
        {"Supermoon", "Boss_DizuzSupermoon", "Supermoon"},
        {"Eclipse", "Boss_DizuzEclipse", "Eclipse"},
        {"Lilith", "Boss_DizuzLilith", "Lilith"},
        {"Eclipse Armour", "Boss_EclipseArmour", "Armour"},
    };
    Load("Dizuz");
    std::vector<Weight> inStage;
    for (const Alone& fight : fights) inStage.push_back(Weigh(fight.inStage));
    for (size_t i = 0; i < std::size(fights); ++i) {
        SCOPED_TRACE(fights[i].inStage);
        Load(fights[i].scene);
        const Weight alone = Weigh(fights[i].name);
        ASSERT_EQ(inStage[i].size(), alone.size());
        ASSERT_FALSE(alone.empty());
        for (size_t k = 0; k < alone.size(); ++k)
            EXPECT_LE(inStage[i][k].second, alone[k].second) << inStage[i][k].first;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHero, DizuzTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
