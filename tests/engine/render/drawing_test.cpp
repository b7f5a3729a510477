/*
 * Draws small scenes described in YAML and checks the pixels that come out, from sprite order,
 * blending and masks to lines, trails, cameras and shaders. The fixture's constructor defines the
 * test assets, Show loads a scene with a camera, and Seen or Corners turns a screenshot into one
 * letter a point, so that an expectation reads as a short string. Some tests leave the screen
 * aside: they feed a DrawList directly and inspect its batches and vertices, or drive the sprite
 * atlas frame by frame and count its pages and repaints. Show has to run before a test touches the
 * camera or looks up a renderer.
 */
#include <fmt/format.h>

#include "engine/content/catalog.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/atlas.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprite_trail.hpp"
#include "engine/render/texture.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A black screen from -32 to 32 both ways, a pixel to the unit.
class DrawingTest : public EngineTest {
protected:
    // Show gives the camera an orthographicSize of 32, half the height of its view, so 64 pixels
    // span 64 units. Changing one without the other upsets the arithmetic in PixelAt.
    static constexpr int kSide = 64;

    // SVG counts y downwards, so Test Quarters has R at the top left, G at the top right, B at the
    // bottom left and Y at the bottom right, which Corners reads back as RGBY. Much of what
    // follows is a rearrangement of those four letters.
    DrawingTest() {
        Display::SetResolution(kSide, kSide, false);
        Define(R"(
colors: {R: "#ff0000", G: "#00ff00", B: "#0000ff", Y: "#ffff00"}
sprites:
  Test Block: {size: [16, 16], outline: 0, density: 1, svg: '<path d="M-8-8H8V8H-8z" fill="#fff"/>'}
  Test Disc: {like: Test Block, svg: '<circle r="8" fill="#fff"/>'}
  Test Quarters:
    like: Test Block
    svg: <path d="M-8-8H0V0H-8z" fill="$R"/><path d="M0-8H8V0H0z" fill="$G"/><path d="M-8 0H0V8H-8z" fill="$B"/><path d="M0 0H8V8H0z" fill="$Y"/>
  Test Frame:
    like: Test Block
    border: [2, 4, 6, 2]
    svg: <path d="M-8-8H8V8H-8z" fill="$R"/><path d="M-6-6H2V4H-6z" fill="$G"/>
  Test Flag: {like: Test Quarters, origin: [0, 16], svg: '<path d="M0-16H16V0H0z" fill="$R"/>'}
  Test Corner Dot: {like: Test Quarters, svg: '<path d="M4-8H8V-4H4z" fill="$R"/>'}
textures:
  Test Stripes: {size: [16, 16], svg: '<path d="M0 0H8V8H0z" fill="$R"/><path d="M8 0H16V8H8z" fill="$G"/><path d="M0 8H16V16H0z" fill="$B"/>'}
shaders:
  Test Mix: |
    uniform vec4 _Other;
    uniform float _Amount;
    uniform sampler2D _Second;
    vec4 Shade() { return mix(texture(_Second, uv), _Other, _Amount); }
  Test Corners: "vec4 Shade() { return vec4(step(0.5, screenUV), 1.0, 1.0); }"
  Test Broken: "vec4 Shade() { return nonsense; }"
materials:
  Test Add: {blend: Add}
  Test Multiply: {blend: Multiply}
  Test Opaque: {blend: Opaque}
  Test Green: {_Color: G}
  Test Striped: {_MainTex: Test Stripes}
  Test Mixed: {shader: Test Mix, _Other: Y, _Amount: 0, _Second: Test Stripes, _Unheard: 3}
  Test Corners: {shader: Test Corners}
  Test Broken: {shader: Test Broken}
  Test Monitor: {_MainTex: Test Picture}
meshes: {Test Elbow: [[-16, -16], [-16, 16], [0, 16], [0, 0], [16, 0], [16, -16]]}
renderTextures: {Test Picture: [16, 16]}
templates:
  Test Block: {SpriteRenderer: {sprite: Test Block}}
  Test Quarters: {SpriteRenderer: {sprite: Test Quarters}}
  Test Corner Dot: {SpriteRenderer: {sprite: Test Corner Dot}}
)");
    }

    // The objects are YAML flow maps separated by commas, placed after the camera in one list. A
    // cullingMask of 1 takes in layer 0 alone, so what lies on another layer needs a camera of its
    // own. The camera is looked up again on each call, so changes to it belong after Show.
    void Show(std::string_view objects) {
        LoadObjects(
            fmt::format("[{{name: Eye, Camera: {{orthographicSize: 32, cullingMask: 1}}}}, {}]", objects));
        camera = FindObject<Camera>("Eye");
    }

    /// A letter for a pure colour, a dot for black and a question mark for anything else.
    static char LetterFor(Pixel pixel) {
        // Each channel adds one bit, red first, and the three bits index the string below: yellow
        // is 1, 1, 0, which makes 6 and gives Y. A channel from 25 to 230 is neither off nor full,
        // and ends the search with a question mark.
        int index = 0;
        for (const int channel : {pixel.r, pixel.g, pixel.b}) {
            if (channel > 24 && channel < 231) return '?';
            index = index * 2 + (channel > 127);
        }
        return ".BGCRMYW"[index];
    }

    // Turns a point with y upwards into a column and a row counted from the top: (0, 0) is column
    // 32, row 31, and (-32, 31) is column 0, row 0. Points must lie from -32 up to but not
    // including 32. They count pixels from the middle of the screen, which are world units only
    // while the camera is as Show made it.
    static Pixel PixelAt(const Image& screen, Vec2 point) {
        return screen.At(FloorToInt(point.x) + kSide / 2, kSide / 2 - 1 - FloorToInt(point.y));
    }

