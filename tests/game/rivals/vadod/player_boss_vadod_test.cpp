#include <fmt/format.h>

#include "game/player/moves/vadod/vadod_jump_disc.hpp"
#include "game/rivals/vadod/player_boss_vadod.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

/// Vadod's rival on the long floor, her fight begun, and a striker for the blows she takes.
class VadodRivalTest : public PlayerTest {
protected:
    Ref<PlayerBossVadod> Meet(Vec2 offset, std::string_view fields = "") {
        Play(HXCharacterID::ZERIV,
             fmt::format(
                 "- {{template: PlayerBossVadod, name: Rival, at: [{}, {}], PlayerBossVadod: {{{}}}}}\n"
                 "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}",
                 kStart.x + offset.x, kStart.y + offset.y, fields));
        striker = FindObject<TestStriker>("Striker");
        HXStage::timeEnabled = true;
        const Ref<PlayerBossVadod> rival = FindObject<PlayerBossVadod>("Rival");
        StepUntil([&] { return rival->bossActivated && rival->onGround; }, 60);
        return rival;
    }

    Ref<TestStriker> striker;
};

// A roll always ends in the wild claw, and a pounce in the downward blow.
TEST_F(VadodRivalTest, ARollEndsInTheClawAndAPounceInTheDownwardBlow) {
    const Ref<PlayerBossVadod> rival = Meet({300, 0}, "energy: 0");
    rival->nextAttack = 1;
    rival->genericTimer = 0;
    EXPECT_THAT(ShownUntil(*rival, "WildClaw"), testing::IsSupersetOf({"Rolling", "WildClaw"}));

    StepUntil([&] { return rival->state == &PlayerBossVadod::State_Running && rival->onGround; }, 300);
    rival->nextAttack = 2;
    rival->energy = 0;
    rival->genericTimer = 60;
    const std::vector<std::string> jump = ShownUntil(*rival, "AttackDown");
    EXPECT_THAT(jump, testing::IsSupersetOf({"Jumping", "Pounce", "AttackDown"}));
}

// Near an end of her range she throws her disc back over the middle; throwing and warping, nothing hurts her,
// and she bursts out of the warp beside the disc.
TEST_F(VadodRivalTest, SheThrowsTowardsTheMiddleOfHerRangeAndWarpsToTheDiscUnhurt) {
    const Ref<PlayerBossVadod> rival = Meet({300, 0}, "walkRange: {left: -100, right: 900, enabled: true}");
    rival->direction = FACING_LEFT;
    rival->nextAttack = 2;
    rival->energy = PlayerBoss::kFullEnergy;
    StepUntil([&] { return rival->state == &PlayerBossVadod::State_JumpDiscThrow; }, 60);
    ASSERT_TRUE(rival->state == &PlayerBossVadod::State_JumpDiscThrow);
    EXPECT_EQ(rival->direction, FACING_RIGHT);
    const float health = rival->health;
    bool warped = false;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            if (rival->vadodJumpDisc) {
                EXPECT_GT(rival->vadodJumpDisc->velocity.x, -1);
            }
            rival->invincibility = 0;
            striker->box = HXHitBox::Around(64, 64);
            striker->options.canBeBlocked = false;
            striker->Strike(rival->position, Hit{.damage = 5});
            warped |= rival->state == &PlayerBossVadod::State_JumpDiscWarp;
            return warped && rival->state == &PlayerBossVadod::State_Running;
        },
        300);
    EXPECT_TRUE(warped);
    EXPECT_EQ(rival->health, health);
    EXPECT_FALSE(std::isnan(rival->velocity.x));
}

// Her disc, thrown at the hero, catches and hurts it; she lets it strike for 15 ticks, then warps.
TEST_F(VadodRivalTest, HerDiscCatchesTheHeroAndSheWarpsAfterIt) {
    const Ref<PlayerBossVadod> rival = Meet({240, 0}, "walkRange: {left: -2000, right: 2000, enabled: true}");
    rival->direction = FACING_LEFT;
    rival->nextAttack = 2;
    rival->energy = PlayerBoss::kFullEnergy;
    const float health = player->health;
    StepUntil([&] { return rival->vadodJumpDisc && rival->vadodJumpDisc->targetEnemy; }, 120);
    ASSERT_TRUE(rival->vadodJumpDisc);
    EXPECT_EQ(rival->vadodJumpDisc->targetEnemy, player);
    const int waited = StepUntil([&] { return rival->state == &PlayerBossVadod::State_JumpDiscWarp; }, 120);
    EXPECT_LE(waited, 16);
    EXPECT_LT(player->health, health);
}

// A disc that hangs where she stands is no distance away: she arrives at once, at a speed that is a number.
TEST_F(VadodRivalTest, WarpingToADiscWhereSheStandsArrivesAtOnce) {
    const Ref<PlayerBossVadod> rival = Meet({300, 0});
    const Ref<VadodJumpDisc> disc = VadodJumpDisc::SpawnFrom(*rival, rival->faction);
    rival->vadodJumpDisc = disc;
    disc->position = rival->position;
    ASSERT_TRUE(rival->Action_Vadod_JumpDiscWarp(disc));
    StepUntil([&] { return rival->state != &PlayerBossVadod::State_JumpDiscWarp; }, 40);
    EXPECT_TRUE(rival->state == &PlayerBossVadod::State_Running);
    EXPECT_FALSE(std::isnan(rival->velocity.x) || std::isnan(rival->velocity.y));
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
