/*
 * Draws two kinds of line effect through a LineRenderer whose points are relative to the object. A
 * tracer works out its whole path on its first tick, shows it for its duration and goes. A pulse
 * rebuilds its ring on every tick while its radii grow, and may turn the last ring into crystals
 * before it despawns.
 */
#include "game/items/effects/line_effects.hpp"

#include <utility>
#include "engine/content/description.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_spawns.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTraceStep = 8;

}  // namespace

REGISTER_CLASS(LineEffect, HXBaseObject);

DESCRIBE_CLASS(LineTracer, LineEffect) {
    FIELDS(thickness, length, reboundOffWalls, duration);
}

DESCRIBE_CLASS(LinePulse, LineEffect) {
    FIELDS(segments, moveSpeed);
}

void LineEffect::Create() {
    HXBaseObject::Create();
    line = object->Get<LineRenderer>();
    line->useWorldSpace = false;
}

void LineEffect::Action_SpawnCrystals() {
    // The bound leaves out the last point, which on a closed ring lies on the first. A ring of 8
    // segments has 9 points and gives crystals at 0, 2, 4 and 6.
    for (int i = 0; i + 2 < line->points.Count(); i += 2) {
        const Vec2 at = position + Vec2(line->points[i]);
        projectileSpawns.releasedCrystal(at, {});
        WhiteBurst::Spawn(at);
    }
}

void LineTracer::Begin() {
    // The heading moves into velocity and the angle becomes 0. Tick never adds this velocity to
    // the position: Trace uses it as one step of 8 pixels.
    velocity = Direction(std::exchange(angle, 0.0f)) * kTraceStep;
    StageObject::Begin();
}

void LineTracer::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    line->SetWidth(thickness);
    line->points.clear();
    timer = 0;
}

void LineTracer::Tick() {
    if (position.x < -40) return Despawn();
    if (timer == 0) Trace();
    timer += HXStage::deltaTime;
    if (timer > duration) Despawn();
}

void LineTracer::Trace() {
    constexpr int kMostPoints = 32;
    Vec2 offset;
    const auto addPoint = [&] {
        if (line->points.Count() < kMostPoints) line->points.emplace_back(offset, 0);
    };
    addPoint();
    bool hasJustBounced = false;
    // Only whole steps count, so a length of 100 gives 12 steps, or 96 pixels.
    for (int step = FloorToInt(length / kTraceStep); step > 0; --step) {
        offset += velocity;
        // The step after a bounce isn't tested, or the wall just left could be felt again and turn
        // the line back into it.
        hasJustBounced = reboundOffWalls && !hasJustBounced && Rebounds(offset);
        if (hasJustBounced) addPoint();
    }
    addPoint();
}

bool LineTracer::Rebounds(Vec2 offset) {
    // The vertical axis comes first and only one axis flips in a call, so in a corner the line
    // turns vertically.
    for (const int axis : {1, 0}) {
        Vec2 feeler;
        feeler[axis] = kTraceStep;
        const auto feels = [&](Vec2 way) {
            return HXCollision::CheckTerrainCircle(position + offset + way, collisionLayer, 2);
        };
        if (!feels(feeler) && !feels(-feeler)) continue;
        velocity[axis] = -velocity[axis];
        return true;
    }
    return false;
}

void LinePulse::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    xRadius = yRadius = 0;
    spawnCrystals = false;
    maxRadius = 120;
    line->SetWidth(12);
    Action_DrawCircle();
}

void LinePulse::Tick() {
    if (position.x < 0) return Despawn();
    Action_DrawCircle();
    xRadius += moveSpeed * HXStage::deltaTime;
    yRadius += moveSpeed * HXStage::deltaTime;
    if (xRadius <= maxRadius) return;
    // The crystals use the points drawn above, before this tick's growth.
    if (spawnCrystals) Action_SpawnCrystals();
    Despawn();
}

void LinePulse::Action_DrawCircle() {
    line->points.clear();
    // The loop includes segments itself, which repeats the first point a full turn later and
    // closes the ring.
    for (int i = 0; i <= segments; ++i) {
        const float degrees = 20 + 360.0f * i / segments;
        line->points.emplace_back(SinDeg(degrees) * xRadius, CosDeg(degrees) * yRadius, -1);
    }
}

}  // namespace headlong
