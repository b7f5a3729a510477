/*
 * Drives enemies through scripted blows in small stages and checks their state after a counted
 * number of ticks. A test gives the striker a blow or a freeze aimed at a point, then steps the
 * stage so that it lands, and reads state, health and motion off the enemy. The main scene holds
 * one enemy in the air, so that a kill leads to a fall and a burst on the ground. The last test
 * builds a stage with no pools and checks that death and box opening still run to their end.
 */
#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/renderer.hpp"
#include "game/enemies/first/blank_enemy.hpp"
#include "game/items/boxes/item_floating_box.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/heart.hpp"
#include "game/items/invincibility_star.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "support/stage_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

/// Walks on whatever has happened to it, as careless enemy code would.
class HeedlessEnemy final : public RegularEnemy<HeedlessEnemy> {
public:
    void State_Default() {
        InteractWithObjects();
        // This runs after InteractWithObjects and without a condition, so it goes ahead even on a
        // tick when a blow has just landed.
        state = &HeedlessEnemy::State_Walk;
    }
    // Sets no state of its own, so a change seen after a blow comes from the base class.
    void State_Walk() { InteractWithObjects(); }
};

REGISTER_CLASS(HeedlessEnemy, EnemyBase);

// Must agree with the `at` of Target in both scenes, because the striker aims at this point and
// not at the enemy. The ground line lies at -800, which leaves 200 to fall.
constexpr Vec2 kStand{400, -600};  ///< High enough for a fall.

class RegularEnemyTest : public StageTest {
protected:
    void SetUp() override {
        LoadStage(R"(
            - {template: Earth Terrain, at: [0, -800], PathTerrain: {path: "by 1200 0, fill -200"}}
            - {template: BlankEnemy, name: Target, at: [400, -600], BlankEnemy: {activationMode: ALWAYS_ACTIVE}}
            - {name: Striker, TestStriker: {}, at: [0, -200]}
        )");
        enemy = FindObject<BlankEnemy>("Target");
        striker = FindObject<TestStriker>("Striker");
    }

    // Reads the flash off the renderer's material, so it checks what is drawn and not a timer
    // inside the enemy.
    bool Flashes() const {
        return enemy->render->material == HXResources::material[HXResources::MATERIAL_LOWFLASH];
    }

    Ref<BlankEnemy> enemy;
    Ref<TestStriker> striker;
};

TEST_F(RegularEnemyTest, AHitThatItSurvivesFlashesItForTwoTicks) {
    striker->Strike(kStand, 1);
    Step();
    // One point of damage leaves 4, so the enemy began with 5. The blows of 10 in other tests are
    // therefore sure to kill it.
    EXPECT_EQ(enemy->health, 4);
    EXPECT_TRUE(Flashes());
    Step();
    EXPECT_TRUE(Flashes());
    Step();
    EXPECT_FALSE(Flashes());
    EXPECT_EQ(enemy->state, &BlankEnemy::State_Default);
}

TEST_F(RegularEnemyTest, FrozenItWaitsInIceForAnyBlowWhichSendsItFallingToBurstOnTheGround) {
    striker->Freeze(kStand);
    Step();
    EXPECT_EQ(enemy->state, &EnemyBase::State_Frozen);
    // Freezing cuts the 5 health to 1, which is why the blow of 1 damage further down is enough to
    // kill.
    EXPECT_EQ(enemy->health, 1);
    EXPECT_EQ(enemy->animator->speed, 0);
    Step(300);
    ASSERT_TRUE(enemy->iceBlock && enemy->iceBlockBack);
    EXPECT_EQ(enemy->state, &EnemyBase::State_Frozen) << "it never thaws";

    // The sideways 4 matters later: the dropped core takes its own sideways speed from the
    // enemy's.
    striker->Strike(kStand, Hit{.damage = 1, .knockback = {4, 2}});
    Step();
    ASSERT_EQ(enemy->state, &EnemyBase::State_Death);
    EXPECT_FALSE(enemy->iceBlock);
    EXPECT_EQ(enemy->activationMode, ALWAYS_ACTIVE);
    // For a while after the kill nothing touches it.
    striker->Freeze(enemy->position);
    // Read before the tick so that one step of gravity can be checked exactly: a speed of 2 must
    // become 1.7. Had the freeze taken hold, the enemy would hang still instead.
    const float rising = enemy->velocity.y;
    Step();
    EXPECT_EQ(enemy->state, &EnemyBase::State_Death);
    EXPECT_FLOAT_EQ(enemy->velocity.y, rising - 0.3f);
    // Disarmed so that the freeze cannot catch the enemy once it can be touched again, which would
    // stop the fall.
    striker->armed = false;

    float lastVelocityX = 0;
    StepUntil([&] {
        // Sampled before the active check, so it still holds the speed from the tick on which the
        // enemy burst.
        lastVelocityX = enemy->velocity.x;
        return !enemy->object->IsActive();
    });
    EXPECT_EQ(CountActive<Debris>(), 4);
    EXPECT_EQ(CountActive<Explosion>(), 1);
    ASSERT_EQ(CountActive<ItemCore>(), 1);
    for (ItemCore& core : ItemCore::Active()) {
        // A fifth of the enemy's speed plus some spread. At a sideways speed of 4 the core is
        // expected at 0.8, anywhere from 0.45 to 1.15.
        EXPECT_NEAR(core.velocity.x, 0.2f * lastVelocityX, 0.35f);
        EXPECT_GT(core.velocity.y, 3);
    }
}

