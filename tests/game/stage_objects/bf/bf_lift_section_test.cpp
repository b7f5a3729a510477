/*
 * Exercises a lift section, with its riders and its charged plating, and a starfield generator.
 * The lift tests load the shaft through PlaceShaft, which has to come before RideIt because the
 * deck is looked up in that stage. They then call Close or Open, or write timers, states and modes
 * directly, to reach a situation without playing up to it. The starfield test advances the
 * generator by hand to the exact moment of a launch and then checks one star's geometry.
 */
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/gimmicks/hazards/spike_terrain.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/bf/bf_starfield_generator.hpp"
#include "game/stage_objects/bf/bf_vertical_drop.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

// A deck that rests 400 pixels down its shaft, above the ground, with a wall and a floor of charged plating,
// and a plate off the lift.
constexpr std::string_view kShaft = R"(
- template: Lift Section
  name: Lift
  at: [1200, -700]
  BFVerticalDrop: {riseDistance: 400, startX: 1000, stopX: 5000, timeToRise: 300, timeToDrop: 100}
  children:
    - {template: Metal Terrain, name: Deck, at: [0, 0], PathTerrain: {path: "by 400 0, fill -40"}}
    - {template: Lightning Terrain, name: Wall Plate, at: [400, 0], PathTerrain: {path: "by 0 200, by 32 0, by 0 -200, close"}}
    - {template: Lightning Terrain, name: Deck Plate, at: [-128, 0], PathTerrain: {path: "by 128 0, fill -32"}}
- {template: Lightning Terrain, name: Far Plate, at: [3000, -800], PathTerrain: {path: "by 128 0, fill -32"}}
)";

class LiftSectionTest : public PlayerTest {
protected:
    BFVerticalDrop& PlaceShaft() {
        Play(HXCharacterID::ZERIV, kShaft);
        // The countdown behaves differently with the stage clock stopped, so the clock is set
        // running here; a test that wants it stopped turns it off after this call.
        HXStage::timeEnabled = true;
        lift = FindObject<BFVerticalDrop>("Lift", Inactive::Include);
        return *lift;
    }
    void RideIt() {
        // The lift is authored at -700 and starts 400 higher, so its deck lies at -300 and spans x
        // 1200 to 1600; the hero is put at its middle.
        StandOn({1400, -300}, FindObject<Collider>("Deck", Inactive::Include));
        Step(2);
    }
    Ref<BFVerticalDrop> lift;
};

TEST_F(LiftSectionTest, StartsAtItsTopAndAsJawsRisesShutCarryingItsRiderAndOpensIntoStandby) {
    BFVerticalDrop& drop = PlaceShaft();
    EXPECT_EQ(drop.object->Position().y, -300) << "authored at its bottom, it starts at its top";
    RideIt();
    ASSERT_EQ(player->colliderGround, FindObject<Collider>("Deck", Inactive::Include));
    const float heroFrom = player->position.y;

    drop.Close();
    Step();
    EXPECT_EQ(drop.state, BFVerticalDrop::STATE_RISE) << "the warning of a shut is over at once";
    // The condition is evaluated as the lift moves, so this flag catches a lift that calls itself
    // closed at any height above its bottom, even for one tick.
    bool closedOnTheWay = false;
    const int ticks = StepUntil([&] {
        closedOnTheWay |= drop.IsClosed() && drop.object->Position().y > -700;
        return drop.IsClosed();
    });
    EXPECT_FALSE(closedOnTheWay);
    // A lift that jumped to its end would pass the position checks, so the ride has to take some
    // time as well.
    EXPECT_GT(ticks, 20);
    EXPECT_EQ(drop.object->Position().y, -700);
    EXPECT_NEAR(player->position.y, heroFrom - 400, 2) << "its rider comes down with the deck";

    drop.Open();
    StepUntil([&] { return drop.state == BFVerticalDrop::STATE_CANNON_STANDBY; });
    EXPECT_EQ(drop.object->Position().y, -300);
    EXPECT_EQ(drop.timer, drop.timeToRise);
    // Far longer than both timeToRise (300) and timeToDrop (100), so a countdown still running in
    // standby would have run out by now.
    Step(2000);
    EXPECT_EQ(drop.state, BFVerticalDrop::STATE_CANNON_STANDBY) << "open jaws wait to be shut again";
}

TEST_F(LiftSectionTest, ItsCountdownRunsOnlyWhileTheHeroMovesAndPastStopXItWarnsAtOnceAndStaysDown) {
    BFVerticalDrop& drop = PlaceShaft();
    RideIt();
    const float countdown = drop.timer;
    // With the hero at rest, 200 ticks may change the countdown by no more than 1.
    Step(200);
    EXPECT_EQ(drop.state, BFVerticalDrop::STATE_IDLE);
    EXPECT_NEAR(drop.timer, countdown, 1) << "a hero who stands still holds it";

    // The stage's stopX is 5000, so this puts the hero 100 past it.
    player->position.x = 5100;
    Step();
    EXPECT_EQ(drop.state, BFVerticalDrop::STATE_WARNING);
    StepUntil([&] { return drop.IsClosed(); }, 600);
    Step(1000);
    EXPECT_TRUE(drop.IsClosed()) << "past its stop it never falls again";
}

TEST_F(LiftSectionTest, WithTheClockStoppedASpentCountdownStartsAgainAtHalfItsLength) {
    BFVerticalDrop& drop = PlaceShaft();
    HXStage::timeEnabled = false;
    drop.timer = -1;
    Step();
    EXPECT_EQ(drop.state, BFVerticalDrop::STATE_IDLE);
    // Half of the 300 given as timeToRise.
    EXPECT_EQ(drop.timer, 150);
}

