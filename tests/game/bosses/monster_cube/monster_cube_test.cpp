/*
 * Fights the boss MonsterCube, and plays its cutscene double, to check the order and timing of
 * their moves and the signs that announce them. A test starts the stage with fields of its own for
 * the boss, wakes it by bringing the hero near, and then steps to the state it wants with the hero
 * held far off. The boss goes from its intro through a row of leaps to one of three forms in turn,
 * and the fields pick where in that round a test begins. Some tests set the state and timer by
 * hand and call a move directly. Game mode and played scenes are kept in static data that outlasts
 * a stage, so the tests that change the played-scene flag clear it when done.
 */
#include "game/bosses/monster_cube/monster_cube.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/notices/warning.hpp"

#include "engine/animation/animator.hpp"
#include "engine/scene/object.hpp"
#include "game/bosses/monster_cube/monster_cube_cutscene_dummy.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/mech_test.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/hx_event_sequence.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

constexpr float kFloor = -800;
// Where the cube stands once it is out of the floor, at a height of -800 + 72 = -728. The depth at
// which it is hidden is measured down from here.
constexpr Vec2 kBossAt{3000, kFloor + 72};

class MonsterCubeTest : public PlayerTest {
protected:
    // `fields` goes inside the boss's own braces, after a comma added just when it is not empty.
    // `others` follows the list and so has to be whole entries of its own.
    void Start(std::string_view fields = "", std::string_view others = "") {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: MonsterCube, name: Boss, at: [{}, {}]{}{}}}\n"
                         "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}\n"
                         "- {{template: Boss Star Card}}\n{}",
                         kBossAt.x, kBossAt.y, fields.empty() ? "" : ", ", fields, others));
        boss = FindObject<MonsterCube>("Boss", Inactive::Include);
        striker = FindObject<TestStriker>("Striker");
        // A guard would otherwise be able to stop the striker's blows.
        striker->options.canBeBlocked = false;
    }

    // Also refills the hero's health, so that a long wait does not end in a knock-out. It needs
    // calling in each tick, as the hero can move in between.
    void KeepTheHeroAway() {
        player->position = {kBossAt.x - 1600, kFloor + 20};
        player->health = player->healthMax;
    }

    void Wake() {
        player->position = {kBossAt.x - 300, kFloor + 30};
        StepUntil([&] { return boss->bossActivated; }, 10);
        ASSERT_TRUE(boss->bossActivated);
    }

    // Keeps the hero away in each tick of the wait, so a test that wants the hero close has to
    // place them afterwards.
    void StepUntilIn(HXObjectState state, int limit = 2000) {
        StepUntil(
            [&] {
                KeepTheHeroAway();
                return boss->state == state;
            },
            limit);
        ASSERT_EQ(boss->state, state);
    }

    void StrikeEye(float damage) {
        // Clears what an earlier blow left, so that this one counts however soon it comes.
        boss->childWeakpoint->invincibility = 0;
        striker->Strike(boss->childWeakpoint->position, Hit{.damage = damage, .invincibility = 20});
        // The strike is taken up by the scene in this step, so callers can read its effect at
        // once.
        Step();
    }

    Ref<MonsterCube> boss;
    Ref<TestStriker> striker;
};

TEST_F(MonsterCubeTest, ItClimbsOutOfTheFloorInASmokeAndThenLeaps) {
    Start();
    // Twice its half height brings its top down to where its foot stood, and 32 more puts it clear
    // below.
    EXPECT_FLOAT_EQ(boss->position.y, kBossAt.y - 2 * boss->halfHeight - 32) << "hidden in the floor";
    player->position = {kBossAt.x - 399, kBossAt.y + 399 - 2 * boss->halfHeight - 32};
    Wake();
    EXPECT_EQ(boss->state, &MonsterCube::State_Intro);
    EXPECT_FALSE(boss->childWeakpoint->IsEnabled()) << "its eye is shut as it climbs";
    int smoke = 0;
    int ticks = 0;
    while (boss->state == &MonsterCube::State_Intro && ticks < 200) {
        KeepTheHeroAway();
        const int before = CountActive<SmokeBlast>();
        Step();
        // Just a rise in the number is added; blasts that end would otherwise take away from the
        // sum.
        smoke += Max(CountActive<SmokeBlast>() - before, 0);
        ++ticks;
    }
    // The depth it was hidden at, divided by two pixels a tick.
    EXPECT_NEAR(ticks, (2 * boss->halfHeight + 32) / 2, 2) << "at two pixels a tick";
    EXPECT_GT(smoke, 8) << "smoke all through the climb";
    EXPECT_EQ(boss->state, &MonsterCube::State_Jumping);
    EXPECT_FLOAT_EQ(boss->position.x, kBossAt.x);
    EXPECT_TRUE(boss->childWeakpoint->IsEnabled());
}

