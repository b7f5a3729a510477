/*
 * Sets an enemy's blow against the driven mech's weak point and tells two answers apart: Strike's
 * count, which says at once whether the blow was queued, and the weak point's health, which shows
 * two ticks later whether the box met it.
 */
#include "game/enemies/base/mech_blow.hpp"

#include "game/player/mech/mech_test.hpp"

namespace headlong {
namespace {

class MechBlowTest : public MechTest {};

TEST_F(MechBlowTest, AnEnemysBlowReachesTheMechsWeakPointOnlyWhereItsBoxMeetsItAndWhileItCanBeHurt) {
    Drive();
    const Ref<TestEnemy> enemy = PlaceEnemy({40, 0});
    const float health = mech->weakPoint->health;
    const MechBlow wide{.box = HXHitBox::Around(80, 80), .damage = 2};
    const MechBlow tiny{.box = HXHitBox::Around(2, 2), .damage = 2};
    enemy->position = mech->weakPoint->position + Vec2(300, 0);
    EXPECT_EQ(tiny.Strike(*enemy), 1) << "queued, for the weak point to test";
    Step(2);
    EXPECT_EQ(mech->weakPoint->health, health) << "its box was far off";

    enemy->position = mech->weakPoint->position;
    EXPECT_EQ(wide.Strike(*enemy), 1);
    Step(2);
    EXPECT_FLOAT_EQ(mech->weakPoint->health, health - 2);
    EXPECT_GT(mech->weakPoint->invincibility, 0);
    // The blow that landed left invincibility above 0, so this one is turned away before it is
    // queued; the miss above still counted 1.
    EXPECT_EQ(wide.Strike(*enemy), 0) << "not while its weak point is invincible";

    const CustomDamageInstance blow = wide.For(*enemy);
    EXPECT_EQ(blow.faction, enemy->faction);
    EXPECT_EQ(blow.attackKnockback, Vec2(4, 4.5f));
    ASSERT_TRUE(blow.spark);
    EXPECT_EQ(blow.spark->source, enemy->position);
}

}  // namespace
}  // namespace headlong
