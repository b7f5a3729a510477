/*
 * Strikes the hero with hand-built HazardHit values from a test enemy and reads back what each
 * blow changed. Strike starts from the hazard and tests its reach, while On is handed the hero
 * directly. Either way a landed blow is written to healthDamage at once; health itself falls in a
 * later frame step, so the tests set or step the hero's state between blows. Invincibility,
 * counted in ticks, is what many of the refusals turn on.
 */
#include "game/player/hazard_hit.hpp"

#include "game/items/effects/hit_sparks.hpp"
#include "game/runtime/hx_resources.hpp"
#include "support/player_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

constexpr HXHitBox kWide = HXHitBox::Around(200, 100);

class HazardHitTest : public PlayerTest {
protected:
    void SetUp() override {
        Play(HXCharacterID::DADAZ, "- {name: Hazard, at: [1000, -760], TestEnemy: {}}");
        hazard = FindObject<TestEnemy>("Hazard");
    }

    Ref<TestEnemy> hazard;
};

TEST_F(HazardHitTest, ItStrikesAFreshHeroThenAgainAsSoonAsItsInvincibilityHasRunDownToTheWindow) {
    hazard->velocity = {6, 0};
    player->superArmor = true;
    const float health = player->health;
    const HazardHit hit{.box = kWide, .hurt = {.damage = 1}};
    ASSERT_TRUE(hit.Strike(*hazard));
    EXPECT_EQ(player->healthDamage, 1);
    EXPECT_EQ(player->hitStun, HazardHit::kHitStun);
    EXPECT_EQ(player->velocity, Vec2(3, 0)) << "half the hazard's";
    EXPECT_FALSE(player->superArmor);

    // A hazard at rest adds no more push, so the repeated blows do not drive the hero out of the
    // box.
    hazard->velocity = {};
    std::vector<float> struckWithInvincibility;
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        // Read before the strike, because a blow that lands sets the time back to 0.
        const float left = player->invincibilityTime;
        if (hit.Strike(*hazard)) struckWithInvincibility.push_back(left);
    }
    Step(2);
    ASSERT_GE(struckWithInvincibility.size(), 3u);
    for (const float left : struckWithInvincibility) EXPECT_NEAR(left, 57, 0.5f);
    // The first blow costs 1 and each repeat 0.1, so three repeats leave the hero 1.3 down.
    EXPECT_NEAR(player->health, health - 1 - 0.1f * static_cast<float>(struckWithInvincibility.size()), 1e-4f)
        << "each blow more reaches its hurt step";
}

TEST_F(HazardHitTest, AReelingHeroIsStruckAgainOnlyWithinTheWindowAndTheStatesItAllows) {
    struct Case {
        HXObjectState state;
        float invincibility;
        float health;
        HazardHit hit;
        bool struck;
    };
    const HazardHit kick{.box = kWide, .rehitWindow = 54, .rehitsOnlyWhileHurt = true};
    // The window includes its edge: 57 ticks left is struck and 57.5 is not, and the narrower kick
    // still lands at 54. Guarding, zero health and an empty window each refuse the blow, and kick
    // also refuses a hero on the ground who would otherwise be struck at 30.
    const Case cases[] = {
        {&HXPlayer::State_Hurt, 57, 3, {.box = kWide}, true},
        {&HXPlayer::State_Hurt, 57.5f, 3, {.box = kWide}, false},
        {&HXPlayer::State_Ground, 30, 3, {.box = kWide}, true},
        {&HXPlayer::State_InAir, 30, 3, {.box = kWide}, true},
        {&HXPlayer::State_Guard, 30, 3, {.box = kWide}, false},
        {&HXPlayer::State_Hurt, 30, 0, {.box = kWide}, false},
        {&HXPlayer::State_Hurt, 30, 3, {.box = kWide, .rehitWindow = std::nullopt}, false},
        {&HXPlayer::State_Hurt, 54, 3, kick, true},
        {&HXPlayer::State_Ground, 30, 3, kick, false},
    };
    for (const Case& c : cases) {
        player->state = c.state;
        player->invincibilityTime = c.invincibility;
        player->health = c.health;
        // Damage already pending shows that a repeat adds to it: 0.5 becomes 0.6.
        player->healthDamage = 0.5f;
        EXPECT_EQ(c.hit.On(*player, *hazard), c.struck) << c.invincibility << " " << c.health;
        EXPECT_FLOAT_EQ(player->healthDamage, c.struck ? 0.6f : 0.5f);
        EXPECT_EQ(player->invincibilityTime, c.struck ? 0 : c.invincibility);
    }
}

