/*
 * Puts the hero in the way of light screens and swinging capsules and checks their timing, their
 * colliders and how they throw him. A screen panel is followed through the sign of its light
 * timer: above zero it is lit, below zero it has run out, and back at zero it is about to go idle.
 * A capsule goes from State_Default through carrying its rider to State_End and back, with
 * angleOffset as the measure of its swing. Most waits use StepUntil with a tick limit, so the
 * tests rest on states reached rather than on exact durations.
 */
#include <gmock/gmock.h>

#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/stage_objects/go/go_capsule.hpp"
#include "game/stage_objects/go/go_light_screen.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using LightScreenTest = PlayerTest;

TEST_F(LightScreenTest, AHeroOnALitPanelKeepsItLitThenItRunsDownTurnsSolidAndGoesBackToIdle) {
    Play(HXCharacterID::ZERIV, "- {template: Light Screen, name: Screen, at: [1400, -760]}\n");
    GOLightScreen& screen = *FindObject<GOLightScreen>("Screen");
    SpriteRenderer& panel = *screen.lightPanels[1];
    soundsPlayed.clear();
    player->position.x = 1400;
    Step(60);
    // After 60 ticks of contact the timer is only one below full, so touching the panel keeps
    // refilling it.
    EXPECT_EQ(screen.lightTimers[1], screen.lightDuration - 1) << "the hero stands in it";
    // Either of two sounds may play for a touch, so the counts are added up. A sound repeated on
    // later ticks would push the sum above 2.
    EXPECT_EQ(
        std::ranges::count(soundsPlayed, "Panel Touch A") + std::ranges::count(soundsPlayed, "Panel Touch B"),
        2)
        << "one sound for each of the two panels he touches, at the first touch";
    EXPECT_EQ(panel.sprite->name, "Light Panel 3") << "the brightest frame";
    // The screen stays ALWAYS_ACTIVE while a panel is running, and returns to XY_RANGE once the
    // panel is idle at the end of the test.
    EXPECT_EQ(screen.activationMode, ALWAYS_ACTIVE);

    player->position.x = 1800;
    StepUntil([&] { return screen.lightTimers[1] < 0; }, 60);
    EXPECT_EQ(panel.sprite->name, "Light Panel 0") << "frame 0 for the tick in which it runs out";
    EXPECT_FALSE(screen.colliderPanel[1]->IsEnabled());
    Step();
    EXPECT_EQ(panel.sprite->name, "Light Block");
    EXPECT_TRUE(screen.colliderPanel[1]->IsEnabled()) << "solid from the next tick";
    // The timer climbs from below zero back to 0 during the solid phase. On the tick it gets there
    // the panel still shows violet; its collider is off one tick later.
    StepUntil([&] { return screen.lightTimers[1] == 0; }, 130);
    EXPECT_EQ(panel.color, (Color{0.5f, 0, 1, 1})) << "violet as its time runs out";
    Step();
    EXPECT_FALSE(screen.colliderPanel[1]->IsEnabled());
    EXPECT_EQ(screen.activationMode, XY_RANGE);
}

TEST_F(LightScreenTest, AnExplosivePanelBurstsAndHurtsOnlyInTheFiveTicksAfter) {
    struct Case {
        int ticksAfter;
        bool hurts;
    };
    // The cases stand on both sides of the limit. The hero is put back after the wait and given 2
    // ticks, so a wait of 4 has him inside from the fifth tick after the burst, and a wait of 6
    // only from the seventh.
    for (const Case c : {Case{0, true}, Case{4, true}, Case{6, false}}) {
        Play(HXCharacterID::VADOD, "- {template: Explosive Light Screen, name: Screen, at: [1600, -800]}\n");
        GOLightScreen& screen = *FindObject<GOLightScreen>("Screen");
        player->position.x = 1600;
        Step();
        // One tick of contact is enough to light the panel. He then leaves, so that the burst
        // itself cannot touch him before health is read.
        player->position.x = 1300;
        ASSERT_GT(screen.lightTimers[0], 0);
        StepUntil([&] { return screen.lightTimers[0] < 0; }, 60);
        EXPECT_TRUE(FindFirst<Explosion>()) << "at " << c.ticksAfter;
        EXPECT_FALSE(screen.colliderPanel[0]->IsEnabled()) << "it never stands solid";
        Step(c.ticksAfter);
        const float health = player->health;
        player->position.x = 1600;
        // Leftover invincibility would hide a hit and make a hurting case look harmless.
        player->invincibilityTime = 0;
        Step(2);
        EXPECT_EQ(player->health < health, c.hurts) << c.ticksAfter << " ticks after the burst";
    }
}