TEST_F(MonsterCubeTest, ItLeapsAtAHundredthOfTheWayToTheHeroAndAtLeastFourTowardsThem) {
    Start("MonsterCube: {skipIntro: true}");
    // 900 / 100 gives 9 and -1200 / 100 gives -12. 150 would give 1.5 and -50 would give -0.5, so
    // both are raised to 4 in their own direction; at 0 it leaps to the right.
    const std::pair<float, float> cases[] = {{900, 9}, {-1200, -12}, {150, 4}, {-50, -4}, {0, 4}};
    for (const auto& [apart, speed] : cases) {
        boss->state = &MonsterCube::State_Jumping;
        boss->genericTimer = 40;
        boss->onGround = true;
        player->position = {boss->position.x + apart, kFloor + 20};
        boss->targetPlayer = player;
        // Called directly and not through a step, so that the speeds are read as the leap sets
        // them, before anything else in a tick can change them.
        boss->State_Jumping();
        EXPECT_EQ(boss->state, &MonsterCube::State_Falling) << apart;
        EXPECT_FLOAT_EQ(boss->velocity.x, speed) << apart;
        EXPECT_FLOAT_EQ(boss->velocity.y, 20) << apart;
    }
}

TEST_F(MonsterCubeTest, ThreeLeapsEachEndingInSixWavesThenItsFormsComeInTurn) {
    Start("MonsterCube: {skipIntro: true}");
    Wake();
    int landings = 0;
    HXObjectState last = boss->state;
    for (int frame = 0; frame < 3000 && boss->state != &MonsterCube::State_Morph; ++frame) {
        KeepTheHeroAway();
        const int waves = CountActive<SmallShockwave>();
        Step();
        // Leaving the falling state is what counts as a landing.
        if (boss->state != last && last == &MonsterCube::State_Falling) {
            ++landings;
        }
        // The waves of one landing come in a single tick, so the rise in that tick must be all
        // six.
        if (CountActive<SmallShockwave>() > waves) {
            EXPECT_EQ(CountActive<SmallShockwave>() - waves, 6);
        }
        // Has to come after the comparison above, which needs the state of the tick before.
        last = boss->state;
    }
    EXPECT_EQ(landings, 3) << "jumpCycles 2 and one more";
    std::vector<int> forms;
    for (int frame = 0; frame < 6000 && forms.size() < 4; ++frame) {
        KeepTheHeroAway();
        Step();
        if (boss->state == &MonsterCube::State_MorphIdle &&
            (forms.empty() || forms.back() != boss->currentTransformation))
            forms.push_back(boss->currentTransformation);
    }
    EXPECT_THAT(forms, testing::ElementsAre(1, 2, 3, 1));
}

TEST_F(MonsterCubeTest, TheFlyingFormEndsInANinetyTickSweepOfFortyDegreesEachWay) {
    // With `jumpCycles` at 0 it makes one leap and goes straight into the flying form, number 2.
    Start("MonsterCube: {skipIntro: true, currentTransformation: 2, jumpCycles: 0}");
    Wake();
    StepUntilIn(&MonsterCube::State_Laser, 3000);
    int windUp = 0;
    // The timer starts below zero and the sweep begins when it reaches 0, so the steps taken here
    // are the wind-up.
    while (boss->genericTimer < 0) {
        Step();
        ++windUp;
    }
    EXPECT_EQ(windUp, 15);
    float lowest = 0;
    float highest = 0;
    int sweep = 0;
    while (boss->state == &MonsterCube::State_Laser && sweep < 200) {
        KeepTheHeroAway();
        EXPECT_TRUE(boss->hbLaser.enabled);
        EXPECT_TRUE(boss->laser->IsActive());
        // Brings the angle into the range from -180 to 180: 320 + 180 = 500 wraps to 140, and less
        // 180 that is -40. Read as 320, it would count as the highest angle instead.
        lowest = Min(lowest, WrapAngle(boss->angle + 180) - 180);
        highest = Max(highest, WrapAngle(boss->angle + 180) - 180);
        Step();
        ++sweep;
    }
    EXPECT_NEAR(sweep, 90, 1);
    EXPECT_NEAR(lowest, -40, 0.5f);
    EXPECT_NEAR(highest, 40, 0.5f);
    EXPECT_EQ(boss->state, &MonsterCube::State_MorphEnd);
    EXPECT_FALSE(boss->hbLaser.enabled);
    EXPECT_FALSE(boss->laser->IsActive());
    // The tilt of the sweep must not be carried into the next leap.
    EXPECT_FLOAT_EQ(boss->angle, 0);
}

