/*
 * Draws widening arcs as line strips and sends them out on a timer. A pulse rebuilds its points
 * each tick from its radius, then grows, and despawns once past `maxRadius`. The spawner fills in
 * a pulse's values after `Spawn` has returned, so that they replace the defaults set in
 * `ObjectCreated`.
 */
#include "game/lighting/backgrounds/arc_pulse.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/time.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(ArcPulse, HXBaseObject) {
    FIELDS(arcStart, arcEnd, segments, maxRadius, moveSpeed, colour1, colour2, fade, pulsate, wiggle,
           pulsateSpeed);
}

void ArcPulse::Begin() {
    line = object->Get<LineRenderer>();
    // Points are relative to the object, so the arc is centred on it wherever it stands.
    line->useWorldSpace = false;
    line->points.assign(segments + 1, Vec3());
    lineRendererVertices.assign(segments + 1, Vec3());
    StageObject::Begin();
}

// Needs `line` from `Begin`. The arc's angles, `moveSpeed` and `wiggle` are not reset here, so
// whoever spawns a pulse has to set them.
void ArcPulse::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    xRadius = yRadius = 0;
    maxRadius = 120;
    line->SetWidth(12);
    fade = pulsate = false;
    pulsateSpeed = 1;
    colour1 = colour2 = kWhite;
    line->startColor = line->endColor = colour1;
    pulseTime = 0;
    segments = INT32_SegmentsNumberDefault;
    // Redrawn at radius 0, so that no wider arc stays in the points.
    Action_DrawCircle();
}

void ArcPulse::Action_DrawCircle() {
    // At least two points, which keeps the divisor below at 1 or more. With 12 segments from -20
    // to 20, point 6 falls at 0 degrees, straight up when `angle` is 0.
    const int count = Max(segments, 1) + 1;
    line->points.resize(count);
    lineRendererVertices.resize(count);
    // One shift for all points and both axes: the arc shakes diagonally by up to 5 without
    // changing shape.
    const float w = wiggle ? 5 * std::sin(5 * static_cast<float>(Time::time)) : 0;
    for (int i = 0; i < count; ++i) {
        const float a =
            angle + arcStart + static_cast<float>(i) * (arcEnd - arcStart) / static_cast<float>(count - 1);
        line->points[i] = {w + SinDeg(a) * xRadius, w + CosDeg(a) * yRadius, -1};
    }
    std::ranges::copy(line->points, lineRendererVertices.begin());
}

void ArcPulse::Tick() {
    if (position.x < 0) Despawn();
    Action_DrawCircle();
    xRadius += moveSpeed * HXStage::deltaTime;
    yRadius += moveSpeed * HXStage::deltaTime;
    if (xRadius > maxRadius) Despawn();
    Color colour = colour1;
    if (pulsate) {
        pulseTime += pulsateSpeed * HXStage::deltaTime;
        // The sine is brought into 0 to 1, so a pulse starts halfway between its colours.
        colour = Lerp(colour1, colour2, (std::sin(pulseTime) + 1) / 2);
    }
    // After the mix, since it replaces the alpha: a radius of 30 out of 120 gives 0.75.
    if (fade) colour.a = 1 - xRadius / maxRadius;
    line->startColor = line->endColor = colour;
}

DESCRIBE_CLASS(ArcPulseSpawner, HXBaseObject) {
    FIELDS(spawnTime, lineWidth, arcStart, arcEnd, moveSpeed, maxRadius, colour1, colour2, fade, pulsate,
           pulsateSpeed, wiggle);
}

void ArcPulseSpawner::Tick() {
    if (!HXStage::objectsRegistered) return;
    timer -= HXStage::deltaTime;
    if (timer >= 0) return;
    // Restarted before spawning, so a spawn that fails waits a full interval too.
    timer = spawnTime;
    const Ref<ArcPulse> pulse = ArcPulse::Spawn(position);
    if (!pulse) return;
    pulse->arcStart = arcStart;
    pulse->arcEnd = arcEnd;
    pulse->maxRadius = maxRadius;
    pulse->Line().SetWidth(lineWidth);
    pulse->moveSpeed = moveSpeed;
    pulse->colour1 = colour1;
    pulse->colour2 = colour2;
    pulse->fade = fade;
    pulse->pulsate = pulsate;
    pulse->pulsateSpeed = pulsateSpeed;
    pulse->wiggle = wiggle;
}

}  // namespace headlong
