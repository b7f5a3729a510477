/*
 * Loads small stages written as inline YAML, runs them tick by tick, and checks power plugs, the
 * doors and curtains they feed, and the reports made for faulty content. A stage test loads with
 * Play, finds objects by the names in its YAML, changes the hero, a plug or the save, steps, and
 * reads the state back. A plug's powerOn is the signal handed on: the door marks a room and lights
 * a lamp from it, while the curtain opens from it and so wakes its held enemy. HXStage, the save
 * data and soundsPlayed are shared, so they are set or cleared before the step being measured.
 */
#include <cmath>

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/doors/hx_door.hpp"
#include "game/items/effects/spark.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/go/go_curtain.hpp"
#include "game/stage_objects/go/go_inactive_enemy.hpp"
#include "game/stage_objects/go/go_power_plug.hpp"
#include "game/stage_objects/go/go_powered_door.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;
using Save = HXSaveManager;

using PowerPlugTest = PlayerTest;

TEST_F(PowerPlugTest, AHeroSinksItByAFifthATickItStopsWhenHeStepsOffAndPowersOnAtTheSocket) {
    Play(HXCharacterID::DADAZ, "- {template: Power Plug Rig, name: Rig, at: [1300, -800]}\n");
    GOPowerPlug& plug = *FindObject<GOPowerPlug>("Plug", Inactive::Include);
    StandOn({1300, -548}, plug.colliderPlatform);
    // The check below is on the change from this reading, so it holds whatever speed the plug has
    // once the hero is on it: 5 ticks at -0.2 make -1.
    const float was = plug.velocity.y;
    Step(5);
    EXPECT_NEAR(plug.velocity.y - was, -1, 0.01f) << "0.2 a tick for one hero";
    EXPECT_EQ(plug.playerWeight, 1);

    Tap(kJump);
    StepUntil([&] { return player->onGround; });
    // He is put 300 to the side of the plug, so its platform carries nobody for the next 30 ticks.
    // Its speed has to reach exactly 0 in that time.
    player->position.x = 1000;
    Step(30);
    EXPECT_EQ(plug.velocity.y, 0) << "eased back to rest";
    // Equality over 30 more ticks catches even a slow drift, up or down.
    const float halfway = plug.position.y;
    Step(30);
    EXPECT_EQ(plug.position.y, halfway) << "it never rises again";
    EXPECT_FALSE(plug.powerOn);

    // The plug has sunk since the start, so the hero's height is taken from where it stopped. The
    // offset of 28 above the plug is the one the shaft plug test uses too.
    StandOn({1300, halfway + 28}, plug.colliderPlatform);
    soundsPlayed.clear();
    StepUntil([&] { return plug.powerOn; });
    // The comparison is exact: a plug that overshot its socket by part of a tick's movement would
    // fail here.
    EXPECT_EQ(plug.position.y, -800 + GOPowerPlug::kSocketDepth);
    EXPECT_GE(HXCamera::stageCamera->screenShake, 5);
    EXPECT_THAT(soundsPlayed, testing::Contains("Plug Power On"));
    std::vector<float> angles;
    // The four directions lie 50 degrees apart and even about straight up, since 15 and 165
    // average 90. Rounding absorbs the float error of atan2, and the unordered match also fixes
    // the number of sparks at four while leaving their order free.
    for (Spark& spark : Spark::Active()) {
        EXPECT_NEAR(std::hypot(spark.velocity.x, spark.velocity.y), 20, 0.01f);
        angles.push_back(std::round(std::atan2(spark.velocity.y, spark.velocity.x) * 180 / 3.14159265f));
    }
    EXPECT_THAT(angles, testing::UnorderedElementsAre(15, 65, 115, 165));
    EXPECT_TRUE(player->onGround) << "carried down with it";
}

