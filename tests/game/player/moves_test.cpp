/*
 * Plays the heroes with held and tapped keys and checks what their moves do to their own state,
 * speed and energy and to a target. Play comes first, as it sets up the player that the other
 * calls work on; keys, a target and stepping follow. Some tests write the player's fields or call
 * an action directly, so that an exact figure can be read without friction or gravity in it. Many
 * expected values count ticks, so a change in how long a key is held or how far a test steps can
 * shift them.
 */
#include <fmt/format.h>
#include "engine/animation/animator_controller.hpp"
#include "engine/content/catalog.hpp"
#include "engine/input/key_code.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/dadaz/dadaz_cubes.hpp"
#include "game/player/moves/dadaz/dadaz_shield.hpp"
#include "game/player/moves/rerir/rerir_ice_wall.hpp"
#include "game/player/moves/rerir/rune.hpp"
#include "game/player/moves/vadod/vadod_jump_disc.hpp"
#include "game/player/moves/zeriv/boost_attacks.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/save/hx_character_id.hpp"
#include "support/player_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;

class MovesTest : public PlayerTest {
protected:
    /// Holds a direction until it has registered.
    void Lean(KeyCode key) {
        Hold(key);
        Step(12);
    }

    // The last tick lets the release register, so that a move on the same key, such as the Cyclone
    // case, gets a new press in the air.
    void JumpUp() {
        Hold(kJump);
        Step(12);
        Release(kJump);
        Step();
    }
};

TEST_F(MovesTest, EveryAttackDamagesATargetAndHandsControlBack) {
    // `shows` is the clip that must appear at some point, `holdFrames` how many ticks the button
    // stays down and `target` the offset handed to PlaceTarget. The hold can choose the move: 3
    // ticks give Rerir's AttackNeutral, 40 its loop.
    struct Case {
        HXCharacterID hero;
        std::string_view shows;
        bool isInAir;
        KeyCode direction;
        KeyCode button;
        int holdFrames = 3;
        Vec2 target{44, 0};
    };
    constexpr KeyCode kNone = KeyCode::None;
    for (const Case& move : std::initializer_list<Case>{
             {ZERIV, "HairWhip1", false, kNone, kAttack},
             {ZERIV, "Uppercut", false, kUp, kAttack},
             {ZERIV, "CrouchAttack", false, kDown, kAttack},
             {ZERIV, "AirAttack", true, kNone, kAttack},
             {ZERIV, "Cyclone", true, kNone, kJump},
             {ZERIV, "Divekick", true, kDown, kAttack, 3, {30, -70}},
             {ZERIV, "Blink", false, kNone, kGuard, 30, {70, 0}},
             {ZERIV, "Dragonboost", false, kNone, kSpecial, 3, {200, 0}},
             {VADOD, "Punch1", false, kNone, kAttack},
             {VADOD, "AttackUp", false, kUp, kAttack},
             {VADOD, "CrouchAttack", false, kDown, kAttack},
             {VADOD, "AttackDown", true, kDown, kAttack, 3, {70, -30}},
             {VADOD, "Throw", false, kNone, kSpecial, 3, {150, 0}},
             {DIZIRADAV, "Punch1", false, kNone, kAttack},
             {DIZIRADAV, "WildClaw", false, kDown, kAttack},
             {DIZIRADAV, "FromBike", false, kNone, kSpecial, 3, {150, 0}},
             {DADAZ, "Attack1", false, kNone, kAttack},
             {DADAZ, "Attack3", false, kUp, kAttack},
             {DADAZ, "AirAttack", true, kNone, kAttack},
             {DADAZ, "Shield_Straight", false, kNone, kSpecial, 10, {150, 0}},
             {RERIR, "AttackNeutral", false, kNone, kAttack},
             {RERIR, "AttackNeutral_Loop", false, kNone, kAttack, 40, {200, 0}},
             {RERIR, "AttackUp", false, kUp, kAttack},
             {RERIR, "CrouchAttack", false, kDown, kAttack},
             {RERIR, "AirAttackDown", true, kDown, kAttack, 3, {30, -70}},
             {RERIR, "SpecialUp", false, kUp, kSpecial, 3, {0, 200}},
             {RERIR, "SpecialDown", false, kDown, kSpecial},
         }) {
        SCOPED_TRACE(fmt::format("hero {}: {}", static_cast<int>(move.hero), move.shows));
        Play(move.hero);
        if (move.isInAir) JumpUp();
        if (move.direction != kNone) Lean(move.direction);
        const Ref<TestEnemy> target = PlaceTarget(move.target);
        bool wasShown = false;
        Hold(move.button);
        // Goes one tick at a time, as a clip may come and go between two wider checks. With a hold
        // of 3 the button is down for ticks 0, 1 and 2, and everything, the direction included, is
        // let go before tick 3. The 180 ticks must also cover the landing after an air move, since
        // she has to end in her ground state with the attack box off.
        for (int frame = 0; frame < 180; ++frame) {
            if (frame == move.holdFrames) ReleaseAll();
            StepWith(*target, 1);
            wasShown |= player->currentAnimation == move.shows;
        }
        EXPECT_TRUE(wasShown);
        EXPECT_LT(target->health, 1000);
        EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ground));
        EXPECT_FALSE(player->hbAttack.enabled);
    }
}