    // All points are read from a single screenshot, and the letters come in the order of the
    // points.
    std::string Seen(std::initializer_list<Vec2> points) {
        const Image screen = Screenshot();
        std::string letters;
        for (const Vec2 point : points) letters += LetterFor(PixelAt(screen, point));
        return letters;
    }

    /// Top left, top right, bottom left, bottom right.
    std::string Corners(float away = 4) {
        return Seen({{-away, away}, {away, away}, {-away, -away}, {away, -away}});
    }

    // The tolerance of 2 leaves room for rounding in blending and interpolation, where LetterFor
    // would give only a question mark.
    void ExpectCentre(int red, int green, int blue) {
        const Pixel pixel = PixelAt(Screenshot(), {0, 0});
        EXPECT_NEAR(pixel.r, red, 2);
        EXPECT_NEAR(pixel.g, green, 2);
        EXPECT_NEAR(pixel.b, blue, 2);
    }

    // Set by Show, and empty before the first call.
    Ref<Camera> camera;
};

// The red block is created first and the green one second, so with all else equal green lies on
// top. Order outranks nearness: red at z 9 with order 1 wins, and red at z -9 with order -1 loses.
// At z -2000, on a layer the camera leaves out, inactive or disabled, red is not drawn at all.
TEST_F(DrawingTest, SortingOrderDecidesThenNearnessThenCreation) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"SpriteRenderer: {color: R}", "G"},
        {"at: [0, 0, -1], SpriteRenderer: {color: R}", "R"},
        {"at: [0, 0, 9], SpriteRenderer: {color: R, sortingOrder: 1}", "R"},
        {"at: [0, 0, -9], SpriteRenderer: {color: R, sortingOrder: -1}", "G"},
        {"at: [0, 0, -2000], SpriteRenderer: {color: R, sortingOrder: 1}", "G"},
        {"layer: 3, SpriteRenderer: {color: R, sortingOrder: 1}", "G"},
        {"active: false, SpriteRenderer: {color: R, sortingOrder: 1}", "G"},
        {"SpriteRenderer: {color: R, sortingOrder: 1, enabled: false}", "G"},
    };
    for (const auto& [red, seen] : cases) {
        Show(fmt::format(
            "{{template: Test Block, {}}}, {{template: Test Block, SpriteRenderer: {{color: G}}}}", red));
        EXPECT_EQ(Seen({{0, 0}}), seen) << red;
    }
}

TEST_F(DrawingTest, ASpriteFollowsItsFlipsAndItsPose) {
    // The samples lie 4 units from the centre. At [8, 0] the sprite covers x from 0 to 16, so the
    // right samples meet its left half, R over B. Stretched 20 times at [100, 0] it spans -60 to
    // 260, and all four samples fall in the left half even though the sprite's centre is off the
    // screen. Test Flag has its origin at its bottom left corner, so it fills the top right
    // quarter, and flipping turns it about that origin.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"at: [0, 0]", "RGBY"},
        {"SpriteRenderer: {flipX: true}", "GRYB"},
        {"SpriteRenderer: {flipY: true}", "BYRG"},
        {"scale: [-1, 1], SpriteRenderer: {flipX: true}", "RGBY"},
        {"scale: 0", "...."},
        {"angle: 90", "GYRB"},
        {"angle: [0, 180, 0]", "GRYB"},
        {"at: [8, 0]", ".R.B"},
        {"at: [100, 0], scale: [20, 1]", "RRBB"},
        {"SpriteRenderer: {sprite: Test Flag}", ".R.."},
        {"SpriteRenderer: {sprite: Test Flag, flipX: true}", "R..."},
    };
    for (const auto& [keys, seen] : cases) {
        Show(fmt::format("{{template: Test Quarters, {}}}", keys));
        EXPECT_EQ(Corners(), seen) << keys;
    }
}

TEST_F(DrawingTest, TintsMultiplyAndClampAndEachBlendMeetsTheBackground) {
    // The background is 100 in each channel. Half transparent red gives 255 * 0.5 + 100 * 0.5 =
    // 177.5 in red and 50 elsewhere, and a tint of 4 or -1 gives the same because it is clamped
    // first. Add keeps the whole background: 100 + 127.5 in red, and 100 + 0.2 * 127.5 = 125.5 in
    // blue. Multiply scales it, and Opaque ignores it, though the colour is still weighted by its
    // alpha.
    const std::pair<std::string_view, Pixel> cases[] = {
        {"color: [1, 0.5, 0, 1]", {255, 128, 0}},
        {"color: [1, 0, 0, 0.5]", {178, 50, 50}},
        {"color: [4, -1, 0, 0.5]", {178, 50, 50}},
        {"color: [1, 0, 0, 9]", {255, 0, 0}},
        {"color: [1, 0.5, 1, 1], material: Test Green", {0, 128, 0}},
        {"color: [1, 0, 0.2, 0.5], material: Test Add", {228, 100, 126}},
        {"color: [1, 0, 0.5, 1], material: Test Multiply", {100, 0, 50}},
        {"color: [1, 0, 0, 0.5], material: Test Opaque", {128, 0, 0}},
    };
    for (const auto& [fields, pixel] : cases) {
        // ExpectCentre checks inside a helper, so without the trace a failure would not tell which
        // case it came from.
        SCOPED_TRACE(fields);
        Show(fmt::format("{{template: Test Block, SpriteRenderer: {{{}}}}}", fields));
        camera->backgroundColor = Pixel{100, 100, 100, 255}.ToColor();
        ExpectCentre(pixel.r, pixel.g, pixel.b);
    }
}