TEST_F(RegularEnemyTest, FrozenAgainAsItFallsItHangsInTheAirUntilTheNextBlow) {
    striker->Strike(kStand, Hit{.damage = 10, .knockback = {0, 6}});
    // At 0.3 of gravity a tick, a rise of 6 is spent after about 20 ticks, so by now the enemy is
    // falling. The wait also outlasts the spell after a kill in which nothing touches it.
    Step(25);
    ASSERT_EQ(enemy->state, &EnemyBase::State_Death);
    striker->Freeze(enemy->position);
    Step();
    ASSERT_EQ(enemy->state, &EnemyBase::State_Frozen);
    const Vec2 held = enemy->position;
    Step(20);
    EXPECT_EQ(enemy->position, held);
    striker->Strike(held, 1);
    Step();
    EXPECT_EQ(enemy->state, &EnemyBase::State_Death);
    EXPECT_FALSE(enemy->iceBlock);
}

TEST_F(RegularEnemyTest, AStateThatGoesOnAfterAKillOrAFreezeCannotUndoIt) {
    const Ref<HeedlessEnemy> heedless = Place<HeedlessEnemy>(
        "{HeedlessEnemy: {useScaling: true, activationMode: ALWAYS_ACTIVE, health: 3, "
        "faction: Enemy, "
        "hbWeakpoint: [-16, 16, 16, -16]}, at: [800, -778]}");
    Step(2);
    striker->Strike({800, -778}, 5);
    Step();
    EXPECT_EQ(heedless->state, &EnemyBase::State_Death);

    // A second enemy is needed because the first is already dying. It stands 200 further along,
    // away from the first.
    const Ref<HeedlessEnemy> other = Place<HeedlessEnemy>(
        "{HeedlessEnemy: {useScaling: true, activationMode: ALWAYS_ACTIVE, health: 3, "
        "faction: Enemy, "
        "hbWeakpoint: [-16, 16, 16, -16]}, at: [1000, -778]}");
    Step(2);
    striker->Freeze({1000, -778});
    Step();
    EXPECT_EQ(other->state, &EnemyBase::State_Frozen);
}

/// A stage kit without its pools: whatever an object spawns is missing.
class WithoutPoolsTest : public StageTest {};

TEST_F(WithoutPoolsTest, AKilledEnemyStillDiesAndABoxStillOpensWithoutTheirEffects) {
    // The scene brings its own stage kit, with the pools taken out, and a spawn point for the hero
    // used at the end.
    LoadObjects(R"(
        - {template: Stage Kit, without: [Pools]}
        - {template: Earth Terrain, at: [0, -800], PathTerrain: {path: "by 1200 0, fill -200"}}
        - {template: BlankEnemy, name: Target, at: [400, -600], BlankEnemy: {activationMode: ALWAYS_ACTIVE}}
        - {name: Striker, TestStriker: {}, at: [0, -200]}
        - {template: ItemFloatingBox, name: Crystals, at: [600, -600]}
        - {template: Floating Petal Box, name: Petals, at: [700, -600]}
        - {template: Floating Crystal Ring Box, name: Ring, at: [800, -600]}
        - {template: Spawn Point, at: [100, -760]}
    )");
    StepUntil([] { return HXStage::objectsRegistered; });
    // Guards the test itself: with the pools present, the checks below would prove nothing about
    // doing without them.
    ASSERT_FALSE(Debris::IsRegistered());
    const auto enemy = FindObject<BlankEnemy>("Target");
    FindObject<TestStriker>("Striker")->Strike(kStand, 10);
    StepUntil([&] { return !enemy->object->IsActive(); }, 300);

    for (const char* name : {"Crystals", "Petals", "Ring"}) {
        SCOPED_TRACE(name);
        const auto box = FindObject<ItemFloatingBox>(name);
        box->BoxHit();
        Step(10);
        EXPECT_EQ(box->state, &ItemFloatingBox::State_Done);
    }

    // Nor do the hero's stars and hearts.
    EXPECT_FALSE(InvincibilityStar::SpawnOn(*HXStage::currentStage->GetPlayerInstance_HXPlayer(), 0));
    // With no pool to draw from, both spawn calls must hand back something that tests as false.
    EXPECT_FALSE(Heart::SpawnPlus({0, 0}));
    Step();
}

}  // namespace
}  // namespace headlong
