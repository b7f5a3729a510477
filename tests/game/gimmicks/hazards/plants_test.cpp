/*
 * Covers plant blocks, bells and bushes: what makes them burst, ring or shake, what they let out,
 * and how they recover. The tests provoke a hazard with an attack, an explosion, a trigger or a
 * running player, then count the spawned objects and read timers, colliders and activation modes.
 * Regrowth depends on where the camera is, so the fixture can walk the player away and back.
 * Several checks rely on counts taken earlier in the same test.
 */
#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/hazards/bush.hpp"
#include "game/gimmicks/hazards/large_bell.hpp"
#include "game/gimmicks/hazards/plant_block.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/falling_leaf.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class PlantsTest : public PlayerTest {
protected:
    /// Away until the block is far out of view, then back, and settled.
    void LeaveAndComeBack(float distance) {
        // The start position is saved and restored exactly, and the speeds are cleared so that the
        // return is not followed by a slide or a fall. The 90 ticks on each leg give the camera
        // time to follow.
        const Vec2 home = player->position;
        player->position.x += distance;
        Step(90);
        player->position = home;
        player->velocity = {};
        player->groundVel = 0;
        Step(90);
    }
};

TEST_F(PlantsTest, AnAttackBurstsABlockWhichGrowsBackOnlyAfterTheCameraHasLeftIt) {
    Play(HXCharacterID::ZERIV, "- {template: Regrowing Plant Block, at: [1060, -768]}");
    const auto block = PlantBlock::Active().First();
    ASSERT_TRUE(block);
    const Ref<Collider> surface = block->object->Get<Collider>();
    Tap(kAttack);
    StepUntil([&] { return block->state == &PlantBlock::State_Inactive; }, 40);
    ASSERT_EQ(block->state, &PlantBlock::State_Inactive);
    EXPECT_FALSE(surface->IsEnabled());
    // Bursting throws one Glass piece for each entry in the block's debrisSprites, with at least
    // 16 leaves on top.
    EXPECT_EQ(CountActive<Glass>(), block->debrisSprites.Count());
    EXPECT_GE(CountActive<FallingLeaf>(), 16);
    // A burst block stays active wherever the camera goes, since it has to keep checking whether
    // it may grow back.
    EXPECT_EQ(block->activationMode, ALWAYS_ACTIVE);
    EXPECT_NE(block->object->Get<SpriteRenderer>()->color, kWhite);

    // Not seen to go, it does not come back; just out of the widened view is not far enough either.
    Step(60);
    EXPECT_EQ(block->state, &PlantBlock::State_Inactive);
    // Half the view plus the activation range is the edge of the widened view. The further 60
    // makes up for the block at 1060 standing 60 pixels to the right of the player, so the trip
    // ends about on that edge; 200 more clears it.
    const float justInside = HXCamera::stageCamera->View().Size().x / 2 + block->activationRange.x + 60;
    LeaveAndComeBack(justInside);
    EXPECT_EQ(block->state, &PlantBlock::State_Inactive);
    LeaveAndComeBack(justInside + 200);
    EXPECT_EQ(block->state, &PlantBlock::State_Default);
    // Regrowing restores health, collider and the range-switched mode together, so the block can
    // be burst again.
    EXPECT_EQ(block->health, 1);
    EXPECT_TRUE(surface->IsEnabled());
    EXPECT_EQ(block->activationMode, XY_RANGE);
}

TEST_F(PlantsTest, ADroppedBlockBurstsOnWhomItLandsAndOneBurstOnTheWayCanStillGrowBack) {
    Play(HXCharacterID::DADAZ,
         "- {template: Plant Block Fall Trigger, name: Trigger, at: [1400, -768]}\n"
         "- {template: Hanging Plant Block, name: Onto, at: [1400, -576], "
         "PlantBlock: {fallTrigger: Trigger}}\n"
         "- {template: Hanging Plant Block, name: Burst, at: [1250, -576], "
         "PlantBlock: {fallTrigger: Trigger, respawnEnabled: true}}");
    Ref<PlantBlock> onto, burst;
    // The blocks are told apart by x, 1400 against 1250, so the order in which Active() lists them
    // does not matter.
    for (PlantBlock& block : PlantBlock::Active()) (block.position.x > 1300 ? onto : burst) = &block;
    ASSERT_TRUE(onto && burst);
    EXPECT_FALSE(onto->isFalling);
    // Into the trigger, so that both fall at once; one bursts on the way.
    player->position.x = 1400;
    Step(2);
    ASSERT_TRUE(onto->isFalling && burst->isFalling);
    EXPECT_EQ(onto->activationMode, ALWAYS_ACTIVE);
    // Forced into its death state in mid-air, this block stands for one that was attacked while
    // falling.
    burst->state = &PlantBlock::State_Death;

    StepUntil([&] { return !onto->isFalling; }, 120);
    EXPECT_EQ(onto->position.y, -768);
    EXPECT_EQ(onto->state, &PlantBlock::State_Death);  // it landed on the player
    // Even burst, the block completes its fall of 192 pixels, from -576 to -768. It stays active
    // with its collider off, ready to regrow.
    StepUntil([&] { return !burst->isFalling; }, 60);
    EXPECT_EQ(burst->position.y, -768);
    EXPECT_EQ(burst->activationMode, ALWAYS_ACTIVE);
    EXPECT_FALSE(burst->object->Get<Collider>()->IsEnabled());

    player->position.x += 2000;
    Step(90);
    player->position.x -= 2000;
    Step(60);
    EXPECT_EQ(burst->state, &PlantBlock::State_Default);
    // It grows back where it landed, not at the height where it once hung.
    EXPECT_EQ(burst->position.y, -768);
}

