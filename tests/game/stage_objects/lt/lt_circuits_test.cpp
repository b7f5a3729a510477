/*
 * Runs sparks from an emitter along routes of nodes and checks, tick by tick, what the machine
 * attached to a node does when one arrives. PlaceCircuit switches the emitter's clip off and the
 * tests call Action_Spark themselves, so a spark's arrival follows from its distance: at 5 pixels
 * a tick, 20 ticks for 100 pixels. The door, guns or panel named in a node's `attached` field
 * reacts to it, and the spark runs on or dies there. BridgeTest adds a bridge that takes a hero or
 * a block, and DispenserTest drives a hatch from its switch, with no circuit.
 */
#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/bf/bf_burn_tile.hpp"
#include "game/stage_objects/lt/lt_circuit.hpp"
#include "game/stage_objects/lt/lt_circuit_block.hpp"
#include "game/stage_objects/lt/lt_circuit_spark.hpp"
#include "game/stage_objects/lt/lt_dispenser.hpp"
#include "game/stage_objects/lt/lt_electric_panel.hpp"
#include "game/stage_objects/lt/lt_node_player_bridge.hpp"
#include "game/stage_objects/lt/lt_powered_door.hpp"
#include "game/stage_objects/lt/lt_wall_guns.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// An emitter at (1100, -600) whose clip is off, so that the test sends each spark, down one route of nodes
/// 100 pixels apart to its right.
class CircuitTest : public PlayerTest {
protected:
    // The doubled braces are literal ones to fmt::format. `emitter` is pasted in after the last
    // field of LTCircuit, so it must be empty or start with a comma; `nodes` fills the route's
    // list of children, and `extra` holds whole scene entries of its own.
    void PlaceCircuit(std::string_view nodes, std::string_view extra = "", std::string_view emitter = "") {
        Play(HXCharacterID::ZERIV, fmt::format(R"(
- {{template: Circuit Emitter, name: Emitter, at: [1100, -600], Animator: {{enabled: false}},
   LTCircuit: {{lines: [{{nodeGroup: Route}}], activationMode: ALWAYS_ACTIVE{}}}}}
- {{name: Route, at: [1100, -600], children: [{}]}}
- {{template: Circuit Spark}}
- {{template: Circuit Block}}
{}
)",
                                               emitter, nodes, extra));
        circuit = FindObject<LTCircuit>("Emitter", Inactive::Include);
    }
    Ref<LTCircuitNode> Node(std::string_view name) {
        return FindObject<LTCircuitNode>(name, Inactive::Include);
    }
    // The first spark with a route, or null when none is running; an active spark without a route
    // does not count, here or in SparksRunning.
    LTCircuitSpark* Spark() {
        for (LTCircuitSpark& spark : LTCircuitSpark::Active()) {
            if (spark.Route()) return &spark;
        }
        return nullptr;
    }
    int SparksRunning() {
        int count = 0;
        for (LTCircuitSpark& spark : LTCircuitSpark::Active()) count += spark.Route() ? 1 : 0;
        return count;
    }
    /// Steps until `node`'s glow restarts, for at most `frames`; the frames taken.
    int UntilLit(const Ref<LTCircuitNode>& node, int frames = 200) {
        // Zeroed first, so that a glow left by an earlier spark is not taken for a new one.
        node->timer = 0;
        return StepUntil([&] { return node->timer == LTCircuitNode::kGlowTicks; }, frames);
    }

    static constexpr std::string_view kAlways = ", activationMode: ALWAYS_ACTIVE";
    Ref<LTCircuit> circuit;
};

// One node for each string, named N1, N2 and so on, at 100, 200 and so on to the right of the
// route's origin. A string is pasted in after activationMode, so it must be empty or start with a
// comma, as ", open: false" does.
std::string Nodes(std::initializer_list<std::string_view> fields) {
    std::string list;
    int i = 0;
    for (const std::string_view extra : fields) {
        ++i;
        list += fmt::format(
            "{}{{template: Circuit Node, name: N{}, at: [{}, 0], LTCircuitNode: {{activationMode: "
            "ALWAYS_ACTIVE{}}}}}",
            i > 1 ? ", " : "", i, 100 * i, extra);
    }
    return list;
}

