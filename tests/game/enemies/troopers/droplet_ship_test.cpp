/*
 * Runs a DropletShip through its whole visit: hidden waiting, fly-in, dropping troopers or drawing
 * water, bubble passes, leaving, and sinking when beaten. Control goes from State_Default to
 * State_FlyIn once the hero is in engageRange, then to one of three states depending on what the
 * ship carries and whether it has a water surface. The tests wait for a state, step on from there
 * and note the ticks on which something changes, then compare those ticks with the expected
 * rhythm.
 */
#include "game/enemies/troopers/droplet_ship.hpp"

#include <algorithm>

#include "engine/scene/world.hpp"
#include "game/enemies/troopers/aqua_trooper.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/lighting/water/splashes.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

constexpr Vec2 kShipAt{1400, -420};

class DropletShipTest : public PlayerTest {
protected:
    /// The hero stands inside its box unless `fields` move the box.
    void Place(std::string fields, std::string_view children = "", std::string_view others = "") {
        // A box given by the caller is kept; otherwise one is appended, with a comma when other
        // fields come first. So "doNotAttack: true" becomes "doNotAttack: true, engageRange:
        // [-500, 300, 300, -400]".
        if (fields.find("engageRange") == std::string::npos)
            fields += std::string(fields.empty() ? "" : ", ") + "engageRange: [-500, 300, 300, -400]";
        // The children go into the ship's own list in brackets, while others is pasted as whole
        // top-level entries, so it must bring its own dash.
        Play(HXCharacterID::ZERIV, fmt::format("- template: DropletShip\n"
                                               "  name: Ship\n"
                                               "  at: [{}, {}]\n"
                                               "  DropletShip: {{{}}}\n"
                                               "  children: [{}]\n"
                                               "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}\n"
                                               "{}",
                                               kShipAt.x, kShipAt.y, fields, children, others));
        HXStage::timeEnabled = true;
        ship = FindObject<DropletShip>("Ship");
        striker = FindObject<TestStriker>("Striker");
    }

    // Two waits are needed: before the ship has set off its state is not State_FlyIn either, so
    // the second wait alone would end at once.
    void AwaitArrival() {
        StepUntil([&] { return ship->state != &DropletShip::State_Default; });
        StepUntil([&] { return ship->state != &DropletShip::State_FlyIn; });
    }

    Ref<DropletShip> ship;
    Ref<TestStriker> striker;
};

TEST_F(DropletShipTest, WaitsUnseenAndUnhurtUntilAHeroIsInItsBoxThenFliesInWithAWarning) {
    Place("engageRange: [300, 300, 700, -400]");
    Step(60);
    EXPECT_EQ(ship->state, &DropletShip::State_Default);
    EXPECT_FALSE(ship->body->IsActive());
    striker->Strike(ship->position, 5);
    Step(2);
    EXPECT_EQ(ship->health, 12) << "hidden, it cannot be hurt";

    // Moving the left edge from 300 to -500 takes the hero into the box, and one step is enough to
    // start the flight.
    ship->engageRange = {-500, 300, 300, -400};
    Step();
    ASSERT_EQ(ship->state, &DropletShip::State_FlyIn);
    EXPECT_TRUE(ship->body->IsActive());
    // It first aims at a point startOffset from its place, and has its own place as target by the
    // end of the flight.
    EXPECT_EQ(ship->target, kShipAt + ship->startOffset);
    EXPECT_EQ(CountActive<Warning>(), 1);
    EXPECT_THAT(soundsPlayed, testing::Contains("Ship Fly In"));

    const int frames = StepUntil([&] { return ship->state != &DropletShip::State_FlyIn; });
    EXPECT_EQ(frames, 100) << "1200 pixels at 12 a tick";
    EXPECT_EQ(ship->target, kShipAt);
    EXPECT_EQ(ship->state, &DropletShip::State_BubbleWave) << "it carries nobody";
}

