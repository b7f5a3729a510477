/*
 * Drives Dadaz's double through its attacks, its defences and its knock-out, and checks that
 * faulty templates built on it are reported. Meet loads the stage, waits for the fight to begin
 * and keeps the striker that the blow test uses. The tests then write state, nextAttack, health or
 * timers straight into the rival to start from a chosen moment, and step frames while watching
 * what it does. Because these writes assume a fight under way, they come after Meet. The last test
 * loads no stage and only reads the list of mistakes found in a piece of content.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "game/player/moves/dadaz/dadaz_cubes.hpp"
#include "game/player/moves/dadaz/dadaz_shield.hpp"
#include "game/rivals/dadaz/player_boss_dadaz.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

/// Dadaz's double on the long floor, its fight begun, and a striker for the blows it takes.
class DadazDoubleTest : public PlayerTest {
protected:
    // The offset is counted from the hero's start, so {300, 0} puts the rival 300 to the right.
    // The text in fields is spliced into the PlayerBossDadaz block after bossActivation, so it
    // must be written as further entries of that block.
    Ref<PlayerBossDadaz> Meet(Vec2 offset, std::string_view fields = "") {
        Play(HXCharacterID::ZERIV, fmt::format("- {{template: PlayerBossDadaz, name: Rival, at: [{}, {}], "
                                               "PlayerBossDadaz: {{bossActivation: "
                                               "[2000, 400], {}}}}}\n"
                                               "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}",
                                               kStart.x + offset.x, kStart.y + offset.y, fields));
        striker = FindObject<TestStriker>("Striker");
        HXStage::timeEnabled = true;
        const Ref<PlayerBossDadaz> rival = FindObject<PlayerBossDadaz>("Rival");
        // The wait gives up after 60 frames without failing the test, so a rival that never
        // activates or lands shows up only in the caller's own checks.
        StepUntil([&] { return rival->bossActivated && rival->onGround; }, 60);
        return rival;
    }

    /// The angles at which its shots leave, over `frames`.
    std::vector<int> ShotAngles(int frames) {
        std::vector<int> angles;
        // Shots are told apart by address, so each one adds its angle once, in the first frame it
        // is seen, and later turns of its flight are not recorded.
        std::vector<const DadazCube*> seen;
        for (int i = 0; i < frames; ++i) {
            KeepTheHeroAlive();
            Step();
            for (const DadazCube& shot : DadazCube::Active()) {
                if (std::find(seen.begin(), seen.end(), &shot) != seen.end()) continue;
                seen.push_back(&shot);
                // Rounding to whole degrees lets the angles be compared exactly: 44.9998 counts as
                // 45.
                angles.push_back(static_cast<int>(std::lround(WrapAngle(AngleOf(shot.velocity)))));
            }
        }
        return angles;
    }

    Ref<TestStriker> striker;
};

// From the ground, with a cube: ahead, up ahead, straight up, then turned about up and straight at the other
// side, the cube left at half its energy.
TEST_F(DadazDoubleTest, TheBlasterFiresAFanOfFiveAndTurnsForTheLastTwo) {
    // The two fans mirror each other, each angle becoming 180 minus itself: 45 to the right is 135
    // to the left. The lists are compared in order, so the sequence of the shots is tested as well
    // as their directions.
    for (const auto& [facing, fan] : {std::pair{FACING_RIGHT, std::vector{0, 45, 90, 135, 180}},
                                      {FACING_LEFT, std::vector{180, 135, 90, 45, 0}}}) {
        SCOPED_TRACE(static_cast<int>(facing));
        // It faces the hero.
        const Ref<PlayerBossDadaz> rival = Meet({facing == FACING_RIGHT ? -300.0f : 300.0f, 0},
                                                "walkRange: {left: -2000, right: 2000, enabled: true}");
        rival->AddDadazCube(DadazMasterCube::Spawn(rival->position));
        rival->state = &PlayerBossDadaz::State_Running;
        rival->direction = facing;
        rival->nextAttack = 1;
        rival->genericTimer = 0;
        EXPECT_EQ(ShotAngles(60), fan);
        EXPECT_EQ(rival->GetDadazCubeCurrentEnergy(), 50);
        EXPECT_TRUE(rival->state == &PlayerBossDadaz::State_Running);
        EXPECT_EQ(rival->nextAttack, 2);
    }
}

// Left alone from no cube, its jumps bring an air attack, a cube, an air attack, the blaster from the ground,
// and then the super-shield burst that spends the cube.
TEST_F(DadazDoubleTest, ItsMovesCycleFromAirAttackToCubeToBlasterToSuperBurst) {
    const Ref<PlayerBossDadaz> rival = Meet({300, 0});
    rival->state = &PlayerBossDadaz::State_Running;
    rival->nextAttack = 0;
    std::vector<std::string> moves;
    // The predicate compares the state with the one from its previous call, so a move is noted
    // once on entry however many frames it lasts.
    HXObjectState was = rival->state;
    bool spent = false;
    bool hadCube = false;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            if (rival->state != was) {
                if (rival->state == &PlayerBossDadaz::State_Combo) moves.push_back("air attack");
                if (rival->state == &PlayerBossDadaz::State_CubeSummon) moves.push_back("cube");
                // The blaster and the super burst share State_Shield, so only the state before it
                // tells them apart: running means the blaster, jumping the burst.
                if (rival->state == &PlayerBossDadaz::State_Shield && was == &PlayerBossDadaz::State_Running)
                    moves.push_back("blaster");
                if (rival->state == &PlayerBossDadaz::State_Shield && was == &PlayerBossDadaz::State_Jumping)
                    moves.push_back("super burst");
                was = rival->state;
            }
            // This must run before hadCube is refreshed, since it looks for a cube held at the
            // last call and gone at this one. Once set it stays set, and the cube has to be gone
            // by the call that notes the fifth move, because that call ends the wait.
            spent |= hadCube && !rival->GetDadazCubeCurrent();
            hadCube = static_cast<bool>(rival->GetDadazCubeCurrent());
            return moves.size() >= 5;
        },
        1500);
    EXPECT_THAT(moves, testing::ElementsAre("air attack", "cube", "air attack", "blaster", "super burst"))
        << fmt::format("{}", fmt::join(moves, ", "));
    EXPECT_TRUE(spent);
}

// While it brings its cube or holds its shield out, no blow hurts it and no freeze holds it.
TEST_F(DadazDoubleTest, SummoningOrShieldingItIsNeitherHurtNorFrozen) {
    const Ref<PlayerBossDadaz> rival = Meet({300, 0});
    rival->state = &PlayerBossDadaz::State_Running;
    rival->onGround = false;
    rival->Action_CubeSummon();
    for (const HXObjectState busy : {HXObjectState(&PlayerBossDadaz::State_CubeSummon),
                                     HXObjectState(&PlayerBossDadaz::State_ShieldRelease)}) {
        // The summon is already under way from the call above the loop, while the release has to
        // be reached by firing the blaster, which gets there within a few frames.
        if (busy == &PlayerBossDadaz::State_ShieldRelease) {
            rival->shotsToFire = 4;
            rival->Action_CubeBlaster();
            StepUntil([&] { return rival->state == busy; }, 10);
        }
        ASSERT_TRUE(rival->state == busy);
        // Health is read anew for each state, once the state has been reached, so only the two
        // blows below can change it.
        const float health = rival->health;
        for (const Hit& hit : {Hit{.damage = 30}, Hit{.freezeTime = 300}}) {
            // Cleared before each blow, so that invincibility left from earlier cannot be what
            // spares the rival.
            rival->invincibility = 0;
            striker->box = HXHitBox::Around(64, 64);
            striker->options.canBeBlocked = false;
            striker->Strike(rival->position, hit);
            KeepTheHeroAlive();
            Step();
        }
        EXPECT_EQ(rival->health, health);
        EXPECT_FALSE(rival->frozen);
        EXPECT_FALSE(rival->state == &PlayerBoss::State_Hurt || rival->state == &PlayerBoss::State_Frozen);
    }
}

// Knocked out, it keeps its cube, which follows it down.
TEST_F(DadazDoubleTest, AKnockOutLeavesItsCubeFollowingIt) {
    const Ref<PlayerBossDadaz> rival = Meet({300, 0}, "hasStarCard: false");
    rival->AddDadazCube(DadazMasterCube::Spawn(rival->position));
    rival->health = 0;
    rival->state = &PlayerBossDadaz::State_Running;
    StepUntil([&] { return rival->state == &PlayerBoss::State_KO; }, 5);
    // The wait above also ends when its 5 frames run out, so the state is checked again before the
    // fall is timed.
    ASSERT_TRUE(rival->state == &PlayerBoss::State_KO);
    Step(120);
    // The cube is fetched only after the 120 frames, so a cube dropped at any point in the fall
    // fails the next check.
    const Ref<DadazMasterCube> cube = rival->GetDadazCubeCurrent();
    ASSERT_TRUE(cube);
    EXPECT_LT(Distance(cube->position, rival->position), 80);
}

TEST_F(DadazDoubleTest, ADoubleWithoutItsShieldClipsIsReportedWhereItIsWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Shieldless Double: {template: PlayerBossDadaz, Animator: {controller: Zeriv Animator}, "
        "PlayerBossDadaz: "
        "{health: 9}}\n"
        "  Speechless Double: {template: PlayerBossDadaz, PlayerBossDadaz: {vaStart: []}}\n"
        "  Sound Double: {template: PlayerBossDadaz}\n");
    for (const int line : {2, 3})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("\"AirShield_DownBack45\"")));
    EXPECT_THAT(mistakes, testing::Not(testing::Contains(HasSubstr("test:4:"))));
}

}  // namespace
}  // namespace headlong