TEST_F(CircuitTest, ASparkOfSpeedFiveCrossesAHundredPixelsInTwentyTicksAndLightsEachOpenNodeInTurn) {
    struct Case {
        bool secondOpen;
        bool thirdLit;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        PlaceCircuit(Nodes({"", c.secondOpen ? "" : ", open: false", ""}));
        circuit->Action_Spark();
        EXPECT_EQ(UntilLit(Node("N1")), 20);
        EXPECT_EQ(UntilLit(Node("N2")), 20) << "a shut node lights too";
        Node("N3")->timer = 0;
        // N3 is 20 ticks beyond N2; the 5 more let the spark arrive and die before the results are
        // read.
        Step(25);
        EXPECT_EQ(Node("N3")->timer > 0, c.thirdLit) << c.secondOpen;
        EXPECT_EQ(SparksRunning(), 0) << "it dies at the last node, or the shut one";
    }
}

TEST_F(CircuitTest, AnEmitterSparksDownEveryRouteButADisabledOneAndBeatsAtLeastOnceATick) {
    Play(HXCharacterID::ZERIV, R"(
- {template: Circuit Emitter, name: Emitter, at: [1100, -600], LTCircuit: {emitTime: 0, activationMode: ALWAYS_ACTIVE,
   lines: [{nodeGroup: A}, {nodeGroup: B, lineDisabled: true}, {nodeGroup: C}]}}
- {name: A, at: [1100, -600], children: [{template: Circuit Node, at: [100, 0]}]}
- {name: B, at: [1100, -600], children: [{template: Circuit Node, at: [0, 100]}]}
- {name: C, at: [1100, -600], children: [{name: Bare, at: [0, 50]}, {template: Circuit Node, at: [-100, -100]}]}
- {template: Circuit Spark}
)");
    LTCircuit& emitter = *FindObject<LTCircuit>("Emitter", Inactive::Include);
    Step();
    // Authored as 0, the emit time is raised to 1, at which the clip plays at speed 60.
    EXPECT_EQ(emitter.emitTime, 1);
    EXPECT_EQ(emitter.object->Get<Animator>()->speed, 60);
    emitter.object->Get<Animator>()->SetEnabled(false);
    Step(10);
    // Sparks sent while the clip ran are cleared away, so the two counted below come from the one
    // call that follows: A and C, with B disabled.
    for (LTCircuitSpark& spark : LTCircuitSpark::Active()) spark.KillSpark();
    emitter.Action_Spark();
    EXPECT_EQ(SparksRunning(), 2);
    EXPECT_EQ(emitter.lines[2].GetNodeLength(), 1) << "a child without a node is passed over";
    EXPECT_FALSE(emitter.lines[2].GetNode(1));
    // The wire to the right lies level; the one down to the left turns by 135 degrees below.
    const Object& wireRight = *emitter.object->Child(1);
    EXPECT_NEAR(wireRight.Angle(), 0, 0.01f);
    EXPECT_NEAR(wireRight.LocalScale().x, 100.0f / 64, 0.001f);
    const Object& wireDown = *emitter.object->Child(emitter.object->ChildCount() - 1);
    // The wire points along (-100, -100), which is -135 degrees, and Angle gives it as 225.
    EXPECT_NEAR(wireDown.Angle(), 360 - 135, 0.01f);
}