TEST_F(MovesTest, ZerivBoostsAfterHerChargeAndTheBreakerHitsHardestFirst) {
    Play(ZERIV);
    Tap(kSpecial);
    Step(30);
    // Written just before the tick that boosts her, as friction in earlier ticks would wear it
    // down.
    player->groundVel = 20.4425f;  // 20 after one tick of friction.
    Step();
    EXPECT_NEAR(player->groundVel, 25, 0.01);
    EXPECT_EQ(StepUntil([&] { return !player->IsIn(&HXPlayer::State_Zeriv_DragonBoostPt2); }), 35);
    EXPECT_LT(player->energy, 1);

    // The first boost left her with less than 1 energy, so the second waits for a full meter.
    StepUntil([&] { return player->energy == 100; });
    Tap(kSpecial);
    Step(35);
    Tap(kSpecial);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Guard));
    const Ref<TestEnemy> target = PlaceTarget({0, 0});
    StepWith(*target, 8);
    // The hits of 5 and 2 add up to 7, so the target must stand at exactly 993 after these eight
    // ticks.
    EXPECT_EQ(target->health, 1000 - 5 - 2);
}

TEST_F(MovesTest, AWingedBoostThrowsFireballsAndEndsInAGlide) {
    Play(ZERIV);
    player->hasSpecialItem = true;
    JumpUp();
    Tap(kSpecial);
    Step(2);
    Tap(kSpecial);
    StepUntil([&] { return player->currentAnimation == "Wings_Loop"; }, 30);
    Step(10);
    EXPECT_EQ(CountActive<BoostFireball>(), 8);
    // Counted from the end of the 10 ticks above, so the glide begins 69 ticks after the loop clip
    // is first seen.
    EXPECT_EQ(StepUntil([&] { return player->IsIn(&HXPlayer::State_Zeriv_Glide); }), 59);
}

TEST_F(MovesTest, VadodsAirPounceFadesWithSpeedAndHerUpAttacksRunOut) {
    Play(VADOD);
    player->onGround = false;
    // The faster she already goes, the less the pounce adds: 8 from rest, 6.5 at 5, 4 at 10, 2 at
    // 14 and nothing at 20. Moving backwards at -6 she is turned round to 6.
    for (const auto& [before, after] :
         {std::pair(0.f, 8.f), {5, 11.5}, {10, 14}, {14, 16}, {20, 20}, {-6, 6}}) {
        player->input = {.jumpPress = true};
        player->jumpAbilityFlag = false;
        player->velocity.x = before;
        player->Action_Vadod_AirMoves();
        EXPECT_EQ(player->velocity.x, after);
    }
    // State and vertical speed are put back each round so that the lift is read from zero. What
    // the earlier attacks used up is left alone, which is why the fourth in a row lifts her by
    // nothing.
    for (const float lift : {7.0f, 3.5f, 1.5f, 0.0f}) {
        player->input = {.up = true, .attackPress = true};
        player->state = &HXPlayer::State_InAir;
        player->velocity.y = 0;
        player->Action_Vadod_AirMoves();
        EXPECT_EQ(player->velocity.y, lift);
    }
}

