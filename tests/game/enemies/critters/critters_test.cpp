#include "engine/render/line_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/critters/pendurum.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/player/mech/mech_test.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

constexpr float kFloor = -800;
// A ball that hangs still, straight down, off a shell that stays where it was placed.
constexpr std::string_view kStillBall =
    "Pendurum: {ballAmplitude: 0, patrolWidth: 0, patrolHeight: 0, ballDistance: 96}";
// From the shell's place to the middle of a ball that hangs still: the bob, the pivot and the chain.
constexpr float kStillBallBelow = 15 + 30 + 96;

class CrittersTest : public PlayerTest {
protected:
    /// Places it `offset` from the hero, with `more` lines of scene, and takes its place in the stage's list.
    template <class Enemy>
    Ref<Enemy> Meet(std::string_view name, Vec2 offset, std::string_view fields = "",
                    std::string_view more = "") {
        Play(HXCharacterID::ZERIV, fmt::format("- {{template: {}, name: Subject, at: [{}, {}]{}}}\n"
                                               "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}\n{}",
                                               name, kStart.x + offset.x, kStart.y + offset.y, fields, more));
        striker = FindObject<TestStriker>("Striker");
        return FindObject<Enemy>("Subject", Inactive::Include);
    }

    void Kill(EnemyBase& enemy) {
        enemy.invincibility = 0;
        striker->box = HXHitBox::Around(64, 64);
        striker->options.canBeBlocked = false;
        striker->Strike(enemy.position, Hit{.damage = 100, .knockback = {2, 4}});
    }

    Ref<TestStriker> striker;
};

TEST_F(CrittersTest, PendurumsBallHurtsOnlyOnTheFourthTickOfUnbrokenContact) {
    const auto pendurum = Meet<Pendurum>("Pendurum", {0, kStillBallBelow}, fmt::format(", {}", kStillBall));
    Step();
    EXPECT_NEAR(pendurum->childBall->yOffset, -126, 0.01f) << "the ball hangs the chain and the pivot below";
    EXPECT_NEAR(pendurum->position.y, kStart.y + kStillBallBelow - 15, 0.01f) << "the shell hangs 15 low";
    player->position = pendurum->position + Vec2(0, pendurum->childBall->yOffset);
    // Three ticks in, one out: the count starts again.
    pendurum->contact.held = 0;
    Step(2);
    EXPECT_EQ(player->healthDamage, 0);
    const Vec2 in = player->position;
    player->position.x += 200;
    Step();
    EXPECT_EQ(pendurum->contact.held, 0) << "a hero out of the ball breaks the count";
    player->position = in;
    int ticks = 0;
    while (player->healthDamage == 0 && player->invincibilityTime <= 0 && ticks < 10) {
        Step();
        ++ticks;
        player->position = in;
    }
    EXPECT_EQ(ticks, 4);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CrittersTest, ABeatenPendurumDropsItsChainLetsTheBallFlyAndLeavesThreeCrystalsAndACore) {
    const auto pendurum = Meet<Pendurum>("Pendurum", {160, 200});
    Step(5);
    const Ref<HXChildSprite> ball = pendurum->childBall;
    const Ref<LineRenderer> chain = pendurum->lineBack;
    ASSERT_TRUE(ball && chain);
    Kill(*pendurum);
    Step();
    EXPECT_EQ(pendurum->state, &EnemyBase::State_Death);
    EXPECT_FALSE(pendurum->childBall) << "it keeps no hold on the loose ball";
    EXPECT_TRUE(ball->detachFromParent);
    EXPECT_FALSE(chain) << "the chain is gone";
    EXPECT_FALSE(pendurum->hbAttack.enabled);
    StepUntil([&] { return !pendurum->object->IsActive(); }, 300);
    EXPECT_FALSE(pendurum->object->IsActive()) << "it fell and burst";
    EXPECT_EQ(CountActive<ItemCrystal>(), 3);
    EXPECT_EQ(CountActive<ItemCore>(), 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

using PendurumAgainstTheMech = MechTest;

TEST_F(PendurumAgainstTheMech, ItsBallHurtsTheMechsWeakPointAtOnce) {
    Drive();
    const Vec2 at = mech->weakPoint->position + Vec2(0, kStillBallBelow);
    const auto pendurum =
        Place<Pendurum>(fmt::format("{{template: Pendurum, at: [{}, {}], {}}}", at.x, at.y, kStillBall));
    Step();
    HXStage::ValidateStageListPos(pendurum);
    const float health = mech->weakPoint->health;
    StepUntil([&] { return mech->weakPoint->health < health; }, 10);
    EXPECT_FLOAT_EQ(mech->weakPoint->health, health - 2);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
