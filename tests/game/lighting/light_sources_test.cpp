/*
 * Checks the lights that objects receive from the stage's lighting: pulsing sources, particle
 * emitters, shots and sprites copied among the lights. `LoadDark` adds the lighting and a player
 * to a test's objects and steps until the lights are attached, and `LightOn` then finds an
 * object's light among its children. The test of shots asks the lighting directly instead. A
 * light's size is its object's scale, which is its radius divided by 180.
 */
#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/content/catalog.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/hx_particle_emitter.hpp"
#include "game/lighting/hx_light.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/lighting/lit_sprite.hpp"
#include "support/stage_test.hpp"
#include "support/test_player.hpp"

namespace headlong {
namespace {

class LightSourcesTest : public StageTest {
protected:
    /// A dark stage, run until the lights are on.
    void LoadDark(std::string_view objects) {
        // The given objects come first and must start in the first column, like the two entries
        // added after them, or the YAML list would not be one list.
        LoadStage(
            fmt::format("{}\n- {{template: Lighting}}\n- {{at: [300, -300], layer: 8, TestPlayer: {{}}}}",
                        Dedented(objects)));
        StepUntil([] { return HXLighting::current->init; }, 10);
    }

    /// Without the indentation of a raw string.
    static std::string Dedented(std::string_view yaml) {
        const size_t first = yaml.find('-');
        // The column of the first dash is the indentation to remove: after a newline and eight
        // spaces it is 9 - 1 = 8. Without a newline before the dash, `npos + 1` wraps to 0 and the
        // count starts at the beginning of the text.
        const size_t indent = first - (yaml.substr(0, first).rfind('\n') + 1);
        std::string result;
        size_t start = 0;
        while (start < yaml.size()) {
            // The last line may have no newline, in which case it ends with the text.
            const size_t end = Min(yaml.find('\n', start), yaml.size());
            const std::string_view line = yaml.substr(start, end - start);
            // Blank lines are dropped. A line indented less than the first entry loses only the
            // spaces it has, so no text is cut off.
            if (!line.empty() && line.find_first_not_of(' ') != std::string_view::npos)
                result += std::string(line.substr(Min(indent, line.find_first_not_of(' ')))) + '\n';
            start = end + 1;
        }
        return result;
    }