TEST_F(DrawingTest, OnlyTheVisiblePartOfAPictureIsPackedAndItIsDrawnInItsPlace) {
    // The dot is 4 by 4 units in the top right of a 16 by 16 picture, so it begins at 0.75 both
    // ways and takes a sixteenth of the area. The looser bounds allow for a margin around it.
    const Rect held = FindAsset<Sprite>("Test Corner Dot")->Region().held;
    EXPECT_LT(held.Size().x * held.Size().y, 0.25f);
    EXPECT_GT(held.min.x, 0.5f);
    EXPECT_GT(held.min.y, 0.5f);

    // Trimming must not shift the picture. In the last case the dot's 4 to 8 doubles to 8 to 16
    // and moves by -8, so it covers 0 to 8 and meets both (6, 6) and (2, 2).
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"at: [0, 0]", "R..."},
        {"SpriteRenderer: {flipX: true}", ".R.."},
        {"SpriteRenderer: {flipY: true}", "..R."},
        {"at: [-8, -8], scale: 2", "R..R"},
    };
    for (const auto& [keys, seen] : cases) {
        Show(fmt::format("{{template: Test Corner Dot, {}}}", keys));
        EXPECT_EQ(Seen({{6, 6}, {-6, 6}, {6, -6}, {2, 2}}), seen) << keys;
    }

    // Each tile keeps its empty part: the two tiles start at x -16 and 0, so the dots lie from -4
    // to 0 and from 12 to 16.
    Show("{template: Test Corner Dot, SpriteRenderer: {drawMode: Tiled, size: [32, 16]}}");
    EXPECT_EQ(Seen({{-2, 6}, {14, 6}, {6, 6}, {-10, 6}}), "RR..");
}

TEST_F(DrawingTest, ASlicedSpriteKeepsEachOfItsBorders) {
    // The border [2, 4, 6, 2] reads left, bottom, right, top. The sprite spans x from -24 to 24,
    // so green runs from -22 to 18, and y from -20 to 20, so green runs from -16 to 18. The
    // samples at 24 and 20 are the first pixels outside it.
    Show("{SpriteRenderer: {sprite: Test Frame, drawMode: Sliced, size: [48, 40]}}");
    EXPECT_EQ(Seen({{-25, 0}, {-24, 0}, {-23, 0}, {-19, 0}, {15, 0}, {18, 0}, {23, 0}, {24, 0}}), ".RRGGRR.");
    EXPECT_EQ(Seen({{0, -21}, {0, -20}, {0, -17}, {0, -14}, {0, 15}, {0, 18}, {0, 19}, {0, 20}}), ".RRGGRR.");

    // The left and right borders need 8 units and only 4 are there, so red fills the whole width
    // from -2 to 2 without spilling over.
    FindFirst<SpriteRenderer>()->size = {4, 40};
    EXPECT_EQ(Seen({{-3, 0}, {0, 0}, {1, 0}, {2, 0}}), ".RR.") << "borders with no room shrink";
}

TEST_F(DrawingTest, ATiledSpriteRepeatsFromItsBottomLeftAndIsCutOff) {
    // Tiles start at x -20, -4 and 12, the last cut at 20 after its left half, and at y -12 and 4,
    // the upper one cut at 12 after its bottom half.
    Show("{template: Test Quarters, SpriteRenderer: {drawMode: Tiled, size: [40, 24]}}");
    EXPECT_EQ(Seen({{-21, -8}, {-16, -8}, {-8, -8}, {0, -8}, {8, -8}, {18, -8}, {20, -8}}), ".BYBYB.");
    EXPECT_EQ(Seen({{0, -13}, {0, 0}, {0, 10}, {0, 12}}), ".RB.");

    // This makes 2000 tiles each way, four million in all. The first starts at -16000, a multiple
    // of 16, so four tiles meet at the centre and each shows there the corner that faces it, which
    // reverses RGBY.
    FindFirst<SpriteRenderer>()->size = {32'000, 32'000};
    EXPECT_EQ(Corners(), "YBGR");
}

TEST_F(DrawingTest, AMaskShowsNothingButCutsWhatIsDrawnInsideOrOutsideIt) {
    // The mask has a higher sortingOrder than both blocks and still cuts them. Its disc has a
    // radius of 8, so (7, 7), at a distance of 9.9, is outside it: red vanishes there, while green
    // shows at (7, -8).
    Show(R"({template: Test Block, scale: 2, SpriteRenderer: {color: R, material: MatStencilDraw}},
            {template: Test Block, at: [0, -16], scale: 2, SpriteRenderer: {color: G, material: MatStencilHide}},
            {name: Mask, SpriteRenderer: {sprite: Test Disc, material: MatStencilMask, sortingOrder: 5}})");
    EXPECT_EQ(Seen({{0, 4}, {0, -4}, {7, 7}, {7, -8}}), "RR.G");
    // With the disc around (0, -24), red no longer overlaps it and disappears, and green is
    // missing only within it.
    FindObject("Mask")->SetPosition(0, -24);
    EXPECT_EQ(Seen({{0, 4}, {0, -4}, {0, -24}}), ".G.");
}

