/*
 * Plays a café scene from the call that starts it to the moment the hero is free again. A placed
 * call sets the scene going; it fades in, seats the hero and swaps the props, runs the talk, and
 * then either fades out and puts the props back or ends at once, as revertOnEnd decides. The tests
 * follow this by waiting on the scene's state and then checking props, hero and speaker. Fade
 * lengths are measured in steps and allowed to be off by two.
 */
#include "game/hub/rooms/restaurant_scene.hpp"

#include <fmt/format.h>

#include "engine/scene/world.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/hub/npc/npc_controller.hpp"
#include "game/runtime/parent_activator.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// A hero on the long floor, the hub's box, and a café table to the hero's right: a meal that comes out, a
/// sign that goes, and Pan in the far chair.
class RestaurantSceneTest : public PlayerTest {
protected:
    // The table stands 120 to the right of the hero's start, and seat offsets are added to this
    // point: [-46, 44] seats the hero at x kStart.x + 74, y -756.
    static constexpr Vec2 kTable{kStart.x + 120, -800};

    // Doubled braces come out of the formatter as single ones. The scene fields are pasted into a
    // braced list, so they have to be comma-separated pairs, and a talker of "~" is YAML's null,
    // meaning nobody speaks. The text starts with a line break, which lets it be appended straight
    // after other objects.
    static std::string Table(std::string_view sceneFields, std::string_view talker = "Pan") {
        return fmt::format(R"(
- {{template: Hub Dialogue Box, name: Hub Dialogue Box}}
- {{template: Cafe Table Prop, name: Meal, at: [{0}, -760], ParentActivator: {{activationMode: NEVER_ACTIVE}}}}
- {{template: Cafe Table Prop, name: Sign, at: [{0}, -760]}}
- {{template: Pan Seated, name: Pan, at: [{1}, -770], HXHubNPC: {{dialog: [{{lines: [{{text: Eat up!}}, {{text: More tea?}}]}}]}}}}
- name: RestaurantScene
  template: Cafe Table Talk
  at: [{0}, {2}]
  RestaurantScene: {{targetNPC: {3}, showObjects: [Meal, Pan], hideObjects: [Sign], {4}}}
)",
                           kTable.x, kTable.x + 50, kTable.y, talker, sceneFields);
    }

    // The meal has to be away at the start, or finding it on the table later would prove nothing.
    void Start(std::string_view sceneFields, std::string_view talker = "Pan") {
        Play(HXCharacterID::ZERIV, Table(sceneFields, talker));
        FindTable();
        ASSERT_FALSE(meal->object->IsActive());
    }

    // Kept apart from Start for the test that loads its own scene. The meal is still inactive
    // here, so the search has to include inactive objects.
    void FindTable() {
        scene = FindFirst<RestaurantScene>();
        meal = FindObject<ParentActivator>("Meal", Inactive::Include);
        sign = FindObject<ParentActivator>("Sign", Inactive::Include);
        pan = FindObject<HXHubNPC>("Pan", Inactive::Include);
        ASSERT_TRUE(scene && meal && sign && pan && NPCController::stage);
    }

    /// Places the call, as Pan's option does, and steps until the hero sits.
    int SitDown() {
        // The call has to be gone after a single step. That step is taken before counting begins,
        // so the returned length of the fade leaves it out.
        Place("{template: Cafe Seat Call}");
        Step();
        EXPECT_FALSE(FindFirst<RestaurantSceneActivator>(Inactive::Include));
        return StepUntil([&] { return scene->state == &RestaurantScene::State_StartScene; }, 100);
    }

    Ref<RestaurantScene> scene;
    Ref<ParentActivator> meal;
    Ref<ParentActivator> sign;
    Ref<HXHubNPC> pan;
};

TEST_F(RestaurantSceneTest, TheHeroSitsDownToATalkAndTheTableIsClearedAfter) {
    Start("revertOnEnd: true, playerOffset: [-46, 44]");
    Place("{template: Cafe Seat Call}");
    Step();
    EXPECT_EQ(scene->state, &RestaurantScene::State_FadeIn);
    EXPECT_EQ(scene->targetPlayer.Get(), player.Get());
    Tap(KeyCode::Return);  // pausing waits until the talk is over
    EXPECT_FALSE(HXStage::IsPaused());

    const int fade = StepUntil([&] { return scene->state == &RestaurantScene::State_StartScene; }, 100);
    EXPECT_NEAR(fade, RestaurantScene::kSeatTicks, 2);
    // The wait ends as soon as the state is entered; one more step passes before its effects are
    // checked.
    Step();
    EXPECT_EQ(meal->activationMode, ALWAYS_ACTIVE);
    EXPECT_TRUE(meal->object->IsActive());
    EXPECT_EQ(sign->activationMode, NEVER_ACTIVE);
    EXPECT_FALSE(sign->object->IsActive());
    EXPECT_EQ(player->position, kTable + Vec2(-46, 44));
    // The hero sits 46 to the left of the table and so faces right, towards it.
    EXPECT_EQ(player->direction, FACING_RIGHT);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_EQ(player->currentAnimation, "Sit_Loop");

    StepUntil([&] { return scene->state == &RestaurantScene::State_Dialog; }, 60);
    EXPECT_EQ(pan->state, &HXHubNPC::State_Talk);
    Step(30);
    EXPECT_FALSE(NPCController::stage->IsIdle());
    EXPECT_EQ(player->position, kTable + Vec2(-46, 44));  // still seated through the talk
    ReadToTheEnd();

    StepUntil([&] { return scene->state == &RestaurantScene::State_FadeOut; }, 10);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    const int clear = StepUntil([&] { return scene->state == &RestaurantScene::State_Default; }, 100);
    EXPECT_NEAR(clear, RestaurantScene::kClearTicks, 2);
    Step();
    EXPECT_EQ(meal->activationMode, NEVER_ACTIVE);
    EXPECT_FALSE(meal->object->IsActive());
    EXPECT_EQ(sign->activationMode, XY_RANGE);  // back under the stage's range, not always on
    EXPECT_TRUE(sign->object->IsActive());
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_FALSE(scene->targetPlayer);
    EXPECT_EQ(scene->eventTimer, 0);
    // The same key that was refused during the talk now pauses, so it was the scene that held it
    // back.
    Tap(KeyCode::Return);
    EXPECT_TRUE(HXStage::IsPaused());
}

