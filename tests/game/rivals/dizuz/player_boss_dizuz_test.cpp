#include "game/rivals/dizuz/player_boss_dizuz.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/zeriv/boost_flame.hpp"
#include "game/player/moves/zeriv/dizuz_boost_breaker_blast.hpp"
#include "game/rivals/dizuz/dizuz_dagger.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/save/badges.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

using Dizuz = PlayerBossDizuz;

/// Dizuz's fight, begun, with the hero kept alive beside her.
class DizuzRivalTest : public PlayerTest {
protected:
    Ref<Dizuz> Meet(std::string_view scene = "Boss_PlayerBossDizuz") {
        PlayIn(scene, HXCharacterID::ZERIV);
        HXStage::timeEnabled = true;
        const Ref<Dizuz> rival = FindFirst<Dizuz>();
        player->position.x = rival->position.x - 250;
        StepUntil([&] { return rival->state == &Dizuz::State_AttackPattern; }, 300);
        striker = PlaceStriker();
        return rival;
    }

    void StrikeUntil(Dizuz& rival, const std::function<bool()>& done, int frames = 3000, float damage = 10) {
        PlayerTest::StrikeUntil(*striker, rival, damage, done, frames);
    }

    Ref<TestStriker> striker;
};

std::vector<HXObjectState> Moves(const std::vector<HXObjectState>& states) {
    std::vector<HXObjectState> moves;
    for (const HXObjectState& state : states) {
        if (state != &Dizuz::State_AttackPattern && state != &PlayerBoss::State_Init &&
            (moves.empty() || moves.back() != state))
            moves.push_back(state);
    }
    return moves;
}

bool Contains(const std::vector<HXObjectState>& states, HXObjectState state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

// Left alone she runs at the hero, leaps into her air combo, and in every second round winds up a flurry of
// dragon boosts.
TEST_F(DizuzRivalTest, HerCycleIsARunAnAirComboAndEverySecondRoundAFlurry) {
    const Ref<Dizuz> rival = Meet();
    const std::vector<HXObjectState> moves = Moves(StatesUntil(*rival, &Dizuz::State_DragonBoostPt2, 3000));
    ASSERT_FALSE(moves.empty());
    EXPECT_TRUE(moves.front() == &Dizuz::State_RunAttack || moves.front() == &Dizuz::State_GroundSlashCombo);
    EXPECT_TRUE(Contains(moves, &Dizuz::State_AirSlashCombo));
    EXPECT_TRUE(Contains(moves, &Dizuz::State_DragonBoostFlurry));
    EXPECT_TRUE(moves.back() == &Dizuz::State_DragonBoostPt2);
}

// At a stage's end her knock-out poses the heroes and brings the results, and she stands.
// The courtyard's badge is earned only in the courtyard.
TEST_F(DizuzRivalTest, AtAStagesEndHerKnockOutBringsTheResults) {
    for (const int stageID : {14, 3}) {
        SCOPED_TRACE(stageID);
        const Ref<Dizuz> rival = Meet();
        HXStage::currentStage->stageID = stageID;
        HXSaveManager::badges[Badges::BADGE_DIZUZ] = 0;
        rival->stageHud = FindFirst<HXHudMaster>();
        rival->resultsMenu = FindTemplate<HXResultsMenu>("Results Screen");
        EXPECT_EQ(HXSaveManager::previousBoss, "Dizuz");
        StrikeUntil(*rival, [&] { return rival->state == &PlayerBoss::State_KO; });
        EXPECT_TRUE(HXSaveManager::previousBoss.empty());
        StepUntil([&] { return rival->resultsMenuDisplayed; }, 600);
        ASSERT_TRUE(rival->resultsMenuDisplayed);
        EXPECT_TRUE(rival->state == &Dizuz::State_AfterFight);
        EXPECT_EQ(player->victoryAnimation, "FightStance");
        EXPECT_FALSE(HXStage::timeEnabled);
        EXPECT_TRUE(FindFirst<HXResultsMenu>());
        EXPECT_EQ(HXSaveManager::badges[Badges::BADGE_DIZUZ] != 0, stageID == 14);
    }
}

// The hero down on the last life still clears the stage: the results come up, and she stops fighting and
// leaves the picture, her blasts with her.
TEST_F(DizuzRivalTest, TheHerosLastLifeLostBringsTheResultsAndSheLeavesThePicture) {
    const Ref<Dizuz> rival = Meet();
    rival->stageHud = FindFirst<HXHudMaster>();
    rival->resultsMenu = FindTemplate<HXResultsMenu>("Results Screen");
    StepUntil([&] { return rival->state == &Dizuz::State_DragonBoostFlurry; }, 3000);
    HXSaveManager::lives = player->lives = 0;
    player->health = 0;
    player->healthDamage = 1;
    ASSERT_GE(StepUntil([&] { return rival->resultsMenuDisplayed; }, 600), 0);
    EXPECT_TRUE(FindFirst<HXResultsMenu>());
    const HXCamera& view = *HXCamera::stageCamera;
    std::vector<HXObjectState> states;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        states.push_back(rival->state);
    }
    EXPECT_THAT(states, testing::Each(&Dizuz::State_AfterFight));
    const bool inView = rival->object->IsActiveInScene() && rival->position.x > view.left - 100 &&
                        rival->position.x < view.right + 100 && rival->position.y > view.bottom - 100 &&
                        rival->position.y < view.top + 100;
    EXPECT_FALSE(inView) << "still at " << rival->position.x << ", " << rival->position.y;
    EXPECT_EQ(CountActive<DizuzBoostBreakerBlast>(), 0);
}

