/*
 * Places one stack of plates in a running stage and plays it forward tick by tick. `Meet` sets the
 * stage up and keeps the stack and the striker, so it has to come before `Knock` or any read of
 * those two. The tests then wait for states with `StepUntil` and check what the stack holds at
 * that point.
 */
#include "game/enemies/walkers/hot_plate.hpp"

#include "game/items/effects/shade.hpp"
#include "game/items/pickups/item_core.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class HotPlateTest : public PlayerTest {
protected:
    /// Once the hero stands ready, as a placed one would be met.
    void Meet(Vec2 at, std::string_view fields = "") {
        Play(HXCharacterID::ZERIV, "- {name: Striker, TestStriker: {}, at: [0, -200]}");
        HXStage::timeEnabled = true;
        striker = FindObject<TestStriker>("Striker");
        // Doubled braces print as single ones, so `HotPlate: {{{}}}}}` with the fields
        // `amplitudeX: 0` becomes `HotPlate: {amplitudeX: 0}}`, the last brace closing the entry.
        stack = Place<HotPlate>(
            fmt::format("{{template: HotPlate, at: [{}, {}], HotPlate: {{{}}}}}", at.x, at.y, fields));
        Step();
        HXStage::ValidateStageListPos(stack);
    }

    void Knock() {
        // Clearing the invincibility lets the blow land however soon it follows an earlier one.
        stack->invincibility = 0;
        striker->Strike(stack->position, Hit{.damage = 100, .knockback = {2, 4}});
    }

    Ref<HotPlate> stack;
    Ref<TestStriker> striker;
};

TEST_F(HotPlateTest, AStackOfThreeTakesAKillForEachPlateEachAgainstItsFullHealthAndWalksAgainAfterEach) {
    Meet(kStart + Vec2(400, -12), "amplitudeX: 0");
    // The stack itself counts as one plate, so a height of 3 has 2 dummies, and a height of 1 has
    // none.
    ASSERT_EQ(stack->dummyHotPlates.Count(), 2);
    for (const int left : {2, 1}) {
        StepUntil([&] { return stack->state == &HotPlate::State_Move && stack->onGround; });
        Knock();
        StepUntil([&] { return stack->state == &HotPlate::State_Default; });
        EXPECT_EQ(stack->stackHeight, left);
        EXPECT_EQ(stack->dummyHotPlates.Count(), left - 1);
        EXPECT_EQ(stack->health, stack->startHealth) << "every plate is beaten from its full health";
        Step();
        EXPECT_FALSE(stack->hbWeakpoint.enabled) << "not while it drops";
        StepUntil([&] { return stack->state == &HotPlate::State_WakeUp; });
        StepUntil([&] { return stack->state == &HotPlate::State_Move; });
        EXPECT_FALSE(stack->animationFlag) << "its clip's mark is taken";
    }
    StepUntil([&] { return stack->onGround; });
    Knock();
    StepUntil([&] { return stack->state == &EnemyBase::State_Death; });
    StepUntil([&] { return CountActive<ItemCore>() > 0; });
    EXPECT_EQ(CountActive<Shade>(), 1);
}

TEST_F(HotPlateTest, ItsFlameBurnsAHeroAtOnceAndASolidStackStopsAHeroWhoWalksIntoIt) {
    Meet(kStart + Vec2(200, -12), "amplitudeX: 0, stackHeight: 2");
    Step(2);
    // Hitbox edges are offsets from the position; adding the stack's own y gives the flame's lower
    // edge in the world.
    const float top = stack->position.y + stack->hbFlame.bottom;
    player->position = Vec2(stack->position.x, top + 30);
    player->velocity = {0, 0};
    const float petals = player->health;
    Step(2);
    EXPECT_EQ(player->health, petals - 0.5f);

    // The burn leaves the hero invincible for a while; the walk starts once that is over and the
    // hero stands again.
    StepUntil([&] { return player->invincibilityTime <= 0 && player->onGround; }, 900);
    player->position = Vec2(stack->position.x - 120, kStart.y);
    Hold(kRight);
    Step(90);
    EXPECT_LT(player->position.x, stack->position.x - stack->halfWidth) << "the stack stood in its way";
}

}  // namespace
}  // namespace headlong