TEST_F(DropletShipTest, DropsItsTroopersOneEveryThirtyTicksUnderTheHatchAndTheyLandFromTheirSpin) {
    Place(
        "troopersToSpawn: [Rider 1, Rider 2, Rider 3]",
        "{template: AquaTrooper, name: Rider 1, at: [0, -10], AquaTrooper: {activationMode: NEVER_ACTIVE}},"
        "{template: AquaTrooper, name: Rider 2, at: [0, -10], AquaTrooper: {activationMode: NEVER_ACTIVE}},"
        "{template: AquaTrooper, name: Rider 3, at: [0, -10], AquaTrooper: {activationMode: NEVER_ACTIVE}}");
    std::vector<Ref<AquaTrooper>> riders;
    // The names match those in troopersToSpawn, and the lookup includes inactive objects because
    // the riders are not active until they drop.
    for (const char* name : {"Rider 1", "Rider 2", "Rider 3"})
        riders.push_back(FindObject<AquaTrooper>(name, Inactive::Include));
    for (const Ref<AquaTrooper>& rider : riders) ASSERT_FALSE(rider->object->IsActive()) << "carried unseen";
    AwaitArrival();
    ASSERT_EQ(ship->state, &DropletShip::State_SpawnTrooper);

    std::vector<int> dropTicks(3, 0);
    int tick = 0;
    while (ship->state == &DropletShip::State_SpawnTrooper && tick < 200) {
        // Taken before the step, since the ship may move in it and the rider is set at the place
        // the hatch had.
        const Vec2 hatch = ship->position - Vec2(0, DropletShip::kHatch);
        Step();
        ++tick;
        for (size_t i = 0; i < riders.size(); ++i) {
            // A drop tick of 0 means not yet dropped; a rider already noted is not checked again.
            if (dropTicks[i] || !riders[i]->object->IsActive()) continue;
            dropTicks[i] = tick;
            EXPECT_EQ(riders[i]->position, hatch) << "rider " << i;
            EXPECT_FALSE(riders[i]->object->Parent()) << "it leaves the ship's tree";
            EXPECT_EQ(riders[i]->state, &AquaTrooper::State_Attack);
            EXPECT_EQ(riders[i]->nextAttack, 2) << "it falls in its spin";
            EXPECT_EQ(riders[i]->activationMode, XY_RANGE);
        }
    }
    EXPECT_EQ(dropTicks, (std::vector<int>{1, 31, 61}));
    // The step that leaves the state is counted too, which makes 121 out of 120.
    EXPECT_EQ(tick, 121) << "the drop lasts 120 ticks";
    EXPECT_EQ(ship->state, &DropletShip::State_FlyForward);
    EXPECT_TRUE(std::ranges::none_of(ship->troopersToSpawn, [](const auto& rider) { return bool(rider); }));
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Ship Hatch"), 3);

    std::vector<bool> landed(3, false);
    StepUntil([&] {
        // A landing is remembered once seen: the riders come down at different ticks, and
        // nextAttack leaves -1 when a trooper walks on.
        for (size_t i = 0; i < riders.size(); ++i)
            landed[i] = landed[i] || (riders[i]->nextAttack == -1 && riders[i]->onGround);
        return std::ranges::all_of(landed, std::identity());
    });
    for (const Ref<AquaTrooper>& rider : riders) EXPECT_GT(rider->health, 0);
}

TEST_F(DropletShipTest, EachPassDropsSixteenBubblesThenAWaterShotEverySixTicks) {
    Place("");
    AwaitArrival();
    ASSERT_EQ(ship->state, &DropletShip::State_BubbleWave);
    std::vector<int> bubbleTicks;
    std::vector<int> shotTicks;
    int shots = 0;
    int tick = 0;
    while (ship->state == &DropletShip::State_BubbleWave && tick < 200) {
        const float bubbles = ship->bubbleDelay;
        const Vec2 hatch = ship->position - Vec2(0, DropletShip::kHatch);
        Step();
        ++tick;
        // The ship's bubbleDelay rises with a bubble dropped, so a rise over the step marks a
        // bubble tick.
        if (ship->bubbleDelay > bubbles) bubbleTicks.push_back(tick);
        // A higher count of active shots than last tick marks a new one; shots also follows the
        // count down when a shot ends.
        const int now = CountActive<ProjectileBasic>();
        if (now > shots) {
            shotTicks.push_back(tick);
            if (shotTicks.size() == 1) {
                const ProjectileBasic& shot = *ProjectileBasic::Active().First();
                EXPECT_EQ(shot.position, hatch);
                EXPECT_EQ(shot.velocity, Vec2(0, -2.5f));
                EXPECT_EQ(shot.damageElementType, HXResources::ELEMENT_WATER);
                EXPECT_EQ(shot.parentObject, ship);
            }
        }
        shots = now;
    }
    ASSERT_EQ(bubbleTicks.size(), 16u);
    // Sixteen different ticks of which the last is 16 can only be 1 to 16, without a gap.
    EXPECT_EQ(bubbleTicks.back(), 16) << "one a tick";
    ASSERT_GE(shotTicks.size(), 3u);
    // The first shot comes 6 ticks after the last bubble, the same gap as between shots.
    EXPECT_EQ(shotTicks[0], 22);
    for (size_t i = 1; i < shotTicks.size(); ++i) EXPECT_EQ(shotTicks[i] - shotTicks[i - 1], 6);
    EXPECT_EQ(tick, 50) << "400 pixels at 8 a tick";
    EXPECT_EQ(ship->state, &DropletShip::State_FlyForward);
    EXPECT_EQ(ship->flightPath, Vec2(-400, 0)) << "it turns back";
    // Back at 0, so the next pass can begin its bubbles afresh.
    EXPECT_EQ(ship->bubbleDelay, 0);
}

