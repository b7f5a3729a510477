/*
 * Follows a rocket sled from boarding, along its rail and through its flight, to where it stops or
 * is wrecked. Each test starts a stage with the sled in it, walks the hero aboard with a held key,
 * then steps the game and reads the sled's state function, hitbox, flame and rider. The cases
 * cover a free run, a crash and return, ramming, the mirrored sled and a knocked-out rider. Tick
 * counts are exact in places, so a step added between two checks shifts the numbers after it.
 */
#include "game/gimmicks/rides/rocket_sled.hpp"

#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/player_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

class RocketSledTest : public PlayerTest {
protected:
    /// The stage lists only what it starts with, so the sled and what it meets are there from the start.
    Ref<RocketSled> PlayWithSled(HXCharacterID hero, std::string_view templateName, float x,
                                 std::string_view more = "") {
        // Doubled braces survive formatting as single ones, while the plain pairs take the
        // template, the x and the further objects. The name must match the one looked up below.
        Play(hero, fmt::format("- {{template: {}, name: Sled, at: [{}, -774]}}\n{}", templateName, x, more));
        return FindObject<RocketSled>("Sled");
    }

    // The key is let go as soon as the sled is on its rail, so the rest of the ride runs without
    // it. A left-facing sled needs the left key.
    void Board(const Ref<RocketSled>& sled, KeyCode way = kRight) {
        Hold(way);
        StepUntil([&] { return sled->state == &RocketSled::State_Rail; }, 120);
        Release(way);
    }
};

TEST_F(RocketSledTest, ItFiresOnTheThirtiethTickLeavesItsRailAndHandsItsRiderBackWhereItStops) {
    const auto sled = PlayWithSled(HXCharacterID::ZERIV, "Rocket Sled", 1150);
    Board(sled);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Sled Mount"), 1);
    EXPECT_TRUE(sled->hbBreak.enabled);
    Step();
    EXPECT_GE(HXCamera::stageCamera->screenShake, 4);
    EXPECT_EQ(player->position, sled->position + sled->playerOffset);
    // The step taken above was the first tick, so 29 more make the flame light on the thirtieth.
    EXPECT_EQ(StepUntil([&] { return sled->FlameLit(); }), 29) << "one tick on the rail has passed";

    // Keeps the last distance seen while still on the rail. Together with the distance on the
    // first flying tick it brackets the end of the rail: not past 165 before, past 165 after.
    float lastDistance = 0;
    StepUntil([&] {
        if (sled->state == &RocketSled::State_Rail) lastDistance = sled->distanceTravelled;
        return sled->state == &RocketSled::State_Flying;
    });
    EXPECT_LE(lastDistance, 165);
    EXPECT_GT(sled->distanceTravelled, 165);
    EXPECT_EQ(sled->angle, 15);
    // Terrain collision stays off for the first 19 ticks checked after the rail and is back on the
    // twentieth.
    Step(19);
    EXPECT_FALSE(sled->terrainCollision);
    Step();
    EXPECT_TRUE(sled->terrainCollision);

    // The sled lets go of its rider when it has all but stopped, so both speeds are checked as
    // small rather than zero.
    StepUntil([&] { return !sled->TargetPlayer(); }, 900);
    EXPECT_EQ(sled->state, &RocketSled::State_Inactive);
    EXPECT_LT(Abs(sled->velocity.x), 2);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_LT(Abs(player->velocity.x), 2.5f);
    EXPECT_FALSE(sled->FlameLit());
    EXPECT_GT(sled->position.x, 1800);
    Step(30);
    EXPECT_TRUE(player->onGround);
}

TEST_F(RocketSledTest, AWallWrecksItAndItComesBackUnlitOnceItsStartHasBeenOutOfSight) {
    const auto sled = PlayWithSled(
        HXCharacterID::DADAZ, "Rocket Sled", 1150,
        R"(- {template: Rock Terrain, at: [1800, -800], PathTerrain: {path: "by 0 600, by 64 0, by 0 -600, close"}})");
    Board(sled);
    Step();
    EXPECT_EQ(player->currentAnimation, "GrindRail");
    StepUntil([&] { return sled->state == &RocketSled::State_Death; }, 300);
    EXPECT_TRUE(sled->FlameLit()) << "it crashed while it burned";
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_EQ(player->currentAnimation, "Rolling");
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Sled Crash"), 1);
    StepUntil([&] { return sled->state == &RocketSled::State_Inactive; }, 300);
    // The wreck is parked at this far corner until it can return to its start.
    EXPECT_EQ(sled->position, Vec2(-1000, -1000));
    EXPECT_GT(CountActive<Explosion>(), 0);

    // Two conditions are told apart here: with the hero far off the sled stays inactive, and only
    // when he is back near its start at x 1150 does it wait there again.
    player->position = {5000, -768};
    Step(120);
    EXPECT_EQ(sled->state, &RocketSled::State_Inactive);
    player->position = {1000, -768};
    StepUntil([&] { return sled->state == &RocketSled::State_Waiting; }, 240);
    EXPECT_EQ(sled->position, Vec2(1150, -774));
    EXPECT_FALSE(sled->FlameLit());
    // The countdown is full again, the same thirty ticks that the first test measures.
    EXPECT_EQ(sled->initialWait, 30);
}

