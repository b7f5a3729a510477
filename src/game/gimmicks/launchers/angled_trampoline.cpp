/*
 * Catches an airborne player on a band of pieces, lets the band stretch and spring back, and
 * throws the player off along its normal. Begin lays out the pieces and sizes the catching box;
 * after that State_Default shapes the band, catches, moves the rider, advances the stretch and
 * fires once it falls below zero. One player rides at a time. The launch speed is fixed at the
 * catch, so the limit on the stretch doesn't weaken the throw.
 */
#include "game/gimmicks/launchers/angled_trampoline.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kAtLimitKeeps = 0.7f;  ///< Of the stretching speed, for each tick at the limit.
constexpr float kSlideToMiddle = 0.05f;
constexpr float kRecatchTicks = 10;
constexpr float kFirstStretch = 0.1f;

}  // namespace

DESCRIBE_CLASS(AngledTrampoline, HXBaseObject) {
    FIELDS(objSegment, segmentWidth, segmentHeight, maxPullDistance, elasticity, hitFromAbove, point1, point2,
           safeDistanceFromEdge, hbBar, minLaunchSpeed, sfxGrab);
}

void AngledTrampoline::Begin() {
    const float span = Length(point1 - point2);
    // A span of 100 with pieces 32 wide gives 3 pieces, 33.3 apart, at 16, 49.3 and 82.7 from
    // point1. UpdatePositions depends on this order, with index 0 at the point1 end.
    const int n = static_cast<int>(std::lround(span / segmentWidth));
    const Vec2 along = Normalized(point2 - point1);
    for (int i = 0; i < n; ++i) {
        const Vec2 at = position + point1 +
                        along * (span / static_cast<float>(n) * static_cast<float>(i) + segmentWidth / 2);
        const Ref<Object> piece =
            Instantiate(objSegment, {.position = Vec3(at, object->Position().z), .parent = object});
        piece->SetRotation(object->Rotation());
        segments.push_back(piece);
        initialSegPos.push_back(Vec2(piece->LocalPosition()));
        segOffset.push_back(0);
    }
    state = &AngledTrampoline::State_Default;
    hbBar.left = -Length(point2) + safeDistanceFromEdge;
    hbBar.right = Length(point1) - safeDistanceFromEdge;
    hbBar.top = segmentHeight / 2;
    hbBar.bottom = -segmentHeight / 2;
    StageObject::Begin();
}

void AngledTrampoline::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

// For a level band on an unrotated object, with point2 on the left, the angle is 180; catching
// from above makes it 360, so Stretch points straight down and the launch straight up. The clamp
// keeps rounding from pushing the cosine past 1, where acos has no value.
float AngledTrampoline::getNormalAngle() const {
    const Vec2 along = Normalized(point2 - point1);
    const Vec2 right(object->Rotation() * Vec3(1, 0, 0));
    float normal = std::acos(std::clamp(Dot(along, Normalized(right)), -1.0f, 1.0f)) / kDegToRad;
    if (point2.y < point1.y) normal = -normal;
    return hitFromAbove ? normal + 180 : normal;
}

Vec2 AngledTrampoline::NearestPointOnLine(Vec2 linePnt, Vec2 lineDir, Vec2 pnt) {
    const Vec2 d = Normalized(lineDir);
    return linePnt + d * Dot(pnt - linePnt, d);
}

Vec2 AngledTrampoline::Stretch() const {
    return Vec2(SinDeg(angle), -CosDeg(angle));
}