TEST_F(DropletShipTest, OverWaterItDrawsUpAColumnOnArrivalAndAfterEachForwardLeg) {
    constexpr float kSurface = -780;
    Place("targetWaterSurface: Lake", "",
          fmt::format("- {{template: Water Surface, name: Lake, at: [0, {}]}}", kSurface));
    const Ref<Object> wave = ship->waterWave;
    const auto shownBubbles = [&] {
        return std::ranges::count_if(ship->bubbles,
                                     [](const Ref<Object>& bubble) { return bubble->IsActive(); });
    };
    ASSERT_EQ(ship->bubbles.Count(), 4);
    EXPECT_FALSE(wave->IsActive()) << "no column hangs under it before it draws water";
    AwaitArrival();
    ASSERT_EQ(ship->state, &DropletShip::State_WaterAbsorb);
    EXPECT_THAT(soundsPlayed, testing::Contains("Ship Water Draw"));
    EXPECT_TRUE(wave->IsActive());
    // The surface lies 360 under the ship's place, -780 less -420. With the first bubble 100 under
    // the wave's own origin, the column starts at -260, which the tick count below relies on.
    EXPECT_NEAR(wave->LocalPosition().y, kSurface - ship->position.y - ship->bubbles[0]->LocalPosition().y, 8)
        << "its first bubble starts at the water, give or take the ship's bob";
    EXPECT_EQ(shownBubbles(), 0);

    long shown = 0;
    const int ticks = StepUntil([&] {
        // Checked inside the wait, so it holds on each tick of the draw, not just at its end.
        EXPECT_GE(shownBubbles(), shown) << "the bubbles come up out of the water one by one";
        shown = shownBubbles();
        return ship->state != &DropletShip::State_WaterAbsorb;
    });
    EXPECT_NEAR(ticks, 26, 1) << "the column rises 10 a tick, from 260 down";
    EXPECT_GE(wave->LocalPosition().y, 0);
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(ship->state, &DropletShip::State_BubbleWave) << "it carries nobody";
    EXPECT_EQ(ship->activationMode, XY_RANGE);

    StepUntil([&] { return ship->state == &DropletShip::State_FlyForward; });
    // Counted before the second draw; an old sign may end meanwhile, so the count may fall but not
    // rise.
    const int warnings = CountActive<Warning>();
    StepUntil([&] { return ship->state != &DropletShip::State_FlyForward; }, 300);
    EXPECT_EQ(ship->state, &DropletShip::State_WaterAbsorb) << "over water it draws again, unwarned";
    EXPECT_LT(wave->LocalPosition().y, 0);
    EXPECT_LE(CountActive<Warning>(), warnings);
}

TEST_F(DropletShipTest, ToldNotToAttackItLeavesAtTheEndOfItsFirstLeg) {
    Place("doNotAttack: true");
    AwaitArrival();
    StepUntil([&] { return ship->state == &DropletShip::State_FlyForward; });
    StepUntil([&] { return !ship->object->IsActive(); }, 300);
    EXPECT_NEAR(ship->target.x, kShipAt.x - 400, 8.0f) << "after its first pass, which went the other way";
    // No shade, because it departs here and is not beaten.
    EXPECT_EQ(CountActive<Shade>(), 0);
}

TEST_F(DropletShipTest, BeatenItSinksInAStringOfBlastsThenBurstsIntoThreeShades) {
    Place("");
    AwaitArrival();
    // A blow of 100 is far past its health of 12, and it adds no knockback to the fall.
    striker->Strike(ship->position, Hit{.damage = 100, .knockback = {0, 0}});
    Step();
    ASSERT_EQ(ship->state, &EnemyBase::State_Death);
    std::vector<int> blastTicks;
    int tick = 0;
    float fall = ship->velocity.y;
    while (ship->object->IsActive() && tick < 200) {
        // The timer climbs between blasts and drops back at one, so a lower value after the step
        // marks a blast.
        const float timer = ship->explodeTimer;
        Step();
        ++tick;
        if (ship->explodeTimer < timer) blastTicks.push_back(tick);
        // The last step takes the ship out of play, so its fall is checked only while it is still
        // there.
        if (ship->object->IsActive()) {
            EXPECT_FLOAT_EQ(ship->velocity.y, fall - 0.15f) << "it sinks slowly";
            fall = ship->velocity.y;
        }
    }
    // With the first at 9 and gaps of at most 11, the seventh comes by tick 75, before the ship is
    // gone on tick 81.
    ASSERT_GE(blastTicks.size(), 7u);
    EXPECT_EQ(blastTicks[0], 9) << "once more than 8 ticks have passed";
    for (size_t i = 1; i < blastTicks.size(); ++i) {
        EXPECT_GE(blastTicks[i] - blastTicks[i - 1], 7);
        EXPECT_LE(blastTicks[i] - blastTicks[i - 1], 11);
    }
    EXPECT_EQ(tick, 81) << "once more than 80 ticks have passed";
    EXPECT_EQ(CountActive<Shade>(), 3);
    EXPECT_EQ(CountActive<ItemCore>(), 0);
}

}  // namespace
}  // namespace headlong
