/*
 * Turns pointers round a platform towards the combiners that still wait, while a hero's ground
 * collider is the platform's own. Tick chooses between Point and ShrinkPointers, which share
 * `pointerScale` and `pointing`. `pointing` separates the first tick of a showing, with its flash,
 * sound and pop, from those that only settle and aim the pointers. Pointers and combiners are
 * matched by index.
 */
#include "game/stage_objects/nl/bff_combiner_locator.hpp"

#include <cmath>
#include <numbers>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/color.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/nl/bff_combiner.hpp"

namespace headlong {
namespace {

constexpr float kShrinkRate = 0.1f;  ///< Of the pointers' height a tick, once nobody stands on it.
constexpr float kHiddenBelow = 0.1f;
constexpr float kPopIn = 3;          ///< Times their height, as they show,
constexpr float kSettleRate = 0.3f;  ///< settling by this a tick.
constexpr float kColourRate = 0.05f;
constexpr float kHue = 0.22f;
constexpr float kHueSwing = 0.2f;
constexpr float kSaturation = 0.7f;
constexpr float kValue = 0.95f;
constexpr float kPointerAlpha = 0.8f;
constexpr float kTipUp = 270;  ///< Degrees that turn a pointer drawn upward to point along its angle.

}  // namespace

DESCRIBE_CLASS(BFFCombinerLocator, HXBaseObject) {
    FIELDS(arrow, pointers, combiners, sfxBeep);
}

void BFFCombinerLocator::CheckContent(const Node& where) const {
    if (pointers.Count() != combiners.Count())
        where.Report(fmt::format("it has {} `pointers` for {} `combiners`: one each", pointers.Count(),
                                 combiners.Count()));
    if (!object->Get<Collider>()) where.Report("a hero stands on its collider, which it needs");
}

void BFFCombinerLocator::Begin() {
    colliderPlatform = object->Get<Collider>();
    StageObject::Begin();
}

// The dot product gives the size of the angle and the cross product its sign: from (1, 0) to (0,
// -1) the dot is 0 and the cross -1, so the result is -90. Clamp keeps rounding from taking acos
// out of its domain, and a vector of no length gives 0.
float BFFCombinerLocator::SignedAngle(Vec2 from, Vec2 to) {
    const float lengths = Length(from) * Length(to);
    const float unsigned_ =
        lengths > 0 ? std::acos(Clamp(Dot(from, to) / lengths, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>
                    : 0;
    const float cross = from.x * to.y - from.y * to.x;
    return cross < 0 ? -unsigned_ : unsigned_;
}

// The index test lets callers loop over `pointers` even where `combiners` is shorter.
bool BFFCombinerLocator::Waiting(int i) const {
    return combiners.HasIndex(i) && combiners[i] && combiners[i]->position.x >= kGoneBelowX;
}

void BFFCombinerLocator::Tick() {
    if (!colliderPlatform || !HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering() || player.colliderGround != colliderPlatform) {
            pointing = false;
            ShrinkPointers();
        } else {
            Point();
        }
    }
}

void BFFCombinerLocator::ShrinkPointers() {
    pointerScale -= kShrinkRate * HXStage::deltaTime;
    if (pointerScale < kHiddenBelow) {
        for (const Ref<SpriteRenderer>& pointer : pointers) pointer->object->SetActive(false);
        // Held at 0, so further shrinking ticks don't drive the scale negative.
        pointerScale = 0;
    }
    for (const Ref<SpriteRenderer>& pointer : pointers) {
        const Vec3 size = pointer->object->LocalScale();
        pointer->object->SetLocalScale(Vec3(size.x, pointerScale, size.z));
    }
}

void BFFCombinerLocator::Point() {
    // Never below 1 here, so the division for the width further down is sound. From 3 it settles
    // in about seven ticks.
    pointerScale = Max(1.0f, pointerScale - kSettleRate * HXStage::deltaTime);
    // Over half a turn the sine runs from 0 to 1 and back, so the hue swings between 0.22 and 0.42
    // and meets itself without a jump where the timer wraps.
    colorTimer = Wrap(colorTimer + kColourRate * HXStage::deltaTime, std::numbers::pi_v<float>);
    const Color tint = FromHsv(kHue + kHueSwing * std::sin(colorTimer), kSaturation, kValue, kPointerAlpha);
    if (!pointing) {
        if (arrow) Destroy(arrow);
        GuardFlash::Spawn(position);
        HXAudio::PlaySfx(sfxBeep);
        pointing = true;
        for (int i = 0; i < pointers.Count(); ++i) {
            if (Waiting(i)) pointers[i]->object->SetActive(true);
        }
        pointerScale = kPopIn;
    }
    const Vec2 from(object->Position());
    for (int i = 0; i < pointers.Count(); ++i) {
        if (!Waiting(i)) continue;
        Object& pointer = *pointers[i]->object;
        // Width is the inverse of height: at scale 3 a pointer is three times as tall and a third
        // as wide, and both end at 1.
        pointer.SetLocalScale(Vec3(1 / pointerScale, pointerScale, pointer.LocalScale().z));
        const Vec2 way = combiners[i]->position - from;
        const float theta = std::atan2(way.y, way.x);
        pointer.SetLocalPosition(kPointerReach * std::cos(theta), kPointerReach * std::sin(theta), 0);
        // A combiner straight above has theta 90, and 90 + 270 is a full turn, so the pointer
        // stays upright; one to the right gives 270, a quarter turn clockwise.
        pointer.SetLocalAngle(WrapAngle(theta * 180 / std::numbers::pi_v<float> + kTipUp));
        pointers[i]->color = tint;
    }
}

}  // namespace headlong