TEST_F(CircuitTest,
       BeforeAShutBridgeAVariableSparkSlowsToAQuarterInThirtyTicksAndRegainsItsSpeedOnceItOpens) {
    // The bridge lies 3000 pixels off, 600 ticks at full speed, so the spark is still on its way
    // through the 60 ticks stepped here.
    PlaceCircuit(
        R"({template: Player Bridge, name: Gap, at: [3000, 0], LTNodePlayerBridge: {activationMode: ALWAYS_ACTIVE}})",
        "",
        ", variableSpeedSparks: true, variableSpeedSparksMultiplier: 0.25, "
        "variableSpeedSparksFullMultTime: 30");
    LTNodePlayerBridge& gap = *FindObject<LTNodePlayerBridge>("Gap", Inactive::Include);
    Step();
    ASSERT_FALSE(gap.open);
    circuit->Action_Spark();
    LTCircuitSpark& spark = *Spark();
    EXPECT_EQ(spark.activeSpeed, 5);
    Step(15);
    // The speed falls evenly from 5 to 5 x 0.25 = 1.25 over 30 ticks, so halfway it has lost 1.875
    // of the 3.75 and stands at 3.125.
    EXPECT_NEAR(spark.activeSpeed, 5 - 3.75f / 2, 0.01f);
    Step(15);
    EXPECT_NEAR(spark.activeSpeed, 1.25f, 0.01f);
    gap.permanantOpen = true;
    Step(30);
    EXPECT_NEAR(spark.activeSpeed, 5, 0.01f);
    EXPECT_FALSE(spark.SetNewSparkActiveSpeed(9)) << "a spark on its way keeps its speed";
}

TEST_F(CircuitTest, AShutDoorThatCutsTheCircuitStopsTheFirstSparkAndTheSparkThatOpensItPassesOn) {
    PlaceCircuit(Nodes({", attached: Door", ""}), "- {template: Powered Door, name: Door, at: [1200, -800]}");
    LTPoweredDoor& door = *FindObject<LTPoweredDoor>("Door", Inactive::Include);
    circuit->Action_Spark();
    // Twenty ticks to reach N1 and one over. The spark brings half of the door's power, too little
    // to open it, so it is cut there.
    Step(21);
    EXPECT_EQ(door.power, 0.5f);
    EXPECT_EQ(SparksRunning(), 0) << "cut at the door's node";
    Step(10);
    // `power` jumps when the spark arrives, while `tempPower` follows it gradually: 10 ticks at
    // 0.05 make 0.5.
    EXPECT_EQ(door.tempPower, 0.5f) << "the bar fills a twentieth a tick";
    EXPECT_EQ(door.state, &LTPoweredDoor::State_Closed);
    circuit->Action_Spark();
    Step(21);
    EXPECT_TRUE(door.doorOpened);
    EXPECT_EQ(SparksRunning(), 1) << "its own spark opens the way";
    // N2 is 200 pixels from the emitter, 40 ticks in all, and 21 are already spent.
    EXPECT_EQ(UntilLit(Node("N2")), 19);
    StepUntil([&] { return door.state == &LTPoweredDoor::State_Open; }, 120);
    EXPECT_EQ(door.state, &LTPoweredDoor::State_Open);
}

TEST_F(CircuitTest, ATimedDoorDrainsOnceItsDelayIsOverWarnsAndShuts) {
    PlaceCircuit(
        Nodes({", attached: Door"}),
        "- {template: Timed Powered Door, name: Door, at: [1200, -800], LTPoweredDoor: {timeToLoseEnergy: "
        "2}}");
    LTPoweredDoor& door = *FindObject<LTPoweredDoor>("Door", Inactive::Include);
    // Half charged beforehand, so that one spark is enough to open it.
    door.power = 0.5f;
    circuit->Action_Spark();
    StepUntil([&] { return door.doorOpened; }, 40);
    const int drained = StepUntil([&] { return door.state == &LTPoweredDoor::State_Closing; }, 400);
    EXPECT_NEAR(drained, 60 + 120, 3) << "the delay while it opens, then two seconds of draining";
    const int shut = StepUntil([&] { return door.state == &LTPoweredDoor::State_Closed; }, 200);
    EXPECT_NEAR(shut, 90, 1);
    EXPECT_FALSE(door.doorOpened);
}