// Each leap is signed where it comes down, from its take-off until it lands; each of the flying form's shots
// is told by its thin line swelling red for 40 ticks before the shot runs along it.
// The stomping form's sign stands through its wind-up and is gone by the first stomp, so that it never hides
// the hero as she is struck.
TEST_F(MonsterCubeTest, ItsStompsSignIsGoneWhenTheFirstStompLands) {
    Start("MonsterCube: {skipIntro: true, currentTransformation: 1, jumpCycles: 0}");
    Wake();
    StepUntilIn(&MonsterCube::State_MorphIdle);
    const auto signs = [&] {
        int count = 0;
        // Picks the stomp's sign out by its size, so that other warnings do not count.
        for (const Warning& sign : Warning::Active())
            count += sign.warningBoxSize == Vec2(64, 200) && sign.position.x > 0;
        return count;
    };
    EXPECT_EQ(signs(), 1) << "signed in the wind-up";
    Step();
    StepUntil(
        [&] {
            KeepTheHeroAway();
            // The attack box comes on with the first stomp, so the wait ends in the very tick in
            // which the sign must be gone.
            return boss->hbAttack.enabled;
        },
        200);
    ASSERT_TRUE(boss->hbAttack.enabled);
    EXPECT_EQ(signs(), 0);
}

TEST_F(MonsterCubeTest, ItsLandingsAndItsShotsAreSignedBeforeTheyCome) {
    Start("MonsterCube: {skipIntro: true, currentTransformation: 2, jumpCycles: 1}");
    Wake();
    // One jump cycle and one more make two leaps, and both are signed.
    for (int leap = 0; leap < 2; ++leap) {
        SCOPED_TRACE(leap);
        StepUntilIn(&MonsterCube::State_Jumping);
        StepUntilIn(&MonsterCube::State_Falling);
        ASSERT_TRUE(boss->landingSign);
        // Copied, since the sign itself is gone by the time the landing is compared with it.
        const Vec2 signed_ = boss->landingSign->position;
        StepUntil(
            [&] {
                KeepTheHeroAway();
                return boss->onGround;
            },
            200);
        EXPECT_NEAR(boss->position.x, signed_.x, 1) << "it came down where it was signed";
        // The sign lies near the floor, so it is held against the cube's underside, half its
        // height below its position.
        EXPECT_NEAR(boss->position.y - boss->halfHeight, signed_.y, 30);
        EXPECT_FALSE(boss->landingSign) << "the sign goes as it lands";
    }
    StepUntilIn(&MonsterCube::State_MorphIdle);
    const Ref<SpriteRenderer> line = boss->laser->Get<SpriteRenderer>();
    ASSERT_TRUE(line);
    int told = 0, shots = 0;
    for (int tick = 0; tick < 260 && boss->state == &MonsterCube::State_MorphIdle; ++tick) {
        KeepTheHeroAway();
        // Read before the step, so that the tick in which the beam opens can be told from those in
        // which it is already running.
        const bool wasShooting = boss->laserScale > 0;
        Step();
        if (boss->laserScale > 0 && !wasShooting) {
            ++shots;
            // `told` still holds the count up to the tick before the shot, as it is brought up to
            // date further down; hence 39 for a warning of 40 ticks.
            EXPECT_GE(told, 39) << "shot " << shots << " came untold";
        }
        // The count starts again at 0 as soon as the line is thin or not red, so only an unbroken
        // warning reaches 39.
        told = line->color.g < 0.5f && boss->laser->LocalScale().x > 0.1f ? told + 1 : 0;
    }
    EXPECT_EQ(shots, 2);
}

