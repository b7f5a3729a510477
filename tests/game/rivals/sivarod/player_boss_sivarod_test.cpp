/*
 * Steps a simulated stage with Sivarod's rival in it and checks the order of his attacks, the fall
 * and clean-up of his sky volley, and his hand-over to a following fight. Each test starts with
 * Meet, then steers him by writing fields such as `nextAttack` or `health` and waits on his state
 * pointer. The waits are bounded by a step budget, so one that runs out shows up only in the
 * expectations after it.
 */
#include <fmt/format.h>

#include "game/items/projectiles/projectile_basic.hpp"
#include "game/rivals/sivarod/player_boss_sivarod.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

/// Sivarod's rival on the long floor, his fight begun.
class SivarodRivalTest : public PlayerTest {
protected:
    // `fields` is spliced inside the braces of his component, so it holds comma-separated pairs;
    // `more` follows his own list entry, so it must be whole "- " lines.
    Ref<PlayerBossSivarod> Meet(std::string_view fields = "", std::string_view more = "") {
        Play(
            HXCharacterID::ZERIV,
            fmt::format(
                "- {{template: PlayerBossSivarod, name: Rival, at: [{}, {}], PlayerBossSivarod: {{{}}}}}\n{}",
                kStart.x + 300, kStart.y, fields, more));
        HXStage::timeEnabled = true;
        const Ref<PlayerBossSivarod> rival = FindObject<PlayerBossSivarod>("Rival");
        StepUntil([&] { return rival->bossActivated; }, 60);
        return rival;
    }

    /// The attacks that follow his next `count` skids.
    std::vector<std::string> Attacks(const PlayerBossSivarod& rival, int count) {
        std::vector<std::string> attacks;
        bool skidding = false;
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                // An attack is counted on the first check after a skid ends, when the clip already
                // belongs to what follows. `skidding` must be updated after this test, or the end
                // of a skid would never be seen.
                if (skidding && rival.state != &PlayerBossSivarod::State_Skid)
                    attacks.push_back(rival.currentAnimation);
                skidding = rival.state == &PlayerBossSivarod::State_Skid;
                return static_cast<int>(attacks.size()) == count;
            },
            count * 600);
        // If the budget of 600 steps per attack runs out, the list comes back short and the
        // caller's ElementsAre fails.
        return attacks;
    }
};

TEST_F(SivarodRivalTest, HisCycleRunsShotsDualCrashAndJumpAndRocketsOnlyOnceWornDown) {
    const Ref<PlayerBossSivarod> rival = Meet();
    ASSERT_TRUE(rival->bossActivated);
    EXPECT_THAT(Attacks(*rival, 8), testing::ElementsAre("Shooting", "Shooting", "Dual_Ground", "Shooting",
                                                         "Shooting", "Jumping", "Shooting", "Shooting"));
    rival->health = rival->desperationAttackHealth;
    // Health is written here, not lost to blows, so the flinch mark is moved 25 below it; left
    // above, it would put a flinch into the cycle.
    rival->flinch.next = rival->health - 25;
    // Waiting for the dash with `nextAttack` at 0 lines the list up with the start of the cycle.
    // Only its fourth and eighth entries then differ from the first list, with Missile in place of
    // Shooting.
    StepUntil([&] { return rival->nextAttack == 0 && rival->state == &PlayerBossSivarod::State_Dash; }, 2000);
    EXPECT_THAT(Attacks(*rival, 8), testing::ElementsAre("Shooting", "Shooting", "Dual_Ground", "Missile",
                                                         "Shooting", "Jumping", "Shooting", "Missile"));
}