// A spark that tops up an open timed door keeps its bar full for a second, and one that comes as it shuts
// holds it open a second longer: what lets a hero who keeps the circuit running get through.
TEST_F(CircuitTest, AFreshChargeHoldsAnOpenTimedDoorFullAndAShuttingOneOpenForASecond) {
    PlaceCircuit(
        Nodes({", attached: Door"}),
        "- {template: Timed Powered Door, name: Door, at: [1200, -800], LTPoweredDoor: {timeToLoseEnergy: "
        "2, powerPerSpark: 1}}");
    LTPoweredDoor& door = *FindObject<LTPoweredDoor>("Door", Inactive::Include);
    circuit->Action_Spark();
    StepUntil([&] { return door.state == &LTPoweredDoor::State_Open; }, 120);
    // The bar is let down below half first, so that the full bar awaited next can only be the new
    // spark's work.
    StepUntil([&] { return door.tempPower < 0.5f; }, 300);
    circuit->Action_Spark();
    ASSERT_GT(StepUntil([&] { return door.tempPower == 1; }, 40), 0) << "the spark fills the open door's bar";
    EXPECT_NEAR(StepUntil([&] { return door.tempPower < 1; }, 200), 60, 1)
        << "and it stays full for a second";

    StepUntil([&] { return door.state == &LTPoweredDoor::State_Closing; }, 300);
    circuit->Action_Spark();
    // The count starts as the spark leaves, so its 20 ticks of flight fall within the 150.
    const int shut = StepUntil([&] { return door.state == &LTPoweredDoor::State_Closed; }, 300);
    EXPECT_NEAR(shut, 90 + 60, 2) << "its wait to slam, and the fresh charge's second on top";
}

TEST_F(CircuitTest,
       ThreeSparksFiveTicksApartFireOneBoltTwentyFiveTicksAfterTheFirstAndTheNextFromTheOtherBarrel) {
    PlaceCircuit(Nodes({", attached: Guns"}), "- {template: Wall Guns, name: Guns, at: [1300, -500]}");
    LTWallGuns& guns = *FindObject<LTWallGuns>("Guns", Inactive::Include);
    guns.object->SetActive(true);
    guns.activationMode = ALWAYS_ACTIVE;
    const auto bolts = [] {
        int count = 0;
        for (ProjectileBasic& shot : ProjectileBasic::Active()) count += shot.faction == "gun" ? 1 : 0;
        return count;
    };
    for (int i = 0; i < 3; ++i) {
        circuit->Action_Spark();
        Step(5);
    }
    const int first = StepUntil([&] { return bolts() > 0; }, 60);
    // `first` starts after the loop's 15 ticks, and the first spark took 20 to arrive: a bolt 30
    // ticks after the loop gives 30 + 15 - 20 = 25.
    EXPECT_EQ(first + 15 - 20, 25) << "counted from the first spark's arrival";
    Step(10);
    EXPECT_EQ(bolts(), 1) << "the two later sparks came while it charged";
    EXPECT_EQ(guns.gunID, 1);
    circuit->Action_Spark();
    Step(20);
    // gunID turns over with each bolt, 0 to 1 and back, so its return to 0 marks the second one.
    EXPECT_EQ(StepUntil([&] { return guns.gunID == 0; }, 30), 10) << "the other barrel's bolt";
}

// Turned down to the right, the guns' bolt flies that way and sets the plate under it burning.
TEST_F(CircuitTest, AGunsBoltFliesAlongItsBarrelAndLightsTheBurnTileItCrosses) {
    PlaceCircuit(Nodes({", attached: Guns"}), R"(
- {template: Wall Guns, name: Guns, at: [1300, -640]}
- {template: Burn Tile, name: Tile, at: [1392, -800]}
)");
    LTWallGuns& guns = *FindObject<LTWallGuns>("Guns", Inactive::Include);
    BFBurnTile& tile = *FindObject<BFBurnTile>("Tile", Inactive::Include);
    guns.object->SetActive(true);
    guns.activationMode = ALWAYS_ACTIVE;
    tile.activationMode = ALWAYS_ACTIVE;
    // Triggered directly, with no spark to wait for; by the time the guns are idle again the bolt
    // is out.
    guns.Trigger();
    StepUntil([&] { return guns.state == &LTWallGuns::State_Idle; }, 40);
    ProjectileBasic* bolt = nullptr;
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        if (shot.faction == "gun") bolt = &shot;
    }
    ASSERT_TRUE(bolt);
    EXPECT_GT(bolt->velocity.x, 0);
    EXPECT_LT(bolt->velocity.y, 0);
    EXPECT_NEAR(Length(bolt->velocity), LTWallGuns::kBoltSpeed, 0.01f);
    StepUntil([&] { return tile.IsBurning(); }, 30);
    EXPECT_TRUE(tile.IsBurning());
}