// Flying, its fins and the stone over its eye hurt to touch, but a hero under its eye, out of its beam, is
// not.
TEST_F(MonsterCubeTest, FlyingItsStoneHurtsToTouchButItsEyeDoesNot) {
    // The huge `laserFrequency` puts the shots off beyond the end of the test, so that any health
    // lost comes from touching the cube.
    Start("MonsterCube: {skipIntro: true, currentTransformation: 2, jumpCycles: 0, laserFrequency: 100000}");
    Wake();
    StepUntilIn(&MonsterCube::State_MorphIdle);
    const auto touchedAt = [&](Vec2 offset) {
        const float before = player->health;
        for (int i = 0; i < 4; ++i) {
            // Cleared in each of the four ticks, so that grace from an earlier hit cannot hide a
            // touch.
            player->invincibilityTime = 0;
            player->position = boss->position + offset;
            player->velocity = {};
            Step();
        }
        // Takes the hero out of reach before the next offset is tried.
        player->position = {kBossAt.x - 1600, kFloor + 20};
        Step();
        return player->health < before;
    };
    EXPECT_FALSE(touchedAt({70, -40})) << "beside its eye";
    EXPECT_TRUE(touchedAt({0, 50})) << "on its stone";
}

TEST_F(MonsterCubeTest, ABlowOnItsEyeHoldsItsFormStillButAFlinchDoesNot) {
    Start("MonsterCube: {skipIntro: true, jumpCycles: 0}");
    Wake();
    StepUntilIn(&MonsterCube::State_MorphIdle, 3000);
    Step(5);
    float before = boss->genericTimer;
    StrikeEye(5);
    Step(5);
    // Six ticks have gone by, counting the one inside StrikeEye, yet the timer has hardly moved.
    EXPECT_NEAR(boss->genericTimer, before, 1.5f) << "held by the blow";
    EXPECT_FLOAT_EQ(boss->animator->speed, 0);
    StepUntil([&] { return !boss->HeldByAHit(); }, 40);
    Step();
    // The animator runs again one step after the hold is over.
    EXPECT_FLOAT_EQ(boss->animator->speed, 1);

    before = boss->genericTimer;
    // Leaves the health one below the next flinch level. With a health of 95 and a level of 80,
    // say, the damage is 16 and leaves 79.
    StrikeEye(boss->health - boss->flinch.next + 1);
    Step(5);
    EXPECT_GT(boss->childWeakpoint->invincibility, 40) << "flinched";
    // Over the same six ticks the timer must now gain more than 4.
    EXPECT_GT(boss->genericTimer, before + 4) << "a flinch does not hold it";
}

TEST_F(MonsterCubeTest, ItsStompsAndAcidSetWhatTheirPooledCopiesCarry) {
    Start("MonsterCube: {skipIntro: true}");
    Wake();
    boss->state = &MonsterCube::State_MorphIdle;
    boss->currentTransformation = 1;
    // Each stomp takes a bomb back from the pool that the one before left the other way.
    for (const bool through : {true, false, true}) {
        // The setting is turned round each time, so a bomb that kept the value of its last use
        // would fail here.
        boss->makeStompsIgnoreTerrain = through;
        boss->Stomp(120);
        Step();
        int bombs = 0;
        for (StingerBomb& bomb : StingerBomb::Active()) {
            ++bombs;
            EXPECT_EQ(bomb.ignoreTerrain, through);
            EXPECT_EQ(bomb.faction, boss->faction);
        }
        EXPECT_EQ(bombs, 1);
        EXPECT_FLOAT_EQ(boss->stompOffset, 0);
        // Waits until the bomb is back in the pool, so that the next stomp can take it up again.
        StepUntil([&] { return CountActive<StingerBomb>() == 0; }, 300);
        boss->genericTimer = 0;
    }
    // Leaves a shot in the pool whose power, terrain and hit settings all differ from what the
    // acid needs, so that a drop which fails to set one of them shows it.
    const Ref<ProjectileBasic> spent =
        SpawnShot({.at = {0, -100}, .attackPower = 9, .destroyOnHit = false, .ignoreTerrain = true});
    ASSERT_TRUE(spent);
    spent->Despawn();
    boss->Acid(0);
    int drops = 0;
    for (ProjectileBasic& drop : ProjectileBasic::Active()) {
        // Other shots may be about, so just those fired by the cube are looked at.
        if (drop.parentObject.Get() != boss.Get()) continue;
        ++drops;
        EXPECT_FLOAT_EQ(drop.attackPower, 1);
        EXPECT_TRUE(drop.destroyOnHit);
        EXPECT_FALSE(drop.ignoreTerrain);
        EXPECT_GT(drop.velocity.y, -8) << "a fan thrown upward";
    }
    EXPECT_EQ(drops, 10);
}

