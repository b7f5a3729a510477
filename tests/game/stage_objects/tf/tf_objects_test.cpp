/*
 * Plays small stages holding a cliff winch or a waterfall passage and checks, tick by tick, how
 * each takes hold of a hero and lets go. The winch tests share a fixture that waits until the bar
 * can be grabbed, puts the hero on it and then steps the game through reeling, release and the
 * chain's return. The waterfall tests place the hero at chosen x positions and watch the collision
 * layer, colour and sorting order change. Both objects mark the hero they hold through the hero's
 * targetGimmick, which the tests read to tell capture from release.
 */
#include <algorithm>

#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/terrain/plane_layer_ids.hpp"
#include "game/stage_objects/tf/tf_grapple.hpp"
#include "game/stage_objects/tf/tf_waterfall_door.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

// Its bar hangs 240 down and 120 to the left of the anchor, and 20 under the lowest link.

class TFWinchTest : public PlayerTest {
protected:
    // The edit is pasted inside the braces of the scene entry, straight after the position, so a
    // non-empty one has to begin with a comma. The doubled braces are fmt's escape for single
    // ones.
    void PlayWithWinch(HXCharacterID hero = HXCharacterID::ZERIV, std::string_view edit = "") {
        Play(hero, fmt::format("- {{template: Cliff Winch, at: [1400, -400]{}}}", edit));
        winch = FindFirst<TFGrapple>();
        // Waits for the bar's hitbox, so that a hero put on the bar by the next call can be caught
        // at once.
        StepUntil([&] { return winch->hbBar.enabled; });
    }

    /// Puts the hero at the bar, in mid-air.
    void ToTheBar() {
        // The hero's middle goes 30 below the bar, where his hands would meet it. Speed and ground
        // contact are cleared so nothing from an earlier placement carries him off.
        player->position = Vec2(winch->bar->object->Position()) + Vec2(0, -30);
        player->velocity = {};
        player->onGround = false;
        player->state = &HXPlayer::State_InAir;
    }

    Ref<TFGrapple> winch;
};

TEST_F(TFWinchTest, ItReelsAHeroUpTheSlantAndThrowsThemOffAtTheTopWithABurst) {
    PlayWithWinch(HXCharacterID::DADAZ);
    // Starts well below full, so that reading 100 after the catch proves a refill.
    player->energy = 10;
    ToTheBar();
    Step();
    ASSERT_EQ(winch->TargetPlayer(), player.Get());
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_EQ(player->currentAnimation, "Hanging");
    EXPECT_EQ(player->targetGimmick, winch);
    EXPECT_EQ(player->energy, 100) << "she hangs on with full energy";
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Winch Reel"), 1);

    const Vec2 from = player->position;
    Vec2 top = from;
    float speed = 0;
    // Speed and position are overwritten on each tick the hero is still held, so after the wait
    // they hold the values of the last tick before the throw.
    StepUntil([&] {
        if (winch->TargetPlayer()) {
            speed = winch->velocity.y;
            top = player->position;
        }
        return !winch->TargetPlayer();
    });
    EXPECT_NEAR(winch->currentOffset, winch->maxOffset, 0.01f);
    EXPECT_NEAR(top.y - from.y, winch->maxOffset, 12);
    // The slant goes one across for two up, the same as the 120 by 240 of the hanging bar.
    EXPECT_NEAR(top.x - from.x, winch->maxOffset / 2, 12) << "up the slant";
    // Asks for 4 rather than the full 5, because gravity may already have taken some of the throw.
    EXPECT_GT(player->velocity.y, speed + 4) << "thrown off with the reel's speed and 5 up";
    EXPECT_GE(CountActive<WhiteBurst>(), 1);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Winch Clank"), 1);
    EXPECT_FALSE(player->targetGimmick);

    // The chain runs back out, and the bar is out of reach until it is all the way down.
    const int runOut = StepUntil([&] {
        // This check sits inside the wait so that it runs on each tick of the way down, not only
        // at the end.
        EXPECT_FALSE(winch->hbBar.enabled && winch->currentOffset > 0);
        return winch->currentOffset <= 0;
    });
    EXPECT_GT(runOut, 20);
    // The wait ends on the tick the offset reaches 0; one more lets the hitbox come back on.
    Step();
    EXPECT_TRUE(winch->hbBar.enabled);
}