// Without the HUD and the results, a fight scene ends at her card instead, and she stays down.
TEST_F(DizuzRivalTest, WithoutTheResultsSheStaysInHerKnockOut) {
    const Ref<Dizuz> rival = Meet();
    StrikeUntil(*rival, [&] { return rival->state == &PlayerBoss::State_KO; });
    Step(300);
    EXPECT_TRUE(rival->state == &PlayerBoss::State_KO);
    EXPECT_FALSE(rival->resultsMenuDisplayed) << "the results are her card's";
}

// Her slash shots strike with their own power and pass through walls, whatever the pooled shot last did.
TEST_F(DizuzRivalTest, HerSlashShotsSetTheirOwnPowerAndPassWalls) {
    const Ref<Dizuz> rival = Meet();
    const Ref<ProjectileBasic> stale = SpawnShot(
        {.at = rival->position, .attackPower = 40.0f, .destroyOnHit = false, .ignoreTerrain = false});
    ASSERT_TRUE(stale);
    stale->object->SetActive(false);
    Step();
    rival->Action_SlashProjectile(80, 0, 0);
    int shots = 0;
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        if (shot.parentObject != rival) continue;
        ++shots;
        EXPECT_EQ(shot.attackPower, 5);
        EXPECT_TRUE(shot.ignoreTerrain);
        EXPECT_TRUE(shot.destroyOnHit);
        EXPECT_NEAR(shot.velocity.x, 9, 0.01);
    }
    EXPECT_EQ(shots, 1);
}

// Worn down to her roar's mark she flinches once, roars into her aura and from then on leaps into the fast
// air combo, which ends in a crash dive.
TEST_F(DizuzRivalTest, WornDownSheRoarsIntoHerAuraAndCrashDives) {
    const Ref<Dizuz> rival = Meet();
    StrikeUntil(*rival, [&] { return rival->health <= rival->auraRoarHealth; });
    StepUntil([&] { return rival->forceRoar || rival->state == &Dizuz::State_AuraRoar; }, 120);
    EXPECT_EQ(rival->flinch.next, -100);
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return rival->auraMode;
        },
        300);
    EXPECT_TRUE(rival->auraMode);
    const std::vector<HXObjectState> moves = Moves(StatesUntil(*rival, &Dizuz::State_DragonBoostPt1, 2400));
    EXPECT_TRUE(Contains(moves, &Dizuz::State_SuperAirSlashCombo));
    EXPECT_TRUE(rival->dragonBoostCrash || Contains(moves, &Dizuz::State_DragonBoostFlurry));
}

// In her bigger rage the flinch brings the great roar and the whole dagger sequence: volleys, a spiral, and a
// rain that ends in a crash dive, then back to her cycle.
TEST_F(DizuzRivalTest, HerBiggerRageCallsDownTheDaggersAndEndsInACrashDive) {
    const Ref<Dizuz> rival = Meet("Boss_PlayerBossDizuzRage");
    // Light blows, so that the last of them does not also knock her out.
    StrikeUntil(
        *rival, [&] { return rival->health <= rival->auraRoarHealth; }, 3000, 2);
    const std::vector<HXObjectState> moves = Moves(StatesUntil(*rival, &Dizuz::State_DragonBoostPt2, 3000));
    EXPECT_THAT(moves,
                testing::IsSupersetOf(
                    {HXObjectState(&Dizuz::State_BiggerRagePt1), HXObjectState(&Dizuz::State_BiggerRagePt2),
                     HXObjectState(&Dizuz::State_AimingDaggers), HXObjectState(&Dizuz::State_SpiralDaggers),
                     HXObjectState(&Dizuz::State_DaggerRain)}));
    EXPECT_TRUE(rival->dragonBoostCrash);
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return rival->state == &Dizuz::State_AttackPattern;
        },
        600);
    EXPECT_FALSE(rival->auraMode2);
    EXPECT_TRUE(rival->auraMode);
}