TEST_F(DrawingTest, AMaterialsParametersCanBeChangedForOneRenderer) {
    Show(R"({template: Test Block, name: Left, at: [-16, 0], SpriteRenderer: {material: Test Mixed}},
            {at: [16, 0], scale: 16, MeshRenderer: {mesh: Quad, material: Test Mixed}})");
    // Both renderers start from the same material, whose _Amount of 0 shows the striped texture.
    // Raising it to 1 through OwnMaterial turns the left one to _Other, yellow, while the quad
    // keeps its stripes. A parameter the shader does not declare changes nothing on the screen.
    Material& own = FindObject<SpriteRenderer>("Left")->OwnMaterial();
    own.SetFloat("_Amount", 1);
    own.SetFloat("_Unknown", 1);
    EXPECT_EQ(Seen({{-16, 0}, {12, 4}, {20, 4}, {16, -4}}), "YRGB");

    // The copy takes over the _Amount of 1, or its new _Other would not show, yet it has a
    // material of its own, since Left stays yellow. A blue of 5 ends up as full blue.
    Instantiate(FindObject<SpriteRenderer>("Left"), {.at = Vec2(0, 0)})
        ->OwnMaterial()
        .SetColor("_Other", {0, 0, 5, 1});
    EXPECT_EQ(Seen({{-16, 0}, {0, 0}}), "YB");
}

TEST_F(DrawingTest, AShaderSeesTheScreenFromItsTopLeft) {
    // The shader puts the horizontal half in red and the vertical half in green, with blue full.
    // Only a y that grows downwards gives B and M above, C and W below.
    Show("{template: Test Block, SpriteRenderer: {material: Test Corners}}");
    EXPECT_EQ(Corners(), "BMCW");
}

TEST_F(DrawingTest, AShaderThatDoesNotCompileIsReportedAndDrawsPlainly) {
    Show("{template: Test Quarters, SpriteRenderer: {material: Test Broken}}");
    EXPECT_EQ(Corners(), "RGBY");
    // ElementsAre with one matcher also demands that the failure is reported once and not again
    // for later draws.
    EXPECT_THAT(TakeFaults(), ElementsAre(AllOf(testing::StartsWith("test:"), HasSubstr("nonsense"))));
}

TEST_F(DrawingTest, AMeshFillsItsOutlineWithItsTexture) {
    // The outline leaves out the square from 0 to 16 both ways, hence the dot at the top right.
    Show("{MeshRenderer: {mesh: Test Elbow, material: Test Striped}}");
    EXPECT_EQ(Corners(8), "R.BB");
    // The texture repeats, so an offset of 1.5 widths shows the same as half a width: the top left
    // sample moves from the red stripe to the green, and the lower, wholly blue half looks
    // unchanged.
    FindFirst<MeshRenderer>()->OwnMaterial().textureOffset = {1.5f, 0};
    EXPECT_EQ(Corners(8), "G.BB");
}

TEST_F(DrawingTest, ABrokenMeshIsReportedAndTheRestIsDrawn) {
    Show("{name: Torn, MeshRenderer: }, {template: Test Quarters}");
    // The part names vertices 0, 1 and 2 while the mesh has none. The bad indices must be caught
    // before they are used, and the fault names the object that carries the mesh.
    FindFirst<MeshRenderer>()->mesh = MakeAsset<Mesh>(Mesh{.parts = {Array<int>{0, 1, 2}}});
    EXPECT_EQ(Corners(), "RGBY");
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Torn")));
}

TEST_F(DrawingTest, ALineChangesWidthAndColourAlongItsLength) {
    // The points are in world space by default, so the object's place at [9, 9] has no effect. The
    // repeated point makes a segment of no length, which must not upset the line's direction.
    // Width and colour follow the distance covered: at x -15, a quarter of the way, the line is 4
    // + 16 * 0.25 = 8 wide, and its mix of red and blue reads as a question mark.
    Show(
        "{at: [9, 9], LineRenderer: {points: [[-30, 0], [-20, 0], [-20, 0], [30, 0]], startWidth: 4, "
        "endWidth: 20, "
        "startColor: R, endColor: B}}");
    EXPECT_EQ(Seen({{-29, 0}, {-29, 4}, {-15, 2}, {29, 8}, {29, 11}, {31, 0}}), "R.?B..");
    // The centre pixel has its middle at x 0.5, which is 30.5 / 60 of the way, so red is about 125
    // and blue about 130.
    ExpectCentre(125, 0, 130);
}

TEST_F(DrawingTest, ALineCanLoopInItsObjectsSpaceOrRepeatATexture) {
    // Moved by 8, the square runs from x -2 to 18 and y -10 to 10. The sample at (8, -10) lies on
    // the segment that closes the loop, and those at (19, 11) and (-4, -12) lie in the outer
    // corners, which must be filled out squarely.
    Show(
        "{at: [8, 0], LineRenderer: {points: [[-10, -10], [-10, 10], [10, 10], [10, -10]], loop: true, "
        "useWorldSpace: false, startWidth: 4, endWidth: 4}}");
    EXPECT_EQ(Seen({{8, 0}, {8, -10}, {19, 11}, {-4, -12}, {21, 0}}), ".WWW.");

    // A tileLength of 16 on a line of 32 lays the texture twice, so red and green alternate every
    // 8 units above the blue half.
    Show(
        "{LineRenderer: {points: [[-16, 0], [16, 0]], startWidth: 16, endWidth: 16, tileLength: 16, "
        "material: Test Striped}}");
    EXPECT_EQ(Seen({{-12, 4}, {-4, 4}, {4, 4}, {12, 4}, {0, -4}}), "RGRGB");
}