TEST_F(MonsterCubeTest, OutsideClassicItWaitsForItsStorySceneAndThenFightsWhereItStoodInIt) {
    HXSaveManager::gameMode = HXGameMode::ADVENTURE;
    Start("MonsterCube: {eventSequence: [Scene]}",
          "- {name: Scene, HXEventSequence: {zoneID: 4, disableOnStageClear: true, active: false}}");
    player->position = {kBossAt.x - 100, kFloor + 30};
    Step(20);
    // The hero has stood 100 pixels away for 20 ticks, well inside waking distance, so the scene
    // alone holds it back.
    EXPECT_EQ(boss->state, &MonsterCube::State_WaitForEvent);
    EXPECT_FALSE(boss->bossActivated) << "the hero beside it does not wake it";
    // Marks the scene as played, which is what the boss waits for; the scene itself is not run.
    HXSaveManager::activatedDialogZones[4] = true;
    Step(2);
    EXPECT_TRUE(boss->bossActivated);
    EXPECT_EQ(boss->state, &MonsterCube::State_Jumping) << "no climb";
    // It fights on from its full height and was not sunk into the floor first.
    EXPECT_FLOAT_EQ(boss->position.y, kBossAt.y);
    HXSaveManager::activatedDialogZones[4] = false;
}

TEST_F(MonsterCubeTest, InClassicModeOrAfterItsSceneItRisesByProximity) {
    for (const bool classic : {true, false}) {
        HXSaveManager::gameMode = classic ? HXGameMode::CLASSIC : HXGameMode::ADVENTURE;
        // In the story, a reload after the scene has played.
        if (!classic) ReloadFromACheckpoint();
        // The scene counts as played in the story round alone; in classic mode it is unplayed and
        // must still not hold the boss back.
        HXSaveManager::activatedDialogZones[4] = !classic;
        Start("MonsterCube: {eventSequence: [Scene]}",
              "- {name: Scene, HXEventSequence: {zoneID: 4, disableOnStageClear: true, active: false}}");
        Wake();
        EXPECT_EQ(boss->state, &MonsterCube::State_Intro) << classic;
    }
    // Both values are static and would reach the next test.
    HXSaveManager::activatedDialogZones[4] = false;
    HXSaveManager::gameMode = HXGameMode::ADVENTURE;
}

TEST_F(MonsterCubeTest, WithoutMusicItsKnockOutSkipsTheSlowFirstBlasts) {
    // The `~` is a YAML null, so the boss has no music of its own.
    Start("MonsterCube: {skipIntro: true, bgmBoss: ~}");
    Wake();
    StrikeEye(boss->health + 1);
    Step();
    ASSERT_EQ(boss->state, &BossBase::State_Death);
    // One step after the blow the timer is already at 70 or more, so the ticks before that were
    // jumped over and not played faster.
    EXPECT_GE(boss->genericTimer, 70);
    EXPECT_FLOAT_EQ(StageTime::deltaTime, 1) << "at the speed of the fight";
}

