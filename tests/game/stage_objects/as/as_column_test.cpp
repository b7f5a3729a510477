/*
 * Tests columns that telescope upwards and the floor switches that drive them. A pressed switch
 * gives its columns a new target offset, and each tick the column moves its offset towards it,
 * spreads its pieces and lifts whoever stands on top. Switches can also raise or hold down one
 * another, and one can be released by a boss's defeat, which it learns of through the boss's
 * health bar.
 */
#include "game/stage_objects/as/as_column.hpp"

#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/stage_objects/as/as_column_switch.hpp"
#include "support/player_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

using ColumnTest = PlayerTest;

TEST_F(ColumnTest, ASwitchUnderfootDrawsAColumnOutAndItTelescopesFromTheBottom) {
    Play(HXCharacterID::ZERIV, R"(
- {template: ASColumn, name: Column, at: [1400, -880], ASColumn: {numberOfPieces: 3, moveSpeed: 4}}
- template: ASColumnSwitch
  name: Switch
  at: [1150, -800]
  ASColumnSwitch: {columns: [Column], newColumnOffset: [150]}
)");
    ASColumn& column = *FindObject<ASColumn>("Column", Inactive::Include);
    Hold(kRight);
    StepUntil([&] { return FindObject<ASColumnSwitch>("Switch", Inactive::Include)->pressed; }, 120);
    ReleaseAll();
    EXPECT_EQ(column.targetOffset, 150);
    // 150 pixels at 4 a tick are 37 full steps and a last one of 2, so 38 ticks and no overshoot.
    EXPECT_EQ(StepUntil([&] { return column.yOffset == 150; }), 38) << "4 pixels a tick";
    const auto pieceY = [&](int i) { return column.parts[i]->LocalPosition().y; };
    EXPECT_EQ(pieceY(0), 80) << "the bottom one stays";
    EXPECT_EQ(pieceY(1), 80 + 128) << "held at its full reach";
    // The pieces count from the bottom. The middle one stops 128 above the first, at 208, while
    // the top one takes the whole 150 and ends at 294, still only 86 above the middle.
    EXPECT_EQ(pieceY(2), 80 + 64 + 150);
}

TEST_F(ColumnTest, AStanderRidesTheTopAsItRises) {
    Play(HXCharacterID::DADAZ, R"(
- {template: ASColumn, name: Column, at: [1000, -880], ASColumn: {numberOfPieces: 2}}
)");
    ASColumn& column = *FindObject<ASColumn>("Column", Inactive::Include);
    player->position = {1000, -700};
    StepUntil([&] { return player->onGround && player->colliderGround; });
    Step(2);
    // Measured after he has landed and settled, so that the rest of his fall is not mistaken for
    // movement of the column.
    const float standsAt = player->position.y;
    column.targetOffset = 80;
    StepUntil([&] { return column.yOffset == 80; });
    // One more tick lets the hero follow the column's last step.
    Step();
    EXPECT_NEAR(player->position.y, standsAt + 80, 1);
    EXPECT_TRUE(player->onGround);
}

TEST_F(ColumnTest, APressRaisesAndHoldsDownOtherSwitches) {
    Play(HXCharacterID::VADOD, R"(
- {template: ASColumnSwitch, name: Raised, at: [1300, -800], ASColumnSwitch: {pressed: true}}
- {template: ASColumnSwitch, name: Held, at: [1400, -800]}
- template: ASColumnSwitch
  at: [1000, -800]
  ASColumnSwitch: {switchesToActivate: [Raised], switchesToDeactivate: [Held]}
)");
    // No step is needed: the hero starts on the switch at 1000, and its press has taken effect by
    // the time Play returns. Each of the other two begins in the opposite state to the one
    // checked.
    EXPECT_FALSE(FindObject<ASColumnSwitch>("Raised", Inactive::Include)->pressed);
    EXPECT_TRUE(FindObject<ASColumnSwitch>("Held", Inactive::Include)->pressed);
}

TEST_F(ColumnTest, APressedSwitchSpringsUpAWhileAfterItsBossIsBeaten) {
    Play(HXCharacterID::RERIR, R"(
- {at: [1500, -700], name: Boss, TestEnemy: }
- {template: Boss Hud, name: Bar, HXBossHud: {targetBoss: Boss}}
- template: ASColumnSwitch
  name: Switch
  at: [1300, -800]
  ASColumnSwitch: {pressed: true, activateOnBossDeath: Bar, bossDeathTime: 30}
)");
    ASColumnSwitch& pressed = *FindObject<ASColumnSwitch>("Switch", Inactive::Include);
    // Forty ticks exceed the bossDeathTime of 30, so this shows that the time does not run while
    // the boss lives.
    Step(40);
    EXPECT_TRUE(pressed.pressed) << "while the boss fights";
    FindObject<TestEnemy>("Boss", Inactive::Include)->health = 0;
    // The 30 ticks count from the defeat, not from the start of the stage.
    EXPECT_EQ(StepUntil([&] { return !pressed.pressed; }), 30);
}

}  // namespace
}  // namespace headlong