TEST_F(RestaurantSceneTest, ASeatRightAboveTheTableFacesLeftAndWithoutRevertingTheTableStaysLaid) {
    Start("revertOnEnd: false, playerOffset: [0, 40]");
    SitDown();
    // With an x offset of 0 the hero is neither left nor right of the table, and this edge case
    // counts as facing left.
    EXPECT_EQ(player->direction, FACING_LEFT);
    StepUntil([&] { return scene->state == &RestaurantScene::State_Dialog; }, 60);
    ReadToTheEnd();
    Step();
    EXPECT_EQ(scene->state, &RestaurantScene::State_Default);  // no second fade
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    // Sixty more steps give a late clearing of the table time to show itself.
    Step(60);
    EXPECT_EQ(meal->activationMode, ALWAYS_ACTIVE);
    EXPECT_TRUE(meal->object->IsActive());
    EXPECT_EQ(sign->activationMode, NEVER_ACTIVE);
    EXPECT_FALSE(sign->object->IsActive());
    EXPECT_EQ(pan->state, &HXHubNPC::State_Default);  // its talk ended when the hero was let go
}

TEST_F(RestaurantSceneTest, WithoutACharacterTheFadesStillRunOnUnscaledTicksAndTheSceneEnds) {
    Start("revertOnEnd: true", "~");
    // At half speed, a fade counted in scaled time would need about twice kSeatTicks steps and
    // miss the tolerance below.
    HXStage::SetRequestGameSpeedChange(scene, 0.5f, 10000);
    Step(2);
    const int fade = SitDown();
    EXPECT_NEAR(fade, RestaurantScene::kSeatTicks, 2);
    StepUntil([&] { return scene->state == &RestaurantScene::State_Dialog; }, 60);
    // The dialog state is still passed through, but no box opens and there is nothing to read, so
    // the scene moves on to its clearing fade by itself.
    EXPECT_TRUE(NPCController::stage->IsIdle());
    EXPECT_EQ(pan->state, &HXHubNPC::State_Default);
    const int rest = StepUntil([&] { return scene->state == &RestaurantScene::State_Default; }, 100);
    EXPECT_NEAR(rest, RestaurantScene::kClearTicks, 2);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
}

// The scene is loaded by hand here, since Start would only allow a call to be placed after the
// table exists.
TEST_F(RestaurantSceneTest, ACallPlacedInTheSceneFromTheStartStartsTheTalk) {
    // The call comes first, so that it begins before the table does.
    LoadObjects(fmt::format(
        "- {{template: Stage Kit}}\n- {{template: Cafe Seat Call, name: Call}}\n"
        "- {{template: Spawn Point, at: [{}, {}]}}\n"
        "- {{template: Earth Terrain, at: [0, -800], PathTerrain: {{path: 'by 8000 0, fill -400'}}}}{}",
        kStart.x, kStart.y, Table("revertOnEnd: false")));
    FindTable();
    // The test takes no step of its own between loading and these checks: the call has already
    // reached the table and gone.
    EXPECT_FALSE(FindObject("Call", Inactive::Include));
    EXPECT_EQ(scene->state, &RestaurantScene::State_FadeIn);
    StepUntil([&] { return scene->state == &RestaurantScene::State_Dialog; }, 200);
    EXPECT_TRUE(meal->object->IsActive());
    EXPECT_FALSE(sign->object->IsActive());
}

// With no scene to start, the call still has to remove itself rather than wait for one.
TEST_F(RestaurantSceneTest, ACallInASceneWithoutATableJustGoes) {
    LoadStage();
    Place("{template: Cafe Seat Call}");
    Step(2);
    EXPECT_FALSE(FindFirst<RestaurantSceneActivator>(Inactive::Include));
}

}  // namespace
}  // namespace headlong