// The rain walks her to the arena's middle and into her leap however narrow the arena, where no dagger falls.
TEST_F(DizuzRivalTest, TheRainReachesItsLeapInANarrowArena) {
    for (const float halfWidth : {450.0f, 200.0f, 0.0f}) {
        SCOPED_TRACE(halfWidth);
        const Ref<Dizuz> rival = Meet("Boss_PlayerBossDizuzRage");
        rival->leftClamp = -halfWidth;
        rival->rightClamp = halfWidth;
        rival->position.x = rival->start.x + 120;
        rival->returnState = &Dizuz::State_AttackPattern;
        rival->state = &Dizuz::State_DaggerRain;
        rival->setupFlag = false;
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                return rival->state == &Dizuz::State_DragonBoostPt1;
            },
            600);
        EXPECT_TRUE(rival->state == &Dizuz::State_DragonBoostPt1);
        EXPECT_NEAR(rival->position.x, rival->start.x, 1);
    }
}

// Her air combos and boosts carry her far above a hero's jump: the view rises with her, so that the gauges
// along its top never hide her, and the hero chasing her below stays in sight, in the courtyard's court too.
TEST_F(DizuzRivalTest, HerLeapsStayUnderTheGaugesWithTheHeroInSight) {
    for (const std::string_view scene :
         {"Boss_PlayerBossDizuz", "Boss_PlayerBossDizuzRage", "PalaceCourtyard"}) {
        SCOPED_TRACE(scene);
        const Ref<Dizuz> rival = Meet(scene);
        const HXCamera& camera = *HXCamera::stageCamera;
        float highest = 0;
        int hidden = 0;
        int heroLost = 0;
        for (int frame = 0; frame < 4000 && rival->health > 0; ++frame) {
            KeepTheHeroAlive();
            // Only the view is watched here: the hero's blows would end a light fight before its leaps.
            rival->invincibility = Max(rival->invincibility, 2.0f);
            const float apart = rival->position.x - player->position.x;
            Hold(apart > 0 ? kRight : kLeft);
            Release(apart > 0 ? kLeft : kRight);
            if (frame % 50 == 0) Hold(kJump);
            if (frame % 50 == 20) Release(kJump);
            // Worn down, she roars into her aura, whose fast combo climbs higher still.
            if (frame == 1500) rival->health = rival->auraRoarHealth;
            Step();
            highest = Max(highest, rival->position.y - rival->start.y);
            const float underTheGauges = camera.top - HXCamera::kUnderTheGauges * camera.zoom;
            if (rival->position.y + rival->halfHeight > underTheGauges + 2) ++hidden;
            if (player->position.y - player->halfHeight < camera.bottom ||
                player->position.y + player->halfHeight > camera.top)
                ++heroLost;
        }
        EXPECT_GT(highest, 200) << "she leapt higher than the view's room under the gauges at rest";
        EXPECT_EQ(hidden, 0) << "frames with her behind the gauges";
        EXPECT_EQ(heroLost, 0) << "frames with the hero out of the view";
    }
}

// A blow that stuns her while a swing of an air combo plays lets that swing end unseen, its shot unthrown:
// she swings again and finishes the combo, rather than hang on the swing's last frame.
TEST_F(DizuzRivalTest, AStunMidSwingDoesNotStallHerAirCombos) {
    struct Case {
        HXObjectState combo;
        bool aura;
        std::string_view swing;  ///< The swing stunned through.
        HXObjectState after;
    };
    const Case cases[] = {
        {&Dizuz::State_AirSlashCombo, false, "AttackAir2", &Dizuz::State_AttackPattern},
        {&Dizuz::State_SuperAirSlashCombo, true, "AttackAirFast1", &Dizuz::State_DragonBoostPt1},
        {&Dizuz::State_SuperAirSlashCombo, true, "AttackAirFast2", &Dizuz::State_DragonBoostPt1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.swing);
        const Ref<Dizuz> rival = Meet();
        rival->auraMode = test.aura;
        rival->auraModeTimer = 100000;
        rival->returnState = &Dizuz::State_AttackPattern;
        rival->state = test.combo;
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                return rival->currentAnimation == test.swing;
            },
            300);
        ASSERT_EQ(rival->currentAnimation, test.swing);
        rival->hitStun = 60;
        EXPECT_GE(StepUntil(
                      [&] {
                          KeepTheHeroAlive();
                          return rival->state == test.after;
                      },
                      600),
                  0);
    }
}

