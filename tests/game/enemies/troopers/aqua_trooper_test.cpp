/*
 * Takes an AquaTrooper through its attacks, its guard, and its death with and without respawn. The
 * attack test follows nextAttack through 0, 1 and 2, then -1 after the landing and 0 again on
 * walking. The other tests use a striker to deliver a blow or a freeze at the trooper's position
 * and read its state, health or animation after the following ticks. Stage time is switched on at
 * placement, and the respawn test moves camera and hero away to let it return.
 */
#include "game/enemies/troopers/aqua_trooper.hpp"

#include "engine/animation/animator.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class AquaTrooperTest : public PlayerTest {
protected:
    // The text in fields goes inside the trooper's own braces: "respawnEnabled: true" becomes
    // AquaTrooper: {respawnEnabled: true}. An empty text leaves the template's values as they are.
    void Place(std::string_view fields) {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: AquaTrooper, name: Trooper, at: [1300, -776], AquaTrooper: {{{}}}}}\n"
                         "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}",
                         fields));
        HXStage::timeEnabled = true;  // as the title card leaves
        trooper = FindObject<AquaTrooper>("Trooper");
        striker = FindObject<TestStriker>("Striker");
    }

    Ref<AquaTrooper> trooper;
    Ref<TestStriker> striker;
};

TEST_F(AquaTrooperTest, RunsInSlashesTwiceThenLeapsSpinningAndLandsWalking) {
    Place("");
    StepUntil([&] { return trooper->state == &AquaTrooper::State_Attack; });
    EXPECT_EQ(trooper->nextAttack, 0);
    EXPECT_EQ(trooper->direction, FACING_LEFT) << "it faces the hero";
    EXPECT_TRUE(trooper->animator->IsPlaying("Attack1"));
    StepUntil([&] { return trooper->nextAttack == 1; });
    EXPECT_TRUE(trooper->animator->IsPlaying("Attack2"));
    StepUntil([&] { return trooper->state == &AquaTrooper::State_Walk; });
    EXPECT_EQ(trooper->nextAttack, 2);
    StepUntil([&] { return trooper->state == &AquaTrooper::State_AttackStart; }, 600);
    StepUntil([&] { return trooper->state == &AquaTrooper::State_Attack; });
    EXPECT_FALSE(trooper->onGround) << "the spin is a leap";
    EXPECT_TRUE(trooper->hbAttack.enabled);
    EXPECT_EQ(trooper->hbWeakpoint.top, 16) << "curled, only the ball can be struck";
    // The value -1 marks the end of the leap; it is gone again by the time the trooper walks, when
    // 0 starts the round anew.
    StepUntil([&] { return trooper->nextAttack == -1; });
    EXPECT_TRUE(trooper->onGround);
    StepUntil([&] { return trooper->state == &AquaTrooper::State_Walk; });
    EXPECT_EQ(trooper->nextAttack, 0);
    EXPECT_EQ(trooper->hbWeakpoint.top, 36) << "standing, its head can be struck again";
    EXPECT_LT(player->health, player->healthMax) << "its blade found the hero";
}

TEST_F(AquaTrooperTest, AHardBlowHoldsItStillUntilTheInvincibilityFallsToFour) {
    Place("");
    // It must be moving first, or the unchanged position below would prove nothing.
    StepUntil([&] { return trooper->state == &AquaTrooper::State_Walk && trooper->groundVel != 0; });
    // Enough health that the blow of 1 leaves it alive to guard.
    trooper->health = 100;
    striker->Strike(trooper->position, Hit{.damage = 1, .invincibility = 12});
    Step();
    ASSERT_GT(trooper->invincibility, 4);
    ASSERT_EQ(trooper->health, 99);
    ASSERT_EQ(trooper->state, &AquaTrooper::State_Block) << "it raises its guard";
    const Vec2 at = trooper->position;
    // Stops at 5 or less, so the single step after the loop is the one that brings it to 4 and
    // lets the animation run again.
    while (trooper->invincibility > 5) {
        Step();
        EXPECT_EQ(trooper->position, at);
        EXPECT_EQ(trooper->animator->speed, 0);
    }
    Step();
    EXPECT_EQ(trooper->animator->speed, 1);
}

TEST_F(AquaTrooperTest, KilledInIceItHidesAndComesBackThawedOnceTheViewIsFarAway) {
    Place("respawnEnabled: true, faction: Alien");
    striker->Freeze(trooper->position);
    Step();
    ASSERT_EQ(trooper->state, &EnemyBase::State_Frozen);
    Step(2);
    striker->Strike(trooper->position, Hit{.damage = 100, .knockback = {2, 4}});
    StepUntil([&] { return trooper->state == &AquaTrooper::State_Hide; });
    EXPECT_EQ(CountActive<Explosion>(), 0) << "it sinks without a blast";
    ASSERT_EQ(CountActive<Shade>(), 1);
    EXPECT_TRUE(Shade::Active().First()->isEyeball);
    EXPECT_FALSE(trooper->CanBeTargeted());
    Step(10);
    EXPECT_EQ(trooper->state, &AquaTrooper::State_Hide) << "not while the view is near";

    // Both go 2000 to the right of the trooper's place, to x 3300, and the wait then ends with its
    // return.
    HXCamera::stageCamera->object->SetPosition(Vec2(1300 + 2000, -776));
    player->position.x = 1300 + 2000;
    StepUntil([&] { return trooper->state != &AquaTrooper::State_Hide; });
    // It returns to where it was placed, whatever way the blow threw it.
    EXPECT_EQ(trooper->position, Vec2(1300, -776));
    EXPECT_EQ(trooper->health, 4);
    EXPECT_FALSE(trooper->frozen) << "so that it pursues again and has its own box";
    EXPECT_EQ(trooper->freezeTimer, 0);
    EXPECT_TRUE(trooper->CanBeTargeted());
}

TEST_F(AquaTrooperTest, WithoutRespawnItIsGoneForGood) {
    Place("");
    striker->Strike(trooper->position, Hit{.damage = 100, .knockback = {2, 4}});
    StepUntil([&] { return !trooper->object->IsActive(); });
    // When it goes inactive it is not in the death state that enemies share.
    EXPECT_NE(trooper->state, &EnemyBase::State_Death);
}

}  // namespace
}  // namespace headlong
