/*
 * Sets a Macer near the hero and follows its spiked ball from the swing, through the warning, to
 * the throw. The tests tell the ball it holds, reached through its own field, from balls already
 * thrown, which they count by state. A striker freezes or beats it on demand, and one test spawns
 * a ball by hand to meet a block. The swing cycle is watched tick by tick, as a throw shows as a
 * change from one tick to the next.
 */
#include "game/enemies/throwers/macer.hpp"

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/enemies/throwers/macer_ball.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/shade.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class MacerTest : public PlayerTest {
protected:
    void Place(Vec2 offset) {
        Play(HXCharacterID::ZERIV, fmt::format("- {{template: Macer, name: Macer, at: [{}, {}]}}\n"
                                               "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}",
                                               kStart.x + offset.x, kStart.y + offset.y));
        macer = FindObject<Macer>("Macer");
        striker = FindObject<TestStriker>("Striker");
    }

    // Counts balls by their bouncing state, each match adding 1, so the ball still on the chain
    // does not count as thrown.
    int ThrownBalls() {
        int thrown = 0;
        for (MacerBall& ball : MacerBall::Active()) thrown += ball.state == &MacerBall::State_Bouncing;
        return thrown;
    }

    Ref<Macer> macer;
    Ref<TestStriker> striker;
};

TEST_F(MacerTest, ThrowsAtAHeroNearby) {
    Place({160, 2});
    int most = 0;
    bool hurt = false;
    for (int tick = 0; tick < 600 && !hurt; ++tick) {
        const float petals = player->health;
        Step();
        // Keeps the peak, because the count on the last tick alone could miss a ball that has
        // already ended.
        most = Max(most, ThrownBalls());
        hurt = player->health < petals;
    }
    EXPECT_GT(most, 0);
    EXPECT_TRUE(hurt);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(MacerTest, WithNoHeroInReachItSwingsSlowlyAndNeverThrows) {
    Place({160, 320});  // too high above the hero by 20
    Step(400);
    EXPECT_FLOAT_EQ(macer->animator->speed, 31 * 0.0075f);
    EXPECT_EQ(ThrownBalls(), 0);
    EXPECT_EQ(CountActive<Warning>(), 0);
}

TEST_F(MacerTest, WarnsOnceACycleAndItsSwungBallHurtsOnlyInFrontOfItsBody) {
    Place({400, 0});
    int warnings = 0;
    int throws = 0;
    bool wasWarning = false;
    bool wasShown = false;
    bool sawFront = false;
    bool sawBack = false;
    for (int tick = 0; tick < 400; ++tick) {
        Step();
        const Ref<MacerBall>& ball = macer->spikeballSprite;
        ASSERT_TRUE(ball);
        const bool shown = ball->Sprite()->IsEnabled();
        const bool inFront = ball->object->Position().z <= 0;
        // The tick on which a new ball grows, it is dangerous wherever it is.
        if (shown && wasShown) {
            EXPECT_EQ(ball->hbBlock.enabled, inFront) << "tick " << tick;
            sawFront = sawFront || inFront;
            sawBack = sawBack || !inFront;
        }
        // A held ball that was shown last tick and is hidden now has been thrown. This runs before
        // the signs of this tick are counted, so a sign that first appears now belongs to the next
        // throw.
        if (wasShown && !shown) {
            ++throws;
            EXPECT_EQ(warnings, 1) << "one warning before each throw";
            warnings = 0;
        }
        wasShown = shown;
        bool warning = false;
        for (const Warning& sign : Warning::Active()) {
            if (sign.parentObject != macer->object) continue;
            warning = true;
            EXPECT_EQ(sign.warningBoxSize, Vec2(64, 64));
        }
        // Counts a sign when it appears, not while it stands: one up for 30 ticks adds 1, not 30.
        warnings += warning && !wasWarning;
        wasWarning = warning;
    }
    // Makes sure the hitbox check above ran on both sides of the body.
    EXPECT_TRUE(sawFront && sawBack);
    EXPECT_EQ(throws, 2);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(MacerTest, FrozenThenBeatenItLetsItsChainAndBallGoOnceAndLeavesAShade) {
    Place({400, 0});
    StepUntil([&] { return macer->spikeballSprite->Sprite()->IsEnabled(); }, 60);
    // Copied before the freeze, since the Macer's own field is empty afterwards.
    const Ref<MacerBall> held = macer->spikeballSprite;
    striker->Freeze(macer->position);
    Step(2);
    ASSERT_EQ(macer->state, &EnemyBase::State_Frozen);
    EXPECT_TRUE(macer->chainSprites.empty());
    EXPECT_FALSE(macer->spikeballSprite);
    EXPECT_FALSE(held && held->object->IsActive()) << "the swung ball is gone";
    EXPECT_EQ(ThrownBalls(), 1) << "it flies off as a thrown one";

    striker->Strike(macer->position, 100);
    const int frames = StepUntil([&] { return !macer->object->IsActive(); }, 60);
    EXPECT_LT(frames, 20);
    EXPECT_EQ(ThrownBalls(), 1) << "no second ball";
    EXPECT_EQ(CountActive<Shade>(), 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(MacerTest, AThrownBallSmashesABreakableBlock) {
    Play(HXCharacterID::ZERIV, "- {template: Breakable Block, name: Block, at: [1400, -776]}");
    const Ref<MacerBall> ball = MacerBall::Spawn(1300, -700);
    ASSERT_TRUE(ball);
    ball->parentObject = nullptr;
    // Unhindered, it covers the 100 to the block's x in 20 ticks at 5 a tick, well inside both the
    // timer of 200 and the wait of 120.
    ball->velocity = {5, 0};
    ball->explodeTimer = 200;
    const Ref<Object> block = FindObject("Block");
    StepUntil([&] { return !block->IsActive() || block->Position().x < -900; }, 120);
    EXPECT_TRUE(!block->IsActive() || block->Position().x < -900);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
