/*
 * Steps colour components on sprites and text and compares the resulting colours with blends
 * worked out by hand. `Tinted` places a sprite with one component written in YAML, and `IsColour`
 * compares with a small tolerance. The exact comparisons are kept for colours that must be hit or
 * held precisely. Step counts add up within a test, so inserting a step shifts the expectations
 * after it.
 */
#include <fmt/format.h>

#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/lighting/color_cycle.hpp"
#include "game/lighting/color_shifter.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/stage_test.hpp"
#include "support/test_player.hpp"

namespace headlong {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class ColorEffectsTest : public StageTest {
protected:
    /// A sprite with the given component, which begins in the next frame.
    Ref<SpriteRenderer> Tinted(std::string_view component) {
        // Doubled braces come out of `fmt::format` as single ones. The component text becomes the
        // last entry of the object's map, so it must be a whole entry such as `ColorCycle: {...}`.
        return Place<SpriteRenderer>(
            fmt::format("{{at: [300, -300], layer: 8, SpriteRenderer: {{sprite: Scrap}}, {}}}", component));
    }
};

// Each channel may be off by just under 0.02, which absorbs rounding from repeated small steps but
// still tells neighbouring tenths of a blend apart.
MATCHER_P(IsColour, expected, "") {
    return std::abs(arg.r - expected.r) < 0.02f && std::abs(arg.g - expected.g) < 0.02f &&
           std::abs(arg.b - expected.b) < 0.02f && std::abs(arg.a - expected.a) < 0.02f;
}

TEST_F(ColorEffectsTest, ACycleBlendsEachColourIntoTheNext) {
    LoadStage();
    const Ref<SpriteRenderer> cycled =
        Tinted("ColorCycle: {colorList: [\"#ff0000\", \"#00ff00\", \"#0000ff\"]}");
    const Ref<SpriteRenderer> single = Tinted("ColorCycle: {colorList: [\"#0000ff\"], speed: 0.5}");
    // At the default speed one blend takes ten ticks: five give half red and half green, ten give
    // green and twenty give blue.
    Step(5);
    EXPECT_THAT(cycled->color, IsColour(Color(0.5f, 0.5f, 0, 1)));
    Step(5);
    EXPECT_THAT(cycled->color, IsColour(kGreen));
    Step(10);
    EXPECT_THAT(cycled->color, IsColour(kBlue));
    // One colour is allowed, and stays.
    EXPECT_EQ(single->color, kBlue);
    // Seven more ticks look at it again away from the round count of twenty.
    Step(7);
    EXPECT_EQ(single->color, kBlue);
}

TEST_F(ColorEffectsTest, ABackdropModelTumblesAndStepsItsColourEveryThreeTicks) {
    LoadStage();
    const Ref<SpriteRenderer> model = Tinted("Background3D: {colorList: [\"#ff0000\", \"#0000ff\"]}");
    const Ref<Object> body = model->object;
    Step(3);
    EXPECT_EQ(body->LocalRotation(), Quat(1, 0, 0, 0));  // Its timer passes 3 only in the fourth tick.
    Step();
    const Quat once = body->LocalRotation();
    EXPECT_GT(glm::angle(once), 0);
    EXPECT_THAT(model->material->color, IsColour(Color(0.9f, 0, 0.1f, 1)));
    // Ticks five and six fall between two steps, so the rotation must be exactly the one of tick
    // four.
    Step(2);
    EXPECT_EQ(body->LocalRotation(), once);
    // This ends at tick 31. Steps fall on ticks 4, 7, 10 and so on, so 31 is the tenth, and ten
    // tenths make the blend complete.
    Step(25);  // The tenth step.
    EXPECT_THAT(model->material->color, IsColour(kBlue));
}

TEST_F(ColorEffectsTest, CyclesHoldStillWhileTheStageIsPaused) {
    LoadStage();
    const Ref<SpriteRenderer> cycled = Tinted("ColorCycle: {colorList: [\"#ff0000\", \"#00ff00\"]}");
    const Ref<SpriteRenderer> shifted =
        Tinted("ColorShifter: {firstColor: \"#ff0000\", secondColor: \"#00ff00\", speed: 6, once: true}");
    // Three ticks leave both components in the middle of a blend, where one more tick would show
    // as a change.
    Step(3);
    const Color cycledBefore = cycled->color;
    const Color shiftedBefore = shifted->color;
    StagePausing::SetStageRunning(false, false);
    Step(5);
    EXPECT_EQ(cycled->color, cycledBefore);
    EXPECT_EQ(shifted->color, shiftedBefore);
    StagePausing::SetStageRunning(true, false);
    Step(2);
    EXPECT_NE(cycled->color, cycledBefore);
    EXPECT_NE(shifted->color, shiftedBefore);
}

TEST_F(ColorEffectsTest, AShifterFadesOnceAfterItsDelayOrPulses) {
    LoadStage();
    const Ref<SpriteRenderer> once = Tinted(
        "ColorShifter: {firstColor: \"#ff0000\", secondColor: \"#0000ff\", speed: 6, delay: 30, once: true}");
    const Ref<SpriteRenderer> pulse = Tinted(
        "ColorShifter: {firstColor: \"#ff0000\", secondColor: \"#0000ff\", speed: 6, delay: 10, offset: 90}");
    // With a speed of 6 the single fade runs through 360 in 60 ticks, after its delay of 30. So it
    // is still red at tick 30, half way at tick 60 (30 * 6 = 180) and blue at tick 90.
    Step(10);
    EXPECT_THAT(pulse->color, IsColour(kBlue));  // At the top of its pulse as soon as it may change.
    Step(20);
    EXPECT_EQ(once->color, kRed);
    Step(30);
    EXPECT_THAT(once->color, IsColour(Color(0.5f, 0, 0.5f, 1)));
    Step(30);
    EXPECT_EQ(once->color, kBlue);
    Step(30);
    EXPECT_EQ(once->color, kBlue);
    // The timer stops at its end value instead of counting on through the last 30 ticks.
    EXPECT_EQ(once->object->Get<ColorShifter>()->timer, 360);
}

TEST_F(ColorEffectsTest, AShifterWithoutASpriteTintsItsText) {
    LoadStage();
    const Ref<TextMesh> text = Place<TextMesh>(
        "{layer: 5, TextMesh: {text: Hi}, ColorShifter: {firstColor: \"#ff0000\", secondColor: \"#0000ff\", "
        "speed: 6, once: true}}");
    // The fade needs 360 / 6 = 60 ticks, and one more shows that it holds its end colour.
    Step(61);
    EXPECT_EQ(text->color, kBlue);
}

TEST_F(ColorEffectsTest, DistanceShiftsFollowTheHighestPointReached) {
    LoadStage(R"(
        - {name: Lamp, at: [100, -100], layer: 8, SpriteRenderer: {sprite: Scrap}}
        - name: Shifter
          DistanceColorShifter: {sprites: [Lamp], beforeColor: "#ff0000", afterColor: "#0000ff", startPosition: [0, -800], endPosition: [0, -400]}
        - {name: Hero, at: [300, -900], layer: 8, TestPlayer: {activationMode: ALWAYS_ACTIVE}})");
    const Ref<TestPlayer> hero = FindObject<TestPlayer>("Hero");
    // The shifter measures the stage's player, so the hero is made that player by hand before the
    // first step.
    HXStage::currentStage->SetPlayerInstance(hero);
    const Ref<SpriteRenderer> lamp = FindObject<SpriteRenderer>("Lamp");
    Step();
    EXPECT_EQ(lamp->color, kRed);
    // Half way from -800 to -400: (800 - 600) / 400 = 0.5, an even mix of both colours.
    hero->position.y = -600;
    Step();
    EXPECT_THAT(lamp->color, IsColour(Color(0.5f, 0, 0.5f, 1)));
    // Back at the start height the mix stays, since only a new highest point moves it.
    hero->position.y = -800;
    Step();
    EXPECT_THAT(lamp->color, IsColour(Color(0.5f, 0, 0.5f, 1)));
    // Far above the end position the blend stops at the second colour and does not run past it.
    hero->position.y = -100;
    Step();
    EXPECT_EQ(lamp->color, kBlue);
}

}  // namespace
// An empty list of colours would be divided by its length at the first step, which no fault can catch.
TEST_F(ColorEffectsTest, AListOfNoColoursOrAVastSpiralIsRefusedAtItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"{template: Glow Mushrooms, ColorCycle: {colorList: []}}", "at least one colour in `colorList`"},
        {"{template: Floating Shard, Background3D: {colorList: []}}", "at least one colour in `colorList`"},
        {"{template: Sparkle Spiral, KingdomSpiral: {numberOfSparkles: 2000000000}}",
         "from 0 to 2000 sparkles"},
    };
    int defined = 0;
    for (const auto& [yaml, message] : cases) {
        // The template always stands on the second line of the text, hence `test:2:`. The counter
        // gives each case its own template name, and `ElementsAre` with one matcher demands
        // exactly one mistake.
        EXPECT_THAT(
            MistakesIn(fmt::format("templates:\n  Absurd {}: {}\n", ++defined, yaml)),
            testing::ElementsAre(testing::AllOf(testing::HasSubstr("test:2:"), testing::HasSubstr(message))))
            << yaml;
    }
}

}  // namespace headlong
