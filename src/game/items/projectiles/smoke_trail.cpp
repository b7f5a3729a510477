/*
 * Draws a ribbon through a line renderer from a list of points with the newest first. Each tick
 * moves the head to the parent, widens the ribbon, scrolls its texture, lays a point when the
 * timer runs out and pushes the older points away from the head. `CutTrail` only starts the fade:
 * the ribbon keeps ticking until `Action_AnimationFinished` sets the flag that makes `Tick`
 * despawn it.
 */
#include "game/items/projectiles/smoke_trail.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kSecondsToFirstPoint = 0.2f;
constexpr float kSecondsBetweenPoints = 0.01f;
constexpr float kWideningTicks = 30;
constexpr float kAgeOfDrifting = 0.15f;
constexpr float kLeastSpeed = 7;

}  // namespace

DESCRIBE_CLASS(SmokeTrail, HXBaseObject) {
    FIELDS(parentObject, speed, fixedVector);
    EVENTS(Action_AnimationFinished);
}

// The authored look is saved here because `SetTexture`, `SetColor` and the widening overwrite the
// live line. `ObjectCreated` puts the texture, colours and layer back for the next use.
void SmokeTrail::Create() {
    StageObject::Create();
    animator = object->Get<Animator>();
    line = object->Get<LineRenderer>();
    line->sortingOrder = 1;
    initTex = line->OwnMaterial().mainTexture;
    startWidth = line->startWidth;
    endWidth = line->endWidth;
    startColor = line->startColor;
    endColor = line->endColor;
    layer = object->Layer();
}

void SmokeTrail::Begin() {
    // The instance that only stands for the pool stays parked.
    if (activationMode != NEVER_ACTIVE) activationMode = ALWAYS_ACTIVE;
    StageObject::Begin();
    GatherPoints();
}

void SmokeTrail::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    parentObject = nullptr;
    animationFinished = false;
    fixedVector = {};
    widthScale = 1;
    object->SetLayer(layer);
    line->startColor = startColor;
    line->endColor = endColor;
    GatherPoints();
    SetTexture(initTex);
    animator->Play("MissileAnimator");
}

void SmokeTrail::Tick() {
    if (!StageTime::objectsRegistered) return;
    if (parentObject) {
        position = parentObject->position;
        // With a parent at speed 4 and `lifeTime` 0.5, this gives 7 * 0.5 = 3.5. Without a parent
        // the last speed stays.
        speed = Max(kLeastSpeed, Length(parentObject->velocity)) * Min(1, lifeTime);
    }
    if (animationFinished) return Despawn();

    // Counts in units of 30 ticks: after 15 ticks it is 0.5 and the ribbon has half its width.
    // Drifting starts at 0.15, which is 4.5 ticks.
    lifeTime += StageTime::deltaTime / kWideningTicks;
    line->startWidth = startWidth * widthScale * Min(1, lifeTime);
    line->endWidth = endWidth * widthScale * Min(1, lifeTime);

    const float seconds = StageTime::deltaTime / StageTime::kTicksPerSecond;
    offset.x -= seconds * speed;
    line->OwnMaterial().textureOffset = offset;

    trailTimer -= seconds;
    if (trailTimer <= 0) LayPoint();
    if (lifeTime >= kAgeOfDrifting) BlowBack();
}

void SmokeTrail::CutTrail() {
    animator->Play("SmokeFade");
}

void SmokeTrail::SetTexture(Asset<Texture> texture) {
    line->OwnMaterial().mainTexture = std::move(texture);
}

void SmokeTrail::SetColor(Color color) {
    line->startColor = line->endColor = color;
}

void SmokeTrail::GatherPoints() {
    line->useWorldSpace = true;
    // One entry for each point of the line, as `ShowPoints` uses the same index for both. All
    // start in one place, so no streak runs from where the copy was last used.
    tPoints.assign(line->points.size(), position);
    trailTimer = kSecondsToFirstPoint;
    lifeTime = 0;
    ShowPoints();
}

void SmokeTrail::ShowPoints() {
    for (int i = 0; i < tPoints.Count(); ++i) line->points[i] = Vec3(tPoints[i], 0);
}

void SmokeTrail::LayPoint() {
    std::shift_right(tPoints.begin(), tPoints.end(), 1);
    tPoints[0] = position;
    trailTimer = kSecondsBetweenPoints;
    ShowPoints();
}

// Point 0 is the fixed head that the others move away from. The line shows the shift when
// `ShowPoints` next runs.
void SmokeTrail::BlowBack() {
    for (int i = 1; i < tPoints.Count(); ++i)
        tPoints[i] += Normalized(tPoints[i] - tPoints[0] + fixedVector) * StageTime::deltaTime * speed;
}

}  // namespace headlong
