/*
 * Runs a flame cannon through its cycle of appearing, moving, hiding and returning, and checks
 * whom its flame burns. The tests wait on the cannon's state and then read its position and its
 * hbTouch box, whose bottom edge is the tip of the flame. The hero is placed by hand under or
 * beside the flame, so no input is needed.
 */
#include "game/stage_objects/as/as_flame_cannon.hpp"

#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/stage_objects/as/as_block_door_key.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using FlameCannonTest = PlayerTest;

// Its flame reaches the floor, out of the way of the hero's start.
constexpr std::string_view kBurner = R"(
- template: ASFlameCannon
  name: Burner
  at: [1300, -560]
  ASFlameCannon: {startDelay: 40, moveSpeed: 2, distance: 100, hbTouch.bottom: -240}
)";

TEST_F(FlameCannonTest, DropsBurnsAlongItsTrackAndGoesBackUp) {
    Play(HXCharacterID::ZERIV, kBurner);
    ASFlameCannon& burner = *FindObject<ASFlameCannon>("Burner", Inactive::Include);
    StepUntil([&] { return burner.state == &ASFlameCannon::State_Appear; });
    EXPECT_EQ(burner.position.y, -560 + ASFlameCannon::kRise) << "hidden in the ceiling";
    StepUntil([&] { return burner.state == &ASFlameCannon::State_Move; });
    EXPECT_EQ(burner.position.y, -560);
    player->position = {burner.position.x + 20, -760};
    EXPECT_LT(StepUntil([&] { return player->IsIn(&HXPlayer::State_Hurt); }, 10), 10) << "burnt";

    StepUntil([&] { return burner.state == &ASFlameCannon::State_Hide; });
    // The start at 1300 plus the distance of 100.
    EXPECT_EQ(burner.position.x, 1400) << "at the end of its run";
    EXPECT_FALSE(burner.hbTouch.enabled);
    StepUntil([&] { return burner.state == &ASFlameCannon::State_Appear; });
    EXPECT_EQ(burner.position, Vec2(1300, -560 + ASFlameCannon::kRise)) << "back at its start";
}

TEST_F(FlameCannonTest, AKeyBlockUnderTheFlameShieldsAHeroUnderIt) {
    // At 0.01 pixels a tick the cannon stays over the key for the whole test: 32 ticks move it
    // about a third of a pixel.
    Play(HXCharacterID::RERIR, R"(
- {template: ASBlockDoorKey, name: Key, at: [1300, -700]}
- template: ASFlameCannon
  name: Burner
  at: [1300, -560]
  ASFlameCannon: {startDelay: 40, moveSpeed: 0.01, distance: 100, hbTouch.bottom: -240}
)");
    ASFlameCannon& burner = *FindObject<ASFlameCannon>("Burner", Inactive::Include);
    StepUntil([&] { return burner.state == &ASFlameCannon::State_Move; });
    player->position = {1300, -768};
    Step(2);
    // The flame now ends at -654, where its full length from -560 would end at -800, below the
    // hero at -768.
    EXPECT_FLOAT_EQ(burner.position.y + burner.hbTouch.bottom, -700 + 14 + 32) << "32 pixels over the key";
    Step(30);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Hurt));
}

TEST_F(FlameCannonTest, AHeroWhoStaysInTheFlameIsBurntAgainWhileHurt) {
    Play(HXCharacterID::VADOD, kBurner);
    ASFlameCannon& burner = *FindObject<ASFlameCannon>("Burner", Inactive::Include);
    StepUntil([&] { return burner.state == &ASFlameCannon::State_Move; });
    // With the hero's own updates off, the hurt state and the timer set below stay as written
    // unless the cannon changes them.
    player->SetEnabled(false);
    player->position = {burner.position.x, -700};
    player->state = &HXPlayer::State_Hurt;
    player->invincibilityTime = 60;
    player->healthDamage = 0;
    Step(3);
    EXPECT_EQ(player->healthDamage, 0) << "too soon after its last burn";
    // A burn already 6 ticks old may be followed by the next, while at 60 it was still too early.
    // The new burn takes 0.1 and clears the timer.
    player->invincibilityTime = 54;
    Step();
    EXPECT_FLOAT_EQ(player->healthDamage, 0.1f);
    EXPECT_EQ(player->invincibilityTime, 0);
}

}  // namespace
}  // namespace headlong
