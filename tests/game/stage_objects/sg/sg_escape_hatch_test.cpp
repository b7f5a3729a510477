#include <fmt/format.h>

#include "game/player/hx_player.hpp"
#include "game/stage_objects/sg/sg_escape_hatch.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class EscapeHatchTest : public PlayerTest {
protected:
    SGEscapeHatch& Pipe(float distance, float speed) {
        Play(HXCharacterID::DADAZ,
             fmt::format("- {{template: SG Escape Hatch, name: Hatch, at: [{}, {}], SGEscapeHatch: "
                         "{{travelDistance: {}, travelSpeed: {}}}}}",
                         kStart.x + 120, kStart.y, distance, speed));
        return *FindObject<SGEscapeHatch>("Hatch", Inactive::Include);
    }

    void RunIn(const SGEscapeHatch& hatch) {
        Hold(kRight);
        StepUntil([&] { return hatch.state == &SGEscapeHatch::State_TravelStraight; }, 120);
        Release(kRight);
    }
};

// Through the pipe either way, and also with a speed written against the pipe's way: the hero comes out at
// the far end exactly, a box's height up, falling straight down at 18.
TEST_F(EscapeHatchTest, TheHeroLeavesAtTheFarEndFallingStraightDown) {
    struct Case {
        float distance;
        float speed;
    };
    for (const Case c : {Case{480, 30}, Case{-480, -30}, Case{480, -30}}) {
        SCOPED_TRACE(fmt::format("{} at {}", c.distance, c.speed));
        SGEscapeHatch& hatch = Pipe(c.distance, c.speed);
        RunIn(hatch);
        ASSERT_EQ(hatch.state, &SGEscapeHatch::State_TravelStraight);
        EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
        ASSERT_GE(StepUntil([&] { return hatch.state == &SGEscapeHatch::State_ExitStraight; }, 40), 0)
            << "the hero never reached the far end";
        EXPECT_EQ(player->position.x, hatch.ExitX());
        Step();
        EXPECT_EQ(player->position.x, hatch.ExitX());
        // The hero has taken his first tick of the fall since.
        EXPECT_NEAR(player->position.y, hatch.position.y + 64 + SGEscapeHatch::kExitDrop, 1);
        EXPECT_EQ(player->velocity.x, 0);
        EXPECT_NEAR(player->velocity.y, SGEscapeHatch::kExitDrop, 0.5f);
        EXPECT_TRUE(player->terrainCollision);
        EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    }
}

// While its smoke trails, 10 ticks after an exit, the hatch takes nobody; a hero already rolled up is never
// taken.
TEST_F(EscapeHatchTest, ItTakesNobodyWhileItsSmokeTrailsNorAHeroAlreadyRolledUp) {
    SGEscapeHatch& hatch = Pipe(480, 30);
    RunIn(hatch);
    StepUntil([&] { return hatch.state == &SGEscapeHatch::State_Default; }, 60);
    ASSERT_EQ(hatch.particleTimer, 0);
    player->state = &HXPlayer::State_InAir;
    player->position = hatch.position;
    for (int i = 0; i < 9; ++i) {
        Step();
        player->position = hatch.position;
        EXPECT_EQ(hatch.state, &SGEscapeHatch::State_Default) << "taken on tick " << i;
    }
    player->state = &HXPlayer::State_Ball;
    Step(3);
    EXPECT_EQ(hatch.state, &SGEscapeHatch::State_Default) << "a rolled-up hero was taken";
    player->state = &HXPlayer::State_InAir;
    Step();
    EXPECT_EQ(hatch.state, &SGEscapeHatch::State_TravelStraight);
}

}  // namespace
}  // namespace headlong