TEST_F(DrawingTest, ATrailStaysWhereTheSpriteWasAndFadesOut) {
    Show(
        "{template: Test Block, SpriteTrail: {color: R, endColor: [1, 0, 0, 0], lifetime: 0.5, interval: "
        "9}}");
    const Ref<SpriteTrail> trail = FindFirst<SpriteTrail>();
    // The moved sprite covers x from 12 to 28, so the centre shows just the copy left behind. The
    // interval of 9 seconds keeps further copies from being added.
    trail->object->SetPosition(20, 0);
    trail->isEmitting = false;
    // Fifteen frames are half of the lifetime of 0.5 seconds, so the copy's alpha is half way to 0
    // and red on black is 128. Sixteen more take it past its end.
    Step(15);
    ExpectCentre(128, 0, 0);
    Step(16);
    EXPECT_EQ(trail->CopyCount(), 0);
}

TEST_F(DrawingTest, ATrailIsAsDenseAtEveryFrameRate) {
    // One second at an interval of 0.04 gives 25 copies and one at the start. The time left over
    // must be carried to the next frame: at 30 frames a second, starting afresh after each copy
    // would leave one every second frame, about 15. The lifetime of 9 seconds keeps any from
    // expiring meanwhile.
    for (const float rate : {30.0f, 60.0f, 144.0f}) {
        framesPerSecond = rate;
        Show("{template: Test Block, SpriteTrail: {lifetime: 9, interval: 0.04}}");
        StepSeconds(1);
        EXPECT_NEAR(FindFirst<SpriteTrail>()->CopyCount(), 26, 1) << rate;
    }
}

TEST_F(DrawingTest, ACameraMovesTurnsZoomsAndMirrorsAndMapsPointsAsItDraws) {
    Show("{template: Test Quarters, at: [500, -300]}");
    EXPECT_EQ(Corners(), "....");
    camera->object->SetPosition(500, -300);
    // Sixteen units now fill 64 pixels, 4 pixels to the unit, so the sprite covers the whole
    // screen and samples 28 pixels from the centre stay within its quarters.
    camera->orthographicSize = 8;
    EXPECT_EQ(Corners(28), "RGBY");
    // Turning the camera anticlockwise turns the picture clockwise, and mirroring then swaps left
    // and right.
    camera->object->SetAngle(90);
    EXPECT_EQ(Corners(28), "BRYG");
    camera->mirrored = true;
    EXPECT_EQ(Corners(28), "RBGY");

    // The point is (4, 2) from the camera. The turn makes that (2, -4), the mirror (-2, -4), and 4
    // pixels to the unit (-8, -16). Added to the middle of the screen at (32, 32) it gives (24,
    // 16), with y counted from the bottom.
    const Vec2 inGreen(504, -298);
    EXPECT_LT(Distance(camera->WorldToScreen(inGreen), Vec2(24, 16)), 0.01f);
    EXPECT_LT(Distance(camera->ScreenToWorld({24, 16}), inGreen), 0.01f);
}

TEST_F(DrawingTest, CamerasDrawByDepthOverOneAnother) {
    // The overlay sees layer 1 alone and does not clear, so green lies over what Eye drew. Red's
    // sortingOrder of 9 cannot lift it, as order counts within one camera.
    Show(R"({name: Overlay, Camera: {orthographicSize: 32, cullingMask: 2, clearMode: Nothing, depth: 1}},
            {template: Test Block, scale: 2, SpriteRenderer: {color: R, sortingOrder: 9}},
            {template: Test Block, layer: 1, SpriteRenderer: {color: G}})");
    camera->backgroundColor = {0, 0, 1, 1};
    EXPECT_EQ(Seen({{0, 0}, {12, 0}, {20, 0}}), "GRB");
    // Eye now comes last and clears the screen, which wipes out the overlay's green. Once Eye is
    // off, the overlay alone remains, on black.
    camera->depth = 2;
    EXPECT_EQ(Seen({{0, 0}}), "R");
    camera->SetEnabled(false);
    EXPECT_EQ(Seen({{0, 0}, {12, 0}}), "G.");
}

TEST_F(DrawingTest, ARenderTextureIsShownUprightInTheFrameThatDrawsIt) {
    // The camera that fills the texture has a depth of 5, above that of Eye, yet its picture must
    // be ready when Eye draws the quad in the same frame. Depth therefore cannot be what orders
    // the two.
    Show(R"({Camera: {orthographicSize: 8, cullingMask: 2, depth: 5, targetTexture: Test Picture}},
            {template: Test Quarters, layer: 1},
            {scale: 64, MeshRenderer: {mesh: Quad, material: Test Monitor}})");
    EXPECT_EQ(Corners(20), "RGBY");
    // The texture is now twice as wide as high, so its camera sees 32 by 16 units and the sprite
    // takes the middle half. On the screen that is x from -16 to 16, which holds samples at 8 and
    // leaves out those at 24.
    FindAsset<RenderTexture>("Test Picture")->Resize(32, 16);
    EXPECT_EQ(Corners(8), "RGBY");
    EXPECT_EQ(Corners(24), "....");
}

TEST_F(DrawingTest, ACameraThatIsOffRendersOnDemandAndReadsBackWithItsAlpha) {
    Show("{template: Test Block, at: [0, 16], SpriteRenderer: {color: [1, 0, 0, 0.5]}}");
    camera->SetEnabled(false);
    // White with no alpha shows whether the background leaks: the sprite must read back as pure
    // red with an alpha of 128, neither tinted by the white nor darkened by its own alpha.
    camera->backgroundColor = kWhite.WithAlpha(0);
    const RenderTexture photo(kSide, kSide);
    camera->RenderInto(photo);
    EXPECT_EQ(PixelAt(photo.ReadBack(), {0, 16}), (Pixel{255, 0, 0, 128}));
    EXPECT_EQ(PixelAt(photo.ReadBack(), {0, -16}).a, 0);
}

