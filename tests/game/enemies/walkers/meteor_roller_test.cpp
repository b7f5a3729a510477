/*
 * Plays a roller through its whole course: waiting, falling in, crashing, rolling in flames, then
 * going back to wait or being killed. `Meet` prepares the stage, with room for extra entries such
 * as water, and must run before `FlamesShown` or any read of `roller`. The spot given to `Meet` is
 * where the roller crashes, and the fall begins 800 pixels above and to one side of it.
 */
#include "game/enemies/walkers/meteor_roller.hpp"

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class MeteorRollerTest : public PlayerTest {
protected:
    /// Once the hero stands ready, as a placed one would be met.
    void Meet(Vec2 at, std::string_view fields = "", std::string_view more = "") {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}\n{}", more));
        HXStage::timeEnabled = true;
        striker = FindObject<TestStriker>("Striker");
        roller = Place<MeteorRoller>(fmt::format(
            "{{template: MeteorRoller, at: [{}, {}], MeteorRoller: {{{}}}}}", at.x, at.y, fields));
        Step();
        HXStage::ValidateStageListPos(roller);
    }

    // False as long as there is no first flame, or when either sprite is switched off. Just the
    // first reference is tested before both are read, so it counts on the two flames existing
    // together.
    bool FlamesShown() const {
        return roller->flameSpriteA && roller->flameSpriteA->childSprite->IsEnabled() &&
               roller->flameSpriteB->childSprite->IsEnabled();
    }

    Ref<MeteorRoller> roller;
    Ref<TestStriker> striker;
};

TEST_F(MeteorRollerTest, FallsInFromTheUpperLeftFor54TicksCrashesHurtingOnceAndRollsAwayInFlames) {
    const Vec2 spot = kStart + Vec2(40, -8);
    Meet(spot, "direction: FACING_RIGHT");
    StepUntil([&] { return roller->state == &MeteorRoller::State_Falling; });
    // The fall starts on the side opposite to the way it faces: facing right it comes from 800
    // pixels to the left, and as far above, so that it arrives already heading the way it will
    // roll.
    EXPECT_EQ(roller->position, spot + Vec2(-800, 800));
    EXPECT_TRUE(roller->hbWeakpoint.enabled);
    EXPECT_EQ(roller->activationMode, ALWAYS_ACTIVE);
    const float petals = player->health;
    // `StepUntil` returns the ticks it took, so this is the length of the fall counted from the
    // moment the falling state was seen.
    const int falling = StepUntil([&] { return roller->state == &MeteorRoller::State_Crash; });
    EXPECT_EQ(falling, 54);
    EXPECT_EQ(roller->position, spot);
    EXPECT_EQ(roller->direction, FACING_RIGHT);
    Step();
    EXPECT_EQ(player->health, petals - 0.5f) << "the crash hurts once, by fire";
    StepUntil([&] { return roller->state == &MeteorRoller::State_Active; });
    // During the fall, far from its spot, it was always active; rolling, it is bound to a range
    // again.
    EXPECT_EQ(roller->activationMode, XY_RANGE);
    EXPECT_EQ(roller->groundVel, 3.5f);
    Step();
    EXPECT_TRUE(FlamesShown());
    EXPECT_TRUE(roller->hbAttack.enabled);
    // The offset is negative while it faces right, which puts the flame on its left.
    EXPECT_EQ(roller->flameSpriteA->xOffset, -30) << "trailing behind it";
}

TEST_F(MeteorRollerTest, AHeroExactlyAtTheEdgeOfItsRangeDoesNotBringItDownAndFacingLeftItComesFromTheRight) {
    // The hero stands at `kStart`, 280 pixels away. A distance of 280 does not set it off; one
    // pixel nearer, at 279, does.
    Meet(kStart + Vec2(280, 0), "direction: FACING_LEFT");
    Step(5);
    EXPECT_EQ(roller->state, &MeteorRoller::State_Default) << "the range is strict";
    player->position.x += 1;
    StepUntil([&] { return roller->state == &MeteorRoller::State_Falling; });
    EXPECT_EQ(roller->position, kStart + Vec2(280 + 800, 800));
}

TEST_F(MeteorRollerTest, UnderWaterItShowsNoFlamesAndBurnsNobodyAndAFountainThrowsItUp) {
    Meet(kStart + Vec2(100, -8), "direction: FACING_RIGHT, targetWaterSurface: Lake",
         "- {template: Water Surface, name: Lake, at: [0, -700]}\n"
         "- {template: Water Fountain, name: Jet, at: [1250, -712]}");
    // Under water it bounces at half speed and falls at half the pull.
    StepUntil([&] { return roller->state == &MeteorRoller::State_Active; });
    Step();
    EXPECT_TRUE(roller->inWater);
    EXPECT_FALSE(FlamesShown());
    EXPECT_FALSE(roller->hbAttack.enabled);
    // Off the ground and moving up can't come from rolling on the flat, so this is the moment the
    // jet takes hold. The longer limit leaves time to roll there.
    StepUntil([&] { return !roller->onGround && roller->velocity.y > 0; }, 300);
    EXPECT_NEAR(roller->position.x, 1250, 60) << "the fountain's jet threw it up";
    StepUntil([&] { return roller->onGround; }, 300);
    EXPECT_GT(roller->position.x, 1250) << "and it rolls on beyond";
}

TEST_F(MeteorRollerTest, FarOutOfViewItWaitsAgainWhereItCrashedAndKilledRollingItLosesItsFlames) {
    const Vec2 spot = kStart + Vec2(200, -8);
    Meet(spot, "direction: FACING_RIGHT");
    StepUntil([&] { return roller->state == &MeteorRoller::State_Active; }, 300);
    // The view runs off to the left, as a hero's does, until the roller is far beyond it.
    Vec2 view = spot;
    // The condition also does the moving: with each check the camera and the hero go 20 pixels
    // further left, 1000 pixels after 50 checks, until the roller reports that it is ready to
    // reset.
    StepUntil([&] {
        view.x -= 20;
        HXCamera::stageCamera->object->SetPosition(view);
        player->position = view;
        return roller->comingBack.readyToReset;
    });
    // Being ready is not yet the reset; the roller is seen waiting at its spot after the view has
    // come back to it.
    HXCamera::stageCamera->object->SetPosition(spot);
    player->position = spot;
    StepUntil([&] { return roller->state == &MeteorRoller::State_Default; });
    EXPECT_EQ(roller->position, spot);
    EXPECT_EQ(roller->direction, FACING_RIGHT);
    EXPECT_FALSE(FlamesShown());

    // From `kStart` the spot is 200 pixels away, inside the 280 of its range, so it comes down a
    // second time.
    player->position = kStart;
    StepUntil([&] { return roller->state == &MeteorRoller::State_Active; }, 300);
    // Taken before the kill, because the flame is to be checked after the roller has dropped it. A
    // `Ref` tests false once its object is destroyed.
    const Ref<Object> flame = roller->flameSpriteA->object;
    roller->invincibility = 0;
    striker->Strike(roller->position, Hit{.damage = 100, .knockback = {2, 4}});
    Step(2);
    EXPECT_EQ(roller->state, &EnemyBase::State_Death);
    EXPECT_FALSE(flame) << "its flames went out with it";
    EXPECT_TRUE(roller->animator->IsPlaying("Destroyed"));
    StepUntil([&] { return CountActive<ItemCore>() > 0; });
}

}  // namespace
}  // namespace headlong