// Her flame burns while she boosts and goes out once the boost is over, so that it never hangs on her
// through her other moves.
TEST_F(DizuzRivalTest, HerBoostFlameGoesOutWithTheBoost) {
    const Ref<Dizuz> rival = Meet();
    const auto flames = [&] {
        int burning = 0;
        for (const BoostFlame& flame : BoostFlame::Active())
            if (flame.parentObject == rival) ++burning;
        return burning;
    };
    StepUntil([&] { return rival->state == &Dizuz::State_DragonBoostPt2; }, 3000);
    ASSERT_TRUE(rival->state == &Dizuz::State_DragonBoostPt2);
    Step(2);
    EXPECT_EQ(flames(), 1);
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return rival->state == &Dizuz::State_AirSlashCombo || rival->state == &Dizuz::State_RunAttack;
        },
        3000);
    ASSERT_TRUE(rival->state == &Dizuz::State_AirSlashCombo || rival->state == &Dizuz::State_RunAttack);
    EXPECT_EQ(flames(), 0);
}

// Her glow shows where and when a blow tells: lit while her weak point is open and she is not reeling, out
// through every boost.
TEST_F(DizuzRivalTest, HerGlowIsLitExactlyWhileABlowWouldHurtHer) {
    const Ref<Dizuz> rival = Meet();
    ASSERT_TRUE(rival->glow);
    int lit = 0;
    int boosting = 0;
    for (int frame = 0; frame < 2400; ++frame) {
        KeepTheHeroAlive();
        Step();
        const bool open = rival->hbWeakpoint.enabled && rival->invincibility <= 0;
        const bool shown = rival->glow->IsActive();
        lit += shown;
        const bool plain =
            rival->state == &Dizuz::State_AttackPattern || rival->state == &Dizuz::State_RunAttack;
        EXPECT_TRUE(!shown || open) << "lit while no blow would tell, frame " << frame;
        EXPECT_TRUE(shown || !open || !plain) << "out while a blow would tell, frame " << frame;
        if (rival->currentAnimation == "Dragonboost") {
            ++boosting;
            EXPECT_FALSE(shown) << "frame " << frame;
        }
    }
    EXPECT_GT(lit, 0);
    EXPECT_GT(boosting, 0);
}

// Each boost of her flurry is signed on her from the moment she curls up until she launches, and no longer.
TEST_F(DizuzRivalTest, EachBoostIsSignedOnHerUntilSheLaunches) {
    const Ref<Dizuz> rival = Meet();
    const auto signs = [&] {
        int on = 0;
        for (const Warning& sign : Warning::Active())
            if (sign.parentObject == rival->object) ++on;
        return on;
    };
    int launched = 0;
    int bare = 0;
    for (int frame = 0; frame < 3000 && launched < 3; ++frame) {
        KeepTheHeroAlive();
        const bool winding = rival->state == &Dizuz::State_DragonBoostPt1;
        Step();
        const bool curling = rival->state == &Dizuz::State_DragonBoostPt1 && rival->genericTimer > 0;
        if (curling && signs() == 0) ++bare;
        if (winding && rival->state == &Dizuz::State_DragonBoostPt2) {
            ++launched;
            Step(2);
            EXPECT_EQ(signs(), 0) << "the sign outlasts the wind-up of boost " << launched;
        }
    }
    EXPECT_EQ(launched, 3);
    EXPECT_EQ(bare, 0) << "frames of a wind-up without its sign";
}