TEST_F(DrawingTest, NeighboursShareABatchAndWhatIsOutOfViewIsDropped) {
    const Sprite& sprite = *FindAsset<Sprite>("Test Block");
    DrawList list;
    // The view spans -1 to 1 both ways, so the quad from 2 to 3 is dropped and two quads of four
    // vertices remain. Setting the same material again with another opacity must not begin a new
    // batch.
    list.Start({});
    list.SetMaterial(nullptr);
    list.Quad(sprite, {{0, 0}, {1, 1}}, kWhite);
    list.Quad(sprite, {{2, 0}, {3, 1}}, kWhite);
    list.SetMaterial(nullptr, 0.5f);
    list.Quad(sprite, {{-1, 0}, {0, 1}}, kBlack);
    EXPECT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Vertices().size(), 8u);
}

TEST_F(DrawingTest, WhatIsWhollyTransparentIsDroppedAndAnOpaqueCoverDropsWhatItHides) {
    const Sprite& sprite = *FindAsset<Sprite>("Test Block");
    DrawList list;
    list.Start({});
    // Nothing shows in three ways here: by the opacity given with the material, by a quad's colour
    // and by a mesh's colour.
    list.SetMaterial(nullptr, 0);
    list.Quad(sprite, {{0, 0}, {1, 1}}, kWhite);
    list.SetMaterial(nullptr);
    list.Quad(sprite, {{0, 0}, {1, 1}}, kWhite.WithAlpha(0));
    list.Triangles(FindAsset<Mesh>("Quad")->vertices, FindAsset<Mesh>("Quad")->parts[0], kBlack.WithAlpha(0));
    EXPECT_TRUE(list.Vertices().empty());

    // This quad is visible and stays until the opaque one covers the view. Then it is thrown away,
    // leaving the cover's four vertices in one batch.
    list.Quad(sprite, {{0, 0}, {1, 1}}, kWhite);
    list.SetMaterial(FindAsset<Material>("Test Opaque").Get());
    list.Quad(sprite, {{-1, -1}, {1, 1}}, kWhite);
    EXPECT_TRUE(list.CoversView());
    EXPECT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Vertices().size(), 4u);
}

TEST_F(DrawingTest, OnlyAnOpaquePlainPictureOverEveryPixelCoversTheView) {
    struct Case {
        std::string_view what;
        std::string_view material;
        std::string_view mesh;  ///< Empty for a quad.
        Rect area;
        bool covers;
    };
    const Case cases[] = {
        {"exactly the view", "Test Opaque", "", {{-1, -1}, {1, 1}}, true},
        {"mirrored and larger", "Test Opaque", "", {{3, 2}, {-2, -1}}, true},
        {"short of one edge", "Test Opaque", "", {{-1, -1}, {0.99f, 1}}, false},
        {"blended", "Test Add", "", {{-1, -1}, {1, 1}}, false},
        {"with a shader", "Test Corners", "", {{-1, -1}, {1, 1}}, false},
        {"a mesh over it", "Test Opaque", "Quad", {{-1, -1}, {1, 1}}, true},
        {"a mesh with a corner missing", "Test Opaque", "Test Elbow", {{-1, -1}, {1, 1}}, false},
    };
    const Sprite& sprite = *FindAsset<Sprite>("Test Block");
    // A copy made opaque, so that the shader is the one thing left that can keep it from covering
    // the view.
    Material opaqueCorners = *FindAsset<Material>("Test Corners");
    opaqueCorners.blend = Blend::Opaque;
    for (const Case& each : cases) {
        const Material* material =
            each.material == "Test Corners" ? &opaqueCorners : FindAsset<Material>(each.material).Get();
        DrawList list;
        list.Start({});
        list.SetMaterial(material);
        if (each.mesh.empty()) {
            list.Quad(sprite, each.area, kWhite);
        } else {
            const Mesh& mesh = *FindAsset<Mesh>(each.mesh);
            const Rect bounds =
                each.mesh == "Quad" ? Rect{{-0.5f, -0.5f}, {0.5f, 0.5f}} : Rect{{-16, -16}, {16, 16}};
            // Scales the mesh's bounds to the area: 2 / 1 = 2 for Quad and 2 / 32 = 0.0625 for
            // Test Elbow. Bounds and area are all centred on the origin, so no shift is needed.
            Affine fit;
            fit.basis[0].x = each.area.Size().x / bounds.Size().x;
            fit.basis[1].y = each.area.Size().y / bounds.Size().y;
            list.SetSpace(fit);
            list.Triangles(mesh.vertices, mesh.parts[0], kWhite);
        }
        EXPECT_EQ(list.CoversView(), each.covers) << each.what;
    }
}

TEST_F(DrawingTest, AnOpaqueCoverShowsTheSameWhetherOrNotItFillsTheView) {
    // At first the quad fills the view exactly and what lies under it may be dropped. At a size of
    // 40 a unit is 0.8 pixels, the quad reaches 25.6 pixels from the centre, and the yellow
    // background shows at the corner. Red stays hidden and blue on top either way.
    Show(R"({template: Test Block, SpriteRenderer: {color: R}},
            {scale: [64, 64], MeshRenderer: {mesh: Quad, material: Test Opaque, color: G, sortingOrder: 1}},
            {template: Test Block, SpriteRenderer: {color: B, sortingOrder: 2}})");
    camera->backgroundColor = {1, 1, 0, 1};
    EXPECT_EQ(Seen({{0, 0}, {-31.5f, 31.5f}, {20, -20}}), "BGG");
    camera->orthographicSize = 40;
    EXPECT_EQ(Seen({{0, 0}, {-31.5f, 31.5f}, {20, -20}}), "BYG");
}