TEST_F(TFWinchTest, LettingGoHandsOnTheReelsSpeedAndTheBarWaitsFifteenTicks) {
    const struct {
        KeyCode key;
        bool drops;
    } cases[] = {{kJump, false}, {kGuard, true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.drops ? "guard" : "jump");
        // The throw at the top is switched off, so the release being measured is the one the key
        // causes.
        PlayWithWinch(HXCharacterID::ZERIV, ", TFGrapple: {ejectPlayerAtEnd: false}");
        ToTheBar();
        // Gives the reel time to gather speed, which the jump is then expected to add to.
        Step(12);
        ASSERT_EQ(winch->TargetPlayer(), player.Get());
        Hold(each.key);
        StepUntil([&] { return !winch->TargetPlayer(); }, 3);
        Release(each.key);
        const Vec2 reel = winch->velocity;  // As it was when the hero let go.
        ASSERT_FALSE(winch->TargetPlayer());
        EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
        if (each.drops) {
            EXPECT_NEAR(player->velocity.y, -2, 0.5f) << "a drop keeps nothing of the reel's rise";
        } else {
            EXPECT_GT(player->velocity.y, reel.y + 4);
        }
        // The timer may have counted down a little by now. With a lockout of 15 this accepts 12.99
        // to 15.01.
        EXPECT_NEAR(winch->barGrabTimer, TFGrapple::kGrabLockout - 1, 1.01f);
    }
}

TEST_F(TFWinchTest, AHeroKnockedOutOnTheBarFallsOffAndNoneIsCaughtKnockedOut) {
    PlayWithWinch();
    ToTheBar();
    Step(5);
    ASSERT_EQ(winch->TargetPlayer(), player.Get());
    // The knockout is set by hand along with the state, so the winch has to notice on its next
    // tick that its rider is gone.
    player->koStatus = HXPlayerKOStatus::KO;
    player->state = &HXPlayer::State_InAir;
    Step();
    EXPECT_FALSE(winch->TargetPlayer());
    EXPECT_FALSE(player->targetGimmick);
    // Without this wait the second half would prove nothing, since a switched-off hitbox catches
    // nobody, knocked out or not.
    StepUntil([&] { return winch->hbBar.enabled; }, 300);
    for (int tick = 0; tick < 5; ++tick) {
        ToTheBar();
        Step();
    }
    EXPECT_FALSE(winch->TargetPlayer());
}

class TFWaterfallTest : public PlayerTest {
protected:
    void PlayWithPassage() {
        Play(HXCharacterID::VADOD, "- {template: Waterfall Passage, at: [1200, -700]}");
        passage = FindFirst<TFWaterfallDoor>();
    }

    /// Behind the falls there is no floor in this scene, so the hero is held at the floor's height.
    void StandAt(float x) {
        // Placing him afresh on every call undoes whatever he fell in the tick before, so calling
        // this in a loop holds him still.
        player->position = {x, kStart.y};
        player->velocity = {};
        Step();
    }

    Ref<TFWaterfallDoor> passage;
};

TEST_F(TFWaterfallTest, AHeroIsSwitchedOnceOnStepsInAndOnlyAgainAfterLeavingTheExitBox) {
    PlayWithPassage();
    const std::uint32_t front = MaskOf(PlaneLayerIDs::FG_PLANE_A);
    const std::uint32_t back = MaskOf(PlaneLayerIDs::FG_PLANE_B);
    ASSERT_EQ(player->collisionLayer, front);

    StandAt(1200);
    EXPECT_EQ(player->collisionLayer, back);
    EXPECT_EQ(player->render->color, kBlack);
    EXPECT_EQ(player->render->sortingOrder, -1);
    EXPECT_NEAR(player->hitStun, TFWaterfallDoor::kHitStun, 1);
    EXPECT_EQ(CountActive<Splash>(), 1);
    for (int tick = 0; tick < 30; ++tick) StandAt(1200);
    EXPECT_EQ(player->collisionLayer, back) << "standing in it switches once";
    // At 30 from the middle he is still held and at 100 he is not, so the edge of the exit box
    // lies between the two.
    StandAt(1230);
    EXPECT_EQ(player->targetGimmick, passage) << "still inside the exit box";

    StandAt(1300);
    EXPECT_FALSE(player->targetGimmick);
    // The second entry reverses the first: back on the front layer, in white and at sorting order
    // 3, with one more sound.
    StandAt(1200);
    EXPECT_EQ(player->collisionLayer, front);
    EXPECT_EQ(player->render->color, kWhite);
    EXPECT_EQ(player->render->sortingOrder, 3);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Waterfall Through"), 2);
}

TEST_F(TFWaterfallTest, AHeroOnAThirdPlaneOrHeldByAnotherGimmickIsBroughtToTheFront) {
    PlayWithPassage();
    const Ref<HXBaseObject> other = PlaceTarget({400, 0});
    // The third plane is neither side of the passage, so there is nothing to reverse and the front
    // is chosen.
    player->collisionLayer = MaskOf(PlaneLayerIDs::FG_PLANE_C);
    player->targetGimmick = other;
    StandAt(1200);
    EXPECT_EQ(player->collisionLayer, MaskOf(PlaneLayerIDs::FG_PLANE_A));
    EXPECT_EQ(player->targetGimmick, passage);
}

}  // namespace
}  // namespace headlong
