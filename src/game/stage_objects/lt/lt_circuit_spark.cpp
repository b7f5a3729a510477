/*
 * Moves a spark along its emitter's route, one leg at a time. Each tick it advances, then picks
 * the speed for the next tick, then handles an arrival, and last obeys `kill`, which the node it
 * reached may have set. Its place on the route is `currentNode` with `progress`, and leaving the
 * route clears both.
 */
#include "game/stage_objects/lt/lt_circuit_spark.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/lt/lt_circuit.hpp"

namespace headlong {
namespace {

constexpr float kPulsePace = 0.05f;  ///< Of a pulse a tick: one every 20 ticks.

float Cleaned(float value) {
    return std::isfinite(value) && value >= 0 ? value : 0;
}

}  // namespace

DESCRIBE_CLASS(LTCircuitSpark, HXBaseObject) {
    FIELDS(speed, pulse);
}

void LTCircuitSpark::CheckContent(const Node& where) const {
    if (!pulse) where.ReportAt("pulse", "a circuit spark needs its pulse, a child sprite");
}

void LTCircuitSpark::LeaveRoute() {
    emitter = nullptr;
    routeIndex = -1;
    origin = nullptr;
    currentNode = 0;
    progress = 0;
    kill = false;
}

void LTCircuitSpark::ObjectCreated() {
    LeaveRoute();
    variableSpeed = false;
    variableSpeedMultiplier = 0;
    variableSpeedFullMultTime = 0;
    activeSpeed = speed;
    // It runs on out of view, to where its route takes it.
    activationMode = ALWAYS_ACTIVE;
}

const LTCircuitRoute* LTCircuitSpark::Route() const {
    // Looked up by index each time, so a spark without an emitter or with a stale index simply has
    // no route.
    return emitter && emitter->lines.HasIndex(routeIndex) ? &emitter->lines[routeIndex] : nullptr;
}

void LTCircuitSpark::SetRoute(LTCircuit& circuit, int index) {
    emitter = &circuit;
    routeIndex = index;
}

bool LTCircuitSpark::SetNewSparkActiveSpeed(float newActiveSpeed) {
    // Once under way, a spark's speed is left to AdjustSpeed.
    if (currentNode != 0 || progress > 0) return false;
    activeSpeed = newActiveSpeed;
    return true;
}

void LTCircuitSpark::Tick() {
    if (HXStage::IsPaused()) return;
    Pulse();
    const LTCircuitRoute* route = Route();
    if (!route || route->GetNodeLength() == 0) return;
    Travel(*route);
    variableSpeedMultiplier = Cleaned(variableSpeedMultiplier);
    variableSpeedFullMultTime = Cleaned(variableSpeedFullMultTime);
    AdjustSpeed(*route);
    // Exact comparison works because the clamp in Travel yields exactly 1 at the end of a leg.
    if (progress == 1) Arrive(*route);
    // If Arrive has already ended the spark, LeaveRoute has cleared `kill`, so it does not die
    // twice.
    if (kill) KillSpark();
}

void LTCircuitSpark::Pulse() {
    pulseTimer += HXStage::deltaTime * kPulsePace;
    while (pulseTimer >= 1) pulseTimer -= 1;
    if (!pulse) return;
    const float t = pulseTimer;
    pulse->object->SetLocalScale(t, t, 1);
    pulse->color = Color(1 - t, 1 - t, 1 - t, 1);
}

void LTCircuitSpark::Travel(const LTCircuitRoute& route) {
    const Ref<LTCircuitNode> node = route.GetNode(currentNode);
    if (!node || !node->connectorEnter) return;
    const Ref<LTCircuitNode> last = route.GetNode(currentNode - 1);
    const Ref<Object> start = currentNode == 0 ? origin : last ? last->connectorExit : nullptr;
    // Both ends are read afresh each tick, so the spark follows connectors that move. On a leg of
    // 200 pixels at speed 5, `progress` grows by 0.025 a tick and the leg takes 40 ticks.
    const Vec2 from = start ? Vec2(start->Position()) : position;
    const Vec2 to = Vec2(node->connectorEnter->Position());
    const float distance = Length(to - from);
    // A leg of no length is crossed at once: the step is infinite and the clamp ends it.
    progress = Clamp(progress + HXStage::deltaTime * activeSpeed / distance, 0.0f, 1.0f);
    position = from + (to - from) * progress;
}

void LTCircuitSpark::AdjustSpeed(const LTCircuitRoute& route) {
    const float s = speed;
    const float m = variableSpeedMultiplier;
    const float T = variableSpeedFullMultTime;
    const float low = s * m;
    if (!variableSpeed || m <= 0) {
        activeSpeed = s;
        return;
    }
    const bool open = route.IsNextPlayerBridgeOpen(currentNode);
    const float goal = open ? s : low;
    if (activeSpeed == goal) return;
    if (T <= 0) {
        activeSpeed = goal;
        return;
    }
    // `f` is the share of the way from the slow speed to the full one. With speed 5, multiplier
    // 0.2 and 40 ticks, a shut bridge takes `f` from 1 to 0.5 in 20 ticks, giving 1 + 0.5 * 5 *
    // 0.8 = 3.
    float f = Clamp((activeSpeed - low) / (s - low), 0.0f, 1.0f);
    if (!open && f > 0) f = Clamp(f - HXStage::deltaTime / T, 0.0f, 1.0f);
    if (open && f < 1) f = Clamp(f + HXStage::deltaTime / T, 0.0f, 1.0f);
    activeSpeed = low + f * s * (1 - m);
}

void LTCircuitSpark::Arrive(const LTCircuitRoute& route) {
    const Ref<LTCircuitNode> node = route.GetNode(currentNode);
    if (!node) return;
    // Comes before the end check, so a last or shut node still lights and feeds its machine.
    node->SparkReceived(*this);
    if (currentNode == route.GetNodeLength() - 1 || !node->open) {
        KillSpark();
        return;
    }
    progress = 0;
    ++currentNode;
}

void LTCircuitSpark::KillSpark() {
    // `position` survives this, so the sparkle appears where the spark died.
    LeaveRoute();
    Sparkle::Spawn(position);
    Despawn();
}

}  // namespace headlong
