/*
 * Plays heroes through short scenes and checks how they move, jump, take damage, get knocked out
 * and restart. All tests but the one on items begin with Play or PlayIn, then act on player
 * through keys, direct calls or fields set by hand, and let Step or StepUntil advance the game.
 * Some results are read right after a call, with no step between, because the call itself must set
 * them. Stage state such as the checkpoint is static and outlives a single load, which the restart
 * test relies on.
 */
#include "game/player/hx_player.hpp"
#include <fmt/format.h>
#include "engine/content/description.hpp"
#include "engine/content/value_type.hpp"
#include "engine/input/key_code.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/world.hpp"
#include "game/player/element_shield.hpp"
#include "game/player/player_seams.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_player_input.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/hx_powerup.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;
using enum HXPowerup;

constexpr HXCharacterID kHeroes[] = {ZERIV, VADOD, DIZIRADAV, DADAZ, RERIR};

TEST_F(PlayerTest, HoldingRightTakesEveryHeroRoundTheLoop) {
    for (const float rate : {30, 60, 144}) {
        for (const HXCharacterID hero : kHeroes) {
            SCOPED_TRACE(fmt::format("hero {} at {}", static_cast<int>(hero), rate));
            framesPerSecond = rate;
            PlayIn("PhysicsCourse", hero);
            Hold(kRight);
            bool wasOnCeiling = false;
            StepUntil(
                [&] {
                    // Remembered over all steps, since the loop is already behind the hero at x
                    // 2100. A hero who only ran past beneath it would leave this false.
                    wasOnCeiling |= player->onGround && player->quadrant == HXBaseObject::QUADRANT_ROOF;
                    return player->position.x > 2100;
                },
                ToInt(rate * 15));
            EXPECT_TRUE(wasOnCeiling);
        }
    }
}

TEST_F(PlayerTest, AJumpIsCutShortOnReleaseAndAnEarlyPressCountsOnLanding) {
    Play(DADAZ);
    Hold(kJump);
    Step();
    EXPECT_EQ(player->velocity.y, 10.5f);
    Release(kJump);
    Step();
    // The release cuts the rise from 10.5 to 4.5 within one step.
    EXPECT_EQ(player->velocity.y, 4.5f);

    player->energy = 0;  // So that the press starts no float.
    // Waits until she falls and is less than 6 above her start, so that the press below comes just
    // before the landing.
    StepUntil([&] { return player->velocity.y < 0 && player->position.y < kStart.y + 6; });
    Hold(kJump);
    // The speed of a fresh jump can only return if the early press was kept until she touched the
    // ground.
    EXPECT_LE(StepUntil([&] { return player->velocity.y == 10.5f; }), 4);
}

TEST_F(PlayerTest, AJumpLeavesASlopeAlongItsNormal) {
    Play(ZERIV);
    player->groundAngle = 30;
    player->Action_Jump();
    // The jump speed of 10.5 is turned by the 30 degrees of the slope: -10.5 * sin 30 = -5.25
    // across and 10.5 * cos 30 = 9.09 up.
    EXPECT_NEAR(player->velocity.x, -5.25, 0.01);
    EXPECT_NEAR(player->velocity.y, 9.09, 0.01);
}

TEST_F(PlayerTest, OfTwoOppositeDirectionsTheNewerWinsAndATieGoesToTheFacing) {
    Play(ZERIV);
    HXPlayerInput& input = player->input;
    // Both directions are held but only left was pressed in this frame, so left is the newer one.
    input = {.left = true, .right = true, .leftPress = true};
    player->ProcessSOCDInput(HXPlayerInput::SameFramePressResolution::PrioritizeCurrentDirection);
    EXPECT_TRUE(input.left && !input.right && input.rightSocdSuppressed);

    // Now both directions of each axis are held and pressed at once. The horizontal tie goes to
    // the facing, while up and down cancel out.
    input = {true, true, true, true, true, true, true, true};
    player->ProcessSOCDInput(HXPlayerInput::SameFramePressResolution::PrioritizeCurrentDirection);
    EXPECT_TRUE(input.right && !input.left && !input.up && !input.down);
}

TEST_F(PlayerTest, ItemsAndPotionsSetUpTheRun) {
    struct Case {
        std::string_view fields;
        int lives, crystals;
        float health;
    };
    LoadStage();
    // The third case shows that lives stop at 0, and the last that ONE_HIT_KO leaves no health
    // even beside MAX_LIFE_UP.
    for (const auto& [fields, lives, crystals, health] : {
             Case{"potions: [5]", 3, 225, 7},
             Case{"powerups: [EXTRA_STOCK, STOCK_DRAIN], potions: [4]", 1, 300, 7},
             Case{"lives: 0, powerups: [MINUS_STOCK, PRICY_STOCKS]", 0, 200, 7},
             Case{"powerups: [ONE_HIT_KO, MAX_LIFE_UP], potions: [0, 0, 2]", 2, 270, 0},
         }) {
        SCOPED_TRACE(fields);
        // Doubled braces print as single ones, so the fields "lives: 0" become {template: Zeriv,
        // HXPlayer: {lives: 0}}.
        const auto hero = Place<HXPlayer>(fmt::format("{{template: Zeriv, HXPlayer: {{{}}}}}", fields));
        Step();
        EXPECT_EQ(hero->lives, lives);
        EXPECT_EQ(hero->crystals, crystals);
        EXPECT_EQ(hero->health, health);
    }
}

