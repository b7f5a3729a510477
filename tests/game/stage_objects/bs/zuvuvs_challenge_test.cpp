#include <cstdlib>
#include <fstream>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/arena/arena_spawner.hpp"
#include "game/rivals/player_boss_zuvuv.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/bs/bs_rotating_pillar.hpp"
#include "support/player_test.hpp"
#include "support/stage_bot.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

using Zuvuv = PlayerBossZuvuv;

/// The top of the ladder, or its rematch, chosen as the menus choose it.
class ZuvuvsChallengeTest : public PlayerTest {
protected:
    void Enter(int challenge) {
        HXSaveManager::currentArenaChallenge = challenge;
        PlayIn("ZuvuvsChallenge", HXCharacterID::DADAZ);
        HXStage::timeEnabled = true;
        spawner = FindFirst<ArenaSpawner>();
        striker = Place<TestStriker>("{TestStriker: {}, at: [0, -200]}");
        Step();
        ASSERT_TRUE(HXStage::ValidateStageListPos(striker));
        striker->box = HXHitBox::Around(64, 64);
        striker->options.canBeBlocked = false;
    }

    Ref<Zuvuv> Fighting() {
        Ref<Zuvuv> fighting;
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                for (Zuvuv& rival : Zuvuv::Active()) {
                    if (rival.bossActivated) fighting = &rival;
                }
                return static_cast<bool>(fighting);
            },
            600);
        return fighting;
    }

    void KeepTheHeroAlive() {
        player->health = player->healthMax;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    }

    void StrikeUntil(Zuvuv& rival, const std::function<bool()>& done) {
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                rival.invincibility = 0;
                striker->Strike(rival.position, Hit{.damage = 20});
                return done();
            },
            4000);
    }

    Ref<ArenaSpawner> spawner;
    Ref<TestStriker> striker;
};

// Out of sight below his deck between his two parts, he still holds the round: the results wait for his final
// knock-out. The rematch calls the other Zuvuv, who leaves pausing allowed.
TEST_F(ZuvuvsChallengeTest, TheResultsWaitThroughHisRiseAndComeAfterTheFinalKnockOut) {
    for (const int challenge : {4, 44}) {
        SCOPED_TRACE(challenge);
        Enter(challenge);
        const Ref<Zuvuv> rival = Fighting();
        ASSERT_TRUE(rival);
        EXPECT_EQ(rival->isRematch, challenge == 44);
        StrikeUntil(*rival, [&] { return rival->state == &Zuvuv::State_PhaseTransition; });
        float lowest = rival->position.y;
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                lowest = Min(lowest, rival->position.y);
                EXPECT_NE(spawner->state, ArenaSpawner::STATE_COMPLETE);
                return rival->state == &Zuvuv::State_SelectPart2Attack;
            },
            2000);
        EXPECT_LT(lowest, rival->start.y - 700);
        StrikeUntil(*rival, [&] { return rival->IsBeaten(); });
        EXPECT_NE(spawner->state, ArenaSpawner::STATE_COMPLETE);
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                return spawner->state == ArenaSpawner::STATE_COMPLETE;
            },
            900);
    }
}

// As the view pans the pillar turns through its twelve frames, one per 30 degrees, and sinks.
TEST_F(ZuvuvsChallengeTest, ThePillarTurnsAndSinksWithThePan) {
    Enter(4);
    const Ref<BSRotatingPillar> pillar = FindFirst<BSRotatingPillar>();
    ASSERT_TRUE(pillar);
    ASSERT_EQ(pillar->spriteRotationFrames.Count(), 12);
    pillar->angleOffset = 0;
    const struct {
        float cameraLeft;
        int frame;
    } cases[] = {{0, 0}, {300, 1}, {299, 0}, {-301, 11}, {-7500, 0}, {7200 - 300, 0}};
    for (const auto& [left, frame] : cases) EXPECT_EQ(pillar->FrameAt(left), frame) << left;

    Step();
    const float left = HXCamera::stageCamera->left;
    EXPECT_FLOAT_EQ(pillar->object->LocalPosition().y, -0.1f * left);
    EXPECT_EQ(pillar->sprite->sprite, pillar->spriteRotationFrames[pillar->FrameAt(left)]);
}

class ZuvuvsChallengeBot : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// A new player climbs to the top rung by keys: Zuvuv falls twice, and the results record the challenge.
TEST_P(ZuvuvsChallengeBot, ANewPlayerBeatsBothPartsToTheResults) {
    HXSaveManager::currentArenaChallenge = 4;
    const StageRun run = PlayStage("ZuvuvsChallenge", GetParam(), 60 * 60 * 4);
    EXPECT_TRUE(run.results);
    EXPECT_LT(run.knockOuts, 3);
    StepUntil([&] { return HXSaveManager::challengeRecord[4] > 0; });
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the challenge.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, ZuvuvsChallengeBot,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
