/*
 * Tests three things that release or change other objects: a spawner that lets out waiting
 * objects, a dispenser whose switches fill a shield box, and a beacon that is wrecked together
 * with its parent. Each stage starts from scene text, and its objects are found by name even while
 * inactive, since several begin switched off. The dispenser tests go through rounds of pressing a
 * switch, breaking the box and lifting the bar. The beacon test counts ticks through the wreck,
 * then starts the stage again twice to see what a checkpoint keeps.
 */
#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/gimmicks/spawners/beacon.hpp"
#include "game/gimmicks/spawners/object_spawner.hpp"
#include "game/gimmicks/spawners/shield_dispenser.hpp"
#include "game/items/boxes/item_box.hpp"
#include "game/lighting/backgrounds/arc_pulse.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/save/run_state.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class SpawnerTest : public PlayerTest {};

TEST_F(SpawnerTest, ItLetsOutOneWaitingObjectAtEachInterval) {
    Play(HXCharacterID::ZERIV,
         "- {template: Object Spawner, name: Spawner, at: [2600, -800], "
         "ObjectSpawner: {objectList: [Held 0, Held 1]}}\n"
         "- {template: ItemCrystal, name: Held 0, at: [2600, -700], active: false, "
         "ItemCrystal: {activationMode: NEVER_ACTIVE}}\n"
         "- {template: ItemCrystal, name: Held 1, at: [2640, -700], active: false, "
         "ItemCrystal: {activationMode: NEVER_ACTIVE}}\n");
    const Ref<ObjectSpawner> spawner = FindObject<ObjectSpawner>("Spawner", Inactive::Include);
    Ref<HXBaseObject> held[] = {FindObject<HXBaseObject>("Held 0", Inactive::Include),
                                FindObject<HXBaseObject>("Held 1", Inactive::Include)};
    // The hero is still far away, so sixty ticks, as long as a full interval, must release
    // nothing.
    Step(60);
    EXPECT_FALSE(held[0]->object->IsActive());
    // It counts only while the view has it in range.
    player->position.x = 2300;
    StepUntil([&] { return spawner->object->IsActive(); }, 120);
    const int first = StepUntil([&] { return held[0]->object->IsActive(); }, 120);
    // The first object comes after 30 ticks and the next after 60, so the first wait is half as
    // long as the following one.
    EXPECT_EQ(first, 30);
    // Release also changes the activation mode, as an object left at never active is one that
    // still waits.
    EXPECT_EQ(held[0]->activationMode, ALWAYS_ACTIVE);
    EXPECT_EQ(held[0]->position, Vec2(2600, -700));
    EXPECT_FALSE(held[1]->object->IsActive());
    const int second = StepUntil([&] { return held[1]->object->IsActive(); }, 120);
    EXPECT_EQ(second, 60);
    // With all out it keeps counting and releases nothing; one that goes back to waiting comes out again.
    Step(60);
    // Both the mode and the active flag are put back, which makes the object count as waiting
    // again. The limit of 61 is one full interval and a tick.
    held[0]->activationMode = NEVER_ACTIVE;
    held[0]->object->SetActive(false);
    StepUntil([&] { return held[0]->object->IsActive(); }, 61);
}

class ShieldDispenserTest : public PlayerTest {
protected:
    // Starts the stage afresh and looks up both objects again, so a test may call it more than
    // once without keeping references from the previous stage.
    void PlayAtDispenser() {
        Play(HXCharacterID::ZERIV, "- {template: Shield Dispenser, name: Dispenser, at: [750, -800]}");
        dispenser = FindObject<ShieldDispenserController>("Dispenser", Inactive::Include);
        box = dispenser->shieldItem;
    }
    Ref<ShieldDispenserSwitch> Switch(std::string_view element) {
        return FindObject<ShieldDispenserSwitch>(std::string(element) + " Switch", Inactive::Include);
    }
    /// Puts the hero on a switch and steps until it has pressed it, then takes it away again.
    void StepOn(std::string_view element) {
        // Only x is changed; the second move takes him off the switch, so that he does not press
        // it again later.
        player->position.x = Switch(element)->position.x;
        Step(3);
        player->position.x = 1000;
        Step(2);
    }
    /// Breaks the box, and waits out the bar that follows.
    void Open() {
        box->BoxHit();
        // The wait is read from the dispenser, so it follows a change of the lock time; two ticks
        // are spare.
        Step(dispenser->lockTimerMax + 2);
    }

