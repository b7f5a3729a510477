/*
 * Spreads copies of the planks evenly over the span and moves them each tick towards a sag worked
 * out from where a grounded player stands. `Tick` finds the player's feet and counts `j` plank
 * widths from there to the right end, `Sag` fills `height` from both, and each plank then eases
 * towards its height. `ShowStrain` uses the same `j` to pick the pictures, paced by one timer that
 * the planks share.
 */
#include "game/gimmicks/platforms/bridge_spawner.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTouchTop = 100;  ///< Pixels over the planks at which a player weighs on them.
constexpr float kTouchBottom = -20;

}  // namespace

DESCRIBE_CLASS(BridgeSpawner, HXBaseObject) {
    FIELDS(segments, width, maxTension, animateOnStep, frames);
}

void BridgeSpawner::Begin() {
    hbTouch = {.left = -width, .top = kTouchTop, .right = width, .bottom = kTouchBottom, .enabled = true};
    const int n = static_cast<int>(segments.size());
    height.assign(n, 0.0f);
    animFrame.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        if (!segments[i]) continue;
        const Ref<Object> copy =
            Instantiate(Ref<Object>(segments[i]->object), {.position = object->Position()});
        // From here on the array holds this bridge's own copies.
        segments[i] = copy->Get<HXChildSprite>();
        segments[i]->parentObject = this;
        // Five planks at a `width` of 100 land at -100, -50, 0, 50 and 100; a lone plank lands in
        // the middle.
        const float share = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.5f;
        segments[i]->xOffset = -width + width * share * 2;
    }
    StageObject::Begin();
}

void BridgeSpawner::Tick() {
    const int n = static_cast<int>(segments.size());
    if (n == 0) return;
    std::fill(height.begin(), height.end(), 0.0f);

    float feet = kNobody;
    for (const HXPlayer& player : HXPlayer::Active()) {
        if (player.onGround && HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch))
            feet = player.position.x;
    }
    const Ref<BoxCollider> plank = segments[0] ? segments[0]->object->Get<BoxCollider>() : nullptr;
    const float plankWidth = plank ? plank->Size().x : 0.0f;
    // With a `width` of 100 and planks of 20, feet 40 right of the middle are 60 from the right
    // end, so `j` is 3.
    const int j =
        plankWidth > 0 ? ToInt(Clamp(Abs(feet - position.x - width) / plankWidth, 0.0f, 2 * width)) : 0;
    if (plankWidth > 0) Sag(feet, j);

    if (frameTimer < kFrameTicks) {
        frameTimer += HXStage::deltaTime;
    } else if (frameTimerReset) {
        // Starting over waits until the tick after the timer was full, so that every plank gets to
        // step its picture in the same tick.
        frameTimer = 0;
    }
    for (int i = 0; i < n; ++i) {
        if (!segments[i]) continue;
        segments[i]->yOffset += (height[i] - segments[i]->yOffset) * kFollowShare;
        if (animateOnStep) ShowStrain(i, n - j - 1);
    }
}

void BridgeSpawner::Sag(float feet, int j) {
    const int n = static_cast<int>(segments.size());
    const float f = width > 0 ? std::max(1 - Abs(std::floor(feet - position.x)) / width, 0.0f) : 0.0f;
    const float depth = maxTension * f;
    // Two quarter waves meet under the player: one from the left end, one from the right.
    const int left = n - j;
    // The sine runs from 0 at the end plank towards 1 at the player: with `left` at 3 it is 0, 0.5
    // and 0.87. For a count of zero the loop does not run, so nothing is divided by zero.
    for (int k = 0; k < left; ++k)
        height[k] = -depth * SinDeg(180 - static_cast<float>(k) * 90 / static_cast<float>(left));
    // `j` can exceed `n` when nobody is on the bridge, so the index is held at 0.
    for (int l = 0; l < j; ++l)
        height[std::max(n - 1 - l, 0)] =
            -depth * SinDeg(180 - static_cast<float>(l) * 90 / static_cast<float>(j));
}

void BridgeSpawner::ShowStrain(int plank, int underFoot) {
    const int count = static_cast<int>(frames.size());
    if (count == 0) return;
    const int away = std::abs(underFoot - plank);
    // The plank under the player aims for the last picture, and each plank further away for one
    // earlier, down to the first.
    const int target = Clamp(count - 1 - away, 0, count - 1);
    if (frameTimer >= kFrameTicks) {
        frameTimerReset = true;
        if (animFrame[plank] < target) ++animFrame[plank];
        if (animFrame[plank] > target) --animFrame[plank];
    }
    if (const Ref<SpriteRenderer> look = segments[plank]->object->Get<SpriteRenderer>())
        look->sprite = frames[Clamp(animFrame[plank], 0, count - 1)];
}

}  // namespace headlong
