/*
 * Checks where an off-screen warning sign is drawn, how it pulses and when it ends. The fixture
 * puts the camera well inside a stage and creates an attacker, which the tests move around the
 * view's edges before stepping one tick and reading the sign. A snapped sign reports its position
 * on the screen, measured from the top left with y falling downwards; an unsnapped one reports a
 * place in the world. Ending takes a sign out of the active list, which the tests read from
 * stageListPos.
 */
#include "game/hud/notices/warning.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/projectiles/projectile_spawns.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/stage_test.hpp"
#include "support/test_player.hpp"

namespace headlong {
namespace {

class WarningTest : public StageTest {
protected:
    WarningTest() {
        // A view well inside the stage, so that an attacker can be beyond each edge.
        LoadStage("- {name: Player 1, at: [2000, -600], TestPlayer: {activationMode: ALWAYS_ACTIVE}}");
        HXCamera::SetCameraTarget("Player 1");
        attacker = Place("{name: Attacker}");
        float lastLeft = -1;
        // Steps until the camera's left edge is the same on two ticks running. exchange hands back
        // the last tick's value while storing the new one, so positions taken from the view
        // afterwards stay valid.
        StepUntil([&] { return std::exchange(lastLeft, View().left) == View().left; });
    }

    static const HXCamera& View() { return *HXCamera::stageCamera; }
    static Vec2 Middle() { return {(View().left + View().right) / 2, (View().top + View().bottom) / 2}; }

    Ref<Warning> Spawn(Vec2 at, Vec2 box = Vec2(64)) {
        const Ref<Warning> warning = Warning::Spawn(at);
        // Must be set before the next tick, because a sign without a parent ends on it.
        warning->parentObject = attacker;
        warning->warningBoxSize = box;
        return warning;
    }
    Ref<Warning> SpawnSnapped() {
        const Ref<Warning> warning = Spawn(Vec2(attacker->Position()));
        warning->snapToParent = true;
        // With all four edges flagged, the sign is held on whichever side the attacker leaves.
        warning->top = warning->bottom = warning->left = warning->right = true;
        return warning;
    }
    // The sign is drawn by two renderers, and both have to be on.
    static bool IsShown(const Warning& warning) {
        return warning.spriteRenderer->IsEnabled() && warning.backSprite->IsEnabled();
    }
    static bool IsOut(const Warning& warning) { return warning.stageListPos < 0; }

