#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/endings/item_goal_line.hpp"
#include "game/items/pickups/item_core.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;

class GoalLineTest : public PlayerTest {
protected:
    void Run(std::string_view fields = "") {
        Play(ZERIV,
             fmt::format("- {{template: ItemGoalLine, at: [1100, -800], ItemGoalLine: {{{}}}}}", fields));
        line = FindObject<ItemGoalLine>("ItemGoalLine");
        HXStage::timeEnabled = true;
    }

    Ref<ItemGoalLine> line;
};

TEST_F(GoalLineTest, BurstsUpAndDownFromTheTouchAndPullsTheCores) {
    Run();
    const Ref<ItemCore> core = ItemCore::Spawn(player->position + Vec2(-600, 40));
    core->state = &ItemCore::State_Idle;
    EXPECT_FALSE(line->active);
    player->position.x = 1100;
    StepUntil([&] { return line->active; }, 2);
    EXPECT_FALSE(HXStage::timeEnabled);
    EXPECT_EQ(player->state, &HXPlayer::State_Victory);
    Step();
    int up = 0;
    int down = 0;
    for (const Glass& shard : Glass::Active()) (shard.velocity.y > 0 ? up : down) += 1;
    EXPECT_EQ(up, 18);  // Nine blocks above the player's middle, and one below.
    EXPECT_EQ(down, 2);
    for (const Ref<SpriteRenderer>& block : line->blocks) EXPECT_FALSE(block->sprite);
    EXPECT_EQ(core->magnetRange, Vec2(9999, 9999));
}

TEST_F(GoalLineTest, ARivalsWinDefeatsThePlayerWhoComesSecond) {
    Run("defeatOnTouch: true");
    player->position.x = 1100;
    StepUntil([&] { return line->active; }, 2);
    EXPECT_EQ(player->state, &HXPlayer::State_Defeat);
    EXPECT_FALSE(HXStage::timeEnabled);
    EXPECT_FALSE(line->resultsMenuObj);
}

TEST_F(GoalLineTest, ItsBlocksTurnOverAFrameInEachTick) {
    Run();
    std::vector<const Sprite*> shown;
    for (int i = 0; i < 7; ++i) {
        Step();
        shown.push_back(line->blocks[3]->sprite.Get());
        EXPECT_EQ(line->blocks[0]->sprite, line->blocks[9]->sprite);
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(shown[0], shown[6]);
}

}  // namespace
}  // namespace headlong