// Her daggers fly their 2000 pixels at any frame rate.
TEST_F(DizuzRivalTest, ADaggerFliesAsFarAtAnyFrameRate) {
    std::vector<float> reaches;
    for (const float rate : {60.0f, 30.0f}) {
        const Ref<Dizuz> rival = Meet();
        framesPerSecond = rate;
        rival->Action_DaggerProjectile(rival->position.x, rival->position.y + 300, false, 0, 0, false, false);
        const Ref<DizuzDagger> dagger = FindFirst<DizuzDagger>();
        ASSERT_TRUE(dagger);
        const float from = dagger->position.x;
        float last = from;
        StepUntil(
            [&] {
                if (!dagger->object->IsActive()) return true;
                last = dagger->position.x;
                return false;
            },
            2000);
        reaches.push_back(last - from);
    }
    EXPECT_NEAR(reaches[0], reaches[1], 60);
    EXPECT_NEAR(reaches[0], DizuzDagger::kReach, 60);
}

// Broken in her bigger rage, she falls in light and the first story scene takes over: no results of her own.
TEST_F(DizuzRivalTest, HerBiggerRageEndsInLightAndAStoryScene) {
    const Ref<Dizuz> rival = Meet("Boss_PlayerBossDizuzRage");
    StrikeUntil(
        *rival, [&] { return rival->state == &Dizuz::State_KO2; }, 6000);
    ASSERT_TRUE(rival->state == &Dizuz::State_KO2);
    StepUntil([&] { return rival->lightRaysDeath[3]->IsActive(); }, 600);
    EXPECT_TRUE(rival->lightRaysDeath[3]->IsActive());
    StepUntil([&] { return rival->cutsceneActivated; }, 600);
    EXPECT_TRUE(rival->cutsceneOnVictory[0]->IsActive());
    EXPECT_FALSE(rival->cutsceneOnVictory[1]->IsActive());
    EXPECT_FALSE(rival->lightRaysDeath[0]->IsActive());
}
// Zeriv's boost meeting hers head-on locks the two in a clash, which holds them nose to nose and then throws
// both apart with an explosion.
TEST_F(DizuzRivalTest, BoostsMeetingHeadOnClashAndThrowBothApart) {
    const Ref<Dizuz> rival = Meet();
    rival->position.x = rival->start.x;
    player->position = rival->position + Vec2(-300, 0);
    player->direction = FACING_RIGHT;
    rival->direction = FACING_LEFT;
    rival->returnState = &Dizuz::State_AttackPattern;
    rival->dragonBoostWindup = 0;
    rival->dragonBoostCrash = false;
    rival->genericTimer = 0;
    rival->specialAttackDirection = 2;  // Straight ahead, along the floor.
    rival->state = &Dizuz::State_DragonBoostPt1;
    Step();
    player->energy = 100;
    player->specialAttackDirection = 2;  // Straight ahead.
    player->recoveryTimer = 0;
    player->genericTimer = 100;  // Charged: it launches next frame.
    player->state = &HXPlayer::State_Zeriv_DragonBoostPt1;
    StepUntil([&] { return static_cast<bool>(rival->boostClasher); }, 30);
    ASSERT_TRUE(rival->boostClasher == player);
    const float apart = rival->position.x - player->position.x;
    Step(20);
    EXPECT_TRUE(rival->state == &Dizuz::State_DragonBoostPt2);
    EXPECT_NEAR(rival->position.x - player->position.x, 80, 1) << "held nose to nose, from " << apart;
    StepUntil([&] { return rival->state == &Dizuz::State_DragonBoostPt3; }, 60);
    Step(2);
    EXPECT_FALSE(rival->boostClasher);
    EXPECT_TRUE(player->state == &HXPlayer::State_InAir);
    EXPECT_LT(player->velocity.x, 0);
    EXPECT_GT(rival->velocity.x, 0);
}

// Content that would leave her waiting for good, or her stage in her knock-out, is reported where it is
// written.
TEST_F(DizuzRivalTest, ContentThatWouldHoldHerIsReported) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Half Ending: {template: PlayerBossDizuz, PlayerBossDizuz: {stageHud: Stage HUD}}\n"
        "  Bare Rage: {template: PlayerBossDizuz, PlayerBossDizuz: {biggerRage: true}}\n"
        "  Turned Arena: {template: PlayerBossDizuz, PlayerBossDizuz: {leftClamp: 300}}\n"
        "  Plain Dizuz: {template: PlayerBossDizuz}\n");
    for (const int line : {2, 3, 4})
        EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr(fmt::format("test:{}:", line)))) << line;
    EXPECT_THAT(mistakes, testing::Not(testing::Contains(testing::HasSubstr("test:5:"))));
}

}  // namespace
}  // namespace headlong