TEST_F(PlayerTest, AGuardProtectsForItsFirst25Ticks) {
    for (const auto& [ticks, loss] : {std::pair(24, 0), std::pair(25, 1)}) {
        Play(VADOD);
        Tap(kGuard);
        // Leaves one step of the count for the hit itself: damage taken in the 24th step after the
        // tap is blocked, in the 25th it costs 1.
        Step(ticks - 1);
        player->healthDamage = 1;
        Step();
        EXPECT_EQ(player->health, 7 - loss) << ticks;
    }
}

TEST_F(PlayerTest, AShieldLosesPointsOnlyToOtherElementsAndItsOrbGoesWithTheLast) {
    Play(ZERIV);
    player->powerups = {FIRE_CHARM};
    player->Action_SpawnShieldOrb();
    // The order matters, as the points carry over: the hit of element 3 leaves 2, then those of 0
    // and -1 take one each.
    for (const auto& [element, pointsLeft] : {std::pair(3, 2), std::pair(0, 1), std::pair(-1, 0)}) {
        EXPECT_EQ(CountActive<ShieldOrb>(), 1);
        player->healthDamage = 1;
        player->damageType = element;
        Step(70);
        EXPECT_EQ(player->shieldHealth, pointsLeft);
    }
    // All three hits went to the shield, so the health is still full.
    EXPECT_EQ(player->health, 7);
    EXPECT_EQ(CountActive<ShieldOrb>(), 0);
}

TEST_F(PlayerTest, OnlyAHitAtNoHealthKnocksOutAndTenPressesRevive) {
    Play(DIZIRADAV);
    // Less health than the hit takes: the hero is left standing with none, and only the next hit
    // knocks him out.
    player->health = 0.5f;
    player->healthDamage = 1;
    Step(70);
    EXPECT_FALSE(player->IsKOd());

    player->healthDamage = 1;
    Step(3);
    EXPECT_TRUE(player->IsKOdRecoverably());
    // A knock-out that can be recovered from slows the stage to a quarter of its speed.
    EXPECT_NEAR(HXStage::deltaTime, 0.25, 0.001);
    EXPECT_EQ(player->characterID, VADOD);

    for (int press = 0; press < 10; ++press) {
        StepUntil([&] { return player->invincibilityTime <= 104; });
        // Checked before each press, so it also shows that nine presses are not yet enough.
        EXPECT_EQ(player->buttonPromptAction, "Revive");
        Tap(kJump);
    }
    EXPECT_EQ(player->koStatus, HXPlayerKOStatus::RECOVERING);
    EXPECT_EQ(player->health, 0.5f);
    EXPECT_EQ(player->lives, 1);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_Ground); }, 60);
}

TEST_F(PlayerTest, ACrushAndAFallEndTheAttempt) {
    Play(DADAZ);
    player->Action_DadazMultiCube();
    player->Action_Crush();
    EXPECT_TRUE(player->dadazCubes.empty());
    StepUntil([&] { return player->recoveryTimer >= HXPlayer::RECOVERY_TIME; });
    // Once the recovery time has run out, a crushed hero can no longer be revived.
    EXPECT_FALSE(player->TryRevive());

    Play(RERIR);
    HXCamera::stageCamera->enableFallingKO = true;
    player->position.y = -1300;
    Step(2);
    EXPECT_EQ(player->koStatus, HXPlayerKOStatus::KO_FALL);
}

TEST_F(PlayerTest, WaterSlowsAndDrownsAndAJumpCarriesHerOut) {
    Play(VADOD);
    // The enemy only serves as the object that the water flag refers to.
    const Ref<TestEnemy> water = PlaceTarget({0, 200});
    Step();
    player->Action_SetWaterFlag(water, true);
    EXPECT_EQ(player->topSpeed, 6);
    // Breath lasts 1800 steps. The 20 more leave room for the first loss, which takes 0.5 from 7.
    Step(1800 + 20);
    EXPECT_EQ(player->health, 6.5f);

    Hold(kJump);
    Step(30);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Swimming));
    // No object means that she has left the water. As jump is still held, the call itself sends
    // her up at 9.
    player->Action_SetWaterFlag(nullptr, true);
    EXPECT_EQ(player->velocity.y, 9);
    EXPECT_EQ(player->swapStats.topSpeed, 15);
}

