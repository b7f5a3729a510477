/*
 * Defines sprites and jointed figures in YAML, paints them and checks single points of the
 * pictures by colour. Positions are chosen so that a wrong pose, draw order, outline or inherited
 * value changes the colour found. Names lead from a figure and clip, or a sprite and frame number,
 * to one picture.
 */
#include <fmt/format.h>

#include "engine/content/catalog.hpp"
#include "engine/render/sprite.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class ArtTest : public EngineTest {
protected:
    /// The colour at a point of the drawing, as "#rrggbb", or "clear".
    static std::string ColorAt(std::string_view name, Vec2 point) {
        const Asset<Sprite> sprite = FindAsset<Sprite>(name);
        const Image image = sprite->Paint();
        // Points count from the pivot with y downwards, while the pivot's own y counts from the
        // bottom, hence 1 - y. On a 40 by 20 sprite with its pivot at (0.25, 0.5), the point (10,
        // 0) becomes the share (0.5, 0.5), the middle of the image.
        const Vec2 share = point / sprite->Size() + Vec2(sprite->shape.pivot.x, 1 - sprite->shape.pivot.y);
        const Pixel pixel = image.At(ToInt(share.x * image.Width()), ToInt(share.y * image.Height()));
        return pixel.a == 0 ? "clear" : fmt::format("#{:02x}{:02x}{:02x}", pixel.r, pixel.g, pixel.b);
    }

    // Test Walker takes all but its size from Test Model, and Test Cousin changes a colour, a part
    // and one joint of a pose on top of that. The tests below rely on the lengths given here: two
    // bones of 10 and three links of 5.
    void DefineWalker() {
        Define(R"(
figures:
  Test Model:
    outlineColor: black
    colors: {hide: "#ff0000", boot: "#0000ff", light: "#ffff00"}
    parts:
      Halo: {glow: true, hidden: true, svg: '<circle r="4" fill="$light"/>'}
      Leg: {parent: Body, bones: [10, 10], svg: <g/>, lower: '<circle r="2" fill="$hide"/>'}
      Foot: {parent: Leg, svg: '<circle r="2" fill="$boot"/>'}
      Tail: {parent: Body, links: 3, linkLength: 5}
      Tuft: {parent: Tail, svg: '<circle r="2" fill="$light"/>'}
      Body: {svg: {Plain: '<circle r="4" fill="$hide"/>', Lit: '<circle r="4" fill="$light"/>'}}
    poses:
      Stand: {Leg: [0, 0, 16], Tail: 90}
    clips:
      Stand: Stand
      Step: {poses: [Stand, [Stand, {Leg: [0, 28, 16], Tail: [90, 0, 0, 2]}]], frames: 3}
      Shine: {size: [100, 100], poses: [[Stand, {Body: Lit, Halo: [0, 40, 0], Leg: hide}]]}
  Test Walker: {like: Test Model, size: [80, 80]}
  Test Cousin:
    like: Test Walker
    colors: {boot: "#00ff00"}
    parts: {Cape: {behind: Body, svg: '<circle r="7" fill="$boot"/>'}}
    poses: {Stand: {Tail: 180}}
)");
    }
};

TEST_F(ArtTest, SpritesAreDrawnFromThePivotWithOutlineFramesAndVariants) {
    Define(R"(
sprites:
  Test Dot:
    size: [40, 20]
    origin: [10, 10]
    frames: 3
    outline: 2
    outlineColor: black
    colors: {paint: "#ff0000"}
    svg: <circle cx="{0..20}" r="4" fill="{$paint|$white}"/>
  Test Blue Dot: {like: Test Dot, colors: {paint: "#0000ff"}}
)");
    EXPECT_EQ(FindAsset<SpriteSequence>("Test Dot")->Count(), 3);
    EXPECT_EQ(ColorAt("Test Dot", {0, 0}), "#ff0000");
    // The dot ends at 4 and its outline of 2 reaches to 6, so 5 is black.
    EXPECT_EQ(ColorAt("Test Dot", {5, 0}), "#000000");
    EXPECT_EQ(ColorAt("Test Dot", {10, 0}), "clear");
    // The centre moves through 0, 10 and 20 over the three frames. The two fills alternate, so
    // frame 2 has the first colour again.
    EXPECT_EQ(ColorAt("Test Dot 1", {10, 0}), "#ffffff");
    EXPECT_EQ(ColorAt("Test Blue Dot 2", {20, 0}), "#0000ff");
}