// Run into from either side as it stands still between leaps, its armour throws the hero back out, away
// from it, rather than letting the stagger carry the hero on through it.
TEST_F(MonsterCubeTest, ItsArmourThrowsAHeroWhoRunsIntoItBackOutAway) {
    Start("MonsterCube: {skipIntro: true}");
    Wake();
    StepUntilIn(&MonsterCube::State_MorphIdle);
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "from the left" : "from the right");
        boss->velocity = {};
        player->health = player->healthMax;
        player->invincibilityTime = 0;
        player->state = &HXPlayer::State_Ground;
        // 40 pixels to one side and running inward at 8, so that the hero meets the armour within
        // a tick or two.
        player->position = boss->position + Vec2(side * 40, 0);
        player->velocity = {-side * 8, 0};
        // On the ground the run has a speed of its own, which is set to match the velocity.
        player->groundVel = -side * 8;
        ASSERT_GE(StepUntil([&] { return player->state == &HXPlayer::State_Hurt; }, 5), 0);
        // Multiplied by the side, an outward speed is positive in both cases: on the left -4 times
        // -1 gives 4.
        EXPECT_GE(player->velocity.x * side, 4) << "knocked back towards the cube";
        EXPECT_GT(player->velocity.y, 4);
    }
}

class MonsterCubeMechTest : public MechTest {};

TEST_F(MonsterCubeMechTest, ItsBeamCostsTheMechTwelveAndAHalf) {
    Drive("", fmt::format(
                  "- {{template: MonsterCube, name: Boss, at: [{}, {}], MonsterCube: {{skipIntro: true}}}}",
                  kParked.x + 40, kFloor + 72 + 400));
    const Ref<MonsterCube> boss = FindObject<MonsterCube>("Boss");
    boss->position = mech->weakPoint->position + Vec2(0, 300);
    boss->hbLaser.enabled = true;
    boss->state = &MonsterCube::State_Laser;
    // Far below zero, so that over the three steps the boss stays in its wind-up and does not
    // start to sweep.
    boss->genericTimer = -60;
    const float health = mech->weakPoint->health;
    Step(3);
    // Three ticks in the beam cost 12.5 once, not once a tick.
    EXPECT_FLOAT_EQ(mech->weakPoint->health, health - 12.5f);
}

class MonsterCubeDummyTest : public PlayerTest {};

TEST_F(MonsterCubeDummyTest, ItsPosesRaiseItOutOfTheGroundAndSendItLeapingOnceToLandWithSixWaves) {
    Play(HXCharacterID::ZERIV, fmt::format("- {{template: MonsterCube Cutscene, name: Dummy, at: [{}, {}], "
                                           "MonsterCubeCutsceneDummy: {{activationMode: ALWAYS_ACTIVE}}}}",
                                           kBossAt.x, kBossAt.y));
    const Ref<MonsterCubeCutsceneDummy> dummy =
        FindObject<MonsterCubeCutsceneDummy>("Dummy", Inactive::Include);
    Step();
    // Hidden at the same depth as the boss itself, until a clip moves it.
    EXPECT_FLOAT_EQ(dummy->position.y, kBossAt.y - 2 * dummy->halfHeight - 32) << "buried until its pose";
    // The double is led by its clips: playing one is what puts it into the matching state.
    dummy->animator->Play("Rise");
    StepUntil([&] { return dummy->state == &MonsterCubeCutsceneDummy::State_Rise; }, 5);
    StepUntil([&] { return dummy->state == &MonsterCubeCutsceneDummy::State_Default; }, 200);
    EXPECT_FLOAT_EQ(dummy->position.y, kBossAt.y);
    EXPECT_FLOAT_EQ(dummy->position.x, kBossAt.x);

    dummy->animator->Play("JumpStart");
    StepUntil([&] { return dummy->state == &MonsterCubeCutsceneDummy::State_Falling; }, 100);
    float highest = dummy->position.y;
    int waves = 0;
    for (int frame = 0; frame < 200 && dummy->state != &MonsterCubeCutsceneDummy::State_Default; ++frame) {
        const int before = CountActive<SmallShockwave>();
        Step();
        // Adds up over the whole leap, so waves from a second landing would bring the sum above
        // six.
        waves += Max(CountActive<SmallShockwave>() - before, 0);
        highest = Max(highest, dummy->position.y);
    }
    EXPECT_EQ(waves, 6) << "one landing";
    // The height of a throw is the speed squared over twice the gravity: 400 / 0.625 / 2 = 320
    // pixels. The 24 allows for movement in whole ticks.
    EXPECT_NEAR(highest - kBossAt.y, 20.0f * 20 / 0.625f / 2, 24) << "a leap at 20 under 0.625";
    // Back in its resting clip, it does not leap a second time.
    EXPECT_TRUE(dummy->animator->IsPlaying("Default"));
}

}  // namespace
}  // namespace headlong