TEST_F(MovesTest, VadodClingsToAWallAndHerMotorbikeRidesUpIt) {
    constexpr std::string_view kWall =
        "- {template: Rock Terrain, at: [1060, -200], PathTerrain: {path: 'by 200 0, fill -620'}}";
    Play(VADOD, kWall);
    Hold(kRight);
    Tap(kJump);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_Vadod_Wall); }, 60);
    Tap(kJump);
    // The wall is on her right, so the jump off it throws her to the left.
    EXPECT_EQ(player->velocity.x, -5);

    Play(DIZIRADAV, kWall);
    Hold(kRight);
    Tap(kJump);
    // A ground angle of 90 while onGround holds means that the wall's face is now the ground she
    // rides on.
    StepUntil([&] { return player->onGround && player->groundAngle == 90 && player->position.y > -600; },
              120);
}

TEST_F(MovesTest, ThrowingTheMotorbikeLeavesHerOnFootUntilSheWarpsToIt) {
    Play(DIZIRADAV);
    Tap(kSpecial);
    // The throw swaps the character on the same player object, which halves her top speed to 7.5
    // until the warp restores 15.
    StepUntil([&] { return player->characterID == VADOD; }, 20);
    EXPECT_EQ(player->energy, 0);
    EXPECT_EQ(player->topSpeed, 7.5f);
    Hold(kGuard);
    StepUntil([&] { return player->IsOnBike(); }, 60);
    EXPECT_EQ(player->topSpeed, 15);
    EXPECT_FALSE(player->vadodJumpDisc);
    // Spawns as many discs as the pool holds, so that the one she warped to is handed out again
    // too; it must not keep a changed hang time.
    for (int i = 0; i < VadodJumpDisc::kPoolSize; ++i) EXPECT_EQ(VadodJumpDisc::Spawn(0, 0)->hangTime, 45);
}

TEST_F(MovesTest, DadazsSuperBurstSpendsACubeAndHitsByItsEnergy) {
    for (const auto& [energy, damage] : {std::pair(100, 13), {50, 10}, {25, 7}}) {
        Play(DADAZ);
        Tap(kGuard);
        Step(45);
        // The change is relative to a full cube of 100: 0, -50 and -75 leave 100, 50 and 25.
        player->ChangeDadazCubeCurrentEnergy(energy - 100.0f);
        const Ref<TestEnemy> target = PlaceTarget({100, 0});
        Hold(kAttack);
        StepWith(*target, 30);
        EXPECT_EQ(target->health, 1000 - damage);
        EXPECT_TRUE(player->dadazCubes.empty());
        EXPECT_LT(player->position.x, kStart.x - 50);
        EXPECT_FALSE(player->dadazShieldCurrent);
    }
    player->Action_DadazMultiCube();
    player->RemoveDadazCubeAt(0);
    for (const int count : {5, 6}) {
        player->Action_DadazMultiCube();
        EXPECT_EQ(player->dadazCubes.Count(), count);
        // The newest cube's ID is one below the count, 4 and then 5, even though the front cube
        // was removed in between.
        EXPECT_EQ(player->dadazCubes.back()->cubeSpawnID, count - 1);
    }
}

