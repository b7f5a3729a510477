#include "engine/render/warm_up.hpp"

#include "engine/content/catalog.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/device.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

constexpr std::string_view kBuiltLate = "not built as the scene loaded";

class WarmUpTest : public EngineTest {
protected:
    WarmUpTest() {
        Display::SetResolution(64, 64, false);
        Define(R"(
sprites:
  Warm Block: {size: [16, 16], outline: 0, density: 1, svg: '<path d="M-8-8H8V8H-8z" fill="#fff"/>'}
  Warm Banner: {size: [430, 20], outline: 0, density: 1, svg: '<path d="M-215-10H215V10H-215z" fill="#fff"/>'}
  Warm Pennant: {size: [430, 64], outline: 0, density: 1, svg: '<path d="M-215-32H215V32H-215z" fill="#fff"/>'}
textures:
  Warm Bricks: {size: [24, 16], svg: '<path d="M0 0H12V8H0z" fill="#f00"/>'}
  Warm Tiles: {size: [16, 40], svg: '<path d="M0 0H12V8H0z" fill="#0f0"/>'}
renderTextures:
  Warm View: [16, 16]
shaders:
  Warm Glow: "vec4 Shade() { return tint; }"
  Warm Dim: "vec4 Shade() { return tint * 0.5; }"
  Warm Mix: |
    uniform sampler2D _Second;
    vec4 Shade() { return texture(_Second, uv) * tint; }
materials:
  Warm Red: {_Color: "#ff0000"}
  Warm Blue: {_Color: "#0000ff"}
  Warm Masked: {stencil: Mask}
  Warm Shade: {blend: Multiply}
  Warm Glowing: {shader: Warm Glow, blend: Add}
  Warm Glowing Too: {shader: Warm Glow, blend: Add, _Color: "#00ff00"}
  Warm Walls: {_MainTex: Warm Bricks}
  Warm Monitor: {blend: Opaque, _MainTex: Warm View}
  Warm Mixed: {shader: Warm Mix, _Second: Warm View}
  Warm Late: {shader: Warm Glow, blend: Multiply}
)");
    }

    /// Masks, repeats a texture, shows large pictures of any size and a view by its pixels, with a material
    /// that a renderer made its own, with a shader that no material of content names, and a texture that
    /// code asks for and draws by its pixels.
    void LoadMaskedScene() {
        FindAsset<Texture>("Warm Tiles")->filter = Filter::Point;
        LoadObjects(R"(
- {name: Eye, Camera: {orthographicSize: 32, cullingMask: 1}}
- {name: Close-Up, Camera: {orthographicSize: 8, cullingMask: 2, targetTexture: Warm View}}
- {layer: 1, SpriteRenderer: {sprite: Warm Block, material: Warm Glowing}}
- {SpriteRenderer: {sprite: Warm Block, material: MatStencilMask}}
- {at: [0, 8], SpriteRenderer: {sprite: Warm Block, material: MatStencilDraw}}
- {at: [8, 0], SpriteRenderer: {sprite: Warm Block, material: Warm Shade}}
- {name: Dimmer, at: [-8, -8], active: false, SpriteRenderer: {sprite: Warm Block, material: Warm Shade}}
- {at: [0, -20], SpriteRenderer: {sprite: Warm Banner}}
- {at: [0, 24], SpriteRenderer: {sprite: Warm Pennant}}
- {at: [-16, 0], scale: 16, MeshRenderer: {mesh: Quad, material: Warm Walls}}
- {at: [16, 16], scale: 16, MeshRenderer: {mesh: Quad, material: Warm Monitor}}
- {at: [16, -16], scale: 16, MeshRenderer: {mesh: Quad, material: Warm Mixed}}
)");
        FindObject<SpriteRenderer>("Dimmer", Inactive::Include)->OwnMaterial().shader =
            FindAsset<Shader>("Warm Dim");
    }

    static std::vector<DrawState> StatesOf(std::initializer_list<const char*> names) {
        std::vector<const Material*> materials;
        for (const char* name : names) materials.push_back(FindAsset<Material>(name).Get());
        return DrawStatesOf(materials, {});
    }
};