TEST_F(RocketSledTest, ItRamsEnemiesOnlyWhileRiddenAndFastAndSmashesBreakables) {
    const auto sled = PlayWithSled(HXCharacterID::ZERIV, "Rocket Sled", 1150,
                                   "- {template: Breakable Wall, name: Smashed Wall, at: [1700, -752]}");
    const auto wall = FindObject<HXBreakable>("Smashed Wall", Inactive::Include);
    const auto target = PlaceTarget({220, 6});
    // The target is stepped beside the waiting sled first, to show that touching it does no harm
    // before anyone rides.
    StepWith(*target, 5);
    EXPECT_EQ(target->health, 1000) << "a sled standing by";
    Board(sled);
    target->position = {1400, -762};
    // Stops on the first tick that costs health, so 950 means a single ram of 50 and not a sum of
    // several.
    for (int tick = 0; tick < 120 && target->health == 1000; ++tick) StepWith(*target, 1);
    EXPECT_EQ(target->health, 950);
    EXPECT_GT(Abs(sled->velocity.x), 2);
    StepUntil([&] { return wall->broken; }, 120);
    EXPECT_EQ(sled->state, &RocketSled::State_Flying) << "it goes on through";
    EXPECT_TRUE(sled->TargetPlayer());
}

TEST_F(RocketSledTest, ALeftFacingSledRunsItsRailRamAndThrustToTheLeft) {
    const auto sled = PlayWithSled(HXCharacterID::VADOD, "Rocket Sled Left", 850);
    // The hitbox reaches past the body only on the side the sled faces; the rear edge stays at
    // half the width.
    EXPECT_EQ(sled->hbBreak.left, -sled->halfWidth - RocketSled::kRamReach);
    EXPECT_EQ(sled->hbBreak.right, sled->halfWidth);
    const Ref<Object> rail = FindObject("Rail");
    ASSERT_TRUE(rail);
    // The sled stands at x 850, so a rail collider at a smaller x shows that the rail was laid out
    // to the left.
    EXPECT_LT(rail->GetAllInChildren<BoxCollider>().front()->object->Position().x, 850);
    Board(sled, kLeft);
    EXPECT_EQ(player->direction, FACING_LEFT);
    StepUntil([&] { return sled->state == &RocketSled::State_Flying; }, 120);
    EXPECT_LT(sled->velocity.x, 0);
    // The mirror of the 15 degrees at which the right-facing sled leaves its rail.
    EXPECT_EQ(sled->angle, -15);
}

TEST_F(RocketSledTest, AKnockedOutPlayerIsNotTakenAboard) {
    const auto sled = PlayWithSled(HXCharacterID::ZERIV, "Rocket Sled", 1150);
    // The hero is put right at the sled for each status, so only the status can keep him from
    // boarding.
    for (const HXPlayerKOStatus status : {HXPlayerKOStatus::KO, HXPlayerKOStatus::RECOVERING}) {
        player->koStatus = status;
        player->position = {1150, -768};
        Step();
        EXPECT_EQ(sled->state, &RocketSled::State_Waiting);
    }

    // One knocked out on the way rides on, and is handed back to its knocked-out state where the sled stops.
    player->koStatus = HXPlayerKOStatus::ALIVE;
    Board(sled);
    StepUntil([&] { return sled->state == &RocketSled::State_Flying; }, 120);
    // Set in flight, after boarding, since the same status beforehand would be a different case;
    // the sled must keep both its rider and its ramming hitbox.
    player->koStatus = HXPlayerKOStatus::KO_FALL;
    Step();
    EXPECT_EQ(sled->TargetPlayer(), player.Get());
    EXPECT_TRUE(sled->hbBreak.enabled);
    StepUntil([&] { return sled->state == &RocketSled::State_Inactive; }, 900);
    EXPECT_FALSE(sled->TargetPlayer());
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_FallKO));
}

}  // namespace
}  // namespace headlong