    Ref<ShieldDispenserController> dispenser;
    Ref<ItemBox> box;
};

TEST_F(ShieldDispenserTest, ASwitchFillsTheBoxWithItsShieldUnlessACharmChooses) {
    struct Case {
        HXPowerup charm;
        HXItemBoxTypes shield;
    };
    // Both cases press the fire switch. Without a charm the box gets the fire shield; with the
    // water charm it gets the water shield.
    for (const Case c : {Case{HXPowerup::NONE, HXItemBoxTypes::BOX_FIRESHIELD},
                         Case{HXPowerup::WATER_CHARM, HXItemBoxTypes::BOX_WATERSHIELD}}) {
        PlayAtDispenser();
        if (c.charm != HXPowerup::NONE) player->powerups.push_back(c.charm);
        soundsPlayed.clear();
        // The box cannot be touched while it is empty: its collider comes on only when a switch
        // fills it.
        EXPECT_FALSE(box->object->Get<BoxCollider>()->IsEnabled());
        StepOn("Fire");
        EXPECT_TRUE(Switch("Fire")->locked);
        EXPECT_TRUE(box->object->Get<BoxCollider>()->IsEnabled());
        EXPECT_EQ(box->itemType, c.shield);
        // The same index is right for both cases, so the glass goes by the switch pressed and not
        // by the shield that came out.
        EXPECT_EQ(box->debrisSprites, dispenser->glassParticles[3]);
        EXPECT_EQ(std::ranges::count(soundsPlayed, "Shield Spawn"), 1);
        EXPECT_EQ(Switch("Fire")->orbHoloAnim->StateName(), "Fire_Destroy");
    }
    // The rainbow charm draws any shield, or invincibility.
    PlayAtDispenser();
    player->powerups.push_back(HXPowerup::RAINBOW_CHARM);
    StepOn("Fire");
    const int drawn = static_cast<int>(box->itemType);
    // The result is a draw, so only its range can be checked. This relies on the allowed types
    // lying between these two in the enum.
    EXPECT_GE(drawn, static_cast<int>(HXItemBoxTypes::BOX_WOODSHIELD));
    EXPECT_LE(drawn, static_cast<int>(HXItemBoxTypes::BOX_INVINCIBILITY));
}

TEST_F(ShieldDispenserTest, OneSwitchARoundAndEachOnce) {
    PlayAtDispenser();
    StepOn("Wood");
    EXPECT_TRUE(dispenser->roundLocked);
    EXPECT_FALSE(dispenser->shieldHolo->IsEnabled());
    Open();
    // Barred until the round ends: the others show the bar sign and do nothing.
    EXPECT_TRUE(Switch("Earth")->shieldBanSprite->IsEnabled());
    StepOn("Earth");
    EXPECT_FALSE(Switch("Earth")->locked);
    // Ends the round by hand, so the test can go on to the next switch at once.
    dispenser->roundLocked = false;
    Step(2);
    EXPECT_FALSE(Switch("Earth")->shieldBanSprite->IsEnabled());
    EXPECT_TRUE(dispenser->shieldHolo->IsEnabled());
    // The used switch never works again.
    StepOn("Wood");
    // The round is open again, so only the switch's own lock can be what keeps the box empty.
    EXPECT_FALSE(box->object->Get<BoxCollider>()->IsEnabled());
    // Wood is used up already; these four finish the set. The box is broken and the bar lifted
    // after each, or the next switch would refuse.
    for (std::string_view element : {"Earth", "Water", "Fire", "Metal"}) {
        StepOn(element);
        ASSERT_TRUE(Switch(element)->locked) << element;
        Open();
        dispenser->roundLocked = false;
    }
    // With all five switches used the dispenser itself is locked, and its hologram stays off
    // although no round bars it.
    EXPECT_TRUE(dispenser->locked);
    Step(2);
    EXPECT_FALSE(dispenser->shieldHolo->IsEnabled());
}