TEST_F(CircuitTest, APanelShocksThroughTheFirstHalfOfItsZapOnly) {
    PlaceCircuit(Nodes({", attached: Panel"}), "- {template: Electric Panel, name: Panel, at: [1000, -800]}");
    LTElectricPanel& panel = *FindObject<LTElectricPanel>("Panel", Inactive::Include);
    panel.object->SetActive(true);
    panel.activationMode = ALWAYS_ACTIVE;
    panel.Trigger();
    int hurtTicks = 0;
    for (int i = 0; i < 120; ++i) {
        // Put back at the panel each tick with full health and no invincibility, so that one hit
        // can neither hide the next nor stand in for it.
        player->position = {1000, -780};
        player->invincibilityTime = 0;
        player->health = player->healthMax;
        Step();
        // Keeps the number of the last tick that hurt, not a count of hits: with the hero hurt up
        // to tick 60 and not after, it ends at 60.
        if (player->health < player->healthMax) hurtTicks = i + 1;
    }
    EXPECT_EQ(hurtTicks, 60) << "a second of its two";
    Step(2);
    EXPECT_EQ(panel.state, &LTElectricPanel::State_Inactive);
}

class BridgeTest : public CircuitTest {
protected:
    // The route starts at the emitter, so the gap is hypot(200, 160), about 256 pixels away, or
    // some 52 ticks for a spark.
    void PlaceBridge() {
        PlaceCircuit(R"({template: Player Bridge, name: Gap, at: [200, -160],
            LTNodePlayerBridge: {activationMode: ALWAYS_ACTIVE}})");
        gap = FindObject<LTNodePlayerBridge>("Gap", Inactive::Include);
    }
    Ref<LTNodePlayerBridge> gap;
};

TEST_F(BridgeTest, AHeroThirtyOnePixelsAwayIsTakenAndThirtyTwoIsNot) {
    for (const float away : {31.0f, 32.0f}) {
        PlaceBridge();
        player->position = gap->position + Vec2(away, 0);
        player->velocity = {0, 0};
        player->state = &HXPlayer::State_InAir;
        // Ticks the bridge alone: a whole Step could move the hero before the distance is
        // measured, and here a single pixel decides, since 32 is just out of reach.
        gap->Tick();
        EXPECT_EQ(gap->TargetPlayer() != nullptr, away < 32) << away;
    }
}

TEST_F(BridgeTest, AHeldHeroOpensItASparkThenCompletesItAndAJumpWithRightHeldLeavesAtFive) {
    PlaceBridge();
    player->position = gap->position;
    Step();
    ASSERT_EQ(gap->TargetPlayer(), player.Get());
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_EQ(player->currentAnimation, "Rolling");
    EXPECT_TRUE(gap->open);
    circuit->Action_Spark();
    // The held hero keeps the gap open, and the spark that arrives while it is open completes it
    // for good.
    StepUntil([&] { return gap->permanantOpen; }, 100);
    EXPECT_TRUE(gap->permanantOpen);
    Hold(kRight);
    Press(kJump);
    Step();
    EXPECT_FALSE(gap->TargetPlayer());
    EXPECT_NEAR(player->velocity.x, 5, 0.5f) << "its leap, and a tick of its own push in the air";
    EXPECT_GT(player->velocity.y, 0);
    Step(2);
    EXPECT_TRUE(gap->open) << "completed, it stays open";
}

TEST_F(BridgeTest, ABlockPushedInLocksThereAndThrowsTheHeldHeroOut) {
    PlaceBridge();
    player->position = gap->position;
    Step();
    ASSERT_TRUE(gap->TargetPlayer());
    const Ref<LTCircuitBlock> block = LTCircuitBlock::Spawn(gap->position + Vec2(20, 0));
    ASSERT_TRUE(block);
    // Spawned 20 pixels off, the block is drawn to the bridge's own position within this tick, and
    // the hero is let go.
    Step();
    EXPECT_TRUE(block->IsPowered());
    EXPECT_EQ(block->position, gap->position);
    EXPECT_FALSE(gap->TargetPlayer());
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    Step(30);
    EXPECT_TRUE(gap->open);
    EXPECT_FALSE(gap->TargetPlayer()) << "a bridge with a block takes no hero";
}

