/*
 * Checks the scenery of a flight against the position of the view: layers that wrap, lightning set
 * off at points along the way, and set pieces that move over a stretch. `Fly` starts a course from
 * scene text and a list of nodes, and the tests step until `ProxyPosition` has reached the x they
 * need. Expected places are worked out from the position actually reached, since a step may carry
 * the view past the mark. The last test flies nothing and reads the faults found in the content
 * instead.
 */
#include <fmt/ranges.h>

#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/shooter/bc_lightning.hpp"
#include "game/shooter/schmup_background.hpp"
#include "game/shooter/schmup_zazivire_bg.hpp"
#include "support/shooter_test.hpp"

namespace headlong {
namespace {

using testing::Contains;
using testing::HasSubstr;

class SchmupSceneryTest : public ShooterTest {};

TEST_F(SchmupSceneryTest, ALoopingLayerStaysOverTheViewAndRepeatsEveryHalfItsSize) {
    // For a size of 1280 the result has to stay from -320 up to, but not including, 320, and
    // repeat every 640. The distances fall on both sides of 320, on 640 itself and far beyond it.
    for (const float travel : {0.0f, 100.0f, 319.0f, 321.0f, 640.0f, 1000.0f, 12345.0f}) {
        const float wrapped = WrapLayer(travel, 1280);
        EXPECT_GE(wrapped, -320) << travel;
        EXPECT_LT(wrapped, 320) << travel;
        EXPECT_FLOAT_EQ(WrapLayer(travel + 640, 1280), wrapped) << travel;
    }
}

TEST_F(SchmupSceneryTest, LayersRideTheViewAndSlideAgainstIt) {
    Fly("", "{position: [400, -100], speed: 600}, {position: [20400, -100]}");
    Place(
        "{name: Holder, children: [{name: Layer, SchmupBackground: {basePosition: [400, -100], size: [1280, "
        "100], "
        "xFactor: 0.5}}]}");
    const Ref<SchmupBackground> layer = Await<SchmupBackground>();
    // Under the camera's proxy the local position is the offset from the view, which is what the
    // check below compares.
    layer->object->SetParent(segment->cameraProxy);
    StepUntil([&] { return segment->ProxyPosition().x >= 700; }, 600);
    const float travelled = segment->ProxyPosition().x - 400;
    // The base position is x 400, so with the view at 700 the layer has 300 behind it, half of
    // which is 150. That is within the wrap range, and the minus sign makes it slide against the
    // flight.
    EXPECT_EQ(layer->object->LocalPosition().x, -Round(WrapLayer(travelled * 0.5f, 1280)));
    EXPECT_EQ(layer->object->Parent(), segment->cameraProxy);
}

TEST_F(SchmupSceneryTest, AStrikeAlreadyPassedFlashesAtOnceAndTheNextWaitsForTheFlashToEnd) {
    // The view starts at x 400, so the strike at 100 lies behind it from the beginning while 500
    // and 600 are still ahead. At this speed the view covers the gap between those two well within
    // one flash.
    Fly(R"(
- name: Storm
  layer: 8
  SpriteRenderer: {sprite: Lightning Bolt 0}
  BCLightning: {strikes: [100, 500, 600], lightningSprites: [Lightning Bolt 0], sortingOrders: [-30], thunder: Thunder}
)",
        "{position: [400, -100], speed: 6000}, {position: [20400, -100]}");
    const Ref<BCLightning> storm = FindFirst<BCLightning>();
    EXPECT_EQ(storm->struck, (Array<bool>{true, false, false}));
    EXPECT_EQ(storm->state, HXObjectState(&BCLightning::State_Light1));
    // The view passes the third point during the second flash, which it waits out.
    StepUntil([&] { return segment->ProxyPosition().x > 600; }, 600);
    EXPECT_TRUE(storm->struck[1]);
    EXPECT_FALSE(storm->struck[2]);
    // At 60 frames a second the lit part takes 6 frames and the fading 60, 66 together, which the
    // tolerance of 3 around 67 takes in.
    EXPECT_NEAR(StepUntil([&] { return storm->struck[2]; }, 200), 67, 3)
        << "a tenth of a second lit, and a second of fading";
    EXPECT_GT(std::ranges::count(soundsPlayed, "Thunder"), 0);
}

TEST_F(SchmupSceneryTest, APausedStageHoldsTheStormAndTheDriftingLayersStill) {
    Fly(R"(
- name: Storm
  layer: 8
  SpriteRenderer: {sprite: Lightning Bolt 0}
  BCLightning: {strikes: [100], lightningSprites: [Lightning Bolt 0], sortingOrders: [-30], thunder: Thunder}
)",
        "{position: [400, -100], speed: 600}, {position: [20400, -100]}");
    const Ref<BCLightning> storm = FindFirst<BCLightning>();
    Place(
        "{name: Holder, children: [{name: Drift, SchmupBackground: {size: [1280, 100], scrollSpeed: [2, "
        "0]}}]}");
    const Ref<SchmupBackground> drift = Await<SchmupBackground>();
    ASSERT_EQ(storm->state, HXObjectState(&BCLightning::State_Light1));
    HXStage::SetStageRunning(false, false);
    // One step lets the pause take hold before the sounds are cleared and the scroll is noted, so
    // that the comparison covers paused frames only.
    Step();
    soundsPlayed.clear();
    const Vec2 scrolled = drift->scrollOffset;
    // A running flash would leave its first state after about 6 frames, so 120 frames without a
    // change show that it is held.
    Step(120);
    EXPECT_EQ(storm->state, HXObjectState(&BCLightning::State_Light1)) << "the flash waits out the pause";
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Thunder"), 0);
    EXPECT_EQ(drift->scrollOffset, scrolled);
    HXStage::SetStageRunning(true, false);
    StepUntil([&] { return storm->state != HXObjectState(&BCLightning::State_Light1); }, 20);
    EXPECT_EQ(storm->state, HXObjectState(&BCLightning::State_Light2));
    EXPECT_GT(drift->scrollOffset.x, scrolled.x);
}

