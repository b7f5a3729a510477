/*
 * Checks pickups and effects that act on the player over time: fuel boosts, speed bonus tags,
 * healing by damage, crush zones and splashes. Play starts a stage with a chosen hero and optional
 * objects; the tests then set the player's fields directly and step until the effect shows.
 * StepUntil gives back the number of frames it took, which is how durations are checked.
 */
#include "engine/scene/world.hpp"
#include "game/gimmicks/boosters/speed_gate_tag.hpp"
#include "game/items/crystal_bonus.hpp"
#include "game/items/heart.hpp"
#include "game/items/invincibility_star.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/hx_powerup.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;

using BoostsTest = PlayerTest;

TEST_F(BoostsTest, FuelGivesEachHeroHerOwnBoostAndComesBack) {
    const std::pair<HXCharacterID, std::function<bool()>> cases[] = {
        {ZERIV, [&] { return player->powerupTimer > 590; }},
        {VADOD, [&] { return player->IsOnBike(); }},
        {DIZIRADAV, [&] { return player->invincibilityTime > 230; }},
        {DADAZ, [&] { return player->dadazCubes.Count() == 3; }},
        {RERIR, [&] { return player->speedMultiplier == 1.5f; }},
    };
    for (const auto& [hero, isBoosted] : cases) {
        Play(hero, "- {template: ItemFuel, at: [1100, -768]}");
        // Puts the hero right on the item, and afterwards well away from it, so that she is clear
        // of it when it returns.
        player->position.x = 1100;
        StepUntil(isBoosted, 4);
        player->position.x = 1300;
        EXPECT_FALSE(FindObject("Icon"));
    }
    // The item comes back about 600 frames after it was taken. By then the boost of the last hero,
    // RERIR, has run out too, and her multiplier is 1 again.
    EXPECT_NEAR(StepUntil([] { return static_cast<bool>(FindObject("Icon")); }, 700), 600, 3);
    EXPECT_EQ(player->speedMultiplier, 1);
}

TEST_F(BoostsTest, ASpeedBonusLeavesTagsThatComeBackAsCrystalsAndMayEarnALife) {
    Play(ZERIV);
    player->crystals = 3;
    player->bonusBarTimer = 100;
    // Distance for the bonus is counted from here, so the run of 350 units leaves three tags.
    player->bonusPosition = player->position;
    Hold(kRight);
    StepUntil([&] { return player->position.x > kStart.x + 350; });
    Release(kRight);
    // Stops her dead, since sliding on could leave another tag.
    player->groundVel = 0;
    EXPECT_EQ(CountActive<SpeedGateTag>(), 3);

    StepUntil([&] { return player->lives == 3; });
    EXPECT_EQ(player->bonusTags, 0);
    EXPECT_EQ(CountActive<InvincibilityStar>(), 2);
    EXPECT_EQ(CountActive<CrystalBonus>(), 1);
    Step(110);
    // The tags and both effects they turned into must all clear themselves away.
    EXPECT_EQ(CountActive<InvincibilityStar>() + CountActive<CrystalBonus>() + CountActive<SpeedGateTag>(),
              0);
}

TEST_F(BoostsTest, DealingDamageHealsWithRegenerationAndShowsPlusSigns) {
    Play(ZERIV);
    player->powerups = {HXPowerup::REGENERATION};
    player->health = 3;
    player->damageInflicted = 31;
    Step();
    // The 31 points of damage dealt give back half a point of health, from 3 to 3.5.
    EXPECT_EQ(player->health, 3.5f);
    EXPECT_EQ(CountActive<Heart>(), 4);
    Step(52);
    EXPECT_EQ(CountActive<Heart>(), 0);
}

TEST_F(BoostsTest, ASqueezeCrushesOnlyInsideACrushZone) {
    Play(ZERIV, "- {template: Crush Zone, at: [1200, -768]}");
    // Called directly, so no terrain has to close in; the two calls differ only in where the
    // player stands.
    player->ProcessTerrainCheckSquish();
    EXPECT_FALSE(player->IsKOd());
    player->position.x = 1200;
    player->ProcessTerrainCheckSquish();
    EXPECT_EQ(player->koStatus, HXPlayerKOStatus::KO_CRUSH);
}

TEST_F(BoostsTest, ASplashBubbleSinksThenRisesAndADropletRidesItsParent) {
    Play(ZERIV);
    const SpawnRef<Bubble> bubble = Bubble::Spawn(900, -710);
    bubble->splashBubble = true;
    // Height grows upwards: the bubble starts 10 below the surface, sinks at first, then rises and
    // is gone after about 32 frames.
    bubble->ySpeed = -3;
    bubble->waterSurfaceY = -700;
    EXPECT_NEAR(StepUntil([&] { return !bubble; }), 32, 2);

    const SpawnRef<TinySplash> droplet = TinySplash::Spawn(0, 0);
    const SpawnRef<Splash> splash = Splash::Spawn(900, -700);
    droplet->parentObject = player;
    droplet->xOffset = 10;
    player->position.x = 1100;
    Step();
    // The droplet follows its parent's new place plus its own offset: 1100 + 10.
    EXPECT_EQ(droplet->position.x, 1110);
    StepUntil([&] { return !droplet && !splash; }, 20);
}

}  // namespace

}  // namespace headlong