TEST_F(PlayerTest, LaddersBarsAndBallsMoveHerAndLetHerGo) {
    Play(ZERIV);
    // The state is set directly, so no ladder is needed in the stage.
    player->state = &HXPlayer::State_LadderClimb;
    Hold(kUp);
    Step(30);
    Release(kUp);
    EXPECT_GT(player->position.y, kStart.y + 60);

    // Hanging needs something to hang from, and any object will do here.
    player->targetGimmick = PlaceTarget({0, 0});
    player->state = &HXPlayer::State_Hanging;
    Hold(kRight);
    Step(20);
    EXPECT_GT(player->position.x, kStart.x + 50);
    // Guard lets go of the bar: the target is cleared and she drops at 2.
    Tap(kGuard);
    EXPECT_FALSE(player->targetGimmick);
    EXPECT_EQ(player->velocity.y, -2);

    player->state = &HXPlayer::State_Ball_Inert;
    player->inertBallDealsDamage = true;
    // Lasts for the three steps below, after which the ball ends in the air.
    player->genericTimer = 3;
    player->velocity = {15, 0};
    Step();
    EXPECT_EQ(player->attackPower, 5);
    Step(2);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_InAir));
}

// Has no code of its own: the GrindRailGround base is what marks the ground it is added to as a
// rail.
struct RailGround final : Component, GrindRailGround {};
REGISTER_CLASS(RailGround, Component);

TEST_F(PlayerTest, ARailCarriesHerUpToSpeedAndAnAttackJumpsOffIt) {
    Play(DADAZ);
    player->state = &HXPlayer::State_GrindRail;
    Step();
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ground)) << "this ground is no rail";

    // Riding a rail must not replace this spot, so it is noted before the same terrain becomes
    // one.
    const Vec2 safeGround = player->lastGround;
    FindObject("Earth Terrain")->Add<RailGround>();
    player->state = &HXPlayer::State_GrindRail;
    Step(60);
    EXPECT_NEAR(player->groundVel, 10.1, 0.15);
    EXPECT_EQ(player->lastGround, safeGround);
    Tap(kAttack);
    EXPECT_EQ(player->currentAnimation, "AirAttack");
    EXPECT_FALSE(player->onGround);
    EXPECT_EQ(player->grindrailCooldownTimer, 11);
}

TEST_F(PlayerTest, ARestartAtACheckpointKeepsHerHealthAndRemovesWhatItLists) {
    constexpr std::string_view kObjects =
        "- {template: Checkpoint, at: [1200, -768], HXCheckpoint: {faceLeft: true, deleteObjects: "
        "[Passed]}}\n"
        "- {name: Passed, at: [1100, -700], TestEnemy: }";
    Play(ZERIV, kObjects);
    Hold(kRight);
    StepUntil([&] { return HXStage::checkpointEnabled; });
    // Touching the checkpoint does not yet remove the listed object. That happens when the stage
    // is loaded again.
    EXPECT_TRUE(FindObject("Passed"));
    // Set after the checkpoint and before the scene change, so these are the values that the
    // restart finds: health stays at 3, but energy goes from 10 to 100.
    player->health = 3;
    player->energy = 10;
    HXSaveManager::Local_SceneChange();

    Play(ZERIV, kObjects);
    EXPECT_EQ(player->position.x, 1200);
    EXPECT_EQ(player->direction, FACING_LEFT);
    EXPECT_EQ(player->health, 3);
    EXPECT_EQ(player->energy, 100);
    EXPECT_FALSE(FindObject("Passed"));
}

TEST_F(PlayerTest, RandomButtonsRaiseNoErrorAndNeverLeaveAHeroStuck) {
    for (const float rate : {30, 60, 144}) {
        for (const HXCharacterID hero : kHeroes) {
            SCOPED_TRACE(fmt::format("hero {} at {}", static_cast<int>(hero), rate));
            framesPerSecond = rate;
            // It is static, so a checkpoint reached by one hero would otherwise move the start of
            // the next.
            HXStage::checkpointEnabled = false;
            PlayIn("PhysicsCourse", hero);
            player->hasSpecialItem = hero == ZERIV;
            for (int change = 0; change < 4000; ++change) {
                const KeyCode key = Random::Pick(kAllKeys);
                // Right is held more often than the other keys, so that the hero gets on through
                // the course.
                Random::Int(0, key == kRight ? 5 : 2) > 0 ? Hold(key) : Release(key);
                // Comes at changes 0, 500 and so on up to 3500, which makes eight hits for each
                // run.
                if (change % 500 == 0) player->AddHit(0.5f, {3, 0}, Reaching());
                // Counted in seconds, so that a change lasts equally long at each frame rate.
                StepSeconds(Random::Int(1, 4) / 30.0f);
                // One value that is infinite or not a number spoils the sum, so a single check
                // covers all three.
                ASSERT_TRUE(std::isfinite(player->position.x + player->position.y + player->energy));
                ASSERT_GT(player->position.y, -1200) << "fell through the ground at " << player->position.x;
            }
            ReleaseAll();
            // With no key held, a hero must be back on the ground within six seconds, 180 frames
            // at a rate of 30. One caught in another state fails here.
            StepUntil([&] { return player->IsIn(&HXPlayer::State_Ground); }, ToInt(rate * 6));
        }
    }
}

}  // namespace

}  // namespace headlong