// The driver's code differs by program, blending, stencil, sampling and target, never by a parameter's value.
TEST_F(WarmUpTest, AsksForEachKindOfDrawOnce) {
    const Shader* glow = FindAsset<Shader>("Warm Glow").Get();
    const Shader* mix = FindAsset<Shader>("Warm Mix").Get();
    const std::vector<DrawState> states =
        StatesOf({"Warm Red", "Warm Blue", "Warm Masked", "Warm Shade", "Warm Glowing", "Warm Glowing Too",
                  "Warm Mixed", "Warm Monitor", "Warm Red"});
    const auto count = [&](const DrawState& state) { return std::ranges::count(states, state); };

    constexpr Sampling kPage{};
    constexpr Sampling kView{.filter = Filter::Point, .powerOfTwoWide = false, .powerOfTwoHigh = false};
    constexpr Sampling kViewSmoothed{.filter = Filter::Bilinear};
    constexpr Sampling kViewByPixels{.filter = Filter::Point};
    const struct {
        const char* what;
        DrawState state;
        int times;
    } cases[] = {
        {"one plain state for both colours", {.sampling = kPage}, 1},
        {"the mask", {.stencil = Stencil::Mask, .sampling = kPage}, 1},
        {"a shade over a view", {.blend = Blend::Multiply, .sampling = kView}, 1},
        {"one for the glowing pair", {.shader = glow, .blend = Blend::Add, .sampling = kPage}, 1},
        {"a view smoothed, as it is now",
         {.shader = mix, .sampling = kPage, .parameters = {kViewSmoothed}},
         1},
        {"and by its pixels, as the game may set it",
         {.shader = mix, .sampling = kPage, .parameters = {kViewByPixels}},
         1},
        {"an opaque view into the window",
         {.blend = Blend::Opaque, .sampling = kView, .target = DrawTarget::Window},
         1},
        {"its own texture by its pixels", {.blend = Blend::Opaque, .sampling = kViewByPixels}, 1},
        {"nothing but opaque into the window", {.sampling = kPage, .target = DrawTarget::Window}, 0},
        {"an unused material", {.shader = glow, .blend = Blend::Opaque, .sampling = kPage}, 0},
    };
    for (const auto& each : cases) EXPECT_EQ(count(each.state), each.times) << each.what;
}

// What content has not been asked for is not built: a scene warms what it holds, not every stage's materials.
TEST_F(WarmUpTest, WarmsOnlyTheMaterialsMadeSoFar) {
    const Shader* glow = FindAsset<Shader>("Warm Glow").Get();
    const auto glowing = [&] {
        return std::ranges::count_if(DrawStatesOfMadeMaterials(),
                                     [&](const DrawState& state) { return state.shader == glow; });
    };
    EXPECT_EQ(glowing(), 0);
    ASSERT_TRUE(FindAsset<Material>("Warm Glowing"));
    EXPECT_GT(glowing(), 0);
    EXPECT_TRUE(std::ranges::count(DrawStatesOfMadeMaterials(), DrawState{}));
}

// A scene draws nothing whose code was not built as it loaded; what it first asks for later is logged once.
TEST_F(WarmUpTest, AScenesDrawsAreBuiltAsItLoads) {
    LoadMaskedScene();
    Device::WarmUp(DrawStatesOfMadeMaterials());
    // As the game's lighting does once the scene begins.
    FindAsset<RenderTexture>("Warm View")->filter = Filter::Point;
    FindObject("Dimmer", Inactive::Include)->SetActive(true);
    Screenshot();
    Screenshot();
    EXPECT_EQ(logged.Count(kBuiltLate), 0);

    Place("{at: [-8, 8], SpriteRenderer: {sprite: Warm Block, material: Warm Late}}");
    Step();
    Screenshot();
    Screenshot();
    EXPECT_EQ(logged.Count(kBuiltLate), 1);
    EXPECT_EQ(logged.Count(FindAsset<Shader>("Warm Glow")->Origin() + ", Multiply"), 1);
}

// Before any scene loads, the states that a scene's warm-up will build are known, its own material's and
// its textures' too; and knowing them makes no material, so that scenes still build only what they hold.
TEST_F(WarmUpTest, EveryStateThatAScenesWarmUpBuildsIsKnownBeforeItLoads) {
    const std::vector<DrawState> ahead = DrawStatesOfEveryMaterial();
    const Shader* glow = FindAsset<Shader>("Warm Glow").Get();
    EXPECT_FALSE(std::ranges::any_of(DrawStatesOfMadeMaterials(),
                                     [&](const DrawState& state) { return state.shader == glow; }));

    LoadMaskedScene();
    for (const DrawState& state : DrawStatesOfMadeMaterials())
        EXPECT_TRUE(std::ranges::binary_search(ahead, state)) << Describe(state);
}

}  // namespace
}  // namespace headlong
