/*
 * Hangs a pair of jaws above or beside the hero and checks its warning, fall, bite and return.
 * `Meet` builds the stage and fills `jaws` and `striker`, which the tests then read and set
 * directly. The spikes hurt during the fall and the bite takes over once the jaws are open, so the
 * checks on the hitboxes depend on waiting for the right state first.
 */
#include "game/enemies/water/jawdrop.hpp"

#include "game/items/effects/shade.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class JawdropTest : public PlayerTest {
protected:
    /// Once the hero stands ready, as a placed one would be met.
    void Meet(Vec2 at, std::string_view fields = "", std::string_view more = "") {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}\n{}", more));
        HXStage::timeEnabled = true;
        striker = FindObject<TestStriker>("Striker");
        jaws = Place<Jawdrop>(
            fmt::format("{{template: Jawdrop, at: [{}, {}], Jawdrop: {{{}}}}}", at.x, at.y, fields));
        Step();
        HXStage::ValidateStageListPos(jaws);
    }

    Ref<Jawdrop> jaws;
    Ref<TestStriker> striker;
};

TEST_F(JawdropTest, DropsOnAHeroBelowHangingEightTicksFallsAtMostTwentyAndOpensItsJawsToBite) {
    // Without patrol speed it stays straight above the hero, 240 pixels up, and the drop can't
    // miss sideways.
    Meet(kStart + Vec2(0, 240), "patrolVelocity: 0");
    StepUntil([&] { return jaws->state == &Jawdrop::State_Falling; });
    EXPECT_TRUE(jaws->hbSpike.enabled);
    EXPECT_FALSE(jaws->hbBlock.enabled);
    const float height = jaws->position.y;
    Step(8);
    EXPECT_EQ(jaws->position.y, height) << "it hangs under its warning first";
    const float petals = player->health;
    // The fall speed is checked at each poll, not just at the end. The limit leaves 0.375 of slack
    // beyond twenty, so -20.375 still passes.
    StepUntil([&] {
        EXPECT_GE(jaws->velocity.y, -20.0f - 0.375f);
        return jaws->state == &Jawdrop::State_Open;
    });
    EXPECT_LT(player->health, petals) << "its spikes came down on the hero";
    EXPECT_FALSE(jaws->hbSpike.enabled);
    EXPECT_FALSE(jaws->hbAttack.enabled) << "not until the jaws are open";
    // The open state begins before the jaws have finished turning. The bite is switched on when
    // they stand at 90 and -90 degrees and the scale is back at 1.
    StepUntil([&] { return jaws->hbAttack.enabled; });
    EXPECT_EQ(jaws->childLeft->angle, 90);
    EXPECT_EQ(jaws->childRight->angle, -90);
    EXPECT_TRUE(jaws->hbBlock.enabled);
    EXPECT_EQ(jaws->scale.x, 1);
    EXPECT_EQ(jaws->scale.y, 1);
}

TEST_F(JawdropTest, AHeroBesideTheOpenJawsIsBittenOneOnItsCrownIsNotAndABlockedBlowMakesItTaunt) {
    Meet(kStart + Vec2(200, 0), "patrolVelocity: 0, respawnEnabled: true");
    // Put into the fall by hand, since the hero stands 200 pixels aside and is not there to be
    // dropped on.
    jaws->shootTimer = 0;
    jaws->state = &Jawdrop::State_Falling;
    StepUntil([&] { return jaws->hbAttack.enabled; }, 300);
    // Any invincibility left from before would hide the bite.
    player->invincibilityTime = 0;
    player->position = jaws->position + Vec2(-50, -4);
    float petals = player->health;
    Step(2);
    EXPECT_LT(player->health, petals) << "bitten beside it";

    // Health is filled up and the invincibility from the bite has to run out first; otherwise
    // unchanged health on the crown would prove nothing.
    player->health = player->healthMax;
    StepUntil([&] { return player->invincibilityTime <= 0; });
    player->position = jaws->position + Vec2(0, 30);
    // Standing still, the hero is still 30 pixels above the centre when the single tick is played.
    player->velocity = {0, 0};
    petals = player->health;
    Step();
    EXPECT_EQ(player->health, petals) << "on its weak point, between the jaws";

    // A blockable blow from the side is stopped: it starts the taunt and takes no health, which
    // stays at 4 in spite of a damage of 1.
    striker->options.canBeBlocked = true;
    striker->Strike(jaws->position + Vec2(60, 0), Hit{.damage = 1, .invincibility = 10});
    Step(2);
    EXPECT_GT(jaws->turnTimer, 20) << "it taunts";
    EXPECT_EQ(jaws->health, 4);
}

TEST_F(JawdropTest, ItsFallStopsOnceAsItEntersTheWaterAndFarOutOfViewItGoesBackUp) {
    Meet(kStart + Vec2(0, 240), "patrolVelocity: 0, respawnEnabled: true, targetWaterSurface: Lake",
         "- {template: Water Surface, name: Lake, at: [0, -700]}");
    // The stop in the water is a pause, not the end of the fall: it goes on from there and still
    // reaches the open state.
    StepUntil([&] { return jaws->inWater; }, 300);
    EXPECT_EQ(jaws->velocity.y, 0);
    StepUntil([&] { return jaws->state == &Jawdrop::State_Open; });

    // The view has to leave and come back. Three ticks at 3000 pixels to the right are enough for
    // it to count as out of view, and it is then awaited at its spawn point with the jaws closed.
    const Vec2 far = jaws->spawnPoint + Vec2(3000, 0);
    HXCamera::stageCamera->object->SetPosition(far);
    player->position = far;
    Step(3);
    HXCamera::stageCamera->object->SetPosition(jaws->spawnPoint);
    player->position = kStart;
    StepUntil([&] { return jaws->state == &Jawdrop::State_Default; });
    EXPECT_EQ(jaws->position.x, jaws->spawnPoint.x);
    EXPECT_EQ(jaws->childLeft->angle, 0);
    EXPECT_FALSE(jaws->hbAttack.enabled);
}

TEST_F(JawdropTest, BeatenItFallsWithoutSpinningAndLeavesAShade) {
    Meet(kStart + Vec2(200, 120));
    Step();
    striker->Strike(jaws->position, Hit{.damage = 100, .knockback = {2, 4}});
    StepUntil([&] { return jaws->state == &EnemyBase::State_Death; });
    EXPECT_EQ(jaws->invincibility, 0) << "no kill invincibility";
    // The angle is checked at each poll until the shade appears, so a spin at any moment of the
    // fall would show.
    StepUntil([&] {
        EXPECT_EQ(jaws->angle, 0);
        return CountActive<Shade>() > 0;
    });
}

}  // namespace
}  // namespace headlong