TEST_F(DrawingTest, SpritesKeepTheirOwnPixelsAcrossAtlasPages) {
    Show("{template: Test Block}");
    const auto paintOf = [](int number) {
        // Blue is always full, so a picture that failed to draw, which is black, cannot pass for
        // one of these. Neighbouring numbers differ in colour, so pixels from the wrong picture
        // show.
        return Pixel::From({1.0f * (number % 2), 1.0f * (number % 3 == 0), 1, 1});
    };
    std::vector<Asset<Sprite>> sprites;
    for (int number = 0; number < 24; ++number) {
        const int side = 250 + number * 8;
        sprites.push_back(MakeAsset<Sprite>("", Sprite::Shape{{16, 16}},
                                            [=] { return Image(side, side, paintOf(number)); }));
        // Asking for the region packs the picture at once, so all are packed before the first is
        // drawn. The sides run from 250 to 434 pixels.
        sprites.back()->Region();
    }
    for (int number = 0; number < 24; ++number) {
        FindFirst<SpriteRenderer>()->sprite = sprites[number];
        // Samples at 7.5 fall on the outermost pixels of the 16 unit sprite, where a neighbour in
        // the atlas would bleed in first.
        EXPECT_EQ(Corners(7.5f), std::string(4, LetterFor(paintOf(number)))) << number;
    }
}

TEST(DrawListTest, WhatWasGatheredFromATextureBeforeItGrewKeepsPointingAtTheSamePixels) {
    // A page of a sprite atlas, not yet on the device, grows as a sprite seen for the first time needs room.
    Texture page(1024, 64);
    DrawList list;
    list.Start({});
    list.SetMaterial(nullptr);
    const Rect area{{-0.5f, -0.5f}, {0.5f, 0.5f}};
    // These rows are 0.25 * 64 = 16 to 0.75 * 64 = 48. After the page grows to 256 the same
    // fractions would mean 64 to 192, so MatchGrownTextures must scale them by 64 / 256. The
    // second quad is given in fractions of the grown page, rows 16 to 32, and must be left alone.
    list.Quad(page, area, {{0, 0.25f}, {0.5f, 0.75f}}, kWhite);
    page.GrowTo(256);
    list.Quad(page, area, {{0, 0.0625f}, {0.5f, 0.125f}}, kWhite);
    list.MatchGrownTextures();

    ASSERT_EQ(list.Batches().size(), 2u);
    std::vector<float> rows;
    for (const DrawList::Vertex& vertex : list.Vertices()) rows.push_back(vertex.uv.y * page.Height());
    EXPECT_THAT(rows, ElementsAre(16, 16, 48, 48, 16, 16, 32, 32));
}

/// A square sprite of one colour that its number picks, which counts how often it is painted.
Pixel PaintOf(int number) {
    // Number 15 is odd and divisible by 3 and by 5, so it has red and green without blue: yellow.
    // The colours repeat after 30 numbers.
    return Pixel::From({1.0f * (number % 2), 1.0f * (number % 3 == 0), 1.0f * (number % 5 != 0), 1});
}

/// Eight of these fill a page of the atlas, four by two.
constexpr int kEighthOfAPage = 250;
/// Undrawn this long, a picture gives up its place.
constexpr int kFramesToGoStale = 300;

/// Lets what earlier drawing left go stale, and what waits to be packed again be packed, one page a frame, so
/// that a test's own pictures meet no page that is waiting its turn or still held for others.
void SettleTheAtlas() {
    // The page count is read once, before the first frame: with 3 pages this makes 305 frames.
    for (int frame = kFramesToGoStale + AtlasPageCount() + 2; frame > 0; --frame) AtlasStartsFrame();
}

// The counter is held by reference and must outlive the sprite, which may be painted again long
// after this returns. The side and the number are copied.
Asset<Sprite> CountedSquare(int side, int number, int& paints) {
    return MakeAsset<Sprite>("", Sprite::Shape{{16, 16}}, [=, &paints] {
        ++paints;
        return Image(side, side, PaintOf(number));
    });
}

TEST_F(DrawingTest, PicturesOfMixedSizesPackTightlyAndKeepTheirOwnPixels) {
    Show("{template: Test Block}");
    SettleTheAtlas();
    constexpr int kCount = 60;
    std::vector<Asset<Sprite>> sprites;
    const int pagesBefore = AtlasPageCount();
    for (int number = 0; number < kCount; ++number) {
        // The product is taken before the remainder, so number 5 gives 12 + 145 % 120 = 37 wide
        // and 12 + 185 % 380 = 197 high. Widths stay within 12 to 131 and heights within 12 to
        // 391, in a scattered order that gives the packer no sorted input.
        const int width = 12 + number * 29 % 120;
        const int height = 12 + number * 37 % 380;
        sprites.push_back(MakeAsset<Sprite>("", Sprite::Shape{{16, 16}},
                                            [=] { return Image(width, height, PaintOf(number)); }));
        sprites.back()->Region();
    }
    // Together they cover most of two pages, whatever their mix of heights; a page that earlier pictures
    // left part full may take a third.
    EXPECT_LE(AtlasPageCount() - pagesBefore, 3);
    for (int number = 0; number < kCount; ++number) {
        FindFirst<SpriteRenderer>()->sprite = sprites[number];
        EXPECT_EQ(Corners(7.5f), std::string(4, LetterFor(PaintOf(number)))) << number;
    }
}