TEST_F(PowerPlugTest, AShaftPlugOnceStoodOnGoesOnIntoItsSocketWhenTheHeroLeavesIt) {
    Play(HXCharacterID::ZERIV, "- {template: Shaft Plug Rig, name: Rig, at: [1300, -800]}\n");
    GOPowerPlug& plug = *FindObject<GOPowerPlug>("Plug", Inactive::Include);
    StandOn({1300, plug.position.y + 28}, plug.colliderPlatform);
    Step(5);
    // After 5 ticks of weight he is moved 300 aside, and nobody stands on the plug from then on.
    // The plug of the first test comes to rest in that case; this one must still reach the same
    // socket depth within 300 ticks.
    player->position.x = 1000;
    StepUntil([&] { return plug.powerOn; }, 300);
    EXPECT_EQ(plug.position.y, -800 + GOPowerPlug::kSocketDepth);
}

TEST_F(PowerPlugTest, APlugPlacedAtItsSocketPowersOnInItsFirstActiveFrame) {
    // The edit moves the rig's plug to a local y of 36. No Step follows, so powerOn must already
    // be set when Play returns.
    Play(HXCharacterID::ZERIV, R"(
- {template: Power Plug Rig, at: [1300, -800], edit: {Plug: {at: [0, 36]}}}
)");
    EXPECT_TRUE(FindObject<GOPowerPlug>("Plug", Inactive::Include)->powerOn);
}

/// Two side rooms, two lamps over the main door, and a badge plug.
class PoweredDoorTest : public PlayerTest {
protected:
    // The text passes through fmt::format, so its literal braces are doubled and the single {}
    // takes badgePlugs, itself a YAML list; "[]" means no badge plugs. The room lists run in
    // parallel: index 0 of plugs, subDoors, TVScreens and wireGroups is one room. By default Rig
    // B's plug is both the plug of room 1 and the badge plug.
    void PlayDoors(std::string_view badgePlugs = "[Rig B/Plug]") {
        Play(HXCharacterID::ZERIV, fmt::format(R"(
- {{template: Door, name: Main Door, at: [1200, -800]}}
- {{template: Door, name: Side 0, at: [400, -800]}}
- {{template: Door, name: Side 1, at: [600, -800]}}
- {{name: Screen 0, at: [400, -680], SpriteRenderer: {{sprite: Light Panel 0, color: "#404040"}}}}
- {{name: Screen 1, at: [600, -680], SpriteRenderer: {{sprite: Light Panel 0, color: "#404040"}}}}
- {{name: Wires 0, active: false, at: [400, -640], SpriteRenderer: {{sprite: Plug Cable}}}}
- {{name: Wires 1, active: false, at: [600, -640], SpriteRenderer: {{sprite: Plug Cable}}}}
- {{name: Lamp 0, at: [1180, -680], SpriteRenderer: {{sprite: Plug Lamp On}}}}
- {{name: Lamp 1, at: [1220, -680], SpriteRenderer: {{sprite: Plug Lamp On}}}}
- {{name: Door Glow, at: [1200, -700], SpriteRenderer: {{sprite: Plug Lamp On}}}}
- {{template: Power Plug Rig, name: Rig A, at: [3000, -800]}}
- {{template: Power Plug Rig, name: Rig B, at: [3400, -800]}}
- name: Backstage
  GOPoweredDoor:
    doorsToOpen: 2
    plugs: [Rig A/Plug, Rig B/Plug]
    mainDoor: Main Door
    mainDoorLights: [Door Glow]
    mainDoorSubLights: [Lamp 0, Lamp 1]
    subDoors: [Side 0, Side 1]
    TVScreens: [Screen 0, Screen 1]
    wireGroups: [Wires 0, Wires 1]
    sfxLightOn: Lamp Light On
    badgePlugs: {}
)",
                                               badgePlugs));
        door = FindObject<GOPoweredDoor>("Backstage");
    }

    // An unlit lamp is an inactive object, so the lookup has to include inactive ones.
    bool Lit(int lamp) { return FindObject(fmt::format("Lamp {}", lamp), Inactive::Include)->IsActive(); }

    // Empty until PlayDoors has run, so a test calls that before it touches the door.
    Ref<GOPoweredDoor> door;
};

