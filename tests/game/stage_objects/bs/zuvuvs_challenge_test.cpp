#include <cstdlib>
#include <fstream>

#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "engine/physics/path_terrain.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/arena/arena_spawner.hpp"
#include "game/gimmicks/launchers/geysers.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/rivals/zuvuv/player_boss_zuvuv.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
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
    void Enter(int challenge, HXCharacterID hero = HXCharacterID::DADAZ) {
        HXSaveManager::currentArenaChallenge = challenge;
        PlayIn("ZuvuvsChallenge", hero);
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

// A hero fallen to the pit's floor rides a geyser back up past the deck, and no further than the fight's view
// shows under the gauges, in either part, with nothing overhead to stop the ride. The second part's geysers
// blow hard enough to throw a hero lifted from a deep floor far out of sight.
TEST_F(ZuvuvsChallengeTest, AGeyserLiftsAFallenHeroBackToTheDeckAndNoHigherThanTheView) {
    constexpr float kGauges = 64;  ///< Of the view's height, at a zoom of 1, under the top gauges.
    constexpr float kWidestZoom = 1.5f;
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                     HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        SCOPED_TRACE(static_cast<int>(hero));
        Enter(4, hero);
        const Ref<Zuvuv> rival = Fighting();
        ASSERT_TRUE(rival);
        const float deckTop = FindObject<BoxCollider>("Deck Left")->Bounds().max.y;
        const float floorTop = FindObject<PathTerrain>("Pit Floor")->object->Position().y;
        const float viewTop = rival->cameraHotspot->edgeTop - kGauges * kWidestZoom;
        // Takes a half of the deck out of the way, or puts it back.
        const auto Clear = [&](std::string_view deck, bool away) {
            const Ref<HXMovingPlatform> half = FindObject<HXMovingPlatform>(deck, Inactive::Include);
            half->activationMode = away ? NEVER_ACTIVE : ALWAYS_ACTIVE;
            half->object->SetActive(!away);
        };
        const auto ride = [&](const char* part) {
            for (const std::string_view deck : {"Deck Left", "Deck Right"}) Clear(deck, true);
            for (const Ref<WindCollider>& geyser : rival->arenaGeysers) {
                const float x = geyser->position.x + (geyser->hbTouch.left + geyser->hbTouch.right) / 2;
                SCOPED_TRACE(fmt::format("{}, geyser at {}", part, x));
                player->position = {x, floorTop + player->halfHeight};
                player->velocity = {};
                float highest = player->position.y;
                StepUntil(
                    [&] {
                        KeepTheHeroAlive();
                        highest = Max(highest, player->position.y);
                        return player->velocity.y < 0 && player->position.y < highest - 8;
                    },
                    300);
                EXPECT_GT(highest - player->halfHeight, deckTop) << "the ride reaches the deck";
                EXPECT_LT(highest + player->halfHeight, viewTop) << "the ride stays in view";
            }
            for (const std::string_view deck : {"Deck Left", "Deck Right"}) Clear(deck, false);
        };
        ride("first part");
        StrikeUntil(*rival, [&] { return rival->state == &Zuvuv::State_PhaseTransition; });
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                return rival->state == &Zuvuv::State_SelectPart2Attack;
            },
            2000);
        ride("second part");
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
        std::ofstream(keys) << "# Zuvuv's Challenge, both his parts to the results, as Zeriv: --scene "
                               "ZuvuvsChallenge --character 0 --seed 1 --fps 60\n"
                            << Keys();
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