    // Looks at direct children only and returns the first light, or null if there is none. The
    // named object itself must exist.
    static Ref<HXLight> LightOn(std::string_view name) {
        const Ref<Object> owner = FindObject(name);
        for (Object* child : owner->Children()) {
            if (const Ref<HXLight> light = child->Get<HXLight>()) return light;
        }
        return nullptr;
    }
};

TEST_F(LightSourcesTest, ALightPulsesBetweenItsRadiiInSecondsOfGameTime) {
    LoadDark("- {name: Gate, at: [400, -300], LightSource: {minRadius: 128, maxRadius: 192, pulseSpeed: 2}}");
    const Ref<HXLight> light = LightOn("Gate");
    ASSERT_TRUE(light);
    EXPECT_FLOAT_EQ(light->object->LocalScale().x, 128.0f / 180);
    // Half a second, 30 ticks, takes the radius from one end to the other at a speed of 2. So 45
    // ticks give the middle, (128 + 192) / 2 = 160, and 60 ticks are back at 128.
    Step(30);
    EXPECT_NEAR(light->currRadius, 192, 0.01f);
    EXPECT_NEAR(light->object->LocalScale().y, 192.0f / 180, 1e-4f);
    Step(15);
    EXPECT_NEAR(light->currRadius, 160, 0.01f);
    Step(15);
    EXPECT_NEAR(light->currRadius, 128, 0.01f);
}

TEST_F(LightSourcesTest, EmbersGetTheirOwnLightAndOtherEmittersTheTemplates) {
    LoadDark(R"(
        - {name: Embers, at: [400, -300], HXParticleEmitter: {type: EMBER, sprites: [Scrap]}}
        - {name: Sparks, at: [500, -300], HXParticleEmitter: {type: SPARK, sprites: [Scrap]}})");
    const Ref<HXLight> ember = LightOn("Embers");
    ASSERT_TRUE(ember);
    EXPECT_EQ(ember->sprite->color, Color(1, 0.5f, 0.2f, 1));
    EXPECT_EQ(ember->minRadius, 72);
    EXPECT_EQ(ember->maxRadius, 128);
    const Ref<HXLight> spark = LightOn("Sparks");
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->sprite->color, kWhite);
    // Without radii of its own to apply, the spark's light keeps the scale of 1, where the ember's
    // pulses between 72 and 128.
    EXPECT_EQ(spark->object->LocalScale(), Vec3(1));
}

TEST_F(LightSourcesTest, ShotsTakeTheLightOfTheirControllerOrNone) {
    // Two entries name the same controller to show that the first one wins: the radius becomes 10,
    // not 99.
    LoadStage(R"(
        - template: Lighting
          HXLighting:
            lightSources:
              - {animator: Plasma Shot, data: {colour: "#ff0000", minRadius: 10, maxRadius: 20}}
              - {animator: Plasma Shot, data: {minRadius: 99}}
        - {name: Shot, at: [400, -300]})");
    HXLighting& lighting = *HXLighting::current;
    const Ref<HXLight> light = lighting.AddLightToObject(*FindObject("Shot"));
    lighting.CheckProjectileLight(FindAsset<AnimatorController>("Plasma Shot"), *light);
    EXPECT_EQ(light->minRadius, 10);
    EXPECT_EQ(light->sprite->color, Color(1, 0, 0, 1));
    // No entry names this controller, so the light loses the radii it had and shrinks to nothing,
    // which keeps a reused light from showing the previous shot's glow.
    lighting.CheckProjectileLight(FindAsset<AnimatorController>("Rocket"), *light);
    EXPECT_EQ(light->maxRadius, 0);
    EXPECT_EQ(light->object->LocalScale().x, 0);
}

TEST_F(LightSourcesTest, ALitSpriteCopiesItselfAmongTheLights) {
    LoadDark(R"(
        - name: Glow
          at: [400, -300]
          layer: 8
          SpriteRenderer: {sprite: Scrap, sortingOrder: 4, color: "#ff8080"}
          LitSprite: {useChildSpriteObject: true, childColorSetting: CopyParentColor, childSortingOrderSetting: CopyParentSortingOrder, parentSortingOrderOffset: -1})");
    const Ref<LitSprite> lit = FindObject<LitSprite>("Glow");
    ASSERT_TRUE(lit->childSprite);
    const Object& copy = *lit->childSprite->object;
    EXPECT_EQ(copy.name, "Glow - LitSprite target");
    EXPECT_EQ(copy.Layer(), LitSprite::kLitLayer);
    EXPECT_EQ(copy.Parent(), lit->object);
    // The parent's order of 4 plus the offset of -1.
    EXPECT_EQ(lit->childSprite->sortingOrder, 3);
    EXPECT_EQ(lit->childSprite->color, lit->parentSprite->color);

    // The parent changes its picture after the copy was made, so the copy has to be brought up to
    // date while the game runs.
    lit->parentSprite->sprite = FindAsset<Sprite>("Light");
    Step();
    EXPECT_EQ(lit->childSprite->sprite, lit->parentSprite->sprite);
}

TEST_F(LightSourcesTest, ALitSpriteInAStageWithoutLightingRemovesItself) {
    LoadStage("- {name: Glow, at: [400, -300], layer: 8, SpriteRenderer: {sprite: Scrap}, LitSprite: {}}");
    Step();
    const Ref<Object> glow = FindObject("Glow");
    // Only the component goes. The object stays, and no child was left on it.
    EXPECT_FALSE(glow->Get<LitSprite>());
    EXPECT_EQ(glow->ChildCount(), 0);
}

}  // namespace
}  // namespace headlong
