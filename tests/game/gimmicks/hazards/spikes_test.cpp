/*
 * Tests spiked terrain and retractable spikes for when they hurt and on which faces. Terrain is
 * built from a path text and placed in the running stage, and the player is dropped onto it or
 * walked into it. A hit shows as lost health or as fresh invincibility time, so loops that watch
 * for hits clear that time before each step. PointOnEdge is checked directly on a table of points.
 */
#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "game/gimmicks/hazards/retractible_spikes.hpp"
#include "game/gimmicks/hazards/spike_terrain.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class SpikesTest : public PlayerTest {
protected:
    // The path is quoted because it contains commas, which would otherwise split the surrounding
    // map. The default fields value is an empty map, leaving the template's own settings alone.
    Ref<SpikeTerrain> PlaceTerrain(std::string_view templateName, Vec2 at, std::string_view path,
                                   std::string_view fields = "{}") {
        return Place<SpikeTerrain>(
            fmt::format("{{template: {}, at: [{}, {}], PathTerrain: {{path: '{}'}}, "
                        "SpikeTerrain: {}}}",
                        templateName, at.x, at.y, path, fields));
    }

    // Lets the player fall from a standstill until they touch ground. The point must therefore be
    // above the surface meant, and callers that care check colliderGround afterwards.
    void DropOnto(Vec2 at) {
        player->position = at;
        player->onGround = false;
        player->velocity = {};
        StepUntil([&] { return player->onGround; });
    }
};

TEST_F(SpikesTest, AChargedFloorArmsOnTouchHurtsThroughItsWindowAndResets) {
    Play(HXCharacterID::DADAZ);
    // Delay 30 and a window of 20: harmless at first, biting from 30 to 50, disarmed once past 80.
    const auto floor = PlaceTerrain("Charged Floor", kStart + Vec2(400, 0), "by 320 0, fill -16");
    player->invincibilityTime = 0;
    // 160 is the middle of the floor's 320 pixels, well away from both ends.
    DropOnto(Vec2(floor->object->Position()) + Vec2(160, 40));
    Step();
    ASSERT_TRUE(floor->isDelayActivated);
    // The tick that arms the floor does not count yet: the timer still reads 0.
    EXPECT_EQ(floor->delayTimer, 0);
    const float fullHealth = player->health;

    std::vector<float> hurtAt;
    float lastDelay = 0;
    for (int tick = 0; tick < 90 && floor->isDelayActivated; ++tick) {
        const float before = player->health;
        player->invincibilityTime = 0;  // so that every tick of the window shows
        // Putting the player back in the middle each tick stops knock-back from carrying them off
        // the floor.
        player->position.x = floor->object->Position().x + 160;
        Step();
        if (player->health < before) hurtAt.push_back(floor->delayTimer);
        // Disarming resets the timer to 0, so the last value is kept only while the floor is
        // armed. That leaves 80 in lastDelay.
        if (floor->isDelayActivated) lastDelay = floor->delayTimer;
        // The window deals many hits in a row, so health is refilled before it runs out and a KO
        // ends the run.
        if (player->health <= 1) player->health = fullHealth;
    }
    ASSERT_FALSE(hurtAt.empty());
    // Both ends of the window bite: the first hit comes at 30 and the last at 30 + 20 = 50.
    EXPECT_EQ(hurtAt.front(), 30);
    EXPECT_EQ(hurtAt.back(), 50);
    EXPECT_EQ(lastDelay, 80);
    EXPECT_FALSE(floor->isDelayActivated);
    EXPECT_EQ(floor->delayTimer, 0);

    // Forcing an armed trap changes nothing; a disarmed one arms without a touch.
    floor->ForceDelayActivation(10);
    EXPECT_TRUE(floor->isDelayActivated);
    const float armedAt = floor->delayTimer;
    // The second call passes a different value, 40, so that a timer wrongly taken over would show.
    floor->ForceDelayActivation(40);
    EXPECT_EQ(floor->delayTimer, armedAt);
}

TEST_F(SpikesTest, OnlyTheSpikedFacesHurt) {
    Play(HXCharacterID::DADAZ);
    // A pillar spiked on its sides, with a safe top.
    const auto pillar = PlaceTerrain("Spike Terrain", kStart + Vec2(300, -32),
                                     "by 0 128, by 64 0, by 0 -128, close", "{noFloorCheck: true}");
    // The pillar is 64 wide and 128 high, so 32 across and 200 up is above the middle of its top.
    DropOnto(Vec2(pillar->object->Position()) + Vec2(32, 200));
    // Makes sure that the player stands on the pillar itself; on the plain ground beside it the
    // check below would pass for no reason.
    ASSERT_EQ(player->colliderGround, pillar->collider);
    const float health = player->health;
    Step(20);
    EXPECT_EQ(player->health, health);
    EXPECT_EQ(player->invincibilityTime, 0);

    // Walking off its edge and into its side hurts.
    player->position = {pillar->object->Position().x - 100, kStart.y};
    // The walk starts 100 pixels left of the pillar at ground height, so the first contact is with
    // its side.
    Hold(kRight);
    StepUntil([&] { return player->health < health; }, 120);
    ReleaseAll();
    EXPECT_LT(player->health, health);
}