TEST_F(PoweredDoorTest, EachPoweredPlugMarksItsRoomAndShowsALampFromTheDoorTheLastOneOpeningIt) {
    PlayDoors();
    HXStage::timeEnabled = true;  // The clock is running: lamps are shown from the door.
    EXPECT_FALSE(door->mainDoor->hbTouch.enabled);
    // The YAML leaves both lamps active, so it is the door that must have put them out while the
    // stage was loading.
    EXPECT_FALSE(Lit(0) || Lit(1) || FindObject("Wires 0", Inactive::Include)->IsActive());
    Save::badges[Save::BADGE_DUZOROVUDI] = 0;

    door->plugs[0]->ForceOn();
    // Read after ForceOn but before the step, so the shift by 1 checked below belongs to the tick
    // in which the door notices the plug. The second lamp shifts it by 1 again, to checkpointX -
    // 2.
    const float checkpointX = HXStage::checkpointPos.x;
    Step();
    EXPECT_TRUE(Save::stageDoorFlags[0]);
    EXPECT_EQ(door->TVScreens[0]->color, kWhite);
    EXPECT_FALSE(door->subDoors[0]->hbTouch.enabled);
    EXPECT_TRUE(FindObject("Wires 0")->IsActive());
    ASSERT_EQ(door->state, &GOPoweredDoor::State_LightActivate);
    EXPECT_EQ(HXStage::checkpointPos.x, checkpointX - 1);
    // Ticks are counted from the one after the state was entered. 40 leave the lamp dark and the
    // 41st lights it; 40 more make 81 with the state still running, and the 82nd ends it.
    Step(40);
    EXPECT_FALSE(Lit(0));
    soundsPlayed.clear();
    Step();
    EXPECT_TRUE(Lit(0)) << "on tick 41";
    EXPECT_THAT(soundsPlayed, testing::Contains("Lamp Light On"));
    Step(40);
    EXPECT_EQ(door->state, &GOPoweredDoor::State_LightActivate);
    Step();
    EXPECT_EQ(door->state, &GOPoweredDoor::State_Default) << "a lamp short of all ends on tick 82";
    EXPECT_FALSE(door->mainDoor->hbTouch.enabled);
    EXPECT_EQ(HXStage::checkpointPos.x, checkpointX - 1);
    EXPECT_EQ(Save::badges[Save::BADGE_DUZOROVUDI], 0) << "its badge plug is not in yet";

    door->plugs[1]->ForceOn();
    Step();
    EXPECT_NE(Save::badges[Save::BADGE_DUZOROVUDI], 0);
    // The award is wiped once it has been seen, so a second award during the remaining ticks would
    // show up as a non-zero badge at the end.
    Save::badges[Save::BADGE_DUZOROVUDI] = 0;
    // The last lamp takes longer than the 82 ticks of the first: after 140 the door is still in
    // its state, and the 141st opens the main door and ends it.
    Step(140);
    EXPECT_TRUE(Lit(1));
    EXPECT_EQ(door->state, &GOPoweredDoor::State_LightActivate) << "held on the door as it opens";
    Step();
    EXPECT_TRUE(door->mainDoor->hbTouch.enabled && door->mainDoor->alwaysOpen);
    EXPECT_TRUE(FindObject("Door Glow")->IsActive());
    EXPECT_EQ(door->state, &GOPoweredDoor::State_Default) << "the last ends on tick 141";
    EXPECT_EQ(HXStage::checkpointPos.x, checkpointX - 2);
    EXPECT_EQ(Save::badges[Save::BADGE_DUZOROVUDI], 0) << "the badge comes once";
}

