/*
 * Checks the Troopish pod's sweep of shots and the life of the acid balls it throws: the split
 * after landing, the burn on the hero and the burst under water. The sweep test watches a pod in a
 * running stage, while the others spawn balls by hand and set their fields, so that one rule at a
 * time is at work. Where a single tick matters, the ball is ticked directly instead of stepping
 * the stage.
 */
#include "game/enemies/troopers/troopish.hpp"

#include "engine/animation/animator.hpp"
#include "game/enemies/troopers/acid_ball.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class TroopishTest : public PlayerTest {
protected:
    // Tests that need no pod pass their own list, and must then leave `pod` alone.
    void Place(std::string_view objects = "- {template: Troopish, name: Pod, at: [1200, -784]}") {
        Play(HXCharacterID::ZERIV, objects);
        HXStage::timeEnabled = true;
        pod = FindObject<Troopish>("Pod");
    }

    Ref<Troopish> pod;
};

// Gives degrees, and needs both strengths to be other than zero. With strengths 4 and 8, a
// velocity of (2, 6.93) becomes (0.5, 0.866), a heading of 60.
float Heading(Vec2 velocity, const Troopish& pod) {
    // Undo the two strengths, so that the direction of the aim shows.
    return AngleOf(Vec2(velocity.x / pod.shotVelocityX, velocity.y / pod.shotVelocityY));
}

TEST_F(TroopishTest, SweepsItsShotsAcrossItsHeadAndBack) {
    Place();
    std::vector<float> headings;
    // Keeps spawns rather than bare addresses, so that a later ball in the same memory is not
    // taken for one already counted.
    std::vector<SpawnRef<AcidBall>> seen;
    for (AcidBall& ball : AcidBall::Active()) seen.emplace_back(&ball);  // thrown before we looked
    StepUntil(
        [&] {
            for (AcidBall& ball : AcidBall::Active()) {
                // Lets through large balls still in flight; the small drops of a split and balls
                // that have landed no longer carry the velocity of the throw.
                if (!ball.splitOnImpact || ball.explodeTimer != 0 || ball.state != &AcidBall::State_Default)
                    continue;
                bool known = false;
                for (const SpawnRef<AcidBall>& old : seen) known = known || old.Current().Get() == &ball;
                if (known) continue;
                seen.emplace_back(&ball);
                headings.push_back(Heading(ball.velocity, *pod));
                EXPECT_EQ(ball.parentObject.Get(), pod.Get());
                EXPECT_EQ(ball.faction, pod->faction);
            }
            // Seven is one more than the six headings of the cycle, so the wrap to its start is
            // checked too.
            return headings.size() >= 7;
        },
        2000);
    // Where the sweep stands at the first shot seen depends on how many went before.
    const std::vector<float> cycle{120, 150, 120, 60, 30, 60};
    ASSERT_EQ(headings.size(), 7u);
    std::size_t phase = 0;
    while (phase < cycle.size() && Abs(cycle[phase] - headings[0]) > 0.01f) ++phase;
    ASSERT_LT(phase, cycle.size()) << headings[0];
    // If the first heading is 30, phase is 4 and the next ones must be 60, 120, 150, 120, 60 and
    // 30 again, the remainder taking the index from 5 back to 0.
    for (std::size_t i = 0; i < headings.size(); ++i) {
        EXPECT_NEAR(headings[i], cycle[(phase + i) % cycle.size()], 0.01f) << i;
    }
}

TEST_F(TroopishTest, ALargeBallSplitsThreeTicksAfterLandingIntoTwoHarmlessDrops) {
    Place("");
    const Ref<AcidBall> ball = AcidBall::Spawn(Vec2(1500, -760));
    ball->velocity = {0, -2};
    ball->splitOnImpact = true;
    ball->faction = "Enemy";
    StepUntil([&] { return ball->state == &AcidBall::State_Explode; });
    int ticks = 0;
    // The count is taken before each step, so no drop may exist until the step that brings the
    // timer to kSplitTicks.
    while (ball->explodeTimer < AcidBall::kSplitTicks) {
        int smalls = 0;
        for (const AcidBall& other : AcidBall::Active()) smalls += &other != ball.Get();
        EXPECT_EQ(smalls, 0) << "not yet, at " << ticks;
        Step();
        ++ticks;
    }
    EXPECT_EQ(ticks, 3);
    int smalls = 0;
    for (const AcidBall& other : AcidBall::Active()) {
        if (&other == ball.Get()) continue;
        ++smalls;
        EXPECT_FALSE(other.splitOnImpact);
        // Abs, because a drop may go to either side.
        EXPECT_EQ(Abs(other.velocity.x), 2);
        EXPECT_EQ(other.velocity.y, 4);
    }
    EXPECT_EQ(smalls, 2);
    // A spent ball may be switched off or already be in another state, so either one ends the
    // wait.
    StepUntil([&] { return !ball->object->IsActive() || ball->state != &AcidBall::State_Explode; });
    EXPECT_EQ(player->healthDamage, 0) << "the drops burn no one";
}

// The burn raises pending damage to at least 0.5 and does not add to it: 0.3 becomes 0.5, not 0.8,
// and 1 stays 1. The cases at -5 and -6 mark the last invincibility value that still burns and the
// first that does not; 10 burns as well.
TEST_F(TroopishTest, ALargeBallBurnsAPlayerJustHurtButNeverAddsToABurnAndASmallOneNever) {
    struct Case {
        bool large;
        float invincibility;
        float pending;
        float expected;
    };
    const Case cases[] = {
        {true, 0, 0, 0.5f},    {true, -5, 0, 0.5f}, {true, 10, 0, 0.5f}, {true, -6, 0, 0},
        {true, 0, 0.3f, 0.5f}, {true, 0, 1, 1},     {false, 0, 0, 0},
    };
    Place("");
    for (const Case& c : cases) {
        const Ref<AcidBall> ball = AcidBall::Spawn(player->position + Vec2(0, 40));
        ball->velocity = {0, 0};
        ball->splitOnImpact = c.large;
        ball->faction = "Enemy";
        ball->gravityStrength = 0;
        player->invincibilityTime = c.invincibility;
        player->healthDamage = c.pending;
        ball->position = player->position;
        // Only the ball is ticked, so the pending damage is read before a tick of the hero can use
        // it up.
        ball->Tick();
        EXPECT_EQ(player->healthDamage, c.expected) << (c.large ? "large" : "small") << ", invincible "
                                                    << c.invincibility << ", pending " << c.pending;
        player->healthDamage = 0;
        ball->Despawn();
    }
}

TEST_F(TroopishTest, ABallThatSinksBelowItsWaterBurstsAndOneThatRisesDoesNot) {
    Place("- {template: Water Surface, name: Pool, at: [0, -700]}");
    const Ref<HXWaterSurface> pool = FindObject<HXWaterSurface>("Pool");
    // The ball starts 10 below the pool's -700, and a move of 4 either way leaves it below, so the
    // direction alone decides whether it bursts.
    for (const float rise : {4.0f, -4.0f}) {
        const Ref<AcidBall> ball = AcidBall::Spawn(Vec2(1500, -710));
        ball->targetWaterSurface = pool;
        ball->gravityStrength = 0;
        ball->velocity = {0, rise};
        ball->Tick();
        EXPECT_EQ(ball->state == &AcidBall::State_Explode, rise < 0) << rise;
        ball->Despawn();
    }
}

}  // namespace
}  // namespace headlong