class BeaconTest : public PlayerTest {
protected:
    // Links three objects by name: breaking the block wrecks the beacon, which sets door flag 2
    // and frees the held crystal. It is shared so that each start of the stage is built from the
    // same text.
    static constexpr std::string_view kBeacon =
        "- {template: Breakable Block, name: Block, at: [1200, -776]}\n"
        "- {template: Beacon, name: Beacon, at: [1300, -800], "
        "Beacon: {parentObject: Block, stageDoorFlag: 2, activateOnExplode: [Held]}}\n"
        "- {template: ItemCrystal, name: Held, at: [1350, -700], active: false, "
        "ItemCrystal: {activationMode: NEVER_ACTIVE}}\n";
};

TEST_F(BeaconTest, ItIsWreckedWhenItsParentGoesAndStaysGoneForTheRun) {
    Play(HXCharacterID::ZERIV, kBeacon);
    const Ref<Beacon> beacon = FindObject<Beacon>("Beacon", Inactive::Include);
    const Ref<HXBaseObject> held = FindObject<HXBaseObject>("Held", Inactive::Include);
    Step(30);
    EXPECT_EQ(beacon->state, &Beacon::State_Default);
    FindObject<HXBreakable>("Block", Inactive::Include)->Hit(0);
    Step();
    ASSERT_EQ(beacon->state, &Beacon::State_Death);
    EXPECT_TRUE(RunState::stageDoorFlags[2]);
    EXPECT_FALSE(beacon->neck->IsEnabled());
    EXPECT_FALSE(beacon->arcPulseSpawner->IsEnabled());
    // Each blast, one in eight ticks, flashes it.
    Step(8);
    EXPECT_EQ(beacon->render->material, HXResources::material[HXResources::MATERIAL_FLASH]);
    // With the 9 ticks already stepped this makes 59 since the hit. The crystal is still held then
    // and is free by the 62nd.
    Step(50);
    EXPECT_EQ(held->activationMode, NEVER_ACTIVE);
    Step(3);
    EXPECT_EQ(held->activationMode, XY_RANGE);
    EXPECT_EQ(beacon->genericTimer, Beacon::kBurstDone);
    const int gone = StepUntil([&] { return !beacon->object->IsActive(); }, 60);
    // Counted from the end of the burst: the wreck stays for 31 more ticks before it is switched
    // off.
    EXPECT_EQ(gone, 31);

    // A restart from a checkpoint of the same run finds it gone and what it held free; the stage begun afresh
    // finds it standing again.
    ReloadFromACheckpoint();
    Play(HXCharacterID::ZERIV, kBeacon);
    // Inactive objects are included in the search, so finding nothing means the beacon is not
    // there at all, rather than merely switched off.
    EXPECT_FALSE(FindObject<Beacon>("Beacon", Inactive::Include));
    EXPECT_EQ(FindObject<HXBaseObject>("Held", Inactive::Include)->activationMode, XY_RANGE);
    // Without the checkpoint the next start counts as a new run, so the beacon and the held
    // crystal are back as the scene text gives them.
    HXStage::DropCheckpoint();
    Play(HXCharacterID::ZERIV, kBeacon);
    ASSERT_TRUE(FindObject<Beacon>("Beacon", Inactive::Include));
    EXPECT_EQ(FindObject<Beacon>("Beacon", Inactive::Include)->state, &Beacon::State_Default);
    EXPECT_EQ(FindObject<HXBaseObject>("Held", Inactive::Include)->activationMode, NEVER_ACTIVE);
}

}  // namespace
}  // namespace headlong