TEST_F(LiftSectionTest, ItsPlatingShowsAndHurtsByTheLiftsModeAndStrikesWithItsFirstPlate) {
    BFVerticalDrop& drop = PlaceShaft();
    SpikeTerrain& wall = *FindObject<SpikeTerrain>("Wall Plate", Inactive::Include);
    SpikeTerrain& deck = *FindObject<SpikeTerrain>("Deck Plate", Inactive::Include);
    SpikeTerrain& far = *FindObject<SpikeTerrain>("Far Plate", Inactive::Include);
    struct Row {
        std::uint8_t mode;
        bool armed;
        bool noCeiling, noWall, noFloor;
        const char* clip;
    };
    // A true flag leaves that face out. At rest, mode 2 leaves the walls in and mode 3 the floor,
    // while mode 1 leaves nothing in. Arming brings in all three faces in mode 2 but none in mode
    // 1, though the "Start" clip plays in both.
    for (const Row& row :
         {Row{1, false, true, true, true, "None"}, Row{1, true, true, true, true, "Start"},
          Row{2, false, true, false, true, "Wall"}, Row{2, true, false, false, false, "Start"},
          Row{3, false, false, true, false, "Floor"}}) {
        SCOPED_TRACE(row.clip);
        drop.lightningDirection = row.mode;
        // Set again for each row, so that every mode is tried from the same state of the lift.
        drop.state = BFVerticalDrop::STATE_CANNON_STANDBY;
        wall.isDelayActivated = row.armed;
        wall.delayTimer = 0;
        Step();
        EXPECT_EQ(wall.noCeilingCheck, row.noCeiling);
        EXPECT_EQ(wall.noWallCheck, row.noWall);
        EXPECT_EQ(wall.noFloorCheck, row.noFloor);
        EXPECT_TRUE(wall.object->Get<Animator>()->IsPlaying(row.clip));
        // Arming one plate arms the lift's others too, so both are disarmed here; otherwise the
        // row for mode 3, which expects a plate at rest, would inherit the armed state of the row
        // before it.
        wall.isDelayActivated = false;
        deck.isDelayActivated = false;
    }
    // A touch arms one of its plates; the event arms its others as far along, but not another lift's.
    wall.delayTimer = 12;
    wall.DelayActivated.Fire(wall);
    EXPECT_TRUE(deck.isDelayActivated);
    EXPECT_EQ(deck.delayTimer, 12);
    EXPECT_FALSE(far.isDelayActivated);
    EXPECT_FALSE(far.noFloorCheck) << "a plate that is not the lift's keeps its own faces";
}

TEST_F(LiftSectionTest, WhilePausedNeitherTheDeckNorItsLightningMoves) {
    BFVerticalDrop& drop = PlaceShaft();
    // The lift has to be on its way when the pause begins, or finding it in the same place would
    // prove nothing.
    drop.Close();
    Step(10);
    const float at = drop.object->Position().y;
    const int mode = drop.lightningDirection;
    HXStage::state = HXStageState::STATE_PAUSED;
    Step(30);
    EXPECT_EQ(drop.object->Position().y, at);
    EXPECT_EQ(drop.lightningDirection, mode);
}

using StarfieldTest = PlayerTest;

TEST_F(StarfieldTest, AStarLeavesEveryFourTicksAlongItsSpokeAndAReusedSlotKeepsItsFlight) {
    Play(HXCharacterID::ZERIV,
         "- {template: Starfield, name: Field, at: [600, -400], BFStarfieldGenerator: {maxStars: 8}}");
    BFStarfieldGenerator& field = *FindObject<BFStarfieldGenerator>("Field", Inactive::Include);
    ASSERT_EQ(field.stars.Count(), 8);
    const int next = field.currentStar;
    const float before = field.starOffset[next];
    EXPECT_GT(before, 0) << "with 8 slots and a long range every slot is in flight after the warm-up";
    const float timer = field.spawnTimer;
    // Steps by exactly the time left until the next launch, so one star leaves and currentStar
    // moves on by one slot, wrapping from 7 to 0.
    field.Step(field.density - timer);
    EXPECT_EQ(field.currentStar, (next + 1) % 8);
    // The slot was already in flight, so its offset has to go on growing from where it was; a
    // fresh launch would have dropped it back to the start.
    EXPECT_GT(field.starOffset[next], before) << "the max with 1 does not send it out afresh";

    // Slot i flies along 57 i degrees, trailing a quarter of its flight behind it.
    const LineRenderer& star = *field.stars[3];
    const Vec3 at = star.object->LocalPosition();
    const float flown = field.starOffset[3];
    // Dividing by the length leaves the pure direction, to be compared with slot 3's angle of 3 *
    // 57 = 171 degrees, almost straight left and a little up. The position is local, so the
    // field's own place in the stage does not enter into it.
    EXPECT_NEAR(at.x / std::hypot(at.x, at.y), std::cos(171 * kDegToRad), 1e-4);
    EXPECT_NEAR(at.y / std::hypot(at.x, at.y), std::sin(171 * kDegToRad), 1e-4);
    EXPECT_NEAR(std::hypot(at.x, at.y), field.spawnDistance + flown, 0.01);
    // The tail is a point in the star's own frame, behind it on the x axis: after a flight of 200
    // it lies at -50.
    EXPECT_NEAR(star.points[1].x, -flown / 4, 0.01);

    HXStage::state = HXStageState::STATE_PAUSED;
    Step(20);
    EXPECT_EQ(field.starOffset[3], flown) << "pausing freezes them";
}

}  // namespace
}  // namespace headlong