TEST_F(SpikesTest, AStretchAuthoredToFaceNoWayIsSafeWhateverItsSlope) {
    Play(HXCharacterID::DADAZ);
    // A spiked mound whose sloping top is authored safe: its normal says floor, its segment says none.
    const auto mound = PlaceTerrain("Spike Terrain", kStart + Vec2(300, -32),
                                    "by 32 32, face None, by 64 8, face auto, by 32 -40, close");
    // A face setting applies to the segments after it. The safe one runs from x 32 to 96, and 64
    // is its middle.
    DropOnto(Vec2(mound->object->Position()) + Vec2(64, 200));
    ASSERT_EQ(player->colliderGround, mound->collider);
    const float health = player->health;
    Step(20);
    EXPECT_EQ(player->health, health);

    // Its spiked slope still hurts.
    player->invincibilityTime = 0;
    // x 12 is on the first segment, which climbs from 0 to 32 before any face setting and so keeps
    // its spikes.
    DropOnto(Vec2(mound->object->Position()) + Vec2(12, 200));
    StepUntil([&] { return player->health < health; }, 30);
    EXPECT_LT(player->health, health);
}

TEST_F(SpikesTest, AThornPatchHurtsWhoeverIsInItsBoxAndItsScaleGrowsTheBox) {
    Play(HXCharacterID::DADAZ);
    const auto thorns = Place<SpikeTerrain>(
        fmt::format("{{template: Thorn Patch, at: [{}, {}], scale: [2, 1]}}", kStart.x + 120, kStart.y));
    const float health = player->health;
    // 120 pixels from the patch the player is outside its reach of 88, so nothing may happen yet.
    Step(5);
    EXPECT_EQ(player->health, health);
    // Its box reaches 88 pixels to either side at twice its width.
    player->position.x = kStart.x + 120 - 80;
    // 80 pixels is inside the doubled reach of 88 but outside the 44 of an unscaled patch, so the
    // hit proves that the scale counts.
    StepUntil([&] { return player->health < health; }, 5);
    EXPECT_EQ(player->health, health - 1);
    EXPECT_FALSE(thorns->isDelayActivated);
}

TEST_F(SpikesTest, PointOnEdgeAllowsOnlyTheTolerance) {
    struct Case {
        Vec2 q, a, b;
        bool on;
    };
    // The tolerance works across the edge and not along it: 0.005 beside the line is on, while
    // 10.005 on an edge ending at 10 is off. An edge of no length holds just its own point.
    const Case cases[] = {
        {{5, 0}, {0, 0}, {10, 0}, true},     {{5, 0.005f}, {0, 0}, {10, 0}, true},
        {{5, 0.5f}, {0, 0}, {10, 0}, false}, {{10.005f, 0}, {0, 0}, {10, 0}, false},
        {{11, 0}, {0, 0}, {10, 0}, false},   {{3, 3}, {0, 0}, {6, 6}, true},
        {{1, 1}, {1, 1}, {1, 1}, true},      {{1, 2}, {1, 1}, {1, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpikeTerrain::PointOnEdge(c.q, c.a, c.b), c.on) << c.q.x << "," << c.q.y;
    }
}

TEST_F(SpikesTest, RetractableSpikesHurtOnlyWhileOutAndOnlyOnTheirFace) {
    // They switch themselves off at the start, and the stage switches them on within range.
    Play(HXCharacterID::DADAZ,
         "- {template: Retractable Spikes, at: [1300, -768]}\n"
         "- {template: Retractable Spikes, at: [1400, -768], RetractibleSpikes: {angle: 45}}");
    Ref<RetractibleSpikes> spikes;
    Ref<RetractibleSpikes> tilted;
    // The two are told apart by angle, so the listing order does not matter.
    for (RetractibleSpikes& each : RetractibleSpikes::Active()) (each.angle == 0 ? spikes : tilted) = &each;
    ASSERT_TRUE(spikes && tilted);

    // Stand on it, safe from knock-back, and see when the cycle bites.
    std::vector<int> statesHurt;
    for (int tick = 0; tick < 240; ++tick) {
        player->invincibilityTime = 0;
        player->healthDamage = 0;
        // The player is set back on top each tick, 32 pixels plus half their height above the
        // centre, so the cycle runs with someone always in place.
        player->position = spikes->position + Vec2(0, 32 + player->halfHeight);
        player->velocity = {};
        Step();
        // Invincibility was cleared before the step, so a value above zero means a hit on this
        // very tick. The ground check leaves out hits taken while not standing on these spikes.
        if (player->colliderGround.Get() == static_cast<Collider*>(spikes->boxCollider.Get()) &&
            player->invincibilityTime > 0)
            statesHurt.push_back(spikes->openState);
        if (player->health <= 1) player->health = 5;
    }
    ASSERT_FALSE(statesHurt.empty());
    for (const int state : statesHurt) EXPECT_EQ(state, RetractibleSpikes::OPEN);
    EXPECT_GE(spikes->spikeTimer, 0);

    // Tilted spikes never hurt.
    const float health = player->health;
    // Health is not refilled in this loop, so a single hit in the 130 ticks would show in the
    // comparison after it.
    for (int tick = 0; tick < 130; ++tick) {
        player->invincibilityTime = 0;
        player->position = tilted->position + Vec2(0, 32 + player->halfHeight);
        Step();
    }
    EXPECT_EQ(player->health, health);
}

}  // namespace
}  // namespace headlong