/// A capsule whose hub is at the hero's height plus the arm's length, so that its capsule hangs on the
/// floor in his way.
class CapsuleTest : public PlayerTest {
protected:
    GOCapsule& PlayCapsule(std::string_view which, HXCharacterID hero = HXCharacterID::ZERIV) {
        Play(hero, fmt::format("- {{template: {}, name: Chandelier, at: [1400, -652]}}\n", which));
        return *FindObject<GOCapsule>("Chandelier");
    }

    // Places the hero 55 short of the capsule's x of 1400, on the side he is coming from: 1345
    // when running right, 1455 when running left. A speed of 0 counts as running left.
    void RunInto(float groundSpeed) {
        player->position.x = groundSpeed > 0 ? 1345 : 1455;
        player->groundVel = groundSpeed;
        player->direction = groundSpeed > 0 ? FACING_RIGHT : FACING_LEFT;
    }
};

TEST_F(CapsuleTest, AHeroRunningInAgainstItsExitIsSwungHalfATurnUpAndThrownBackTheOtherWay) {
    GOCapsule& capsule = PlayCapsule("Capsule Left");
    RunInto(10);
    StepUntil([&] { return capsule.Rider() != nullptr; }, 30);
    // Ground speed divided by the arm's length gives the turning speed, so a longer arm turns more
    // slowly for the same run.
    EXPECT_NEAR(capsule.moveSpeed, 10 / capsule.distanceFromCenter, 0.5f);
    StepUntil([&] { return capsule.state == &GOCapsule::State_End; }, 120);
    // Equality means the swing ends on the half turn itself, not a fraction of a tick beyond it.
    EXPECT_EQ(capsule.angleOffset, GOCapsule::kHalfTurn);
    EXPECT_GT(player->position.y, capsule.object->Position().y + 100) << "thrown from the top of the turn";
    EXPECT_LT(player->velocity.x, -8);
    EXPECT_EQ(player->direction, FACING_LEFT);
    EXPECT_FALSE(capsule.Rider());
    StepUntil([&] { return capsule.state == &GOCapsule::State_Default; }, 300);
    EXPECT_EQ(capsule.angleOffset, 0);
}

TEST_F(CapsuleTest, AHeroMovingTheWayOfItsExitIsNotCaughtAndAJumpLeavesAtOnce) {
    GOCapsule& capsule = PlayCapsule("Capsule Left", HXCharacterID::DADAZ);
    RunInto(-10);
    // At 10 a tick, 20 ticks are enough to carry him from 1455 past the capsule at 1400, so he had
    // the chance to be caught.
    Step(20);
    EXPECT_FALSE(capsule.Rider()) << "moving toward its exit";

    RunInto(10);
    StepUntil([&] { return capsule.Rider() != nullptr; }, 30);
    // Multiplying by the arm's length turns the swing back into a speed along the path. It is read
    // before the jump, while the capsule still carries him.
    const float m = capsule.moveSpeed * capsule.distanceFromCenter;
    Tap(kJump);
    Step();
    EXPECT_EQ(capsule.state, &GOCapsule::State_End);
    // A swing worth 10 gives -(10 * 0.7) - 8 = -15: leftward, although he came in running right.
    EXPECT_NEAR(player->velocity.x, -(m * 0.7f) - 8, 1) << "almost its entry speed, turned round";
}

TEST_F(CapsuleTest, ASlowEntryStallsSwingsBackAndThrowsTheHeroOutWhereHeCameIn) {
    GOCapsule& capsule = PlayCapsule("Capsule Left");
    RunInto(3);
    StepUntil([&] { return capsule.Rider() != nullptr; }, 60);
    float highest = 0;
    // The peak is gone by the time the capsule lets go, so the condition, tested as the ticks go
    // by, records it on the way.
    StepUntil(
        [&] {
            highest = std::max(highest, capsule.angleOffset);
            return capsule.state == &GOCapsule::State_End;
        },
        300);
    EXPECT_LT(highest, GOCapsule::kHalfTurn);
    EXPECT_EQ(capsule.angleOffset, 0);
    EXPECT_LT(player->velocity.x, 0) << "thrown out in its exit direction all the same";
}

}  // namespace
}  // namespace headlong
