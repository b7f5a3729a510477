/*
 * Lays out circuits and drives them. An emitter reads each route's nodes once at the start, lays a
 * wire along each leg, and paces its clip so that Action_Spark comes at the wanted beat. Each
 * spark is handed its route and speeds there and then runs by itself, calling SparkReceived on the
 * nodes it reaches. A node answers by glowing and passing power to its machine, and may mark the
 * spark to die.
 */
#include "game/stage_objects/lt/lt_circuit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/lt/lt_circuit_spark.hpp"
#include "game/stage_objects/lt/lt_electric_panel.hpp"
#include "game/stage_objects/lt/lt_node_player_bridge.hpp"
#include "game/stage_objects/lt/lt_powered_door.hpp"
#include "game/stage_objects/lt/lt_wall_guns.hpp"

namespace headlong {
namespace {

constexpr float kWireBehind = 0.1f;  ///< Along its own z, so that it lies behind the connectors.
constexpr float kGlowFade = 50;      ///< Ticks of the glow's fade, after it has shone in full.

}  // namespace

DESCRIBE_RECORD(LTCircuitRoute) {
    FIELDS(nodeGroup, lineDisabled);
}

void LTCircuitRoute::BuildNodes(bool rebuildNodes) {
    // Without a `nodeGroup` even a forced rebuild leaves the old nodes in place.
    if ((!rebuildNodes && !nodes.empty()) || !nodeGroup) return;
    nodes.clear();
    for (Object* child : nodeGroup->Children()) {
        if (const Ref<LTCircuitNode> node = child->Get<LTCircuitNode>()) nodes.push_back(node);
    }
}

Ref<LTCircuitNode> LTCircuitRoute::GetNode(int nodeIndex) const {
    // A spark on its first leg asks for node -1 as the one before, so an index out of range must
    // give null.
    return nodes.HasIndex(nodeIndex) ? nodes[nodeIndex] : nullptr;
}

// The search includes `currentNode`, the node a spark is still heading for, and stops at the first
// bridge. With a plain node, a shut bridge and an open one, it gives false from 0 and 1, and true
// from 2.
bool LTCircuitRoute::IsNextPlayerBridgeOpen(int currentNode) const {
    if (!nodes.HasIndex(currentNode)) return true;
    for (int i = currentNode; i < nodes.Count(); ++i) {
        if (!nodes[i]) continue;
        if (const auto* bridge = dynamic_cast<const LTNodePlayerBridge*>(nodes[i].Get())) return bridge->open;
    }
    return true;
}

DESCRIBE_CLASS(LTCircuit, HXBaseObject) {
    FIELDS(emitTime, wire, wireLength, lines, sparkSpeed, variableSpeedSparks, variableSpeedSparksMultiplier,
           variableSpeedSparksFullMultTime, connector, sfxEmitSpark);
    EVENTS(Action_Spark);
}

void LTCircuit::CheckContent(const Node& where) const {
    if (!connector) where.ReportAt("connector", "an emitter needs the point where its sparks leave");
    if (!object->Get<Animator>()) where.Report("an emitter sparks from its clip: it needs an animator");
    // Templates are let off, since their routes can be filled in where they are placed.
    if (!object->IsTemplate() && lines.empty())
        where.ReportAt("lines", "an emitter without routes sends its sparks nowhere");
    for (const LTCircuitRoute& route : lines) {
        bool hasNode = false;
        if (route.nodeGroup) {
            for (Object* child : route.nodeGroup->Children())
                hasNode = hasNode || child->Get<LTCircuitNode>();
        }
        if (!hasNode) {
            where.ReportAt("lines",
                           "each route's nodeGroup needs a circuit node among its children, or its "
                           "spark stays where it starts");
            break;
        }
    }
    if (wireLength <= 0) where.ReportAt("wireLength", "a wire's length must be above 0");
}

void LTCircuit::Begin() {
    anim = object->Get<Animator>();
    LayWires();
    StageObject::Begin();
    object->SetActive(false);
}

void LTCircuit::LayWires() {
    for (LTCircuitRoute& route : lines) {
        if (!route.nodeGroup) continue;
        route.BuildNodes(true);
        for (int i = 0; i < route.nodes.Count(); ++i) {
            // The first leg leaves the emitter's own connector, and each later one the exit of the
            // node before. A leg that lacks either end gets no wire.
            const Ref<Object> from = i == 0 ? connector : route.nodes[i - 1]->connectorExit;
            const Ref<Object> to = route.nodes[i]->connectorEnter;
            if (from && to && wire) LayWire(from->Position(), to->Position());
        }
    }
}

// Centres the wire on the leg, turns it, then stretches it. With the emitter unturned, a leg from
// (0, 0) to (0, -128) puts it at (0, -64), turned by -90 degrees, at an x scale of 128 / 64 = 2.
void LTCircuit::LayWire(Vec3 from, Vec3 to) {
    const Ref<Object> made = Instantiate(wire);
    made->SetPosition((from + to) * 0.5f);
    const Vec2 way = Vec2(to) - Vec2(from);
    const float length = Length(way);
    const Vec2 right = Normalized(Vec2(object->World().basis[0]));
    // Rounding can push the dot product just past 1, where acos gives no number, hence the clamp.
    // acos yields only 0 to 180, so the next line takes the sign from y.
    float turn = length > 0 ? std::acos(std::clamp(Dot(way / length, right), -1.0f, 1.0f)) * 180 / kPi : 0;
    if (to.y < from.y) turn = -turn;
    made->SetAngle(turn);
    made->SetParent(object);
    made->SetLocalPosition(made->LocalPosition() + made->LocalRotation() * Vec3(0, 0, kWireBehind));
    made->SetLocalScale(length / static_cast<float>(wireLength), 1, 1);
}

void LTCircuit::Tick() {
    if (HXStage::IsPaused()) return;
    // Keeps the division below from meeting 0. An `emitTime` of 30 plays the clip at speed 2, one
    // of 120 at 0.5.
    emitTime = std::max(emitTime, 1.0f);
    if (anim) anim->speed = 60 / emitTime;
}

void LTCircuit::Action_Spark() {
    HXAudio::PlaySfx(sfxEmitSpark);
    for (int i = 0; i < lines.Count(); ++i) {
        // Read at each beat, so disabling a route stops new sparks but not those already on it.
        if (lines[i].lineDisabled) continue;
        const Ref<LTCircuitSpark> spark = LTCircuitSpark::Spawn(Vec2(object->Position()));
        if (!spark) continue;
        spark->SetRoute(*this, i);
        spark->origin = connector;
        spark->speed = sparkSpeed;
        spark->variableSpeed = variableSpeedSparks;
        spark->variableSpeedMultiplier = variableSpeedSparksMultiplier;
        spark->variableSpeedFullMultTime = variableSpeedSparksFullMultTime;
        // Spawning leaves the spark at its own default speed, and it moves before it first adjusts
        // that, so its first step needs the emitter's speed now.
        spark->SetNewSparkActiveSpeed(sparkSpeed);
    }
}

DESCRIBE_CLASS(LTCircuitNode, HXBaseObject) {
    FIELDS(open, connectorEnter, connectorExit, attached, offSprite, onSprite);
}

void LTCircuitNode::Begin() {
    sprite = object->Get<SpriteRenderer>();
    if (sprite) {
        sprite->sprite = offSprite;
        const Ref<Object> glow = CreateObject("Glow", object);
        glow->SetLocalPosition(0, 0, 0);
        glow->SetLayer(object->Layer());
        sprite2 = glow->Add<SpriteRenderer>();
        sprite2->sprite = onSprite;
        // The glow copies the order before the node's own sprite drops by one: at 5, the glow
        // draws at 5 and the unlit sprite at 4.
        sprite2->sortingOrder = sprite->sortingOrder;
        sprite->sortingOrder -= 1;
    }
    // It feeds its machine wherever the view is, so the machine must not come and go with the node.
    if (attached) attached->SetParent(nullptr);
    StageObject::Begin();
    object->SetActive(false);
}

void LTCircuitNode::Tick() {
    timer -= HXStage::deltaTime;
    if (!sprite2) return;
    if (object->LocalScale().x == -1) sprite2->flipX = true;
    // From 60 down to 50 the alpha is 1 or more, so the glow holds for 10 ticks, then fades to 0
    // over the next 50.
    sprite2->color = Color(1, 1, 1, timer / kGlowFade);
}

void LTCircuitNode::SparkReceived(LTCircuitSpark& spark) {
    // Set before the checks below, so a node with no machine, or an inactive one, still lights up.
    timer = kGlowTicks;
    if (!attached || !attached->IsActiveInScene()) return;
    if (const Ref<LTPoweredDoor> door = attached->Get<LTPoweredDoor>()) {
        door->AddPower();
        // `doorOpened` is read after AddPower, so what that call changes counts for this same
        // spark. The spark acts on `kill` itself, later in its tick.
        if (door->CutCircuitWhenClosed && !door->doorOpened) spark.kill = true;
    }
    if (const Ref<LTElectricPanel> panel = attached->Get<LTElectricPanel>()) panel->Trigger();
    if (const Ref<LTWallGuns> guns = attached->Get<LTWallGuns>()) guns->Trigger();
    Sparkle::Spawn(position);
}

}  // namespace headlong
