/*
 * Sends a hero through a cannon: walking in, being turned to its aim, being fired out and getting
 * control back. The cannon writes the hero's position while it turns and the hero's velocity
 * during the boost, and the second test checks that it stops doing so once the boost is broken.
 */
#include "game/stage_objects/as/as_player_cannon.hpp"

#include "engine/scene/world.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/player/hx_player.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using PlayerCannonTest = PlayerTest;

constexpr std::string_view kCannon = R"(
- template: ASPlayerCannon
  at: [1100, -760]
  ASPlayerCannon: {targetAngle: 90, turnSpeed: 3, launchSpeed: 18, duration: 30, targetLayer: FG_PLANE_B}
)";

TEST_F(PlayerCannonTest, SwallowsAHeroSwingsToItsAimAndFiresTheHeroOutOntoAnotherPlane) {
    Play(HXCharacterID::ZERIV, kCannon);
    ASPlayerCannon& cannon = *FindFirst<ASPlayerCannon>();
    Hold(kRight);
    StepUntil([&] { return cannon.state == &ASPlayerCannon::State_Fire; }, 120);
    ReleaseAll();
    EXPECT_EQ(player->collisionLayer, MaskOf(PlaneLayerIDs::FG_PLANE_B));

    Step(10);
    EXPECT_EQ(player->position, cannon.position) << "inside while it turns";
    // At 3 degrees a tick, 90 degrees take 30 ticks; with the 10 already stepped, the shot comes
    // on the 31st.
    EXPECT_EQ(StepUntil([&] { return cannon.state == &ASPlayerCannon::State_Default; }), 21) << "90 degrees";
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball_Inert));
    EXPECT_EQ(player->velocity, Vec2(0, 18)) << "exactly along its aim";
    // Still within the boost's 30 ticks, where gravity would otherwise have slowed the climb.
    Step(20);
    EXPECT_EQ(player->velocity, Vec2(0, 18)) << "held to it through the boost";
    EXPECT_GT(SmokeBlast::Active().Count(), 0);

    StepUntil([&] { return cannon.angle == cannon.startAngle; });
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball_Inert)) << "its own again";
}

TEST_F(PlayerCannonTest, AHeroWhoseBoostIsBrokenIsNoLongerPushed) {
    Play(HXCharacterID::DADAZ, kCannon);
    ASPlayerCannon& cannon = *FindFirst<ASPlayerCannon>();
    Hold(kRight);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_Ball_Inert); }, 200);
    ReleaseAll();
    Step(3);
    player->SetPlayerAnimation("Spring");
    player->velocity = {5, 0};
    Step();
    // Only the cannon's own velocity is ruled out, as a tick of normal movement may already have
    // altered the 5, 0 set above.
    EXPECT_NE(player->velocity, Vec2(0, 18));
    // Four ticks into a boost of 30, so the timer cannot have run out by itself.
    EXPECT_GT(cannon.boostTimer, 0) << "its own clock runs on";
}

}  // namespace
}  // namespace headlong