TEST_F(PoweredDoorTest, RoomsDoneBeforeAReloadShowDoneAndTheirLampsLightBeforeTheClockStarts) {
    ReloadFromACheckpoint();
    // The flag has to be in the save before PlayDoors, because the door picks up finished rooms
    // while the stage loads.
    Save::stageDoorFlags[1] = true;
    Save::badges[Save::BADGE_DUZOROVUDI] = 0;
    PlayDoors("[]");
    EXPECT_TRUE(door->doorFlag[1]);
    EXPECT_FALSE(door->doorFlag[0]);
    EXPECT_FALSE(door->subDoors[1]->hbTouch.enabled);
    // Lamps go by how many rooms are done, not by which: room 1 is the finished one here, yet lamp
    // 0 is lit and lamp 1 stays dark.
    EXPECT_TRUE(Lit(0)) << "one room done lights the first lamp at once";
    EXPECT_FALSE(Lit(1));
    EXPECT_EQ(door->state, &GOPoweredDoor::State_Default);
    EXPECT_NE(Save::badges[Save::BADGE_DUZOROVUDI], 0) << "no badge plugs award it at once";
}

using CurtainTest = PlayerTest;

// Holder ties the enemy to the curtain: Held starts as NEVER_ACTIVE and is left so until the
// curtain named in parentCurtain opens. The mark at x 1100 is there together with a plug so that
// tests can tell which of the two opens it.
constexpr std::string_view kCurtain = R"(
- {template: Power Plug Rig, name: Rig, at: [3000, -800]}
- {name: Drape, at: [1600, -480], SpriteRenderer: {sprite: Light Block}}
- {name: Glow, at: [1600, -480], SpriteRenderer: {sprite: Light Block, color: "#ffcc88"}}
- {name: Curtain, GOCurtain: {curtain: [Drape], lighting: Glow, targetPlug: [Rig/Plug], targetX: 1100, bgmMusicChange: Rodova Zeruri}}
- {template: Crustaceon, name: Held, at: [1500, -760], Crustaceon: {activationMode: NEVER_ACTIVE}}
- {name: Holder, at: [1500, -760], GOInactiveEnemy: {parentCurtain: Curtain, targetEnemy: Held}}
)";

TEST_F(CurtainTest, ItsPlugsRaiseItTheMusicChangesTheGlowFadesAndItsHeldEnemyWakes) {
    Play(HXCharacterID::VADOD, kCurtain);
    GOCurtain& curtain = *FindObject<GOCurtain>("Curtain");
    HXBaseObject& held = *FindObject<HXBaseObject>("Held", Inactive::Include);
    HXStage::timeEnabled = true;
    // This is 100 past targetX, where a curtain without plugs would open.
    player->position.x = 1200;
    Step(10);
    EXPECT_FALSE(curtain.openCurtain) << "a curtain with plugs pays no heed to the hero in play";
    EXPECT_EQ(held.activationMode, NEVER_ACTIVE);

    curtain.targetPlug[0]->ForceOn();
    soundsPlayed.clear();
    const float y = FindObject("Drape")->Position().y;
    Step();
    EXPECT_TRUE(curtain.openCurtain);
    EXPECT_THAT(soundsPlayed, testing::Contains("Rodova Zeruri"));
    EXPECT_NEAR(FindObject("Drape")->Position().y - y, 1.5f, 0.001f);
    // The enemy is looked at one tick after the opening, which gives Holder a turn to see the open
    // curtain whatever the update order.
    Step();
    EXPECT_EQ(held.activationMode, XY_RANGE);
    EXPECT_FALSE(FindObject<GOInactiveEnemy>("Holder", Inactive::Include)->object->IsActive());
    // With the two steps above this makes 134 ticks of rising, and 134 times 1.5 is 201.
    Step(132);
    EXPECT_NEAR(curtain.offset, 201, 0.01f);
    EXPECT_EQ(FindObject<SpriteRenderer>("Glow")->color, kClear);
    Step(400);
    // The tolerance is one tick's rise, so the curtain may come to rest up to 1.5 away from kRise.
    EXPECT_NEAR(curtain.offset, GOCurtain::kRise, 1.5f);
    EXPECT_NEAR(FindObject("Drape")->Position().y - y, curtain.offset, 0.01f);
}