TEST_F(BridgeTest, OfTwoHeroesInReachInOneTickItTakesTheFirstAndLeavesTheOtherFree) {
    PlaceBridge();
    const Ref<HXPlayer> second = Place<HXPlayer>("{template: Zeriv, at: [1600, -768]}");
    Step();
    HXStage::ValidateStageListPos(second);
    Step(5);
    ASSERT_EQ(HXPlayer::Active().Count(), 2);
    // Both are 10 pixels from the bridge, well inside its reach of 32, so distance cannot decide
    // between them.
    player->position = gap->position + Vec2(-10, 0);
    second->position = gap->position + Vec2(10, 0);
    Step();
    ASSERT_TRUE(gap->TargetPlayer());
    int curled = 0;
    for (HXPlayer& hero : HXPlayer::Active()) curled += hero.IsIn(&HXPlayer::State_Ball) ? 1 : 0;
    EXPECT_EQ(curled, 1) << "the other is not left curled up with no one holding it";
}

class DispenserTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Play(HXCharacterID::VADOD, R"(
- {template: Block Dispenser, name: Hatch, at: [1300, -600]}
- {template: Dispenser Switch, name: Switch, at: [1600, -800], LTDispenserSwitch: {dispenser: Hatch}}
- {template: Circuit Block}
)");
        hatch = FindObject<LTDispenser>("Hatch", Inactive::Include);
        button = FindObject<LTDispenserSwitch>("Switch", Inactive::Include);
    }
    Ref<LTDispenser> hatch;
    Ref<LTDispenserSwitch> button;
};

TEST_F(DispenserTest, APressOpensTheFlapsInFiveTicksDropsABlockAndASecondPressReplacesIt) {
    button->SwitchPress();
    // The cycle is 5 ticks to open, 30 of waiting and 25 to close, so the hatch is idle again 60
    // ticks after the press.
    EXPECT_EQ(StepUntil([&] { return hatch->state == &LTDispenser::State_Wait; }, 20), 5);
    ASSERT_TRUE(hatch->block);
    EXPECT_EQ(hatch->block->position, hatch->position - Vec2(0, 16));
    EXPECT_EQ(StepUntil([&] { return hatch->state == &LTDispenser::State_Close; }, 60), 30);
    EXPECT_EQ(StepUntil([&] { return hatch->state == &LTDispenser::State_Idle; }, 60), 25);
    button->SwitchPress();
    StepUntil([&] { return hatch->state == &LTDispenser::State_Wait; }, 20);
    int blocks = 0;
    // Only blocks within 100 pixels of the hatch are counted, each true comparison adding 1.
    for (LTCircuitBlock& block : LTCircuitBlock::Active())
        blocks += Length(Vec2(block.object->Position()) - hatch->position) < 100;
    EXPECT_EQ(blocks, 1) << "the old block went back in";
}

TEST_F(DispenserTest, AHeroStandingOnTheSwitchPressesItEveryTwoSecondsUntilItsBlockIsLocked) {
    player->position.x = 1600;
    int presses = 0;
    for (int i = 0; i < 250; ++i) {
        // A press is counted only on the tick where `pressed` turns from false to true, however
        // long it then stays true.
        const bool was = button->pressed;
        Step();
        presses += !was && button->pressed;
    }
    EXPECT_EQ(presses, 3) << "at once, after 120 ticks and after 240";
    StepUntil([&] { return hatch->block.Get() != nullptr; }, 60);
    // Set to powered by hand, in place of pushing the block into a bridge.
    hatch->block->state = &LTCircuitBlock::State_Powered;
    const Ref<LTCircuitBlock> locked = hatch->block;
    // Two of the switch's 120-tick waits fit into these 300 ticks, so the hero on it has had time
    // to press again.
    Step(300);
    EXPECT_EQ(hatch->block, locked) << "a locked block is never replaced";
    EXPECT_EQ(button->object->Get<SpriteRenderer>()->sprite,
              button->switchSprites[LTDispenserSwitch::kPressedFrame]);
}

}  // namespace
}  // namespace headlong