// The whole volley rains back over 100 ticks, at most one bullet a frame, from where he stood.
TEST_F(SivarodRivalTest, TheSkyVolleyRainsBackOverAHundredTicksFromWhereHeStood) {
    const Ref<PlayerBossSivarod> rival = Meet("bulletsToFire: 30");
    // Counting from 0, entry 2 of the cycle is the dual crash, so the volley comes without the two
    // attacks before it.
    rival->nextAttack = 2;
    StepUntil([&] { return rival->state == &PlayerBossSivarod::State_DualCrash; }, 600);
    StepUntil([&] { return rival->state != &PlayerBossSivarod::State_DualCrash; }, 600);
    const float origin = rival->skyBulletSpawnLocation.x;
    // Bullets that fell during the step that ended the crash count too, which is also why `ticks`
    // starts at 1.
    int dropped = rival->bulletsToFire - rival->currentSkyBullet;
    int ticks = 1;
    while (rival->currentSkyBullet > 0 && ticks < 200) {
        KeepTheHeroAlive();
        const int before = rival->currentSkyBullet;
        Step();
        ++ticks;
        dropped += before - rival->currentSkyBullet;
    }
    EXPECT_EQ(dropped, rival->bulletsToFire);
    // Thirty bullets spread over 100 ticks lie about 3.3 apart, and the 29 gaps from first to last
    // make about 97.
    EXPECT_NEAR(ticks, 97, 1);
    EXPECT_EQ(origin, rival->skyBulletSpawnLocation.x);
}

// The shots of his sky volley climb out of sight and go back to their pool, so that volley after volley of a
// long fight still has shots to fire.
TEST_F(SivarodRivalTest, HisSkyShotsGoBackToTheirPoolOnceOutOfSight) {
    const Ref<PlayerBossSivarod> rival = Meet();
    const auto climbing = [] {
        int count = 0;
        // Only upward shots count, so bullets already raining back down don't keep the number
        // above zero.
        for (const ProjectileBasic& shot : ProjectileBasic::Active()) count += shot.velocity.y > 0;
        return count;
    };
    rival->nextAttack = 2;
    StepUntil([&] { return rival->state == &PlayerBossSivarod::State_DualCrash; }, 600);
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return rival->state != &PlayerBossSivarod::State_DualCrash;
        },
        600);
    // Without this check, the zero below would also pass if he had never fired.
    EXPECT_GT(climbing(), 0);
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return climbing() == 0;
        },
        300);
    EXPECT_EQ(climbing(), 0) << "still climbing after five seconds";
}

// Beaten where another fight follows, he sinks with the floor, wakes the next fight on the way down and goes;
// the hero's input is free again once he has gone, however long the lock was authored.
TEST_F(SivarodRivalTest, TheHandOverWakesTheNextFightAndFreesTheHeroWhenHeGoes) {
    const std::string more = fmt::format(
        "- {{name: Next, TestStriker: {{}}, at: [{0}, {1}]}}\n"
        "- {{name: Sinking Floor, at: [{0}, {2}]}}\n"
        "- {{name: Glow, active: false}}\n"
        "- {{name: Rival Mark, at: [{0}, {3}]}}\n"
        "- {{name: Hero Mark, at: [{4}, {3}]}}\n",
        kStart.x + 300, kStart.y - 300, kStart.y - 32, kStart.y + 200, kStart.x);
    const Ref<PlayerBossSivarod> rival = Meet(
        "enablePhaseTransition: true, hasStarCard: false, nextBoss: Next, terrainToMove: Sinking Floor, "
        "chargeGlow: Glow, phaseTransitionStartPosition: Rival Mark, playerTeleportPosition: Hero Mark, "
        "playerInputPauseDuration: 100000",
        more);
    // Held separately because `rival` can't be followed once he has gone.
    const Ref<Object> next = rival->nextBoss->object;
    // Next isn't written as inactive, as Glow is, yet it must be asleep here, or seeing it active
    // later would prove nothing.
    EXPECT_FALSE(next->IsActive());
    rival->health = 0;
    bool lockedOnTheWay = false;
    bool nextOnBeforeHeGoes = false;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            // Comes before the flags are read: they are sampled only while he exists, so
            // `nextOnBeforeHeGoes` can't be set by a wake-up after he left.
            if (!rival) return true;
            lockedOnTheWay |= player->lockedInput;
            nextOnBeforeHeGoes |= next->IsActive();
            return false;
        },
        3000);
    EXPECT_FALSE(rival);
    EXPECT_TRUE(lockedOnTheWay);
    EXPECT_TRUE(nextOnBeforeHeGoes);
    Step();
    EXPECT_FALSE(player->lockedInput);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