TEST_F(MovesTest, DadazFloatsForAsLongAsHerEnergyLasts) {
    Play(DADAZ);
    Hold(kJump);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_Dadaz_Float); });
    // 95 energy spent at 0.9 a tick lasts about 105.6 ticks, hence the tolerance of one.
    EXPECT_NEAR(StepUntil([&] { return !player->IsIn(&HXPlayer::State_Dadaz_Float); }), 95 / 0.9, 1);
    EXPECT_GT(player->position.y, kStart.y + 400);
}

TEST_F(MovesTest, RerirsFocusDrainsHerEnergyAndHerFrostFreezes) {
    Play(RERIR);
    Tap(kGuard);
    // Read after the tap, so that only the drain is measured: 40 ticks at 0.35 take 14.
    const float energy = player->energy;
    Step(40);
    EXPECT_NEAR(player->energy, energy - 40 * 0.35, 0.01);
    EXPECT_TRUE(player->rune);

    const Ref<TestEnemy> target = PlaceTarget({150, 0});
    Tap(kSpecial);
    StepWith(*target, 60);
    EXPECT_GT(target->freezeTimer, 0);
    // The frost only freezes: the target keeps its full health, and the rune is used up by the
    // cast.
    EXPECT_EQ(target->health, 1000);
    EXPECT_FALSE(player->rune);
}

TEST_F(MovesTest, AnIceWallSpringsItsOwnSideOnceAndOtherwiseMelts) {
    Play(RERIR);
    const auto grow = [&](float ahead) {
        const SpawnRef<RerirIceWall> wall = RerirIceWall::Spawn(player->position + Vec2(ahead, 0));
        wall->faction = player->faction;
        return wall;
    };
    // Out of her reach at 200, this wall lives its full time of about 302 ticks.
    const SpawnRef<RerirIceWall> far = grow(200);
    EXPECT_NEAR(StepUntil([&] { return !far; }), 302, 1);

    const SpawnRef<RerirIceWall> near = grow(0);
    JumpUp();
    StepUntil([&] { return player->currentAnimation == "Spring"; }, 60);
    EXPECT_EQ(player->velocity.y, 12);
    Step(2);
    // Gone two ticks after the spring, far sooner than melting would take it.
    EXPECT_FALSE(near);
}

TEST_F(MovesTest, RerirsSlamRaisesFourWallsAndItsWeightStaysWithItsShards) {
    Play(RERIR);
    Lean(kDown);
    Tap(kSpecial);
    Step(100);
    EXPECT_EQ(CountActive<RerirIceWall>(), 4);
    // Firing a whole pool's worth makes the shots that served as the slam's shards come round
    // again. A shot that had kept their gravity would show a vertical speed after three ticks.
    for (int i = 0; i < ProjectileBasic::kPoolSize; ++i)
        player->Action_RerirProjectile(FindAsset<AnimatorController>("Rerir Shot"));
    Step(3);
    for (const ProjectileBasic& shot : ProjectileBasic::Active()) EXPECT_EQ(shot.velocity.y, 0);
}

TEST_F(MovesTest, TheTrainingCoursesPostTakesHits) {
    PlayIn("TrainingCourse", VADOD);
    player->position.x = 90;
    Tap(kAttack);
    Step(20);
    EXPECT_EQ(FindObject<HXBaseEnemy>("Training Post")->health, 97);
}

TEST_F(MovesTest, ABigExplosionHurtsBothSidesUnlessItIsHarmless) {
    Play(ZERIV);
    const Ref<TestEnemy> target = PlaceTarget({40, 0});
    BigExplosion::Spawn(player->position)->isNonDamaging = true;
    StepWith(*target, 70);
    // One sum checks both sides, as a loss on either would bring it below 1007. The 70 ticks
    // before it let the harmless explosion play on before the real one is spawned.
    EXPECT_EQ(player->health + target->health, 7 + 1000);
    BigExplosion::Spawn(player->position);
    StepWith(*target, 5);
    EXPECT_EQ(player->health, 6);
    EXPECT_EQ(target->health, 980);
}

}  // namespace

}  // namespace headlong