void AngledTrampoline::State_Default() {
    // Until the end of this function angle holds the band's normal, which Stretch and Action_Fire
    // read; the last line puts it back to 0.
    angle = getNormalAngle();
    UpdatePositions();
    dismountTimer -= HXStage::deltaTime;
    if (pullDistance > maxPullDistance) {
        pullDistance = maxPullDistance;
        pullSpeed *= kAtLimitKeeps;
    }
    const bool wasHolding = static_cast<bool>(hold);
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably() || hold || player.onGround || dismountTimer > 0) continue;
        if (HXCollision::CheckOOBB(player, player.hbTouch, *this, hbBar) && IsOnCatchingSide(player))
            Catch(player);
    }

    hold.LetGoIfTaken();
    if (HXPlayer* const rider = hold.Rider()) {
        rider->SetPlayerAnimation("Rolling");
        SetPlayerPosition();
        // Caught at 20 with an elasticity of 5, one tick at a time and below the limit, the
        // stretch goes 20.1, 35.1, 45.1, 50.1, 50.1, then back down to 0.1; the tick after that
        // takes it below zero and fires.
        pullDistance += pullSpeed * HXStage::deltaTime;
        pullSpeed -= elasticity * HXStage::deltaTime;
        if (pullDistance < 0) Action_Fire();
    } else {
        if (wasHolding || pullDistance != 0) {
            // The rider was taken by something else: the band goes slack, and throws nobody.
            pullDistance = pullSpeed = 0;
        }
        activationMode = XY_RANGE;
    }
    angle = 0;
}

bool AngledTrampoline::IsOnCatchingSide(const HXPlayer& player) const {
    const Vec2 onBand = NearestPointOnLine(position + point2, point2 - point1, player.position);
    return hitFromAbove ? onBand.y <= player.position.y : onBand.y >= player.position.y;
}

void AngledTrampoline::Catch(HXPlayer& player) {
    hold.Take(player);
    activationMode = ALWAYS_ACTIVE;
    pullSpeed = launchMagnitude = std::max(Length(player.velocity), minLaunchSpeed);
    pullDistance = kFirstStretch;
    HXAudio::PlaySfx(sfxGrab);
}

void AngledTrampoline::UpdatePositions() {
    HXPlayer* const rider = hold.Rider();
    const float sagX =
        rider ? NearestPointOnLine(position + point2, point1 - point2, Vec2(rider->object->Position())).x
              : position.x;
    const int count = segments.Count();
    if (count == 0) return;
    const float place = (sagX - (position.x + point2.x)) / (point1.x - point2.x) * static_cast<float>(count);
    const int c = std::clamp(static_cast<int>(std::lround(place)), 0, count - 1);
    // With 6 pieces, c = 2 and a pull of 12, the offsets are 0, 3, 6, 9, 6, 0: the end pieces stay
    // put and the band deepens towards the rider. The clamp leaves the first loop at least one
    // piece, and c = 0 skips the second, so neither divides by zero.
    for (int j = 0; j < count - c; ++j)
        segOffset[j] = pullDistance / static_cast<float>(count - c) * static_cast<float>(j);
    for (int j = 0; j < c; ++j)
        segOffset[count - 1 - j] = pullDistance / static_cast<float>(c) * static_cast<float>(j);
    const Vec2 stretch = Stretch();
    for (int j = 0; j < count; ++j) segments[j]->SetLocalPosition(initialSegPos[j] + stretch * segOffset[j]);
}

void AngledTrampoline::SetPlayerPosition() {
    HXPlayer* const rider = hold.Rider();
    if (!rider) return;
    const Vec2 o = Stretch() * pullDistance;
    const Vec2 onBand =
        NearestPointOnLine(position + point2, point2 - point1, Vec2(rider->object->Position()));
    rider->position = Lerp(onBand + o, position + o, kSlideToMiddle);
}

void AngledTrampoline::Action_Fire() {
    HXPlayer* const rider = hold.Rider();
    if (rider) {
        rider->angle = 0;
        rider->SetPlayerAnimation("Rolling");
    }
    hold.Release({.velocity = launchMagnitude * Vec2(-SinDeg(angle), CosDeg(angle))});
    dismountTimer = kRecatchTicks;
    pullDistance = pullSpeed = 0;
}

}  // namespace headlong
