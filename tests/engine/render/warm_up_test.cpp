#include "engine/render/warm_up.hpp"

#include "engine/content/catalog.hpp"
#include "engine/render/shader.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

class WarmUpTest : public EngineTest {
protected:
    WarmUpTest() {
        Define(R"(
shaders:
  Warm Glow: "vec4 Shade() { return tint; }"
materials:
  Warm Red: {_Color: "#ff0000"}
  Warm Blue: {_Color: "#0000ff"}
  Warm Masked: {stencil: Mask}
  Warm Shade: {blend: Multiply}
  Warm Glowing: {shader: Warm Glow, blend: Add}
  Warm Glowing Too: {shader: Warm Glow, blend: Add, _Color: "#00ff00"}
  Warm Unused: {shader: Warm Glow, blend: Opaque}
)");
    }

    static DrawState State(const Shader* shader, Blend blend, Stencil stencil = Stencil::Ignore,
                           Filter filter = Filter::Bilinear) {
        return {shader, blend, stencil, filter, false};
    }
};

// The driver's code differs by program, blending, stencil and sampling, never by a parameter's value, so
// materials that differ only in their colours are warmed once.
TEST_F(WarmUpTest, AsksForEachStateOnce) {
    std::vector<const Material*> materials;
    for (const char* name : {"Warm Red", "Warm Blue", "Warm Masked", "Warm Shade", "Warm Glowing",
                             "Warm Glowing Too", "Warm Red"}) {
        materials.push_back(FindAsset<Material>(name).Get());
        ASSERT_TRUE(materials.back()) << name;
    }
    const Shader* glow = FindAsset<Shader>("Warm Glow").Get();
    std::vector<DrawState> expected{
        State(nullptr, Blend::Alpha),    State(nullptr, Blend::Alpha, Stencil::Mask),
        State(nullptr, Blend::Multiply), State(nullptr, Blend::Multiply, Stencil::Ignore, Filter::Point),
        State(glow, Blend::Add),
    };
    std::ranges::sort(expected);
    EXPECT_EQ(DrawStatesOf(materials), expected);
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
    EXPECT_EQ(glowing(), 1);
    EXPECT_TRUE(std::ranges::count(DrawStatesOfMadeMaterials(), State(nullptr, Blend::Alpha)));
}

}  // namespace
}  // namespace headlong