TEST_F(HazardHitTest, AGuardingHeroIsNeitherStoppedNorPushedAndARoundHazardReachesAsFarAsItsRadius) {
    Hold(kGuard);
    StepUntil([&] { return player->IsGuarding(); }, 10);
    hazard->velocity = {6, 0};
    const Vec2 velocity = player->velocity;
    ASSERT_TRUE((HazardHit{.box = kWide, .hurt = {.damage = 1}}.Strike(*hazard)));
    EXPECT_EQ(player->hitStun, 0);
    EXPECT_EQ(player->velocity, velocity);
    EXPECT_EQ(player->healthDamage, 1) << "the guard itself turns the blow";
    Release(kGuard);

    // Clears any invincibility, so that distance alone decides. The hazard is 100 away: 90 + 8
    // falls short at 98, 95 + 8 reaches at 103.
    player->invincibilityTime = 0;
    hazard->position = player->position + Vec2(100, 0);
    EXPECT_FALSE((HazardHit{.radius = 90}.Strike(*hazard)));
    EXPECT_TRUE((HazardHit{.radius = 95}.Strike(*hazard))) << "it meets a circle of 8 round the hero";
}

TEST_F(HazardHitTest, APlainTouchHurtsOnlyAHeroWhoIsNotInvincibleAndNeitherStopsNorPushesIt) {
    hazard->velocity = {6, 0};
    player->superArmor = true;
    const Vec2 velocity = player->velocity;
    const float health = player->health;
    const HazardHit burn = HazardHit::Touch(
        kWide,
        {.damage = 0.5f, .rule = PendingHurt::ADD, .element = HXResources::ELEMENT_FIRE, .knockbackX = -4});
    ASSERT_TRUE(burn.Strike(*hazard));
    EXPECT_EQ(player->healthDamage, 0.5f);
    EXPECT_EQ(player->damageType, HXResources::ELEMENT_FIRE);
    EXPECT_EQ(player->hitStun, 0);
    EXPECT_EQ(player->velocity, velocity);
    EXPECT_TRUE(player->superArmor);
    EXPECT_EQ(CountActive<HitSpark>(), 1);

    player->superArmor = false;
    Step();
    EXPECT_FLOAT_EQ(player->health, health - 0.5f);
    EXPECT_LT(player->velocity.x, 0) << "its own hurt step throws the hero back";
    int frames = 0;
    for (; frames < 120 && player->invincibilityTime > 0; ++frames) {
        // The hero is being thrown back, so the hazard follows; a refusal then comes from
        // invincibility and not from a gap. Unlike the default hit, a touch gets no second chance
        // at 57 ticks.
        hazard->position = player->position;
        EXPECT_FALSE(burn.Strike(*hazard)) << "at " << player->invincibilityTime << " ticks of invincibility";
        Step();
    }
    EXPECT_GT(frames, 50) << "the hero's grace after a hit";
    EXPECT_TRUE(burn.Strike(*hazard)) << "once it has worn off";

    HazardHit unseen = burn;
    unseen.sparks = false;
    // Long enough for the earlier sparks to vanish; otherwise the zero count after the sparkless
    // blow would prove nothing.
    Step(30);
    ASSERT_EQ(CountActive<HitSpark>(), 0);
    player->invincibilityTime = 0;
    hazard->position = player->position;
    EXPECT_TRUE(unseen.Strike(*hazard));
    EXPECT_EQ(CountActive<HitSpark>(), 0);
}

}  // namespace
}  // namespace headlong