TEST_F(PlantsTest, ABlockThatMayNotMoveStaysSolidWhenItsTriggerFires) {
    Play(HXCharacterID::DADAZ,
         "- {template: Plant Block Fall Trigger, name: Trigger, at: [1000, -768]}\n"
         "- {template: Plant Block, at: [1200, -640], PlantBlock: {fallTrigger: Trigger}}");
    const auto block = PlantBlock::Active().First();
    // The trigger is at the player's starting place, so it fires without any movement. Thirty
    // ticks would show a fall if there were one.
    Step(30);
    EXPECT_FALSE(block->isFalling);
    EXPECT_EQ(block->position.y, -640);
    EXPECT_TRUE(block->object->Get<Collider>()->IsEnabled());
}

TEST_F(PlantsTest, OnlyTheFirstRingOfABellLetsOutWhatIsInItAndItsSwingTurnsBackAt60) {
    Play(HXCharacterID::DADAZ,
         "- {template: Large Bell, at: [1100, -600], "
         "LargeBell: {containsCrystals: true, containsPetals: true}}");
    const auto bell = LargeBell::Active().First();
    ASSERT_TRUE(bell);

    // Sets off a blast 60 pixels below the bell's position and gives it a touch box that reaches
    // the bell. The ASSERT can leave this lambda because it returns nothing; the test itself would
    // carry on.
    const auto blastAt = [&] {
        const Ref<Explosion> blast = Explosion::Spawn(bell->position + Vec2(0, -60));
        ASSERT_TRUE(blast);
        blast->hbTouch = HXHitBox::Around(24, 24);
    };
    blastAt();
    Step();
    EXPECT_EQ(CountActive<ItemCrystal>(), 3);
    EXPECT_EQ(CountActive<ItemPetal>(), 3);
    EXPECT_EQ(Abs(bell->velocity.x), 6);
    // The ring sets 20 ticks of invincibility, and the Step(25) below outlasts them so that the
    // second blast counts.
    EXPECT_EQ(bell->invincibility, 20);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Bell Ring"), 1);

    // Still ringing from the blast, it takes no other; later rings let nothing more out.
    Step(25);
    blastAt();
    Step();
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Bell Ring"), 2);
    // The six are the three crystals and three petals of the first ring, still there; the second
    // added none.
    EXPECT_EQ(CountActive<ItemCrystal>() + CountActive<ItemPetal>(), 6);

    bell->angle = 0;
    // From rest at 40 the bell swings past 60 before it turns. The bound allows an overshoot of
    // 0.3 times 40, or 12 degrees, so the widest angle stays under 72.
    bell->velocity.x = 40;
    float widest = 0;
    for (int tick = 0; tick < 30; ++tick) {
        Step();
        widest = Max(widest, bell->angle);
    }
    EXPECT_GT(widest, 60);
    EXPECT_LT(widest, 60 + 0.3f * 40);
    // Being below the widest angle after 30 ticks shows that the bell has turned back.
    EXPECT_LT(bell->angle, widest);
}

TEST_F(PlantsTest, AnAttackRingsABellAndSwingsItAway) {
    Play(HXCharacterID::ZERIV, "- {template: Large Bell, at: [1050, -660]}");
    const auto bell = LargeBell::Active().First();
    ASSERT_TRUE(bell);
    Tap(kAttack);
    StepUntil([&] { return bell->angle != 0; }, 30);
    EXPECT_EQ(CountActive<ItemCrystal>(), 3);
    // The bell is to the player's right, so being knocked away means a positive speed and angle.
    EXPECT_GT(bell->velocity.x, 0);
    EXPECT_GT(bell->angle, 0);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Bell Ring"), 1);
}

TEST_F(PlantsTest, ABushShakesOnlyForAFastPlayerAndAsHardAsTwentyDegrees) {
    Play(HXCharacterID::DADAZ, "- {template: Bush, at: [1300, -800]}");
    const auto bush = Bush::Active().First();
    ASSERT_TRUE(bush);
    struct Case {
        float speed;
        float intensity;
    };
    // At speed 1.5 the bush does not stir. At 30 it shakes with an intensity of 20 and sheds five
    // leaves.
    for (const Case c : {Case{1.5f, 0}, Case{30, 20}}) {
        bush->angleIntensity = 0;
        player->position = {1300, -768};
        player->groundVel = player->velocity.x = c.speed;
        // Leaves from the earlier case may still be falling, so the new ones are counted as a
        // difference.
        const int leaves = CountActive<FallingLeaf>();
        Step();
        EXPECT_EQ(bush->angleIntensity, c.intensity) << c.speed;
        EXPECT_EQ(CountActive<FallingLeaf>() - leaves, c.intensity > 0 ? 5 : 0) << c.speed;
    }
    // It settles, and leans back to rest.
    player->position.x = 1000;
    player->groundVel = player->velocity.x = 0;
    // The shaking dies down to exactly zero first; one more tick then brings the angle back to
    // rest.
    Step(100);
    EXPECT_EQ(bush->angleIntensity, 0);
    Step();
    EXPECT_NEAR(bush->angle, 0, 0.001);
}

}  // namespace
}  // namespace headlong