TEST_F(DrawingTest, PicturesLongUndrawnGiveUpTheirPlacesAndThoseStillDrawnMoveWithTheirPixels) {
    Show("{template: Test Block}");
    SettleTheAtlas();
    // Three pages hold a batch, and then the next with the first picture.
    constexpr int kPerBatch = 23;
    int paints = 0;
    std::vector<Asset<Sprite>> sprites;
    // One picture is added a frame, and asking for the first one's region each time counts as
    // drawing it, so it alone of its batch never goes stale.
    const auto add = [&] {
        for (int added = 0; added < kPerBatch; ++added) {
            const int number = static_cast<int>(sprites.size());
            sprites.push_back(CountedSquare(kEighthOfAPage, number, paints));
            sprites.back()->Region();
            sprites.front()->Region();
            AtlasStartsFrame();
        }
    };
    // Too large to share a page, it has a texture to itself.
    const Asset<Sprite> large = CountedSquare(500, 2, paints);
    // Packed before the pages are counted, so that the room it takes is not put down to the first
    // batch.
    large->Region();
    const int pagesBefore = AtlasPageCount();
    add();
    const int pagesOfOneBatch = AtlasPageCount() - pagesBefore;
    // Only the first picture is asked for over these frames, so the other 22 and the large one go
    // stale and the second batch can take their room.
    for (int frame = 0; frame < kFramesToGoStale; ++frame) {
        sprites.front()->Region();
        AtlasStartsFrame();
    }
    add();
    EXPECT_LE(AtlasPageCount() - pagesBefore, pagesOfOneBatch);

    // Counting afresh leaves out the first paintings. The 22 that lost their places and the large
    // one make 23, the same as kPerBatch; the first picture and the second batch must add nothing.
    paints = 0;
    for (int number = 0; number < 2 * kPerBatch; ++number) {
        FindFirst<SpriteRenderer>()->sprite = sprites[number];
        EXPECT_EQ(Corners(7.5f), std::string(4, LetterFor(PaintOf(number)))) << number;
    }
    FindFirst<SpriteRenderer>()->sprite = large;
    EXPECT_EQ(Corners(7.5f), std::string(4, LetterFor(PaintOf(2))));
    // Only those that went undrawn are painted again: the first batch but its first, and the large one.
    EXPECT_EQ(paints, kPerBatch);
}

TEST_F(DrawingTest, WhatSeveralPagesStillDrawIsGatheredOntoAsFewAsItFits) {
    Show("{template: Test Block}");
    SettleTheAtlas();
    // Three full pages each go on drawing a third of theirs.
    constexpr int kPages = 3;
    int paints = 0;
    std::vector<Asset<Sprite>> sprites;
    const auto add = [&] {
        const int number = static_cast<int>(sprites.size());
        sprites.push_back(CountedSquare(kEighthOfAPage, number, paints));
        sprites.back()->Region();
    };
    // Numbers 0, 3, 6 and so on to 21, so 8 of the 24.
    const auto stillDrawn = [](int number) { return number % 3 == 0; };
    const int pagesBefore = AtlasPageCount();
    for (int number = 0; number < 8 * kPages; ++number) add();
    AtlasStartsFrame();
    for (int frame = 0; frame < kFramesToGoStale; ++frame) {
        for (int number = 0; number < 8 * kPages; ++number) {
            if (stillDrawn(number)) sprites[number]->Region();
        }
        AtlasStartsFrame();
    }
    // One more opens a page, and the pages are packed again one a frame; a picture first drawn meanwhile
    // finds a place of its own. The ten that are drawn end up on two pages.
    add();
    // Every page is packed in turn, those that earlier drawing left among them.
    for (int frame = 0; frame <= pagesBefore + kPages + 1; ++frame) {
        // Adds a picture while the pages are being packed again, which makes 10 that are drawn,
        // with numbers 24 and 25 for the late ones. At eight to a page they need two pages.
        if (frame == 1) add();
        for (int number = 0; number < static_cast<int>(sprites.size()); ++number) {
            // The regions are asked for before the frame starts, so that the atlas sees these
            // pictures as in use when it packs a page.
            if (stillDrawn(number) || number >= 8 * kPages) sprites[number]->Region();
        }
        AtlasStartsFrame();
    }
    // Pictures that other drawing still holds may share these pages, and take a third.
    EXPECT_LE(AtlasPageCount() - pagesBefore, 3);

    paints = 0;
    for (int number = 0; number < static_cast<int>(sprites.size()); ++number) {
        FindFirst<SpriteRenderer>()->sprite = sprites[number];
        EXPECT_EQ(Corners(7.5f), std::string(4, LetterFor(PaintOf(number)))) << number;
    }
    // Those still drawn moved with their pixels; the rest are painted again.
    int undrawn = 0;
    // Comes to 16 of the first 24. The two added late were drawn throughout and are not counted.
    for (int number = 0; number < 8 * kPages; ++number) undrawn += stillDrawn(number) ? 0 : 1;
    EXPECT_EQ(paints, undrawn);
}

using ContentShaders = EngineTest;

TEST_F(ContentShaders, AllCompile) {
    Window::RequireGraphics();
    // With no names the loop would do nothing and the test would pass without compiling a shader.
    ASSERT_FALSE(Catalog::Names<Shader>().empty());
    // A shader that fails to compile records a fault instead of stopping the test, so the check
    // below covers all the names at once.
    for (const std::string& name : Catalog::Names<Shader>()) FindAsset<Shader>(name)->Use(RowOrder::TopFirst);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
