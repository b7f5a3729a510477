/*
 * Checks a pair of mirrors that target each other: walking into one carries the hero to the other,
 * and standing near one shows his image in the other. The mirror he enters does the carrying in
 * State_Teleport while its partner sits in State_Wait, and hasWarped on the partner then keeps it
 * from sending him straight back.
 */
#include "game/stage_objects/go/go_mirror.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using MirrorTest = PlayerTest;

constexpr std::string_view kPair = R"(
- {template: GOMirror, name: Here, at: [1200, -768], GOMirror: {targetMirror: There}}
- {template: GOMirror, name: There, at: [1500, -768], GOMirror: {targetMirror: Here}}
)";

TEST_F(MirrorTest, AHeroWalksIntoOneAndStepsOutOfTheOtherGuardingAndIsNotSentBack) {
    Play(HXCharacterID::ZERIV, kPair);
    GOMirror& here = *FindObject<GOMirror>("Here", Inactive::Include);
    GOMirror& there = *FindObject<GOMirror>("There", Inactive::Include);
    Hold(kRight);
    StepUntil([&] { return here.state == &GOMirror::State_Teleport; }, 120);
    EXPECT_TRUE(there.state == &GOMirror::State_Wait);
    const float height = player->position.y;
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball_Inert));
    // 300 at 40 a tick is 7.5, so the trip needs 8 ticks, and the limit of 9 leaves one spare.
    EXPECT_LE(StepUntil([&] { return here.Carried() == nullptr; }, 30), 9) << "40 a tick over 300";
    EXPECT_NEAR(player->position.x, 1500, 8) << "then it runs on with its own speed";
    EXPECT_FLOAT_EQ(player->position.y, height) << "only its x follows";
    EXPECT_TRUE(player->hbTouch.enabled);
    // Without this he would walk on out of the glass, and the 10 ticks below would not show that
    // staying in it is harmless.
    ReleaseAll();
    Step();
    EXPECT_TRUE(here.state == &GOMirror::State_Default);
    EXPECT_TRUE(there.hasWarped);
    Step(10);
    EXPECT_TRUE(there.state == &GOMirror::State_Default) << "still in its glass, not sent back";
}

TEST_F(MirrorTest, AHeroBeforeOneShowsInTheOtherFadingWithDistance) {
    Play(HXCharacterID::ZERIV, kPair);
    GOMirror& there = *FindObject<GOMirror>("There", Inactive::Include);
    player->position.x = 1200 - 32;
    Step();
    EXPECT_NEAR(there.projection->color.a, 0.5f, 0.01f);
    // The image keeps his side and distance: 32 left of this mirror becomes 32 left of the other,
    // at 1468.
    EXPECT_FLOAT_EQ(there.projection->object->Position().x, 1500 - 32);
    player->position.x = 1200 - 100;
    Step();
    EXPECT_EQ(there.projection->color.a, 0);
}

}  // namespace
}  // namespace headlong
