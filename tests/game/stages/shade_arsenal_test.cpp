#include <set>

#include "engine/scene/world.hpp"
#include "game/rivals/vezar/helper_vezar.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/sa/sa_junk_cube.hpp"
#include "game/stage_objects/sa/sa_switch.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kShadeArsenal = 7;

class ShadeArsenalTest : public EveryHeroStageTest {};

// The hero runs the armoury by keys alone, shoving each switch on the way to sink its shutter, to the card at
// the far end and on to the results, which are kept as the armoury's own and raise its story flag.
TEST_P(ShadeArsenalTest, TheHeroShovesItsWayThroughTheArmouryAndReachesTheResults) {
    RunToResults({.scene = "ShadeArsenal", .id = kShadeArsenal});
}

// Each shutter holds a hero back until its switch has been shoved home, and then lets the hero by.
TEST_F(ShadeArsenalTest, EachShutterHoldsTheWayUntilItsSwitchIsShovedHome) {
    PlayIn("ShadeArsenal", HXCharacterID::DADAZ);
    for (const std::string_view room : {"Gun Hall Gate", "Magazine Gate", "Store Gate", "Line Gate"}) {
        SCOPED_TRACE(room);
        const Ref<Object> rig = FindObject(room, Inactive::Include);
        SASwitch& block = *rig->FindDescendant("Switch")->Get<SASwitch>();
        const float gateX = rig->FindDescendant("Gate")->Position().x;
        player->position = {block.FarEnd() + 80, -768};
        player->groundVel = 0;
        Hold(kRight);
        Step(90);
        EXPECT_LT(player->position.x, gateX) << "through a shut gate";
        const float before = block.position.x;
        block.position.x = block.FarEnd();
        block.UpdateMoveableObject(before);
        EXPECT_GE(StepUntil([&] { return player->position.x > gateX + 100; }, 120), 0)
            << "held by an open one";
        ReleaseAll();
    }
}

// In each switch room the allied Vezar, woken by the hero, shoves the switch home while the hero waits well
// back, and leaves through the floor past the shutter; on the way in the hero walks through him unhindered.
// A hero who comes along the walk under the junk line sees its cubes drop whole and burst on the walk.
TEST_F(ShadeArsenalTest, TheJunkLineDropsWholeCubesInSightOfAHeroOnTheWalkBelow) {
    PlayIn("ShadeArsenal", HXCharacterID::ZERIV);
    int seenWhole = 0;
    int burst = 0;
    std::set<const SAJunkCube*> inSight;
    for (int frame = 0; frame < 600; ++frame) {
        player->health = player->healthMax;
        player->position = {13950, -768};
        player->groundVel = 0;
        Step();
        const Rect view = HXCamera::stageCamera->View();
        std::set<const SAJunkCube*> now;
        for (SAJunkCube& cube : SAJunkCube::Active()) {
            if (view.Contains(cube.position) && cube.state == &SAJunkCube::State_Default) now.insert(&cube);
        }
        for (const SAJunkCube* cube : now) seenWhole += inSight.contains(cube) ? 0 : 1;
        for (const SAJunkCube* cube : inSight) burst += now.contains(cube) ? 0 : 1;
        inSight = std::move(now);
    }
    EXPECT_GE(seenWhole, 3);
    EXPECT_GT(burst, 0);
}

TEST_F(ShadeArsenalTest, VezarClearsEachSwitchRoomForAHeroWhoWaitsBack) {
    PlayIn("ShadeArsenal", HXCharacterID::DADAZ);
    const std::pair<std::string_view, std::string_view> rooms[] = {{"Gun Hall Gate", "Vezar At The Gun Hall"},
                                                                   {"Magazine Gate", "Vezar At The Magazine"},
                                                                   {"Store Gate", "Vezar At The Store"},
                                                                   {"Line Gate", "Vezar At The Line"}};
    for (const auto& [room, name] : rooms) {
        SCOPED_TRACE(room);
        const Ref<Object> rig = FindObject(room, Inactive::Include);
        SASwitch& block = *rig->FindDescendant("Switch")->Get<SASwitch>();
        const Ref<HelperVezar> ally = FindObject<HelperVezar>(name, Inactive::Include);
        ASSERT_TRUE(ally);
        const float standsAt = ally->position.x;
        player->position = {standsAt - 150, -768};
        player->groundVel = 0;
        Hold(kRight);
        StepUntil([&] { return player->position.x > standsAt + 20; }, 120);
        ReleaseAll();
        EXPECT_GT(player->position.x, standsAt + 20) << "held back by him";
        const int frames = StepUntil(
            [&] {
                player->health = player->healthMax;
                player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
                player->position = {standsAt - 240, -768};
                player->groundVel = 0;
                return !ally->object->IsActiveInScene();
            },
            1800);
        EXPECT_GE(frames, 0) << "still at work";
        EXPECT_NEAR(block.position.x, block.FarEnd(), 0.5f) << "the switch is not home";
        EXPECT_EQ(ally->currentTarget, 1);
    }
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryHero, ShadeArsenalTest, testing::ValuesIn(kHeroesOnFoot), HeroName);

}  // namespace
}  // namespace headlong