TEST_F(SchmupSceneryTest, ASetPieceMovesOverItsStretchAndGoesPastItsEnd) {
    Fly(R"(
- name: Piece
  SchmupZazivireBG: {startPos: [500, -200], endPos: [900, 0], rot1: 0, rot2: 40, deactPos: 800}
  children: [{name: Turret}]
)",
        "{position: [400, -100], speed: 300}, {position: [20400, -100]}");
    const Ref<SchmupZazivireBG> piece = FindFirst<SchmupZazivireBG>();
    StepUntil([&] { return segment->ProxyPosition().x >= 700; }, 600);
    // The stretch from 500 to 900 is 400 long. With the view at 700, `t` is 0.5, which puts the
    // piece at y -100 and turns its child by 20 degrees; the few units the view may have overshot
    // are included.
    const float t = (segment->cameraProxy->Position().x - 500) / 400;
    EXPECT_NEAR(piece->object->LocalPosition().y, -200 + 200 * t, 0.01f);
    EXPECT_NEAR(piece->child->LocalAngle(), 40 * t, 0.01f);
    StepUntil([&] { return !piece->object->IsActiveInScene(); }, 120);
    EXPECT_GT(segment->ProxyPosition().x, 800);
}

TEST_F(SchmupSceneryTest, ValuesThatWouldDivideByNothingOrPickFromNothingAreRefused) {
    // The result is dropped on purpose: it empties the list, so that the faults taken further down
    // come from this content.
    TakeFaults();
    // Each bad entry lacks something that is needed later: a second node, a sprite under the speed
    // lines, a width, an end to the right of the start, a bolt and its order, or a renderer on the
    // storm itself.
    Define(R"(
scenes:
  Bad Flight:
    - name: One Node
      HXSchmupManager: {nodes: [{position: [0, 0], speed: 100}]}
    - {name: Bare Lines}
    - name: Lines Without Sprites
      HXSchmupManager: {nodes: [{position: [0, 0], speed: 100}, {position: [100, 0]}], speedlines: Bare Lines}
      children:
        - {name: Flat Layer, SchmupBackground: {size: [0, 100]}}
        - {name: Backward Piece, SchmupZazivireBG: {startPos: [900, 0], endPos: [500, 0]}}
        - {name: Empty Storm, SpriteRenderer: {}, BCLightning: {}}
        - {name: Storm Without Bolt, BCLightning: {lightningSprites: [Lightning Bolt 0], sortingOrders: [0]}}
)");
    engine.CheckContent({.everyClassPlaced = false});
    const std::vector<std::string> mistakes = TakeFaults();
    // Only a piece of each message is looked for, so the rest of the wording may change and
    // further faults do not fail the test.
    for (const char* mistake :
         {"at least two nodes", "sprite renderer under them", "loops across needs a width",
          "to the right of its start", "a bolt to show", "an order to draw", "own sprite renderer"}) {
        EXPECT_THAT(mistakes, Contains(HasSubstr(mistake))) << fmt::format("{}", fmt::join(mistakes, "\n"));
    }
}

}  // namespace
}  // namespace headlong
