/*
 * Checks what breaks a block, wall or floor and what must not, and that breaking happens just
 * once. `PlaceBreakable` puts the object at an offset from the hero's start, so the distance to
 * run or fall is known. Breaking is read from `broken` and from the crystals, debris and sound
 * that come with it.
 */
#include "game/gimmicks/breakables/hx_breakable.hpp"

#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class BreakableTest : public PlayerTest {
protected:
    // The fields go in with their own braces, as in `{crystals: 1}`, and the default `{}` leaves
    // the template as it is.
    Ref<HXBreakable> PlaceBreakable(std::string_view templateName, Vec2 offset,
                                    std::string_view fields = "{}") {
        const Vec2 at = kStart + offset;
        return Place<HXBreakable>(
            fmt::format("{{template: {}, at: [{}, {}], HXBreakable: {}}}", templateName, at.x, at.y, fields));
    }
};

TEST_F(BreakableTest, TheDragonBoostBreaksABlockThatLetsOutItsCrystals) {
    Play(HXCharacterID::ZERIV);
    const auto block = PlaceBreakable("Breakable Block", {140, -8});
    Step();
    Tap(kSpecial);
    StepUntil([&] { return block->broken; }, 120);
    EXPECT_EQ(CountActive<ItemCrystal>(), 4);
    EXPECT_EQ(CountActive<Debris>(), 4);
    EXPECT_FALSE(block->object->IsActiveInScene() && HXBreakable::Active().Count() > 0);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Rock Break"), 1);
    EXPECT_GT(player->hitStun, 0);

    // Breaking what is broken does nothing more.
    block->Hit(0);
    EXPECT_EQ(CountActive<ItemCrystal>(), 4);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Rock Break"), 1);
}

TEST_F(BreakableTest, NeitherRunningIntoAWallNorVadodsOwnRollBreaksIt) {
    for (const HXCharacterID hero : {HXCharacterID::DADAZ, HXCharacterID::VADOD}) {
        Play(hero);
        const auto wall = PlaceBreakable("Breakable Wall", {260, 40});
        Hold(kRight);
        // Some speed is needed before the down key can turn the run into a roll.
        Step(25);
        if (hero == HXCharacterID::VADOD) Hold(kDown);
        bool rolledIntoIt = false;
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            const bool rolls = player->IsIn(&HXPlayer::State_Vadod_Roll);
            // When the roll ends, so does the trial; the other hero runs against the wall for the
            // full 60 ticks.
            if (hero == HXCharacterID::VADOD && !rolls) break;
            // Remembers that the hero was rolling within 40 pixels of the wall's centre. Without
            // this, a roll that stopped short would pass as a wall that held.
            rolledIntoIt |= rolls && player->position.x > wall->position.x - 40;
            ASSERT_FALSE(wall->broken) << NameOf(hero) << " " << frame;
        }
        ReleaseAll();
        EXPECT_EQ(rolledIntoIt, hero == HXCharacterID::VADOD);
    }
}

TEST_F(BreakableTest, AFloorBreaksUnderAPlayerWhoStaysOnIt) {
    Play(HXCharacterID::DADAZ);
    const auto floor = PlaceBreakable("Crumbling Floor", {300, 80}, "{breakWhenStoodOnDuration: 30}");
    player->position = floor->position + Vec2(0, 60);
    player->onGround = false;
    StepUntil([&] { return player->onGround; });
    ASSERT_EQ(player->colliderGround, floor->object->Get<Collider>());

    // Stepping off starts the count again.
    Step(20);
    player->position.x -= 200;
    Step(3);
    EXPECT_EQ(floor->breakWhenStoodOnTimer, 0);
    player->position = floor->position + Vec2(0, 60);
    player->onGround = false;
    StepUntil([&] { return player->onGround; });
    // The full count again: 30 ticks, and the break on the next. Had the first 20 been kept, it
    // would have broken far sooner.
    EXPECT_EQ(StepUntil([&] { return floor->broken; }), 31);
}

TEST_F(BreakableTest, OnlyAHitBreaksAScriptedOneAndItsFanTurnsWithIt) {
    Play(HXCharacterID::ZERIV);
    const auto block = PlaceBreakable("Breakable Block", {140, -8}, "{scriptedBreakOnly: true, crystals: 1}");
    block->object->SetAngle(90);
    Step();
    Tap(kSpecial);
    // Long enough for the boost that breaks an ordinary block to have struck this one as well.
    Step(90);
    EXPECT_FALSE(block->broken);

    block->Hit(0);
    ASSERT_EQ(CountActive<ItemCrystal>(), 1);
    const ItemCrystal& crystal = *ItemCrystal::Active().First();
    // The block is turned by 90 degrees, and its one crystal with it: 112.5 is 90 plus the 22.5 of
    // an upright block.
    EXPECT_NEAR(AngleOf(crystal.velocity), 112.5f, 0.01);
}

}  // namespace
}  // namespace headlong
