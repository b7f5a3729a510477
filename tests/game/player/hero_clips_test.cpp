/*
 * Checks the animation clips of each hero named at the end against the sprites that they show.
 * KeyedAt looks up what a clip has keyed at a time, and DrawnBox measures the visible pixels of a
 * sprite. The fixture uses both on the controller found by the test's parameter: one test compares
 * the drawings with their canvas, the other compares attack boxes with the drawings.
 */
#include <algorithm>

#include "engine/animation/animator_controller.hpp"
#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

/// The value that a clip has keyed at a time, or none.
template <class T>
T KeyedAt(const AnimatorController& controller, const AnimatorState& state, std::string_view path,
          float time) {
    for (const Track& track : state.tracks) {
        // Counts the keys at or before the time, so the last of them holds: with keys at 0, 4 and
        // 8, time 4 gives 2 and reads index 1. Before the first key the count is 0 and the default
        // value is returned.
        const auto reached = std::ranges::upper_bound(track.times, time) - track.times.begin();
        if (controller.properties[track.property] == path && reached > 0)
            return *static_cast<const T*>(track.ValuesAs(TypeOf<T>())[reached - 1].get());
    }
    return {};
}

/// The box round what is drawn, from the pivot, with y up.
HXHitBox DrawnBox(const Sprite& sprite) {
    const Image image = sprite.Paint();
    const Vec2 pixel = sprite.Size() / Vec2(image.Width(), image.Height());
    HXHitBox box;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (image.Data()[y * image.Width() + x].a == 0) continue;
            // Row 0 is the top of the image, so rows are flipped to make y go up: of 10 rows, row
            // 0 becomes 9.
            const Vec2 at = Vec2(x, image.Height() - 1 - y) * pixel - sprite.Size() * sprite.shape.pivot;
            box = {Min(box.left, at.x), Max(box.top, at.y + pixel.y), Max(box.right, at.x + pixel.x),
                   Min(box.bottom, at.y)};
        }
    }
    return box;
}

class HeroClipsTest : public EngineTest, public testing::WithParamInterface<const char*> {
protected:
    Asset<Sprite> SpriteAt(const AnimatorState& state, float time) const {
        return KeyedAt<Asset<Sprite>>(*controller, state, "SpriteRenderer.sprite", time);
    }
    HXHitBox AttackAt(const AnimatorState& state, float time) const {
        return KeyedAt<HXHitBox>(*controller, state, "hbAttack", time);
    }

    Asset<AnimatorController> controller =
        FindAsset<AnimatorController>(std::string(GetParam()) + " Animator");
};

TEST_P(HeroClipsTest, NoFrameIsCutOffByItsCanvas) {
    Array<Asset<Sprite>> seen;
    for (const AnimatorState& state : controller->states) {
        for (const float time : state.tracks.front().times) {
            const Asset<Sprite> sprite = SpriteAt(state, time);
            // Clips may share a sprite, which is then painted and measured only once.
            if (!sprite || seen.Contains(sprite)) continue;
            seen.push_back(sprite);
            const HXHitBox drawn = DrawnBox(*sprite);
            EXPECT_LT(Max(-drawn.left, drawn.right), sprite->Size().x / 2 - 0.1f) << sprite->name;
            EXPECT_LT(Max(-drawn.bottom, drawn.top), sprite->Size().y / 2 - 0.1f) << sprite->name;
        }
    }
}

TEST_P(HeroClipsTest, AttacksReachAsFarAsTheyAreDrawnAndEndWithTheirBoxOff) {
    constexpr float kLeeway = 10;
    int attacks = 0;
    for (const AnimatorState& state : controller->states) {
        // Tries whole time units from 0 for the first at which the attack box is on. A clip
        // without one runs to its length and is skipped.
        float start = 0;
        while (start < state.length && !AttackAt(state, start).enabled) ++start;
        if (start >= state.length || state.loops) continue;
        ++attacks;
        EXPECT_NEAR(AttackAt(state, start).right, DrawnBox(*SpriteAt(state, start)).right, kLeeway)
            << state.name;
        EXPECT_FALSE(AttackAt(state, state.length * 0.9f).enabled) << state.name;
        EXPECT_TRUE(state.transitions.empty()) << state.name;
    }
    // Without this, a controller whose boxes never switch on would pass with nothing compared.
    EXPECT_GE(attacks, 4);
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroClipsTest,
                         testing::Values("Zeriv", "Vadod", "Vadod Bike", "Dadaz", "Rerir"));

}  // namespace
}  // namespace headlong