TEST_F(ArtTest, EachFrameIsFoundByItsOwnNumberAndAPictureOfAFramesNameIsAMistakeInEitherOrder) {
    // One picture comes after the sequence whose frame name it takes, the other before it; both
    // orders must be reported.
    Define(R"(
sprites:
  Test Dot: {size: [8, 8], frames: 3, outline: 0, svg: '<circle r="{1|2|4}" fill="#ff0000"/>'}
  Test Dot 1: {size: [8, 8], svg: <g/>}
  Test Ring 2: {size: [8, 8], svg: <g/>}
  Test Ring: {size: [8, 8], frames: 3, svg: '<circle r="{1|2|3}" fill="#ff0000"/>'}
)");
    EXPECT_THAT(TakeFaults(),
                testing::UnorderedElementsAre(HasSubstr("'Test Dot 1' is already defined at test:"),
                                              HasSubstr("'Test Ring 2' is already defined at test:")));
    for (const char* frame : {"Test Dot 0", "Test Dot 2", "Test Ring 1"}) {
        ASSERT_TRUE(FindAsset<Sprite>(frame)) << frame;
        EXPECT_EQ(FindAsset<Sprite>(frame)->name, frame);
    }
    // Frame 2 has radius 4 and covers x = 2, while frame 0 has radius 1 and does not.
    EXPECT_EQ(ColorAt("Test Dot 2", {2, 0}), "#ff0000");
    EXPECT_EQ(ColorAt("Test Dot 0", {2, 0}), "clear");
    // Past the last frame, a leading zero, a sign, a trailing letter and a double space: none of
    // these may pass for a frame number.
    for (const char* unknown : {"Test Dot 3", "Test Dot 01", "Test Dot -1", "Test Dot 1x", "Test Dot  1"})
        EXPECT_FALSE(Catalog::Has<Sprite>(unknown)) << unknown;
    EXPECT_THAT(Catalog::Names<Sprite>(), testing::IsSupersetOf({"Test Dot", "Test Dot 0", "Test Dot 2"}));
}

TEST_F(ArtTest, LimbsBendOrStretchToReachTheirPointAndStrandsCarryTheirChildren) {
    DefineWalker();
    EXPECT_EQ(ColorAt("Test Walker Stand", {0, 16}), "#0000ff");
    // The foot is 16 below the hip with bones of 10, so the knee sits 8 down and sqrt(100 - 64) =
    // 6 to the side.
    EXPECT_EQ(ColorAt("Test Walker Stand", {6, 8}), "#ff0000") << "the knee points forward";
    // Three links of 5 at 90 degrees put the strand's end, and the tuft on it, at x = -15.
    EXPECT_EQ(ColorAt("Test Walker Stand", {-15, 0}), "#ffff00");
    // Frame 1 is halfway from 0 to 28. Its foot is about 21.3 away, more than the 20 the bones
    // span, so the leg must stretch.
    EXPECT_EQ(ColorAt("Test Walker Step 1", {14, 16}), "#0000ff");
    EXPECT_EQ(ColorAt("Test Walker Step 2", {28, 16}), "#0000ff");
    // The pose's last tail value, 2, doubles the strand's length from 15 to 30.
    EXPECT_EQ(ColorAt("Test Walker Step 2", {-30, 0}), "#ffff00");
}

TEST_F(ArtTest, PosesChooseLooksHideBranchesAndShowGlowsWithoutAnOutline) {
    DefineWalker();
    EXPECT_EQ(ColorAt("Test Walker Shine", {0, 0}), "#ffff00");
    // Hiding the leg hides the foot that hangs from it.
    EXPECT_EQ(ColorAt("Test Walker Shine", {0, 16}), "clear");
    EXPECT_EQ(ColorAt("Test Walker Shine", {41, 0}), "#ffff00");
    // The glow sits at 40 with radius 4, so this point is just past its edge, where an outline
    // would begin.
    EXPECT_EQ(ColorAt("Test Walker Shine", {44.8f, 0}), "clear");
}

TEST_F(ArtTest, AFigureAddsToThePartsAndPosesOfItsModel) {
    DefineWalker();
    EXPECT_EQ(ColorAt("Test Cousin Stand", {0, 0}), "#ff0000");
    // The cape's radius of 7 shows around the body's 4, while the centre stays red because the
    // cape lies behind.
    EXPECT_EQ(ColorAt("Test Cousin Stand", {-6, 0}), "#00ff00");
    // The new boot colour also reaches the inherited foot, and the leg keeps its place though
    // Stand was changed for the tail.
    EXPECT_EQ(ColorAt("Test Cousin Stand", {0, 16}), "#00ff00");
    EXPECT_EQ(ColorAt("Test Cousin Stand", {0, -15}), "#ffff00");
    EXPECT_FALSE(FindAsset<Sprite>("Test Model Stand"));
}

TEST_F(ArtTest, MistakesInAFigureAreReportedBeforeAnythingIsPainted) {
    // Clip C, added below, plays pose P, so a figure that defines only Q has a clip without its
    // pose.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"parts: {A: {}}, poses: {P: {B: 0}}", "unknown part 'B'"},
        {"parts: {A: {}}, poses: {Q: {A: 0}}", "unknown pose 'P'"},
        {"parts: {A: {}}, poses: {P: {A: Sad}}", "unknown look 'Sad'"},
        {"parts: {A: {}}, poses: {P: {like: P}}", "like itself"},
        {"parts: {A: {parent: A}}, poses: {P: {A: 0}}", "hangs from itself"},
        {"parts: {A: {svg: $mauve}}, poses: {P: {A: 0}}", "unknown colour '$mauve'"},
    };
    for (const auto& [figure, message] : cases) {
        // The hash gives each case its own name, so no case is reported as a second definition of
        // another.
        const std::string name = fmt::format("Broken {}", std::hash<std::string_view>()(figure));
        Define(fmt::format("figures: {{{}: {{size: [8, 8], clips: {{C: P}}, {}}}}}", name, figure));
        ReportingFaults([&] { FindAsset<Sprite>(name + " C 0"); });
        // Faults from both the definition and the lookup are collected here, so the message may
        // come from either.
        EXPECT_THAT(TakeFaults(), testing::Contains(testing::HasSubstr(message)));
    }
}

}  // namespace
}  // namespace headlong