TEST_F(CurtainTest, ARestartBeyondItBeforeTheClockStartsFindsItOpenAndItsPlugsIn) {
    Play(HXCharacterID::ZERIV, kCurtain);
    GOCurtain& curtain = *FindObject<GOCurtain>("Curtain");
    player->position.x = 1200;
    // Hero and checkpoint are both past the mark at 1100 and the clock is stopped. That makes the
    // difference from the test above, where the clock ran and the same x opened nothing.
    HXStage::checkpointPos = {1200, -768};
    HXStage::timeEnabled = false;
    soundsPlayed.clear();
    Step();
    EXPECT_TRUE(curtain.openCurtain);
    EXPECT_TRUE(curtain.targetPlug[0]->powerOn);
    EXPECT_EQ(curtain.targetPlug[0]->position.y, -800 + GOPowerPlug::kSocketDepth);
    // The plug is put into its socket without the sound of powering on; soundsPlayed was cleared
    // just before the only step.
    EXPECT_THAT(soundsPlayed, testing::Not(testing::Contains("Plug Power On")));
}

TEST_F(CurtainTest, ACurtainWithoutPlugsOpensWhenTheHeroPassesItsMark) {
    Play(HXCharacterID::ZERIV, R"(
- {name: Drape, at: [1600, -480], SpriteRenderer: {sprite: Light Block}}
- {name: Curtain, GOCurtain: {curtain: [Drape], targetX: 1100}}
)");
    GOCurtain& curtain = *FindObject<GOCurtain>("Curtain");
    Step(5);
    EXPECT_FALSE(curtain.openCurtain);
    // One unit past the mark is enough to open it.
    player->position.x = 1101;
    Step();
    EXPECT_TRUE(curtain.openCurtain);
    EXPECT_TRUE(curtain.musicChanged) << "with no music or lighting to change it rises all the same";
}

using BackstageContentTest = PlayerTest;

TEST_F(BackstageContentTest, PuzzlesThatCouldNeverBeSolvedAreReportedWhereTheyAreWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Loose Plug: {template: Power Plug Rig, edit: {Plug: {GOPowerPlug: {socket: ~}}}}\n"
        "  Dark Screen: {template: Light Screen, GOLightScreen: {lightSprites: []}}\n"
        "  Flat Capsule: {template: Capsule Left, edit: {Capsule: {at: [40, 0]}}}\n"
        "  Lost Holder: {GOInactiveEnemy: {targetEnemy: {template: Crustaceon}}}\n"
        "  Door Rows:\n"
        "    GOPoweredDoor:\n"
        "      mainDoor: {template: Door}\n"
        "      subDoors: [{template: Door}, {template: Door}]\n"
        "      plugs: [~]\n"
        "      TVScreens: [~, ~]\n"
        "      wireGroups: [~, ~]\n"
        "  Door No Badge:\n"
        "    GOPoweredDoor: {mainDoor: {template: Door}}\n"
        "  Door Eleven:\n"
        "    GOPoweredDoor:\n"
        "      badgePlugs: []\n"
        "      mainDoor: {template: Door}\n"
        "      subDoors: [~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~]\n"
        "      plugs: [~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~]\n"
        "      TVScreens: [~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~]\n"
        "      wireGroups: [~, ~, ~, ~, ~, ~, ~, ~, ~, ~, ~]\n");
    for (const int line : {2, 3, 5, 8, 10, 14, 19})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("NEVER_ACTIVE")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("a capsule hangs at a non-zero local y")));
    // The exact count makes a needless extra report fail too, and the joined list then shows which
    // one it was.
    EXPECT_EQ(mistakes.size(), 9u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
