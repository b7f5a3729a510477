/*
 * Moves, spins and tints a crosshair made of the parts given to Bind, with an optional arrow that
 * points from it toward a source. Show advances one angle, `turn`, which sets the rings and also
 * times Pulse, so the colour beats in step with the spin; Hide sets both back. A missing crosshair
 * or arrow is passed over.
 */
#include "game/hud/notices/lock_on_crosshair.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kPulseRate = 6;           ///< Pulses per turn of the rings.
constexpr float kArrowThickness = 0.75f;  ///< Of its length.
/// The arrow is fully grown once the source lies this many half lengths beyond its rim.
constexpr float kFullGrowth = 7;

}  // namespace

void LockOnCrosshair::Bind(const Array<Ref<Object>>& parts, const Ref<Object>& arrowObject,
                           float arrowCenterOffset, float arrowHalfLength) {
    crosshair = parts.empty() ? nullptr : parts[0];
    rings.clear();
    tinted.clear();
    for (int i = 0; i < parts.Count(); ++i) {
        if (!parts[i]) continue;
        // Parts 1 and 2 spin while parts 0 and 1 take the tint, so part 1 does both and part 2
        // keeps its own colour.
        if (i == 1 || i == 2) rings.push_back(parts[i]);
        if (i <= 1) tinted.push_back(parts[i]->Get<SpriteRenderer>());
    }
    arrow = arrowObject;
    centerOffset = arrowCenterOffset;
    halfLength = arrowHalfLength;
    if (!arrow) return;
    tinted.push_back(arrow->Get<SpriteRenderer>());
    if (crosshair) {
        // As a child of the crosshair, the arrow has its local position in AimArrow measured from
        // the crosshair's centre.
        arrow->SetParent(crosshair);
        AimArrow(0);
    }
}

Vec2 LockOnCrosshair::Position() const {
    return crosshair ? Vec2(crosshair->Position()) : Vec2();
}

void LockOnCrosshair::PlaceAt(Vec2 at) {
    if (crosshair) crosshair->SetPosition(Vec3(at, 0));
}

void LockOnCrosshair::Show(float degreesPerTick) {
    if (!crosshair) return;
    crosshair->SetActive(true);
    turn += degreesPerTick * StageTime::deltaTime;
    for (const Ref<Object>& ring : rings) ring->SetLocalAngle(turn);
}

void LockOnCrosshair::Follow(Vec2 target) {
    if (crosshair) PlaceAt(EaseToward(Position(), target, Easing::PerFrameRate()));
}

void LockOnCrosshair::Pulse() {
    // One pulse lasts 60 degrees of turn: at 15 the sine is 1 and the parts are white, at 45 it is
    // -1 and they are red.
    Tint(0.5f + 0.5f * SinDeg(turn * kPulseRate));
}

void LockOnCrosshair::Hide() {
    if (crosshair) crosshair->SetActive(false);
    Tint(1);
    turn = 0;
}

void LockOnCrosshair::Tint(float whiteness) {
    for (const Ref<SpriteRenderer>& renderer : tinted) {
        if (renderer) renderer->color = {1, whiteness, whiteness, 1};
    }
}

void LockOnCrosshair::AimArrow(float degrees, float growth) {
    if (!arrow) return;
    // The arrow is drawn pointing left, away from the crosshair.
    arrow->SetLocalScale(-growth, kArrowThickness * growth, 1);
    // The centre moves out as the arrow grows, which pins its inner end: with an offset of 10 and
    // a half length of 4, a growth of 0.5 puts the centre at 12 and the inner end at 10.
    arrow->SetLocalPosition(Vec3(Direction(degrees) * (centerOffset + growth * halfLength), 0));
    arrow->SetLocalAngle(degrees);
}

void LockOnCrosshair::PointArrowAt(Vec2 source) {
    const Vec2 toSource = source - Position();
    const float distance = Length(toSource);
    const float rim = centerOffset + halfLength;
    float growth = 1;
    if (distance <= rim) {
        growth = 0;
    } else if (distance < rim + kFullGrowth * halfLength) {
        // With that offset and half length the rim is 14 and full growth comes at 42; a source at
        // 28 is halfway, giving the sine of 45 degrees, about 0.71. A half length of 0 never gets
        // to this division, as no distance then lies between the two limits.
        growth = SinDeg((distance - rim) / (kFullGrowth * halfLength) * 90);
    }
    AimArrow(AngleOf(toSource), growth);
}

}  // namespace headlong