    Ref<Object> attacker;
};

TEST_F(WarningTest, ASnappedSignStaysOnScreenAtTheEdgeNearestItsParent) {
    attacker->SetPosition(View().right + 500, Middle().y);
    const auto warning = SpawnSnapped();
    Step();
    // The screen is 640 by 360 here. Half of the 64-wide box keeps the sign 32 from the right
    // edge, so x is 608, and the attacker's height puts it at -180.
    EXPECT_EQ(warning->position, Vec2(608, -180));
    EXPECT_EQ(warning->object->Layer(), 5);
    EXPECT_EQ(warning->backSprite->object->LocalScale(), Vec3(64, 64, 1));
    EXPECT_TRUE(IsShown(*warning));

    // A sign keeps the parent's offset where it fits and is clamped where it does not: half the
    // box, 32, from the left, right and bottom (-360 + 32 = -328). At the top another 60 is kept
    // for the gauges, giving -92.
    const struct {
        Vec2 offset;  ///< From the view's top left.
        Vec2 shown;
    } cases[] = {{{-900, 40}, {32, -92}},  // held under the gauges along the top
                 {{300, -2000}, {300, -328}},
                 {{2000, 300}, {608, -92}},
                 {{-40, -200}, {32, -200}}};
    for (const auto& row : cases) {
        attacker->SetPosition(View().left + row.offset.x, View().top + row.offset.y);
        Step();
        EXPECT_EQ(warning->position, row.shown) << row.offset.x << ", " << row.offset.y;
    }

    // In view it hides where it was, and it comes back once the parent leaves again.
    const Vec2 lastShown = warning->position;
    attacker->SetPosition(Middle().x, Middle().y);
    Step();
    EXPECT_FALSE(IsShown(*warning));
    EXPECT_EQ(warning->position, lastShown);
    // Being hidden is not being over: the sign stays in the list however long its parent is in
    // view.
    Step(30);
    EXPECT_FALSE(IsOut(*warning));
    attacker->SetPosition(View().right + 40, Middle().y);
    Step();
    EXPECT_TRUE(IsShown(*warning));
    EXPECT_EQ(warning->position, Vec2(608, -180));

    warning->alwaysShowWhenSnapped = true;
    attacker->SetPosition(Middle().x, Middle().y);
    Step();
    EXPECT_TRUE(IsShown(*warning));
    // With this flag the sign is drawn over the parent itself, here the middle of the screen.
    EXPECT_EQ(warning->position, Vec2(320, -180));
}

TEST_F(WarningTest, ABoxInTheWorldIsHeldInsideItsFlaggedEdges) {
    const Vec2 above{Middle().x + 100, View().top + 300};
    const auto warning = Spawn(above, {32, 48});
    warning->top = true;
    Step();
    EXPECT_EQ(warning->object->Layer(), 8);
    // The top edge holds the box by half its height, 48 / 2 = 24. The x has no flagged edge and is
    // left alone.
    EXPECT_EQ(warning->position, Vec2(above.x, View().top - 24));

    const Vec2 below{View().left - 400, View().bottom - 50};
    const auto low = Spawn(below);
    low->bottom = low->left = true;
    Step();
    // Two flagged edges work together: the default box of 64 is held 32 in from the left and 32 up
    // from the bottom.
    EXPECT_EQ(low->position, Vec2(View().left + 32, View().bottom + 32));
}

TEST_F(WarningTest, ItPulsesRedAndEndsWithItsTimeOrItsParent) {
    const auto timed = SpawnSnapped();
    timed->duration = 60;
    Step();
    // The pulse advances 20 degrees per tick, so red is 0.5 + 0.5 cos 20 after the first. Nine
    // ticks make 180 degrees, where red reaches 0. Alpha does not pulse.
    EXPECT_NEAR(timed->backSprite->color.r, 0.5f + 0.5f * CosDeg(20), 1e-6f);
    EXPECT_EQ(timed->backSprite->color.a, 0.5f);
    Step(8);
    EXPECT_NEAR(timed->backSprite->color.r, 0, 1e-6f);  // Half of its 18-tick pulse.
    // 1 + 8 + 51 = 60 ticks: the sign lasts through its full duration and leaves on tick 61.
    Step(51);
    EXPECT_FALSE(IsOut(*timed));
    Step();
    EXPECT_TRUE(IsOut(*timed));

    const auto orphan = Warning::Spawn(Vec2(100, -100));
    Step();
    EXPECT_TRUE(IsOut(*orphan));

    // A parent parked by its own pool lets go of it, and it leaves a frame later.
    const auto lasting = SpawnSnapped();
    // No duration was set, so time alone does not end this sign.
    Step(200);
    EXPECT_FALSE(IsOut(*lasting));
    attacker->SetPosition(-999, 0);
    Step();
    EXPECT_FALSE(lasting->parentObject);
    EXPECT_FALSE(IsOut(*lasting));
    Step();
    EXPECT_TRUE(IsOut(*lasting));
}

TEST_F(WarningTest, ThePauseMenuSendsEverySignAwayAndBringsItBack) {
    attacker->SetPosition(View().right + 300, Middle().y);
    const auto warning = SpawnSnapped();
    Step();
    const Vec3 shown = warning->object->Position();
    HXStage::SetStageRunning(false, true);
    Step();
    // The sign is moved far off the screen with its depth kept, and the next running tick puts it
    // back where it was.
    EXPECT_EQ(warning->object->Position(), Vec3(1064, 1064, shown.z));
    HXStage::SetStageRunning(true, false);
    Step();
    EXPECT_EQ(warning->object->Position(), shown);
}

TEST_F(WarningTest, AShotCanAskForASignThatFollowsIt) {
    attacker->SetPosition(Middle().x, View().top + 200);
    // The request does not mention snapping, yet the sign must come out snapped to its parent.
    projectileSpawns.warning(
        {.parentObject = attacker, .warningBoxSize = Vec2(32), .duration = 20, .top = true});
    Step();
    const Ref<Warning> warning = Warning::Active().First();
    ASSERT_TRUE(warning);
    EXPECT_TRUE(warning->snapToParent);
    EXPECT_EQ(warning->parentObject, attacker);
    // Half of the 32 box plus the 60 kept for the gauges: 16 + 60 = 76 below the top.
    EXPECT_EQ(warning->position, Vec2(320, -76)) << "under the gauges";
    // The duration counts down in place, so one tick has taken 20 to 19.
    EXPECT_EQ(warning->duration, 19);
}

}  // namespace
}  // namespace headlong
