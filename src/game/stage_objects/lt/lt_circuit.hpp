#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class LTCircuitNode;
class LTCircuitSpark;
class Sprite;
class SpriteRenderer;

/// One way that an emitter's sparks run: its nodes in the order they pass them.
struct LTCircuitRoute {
    Array<Ref<LTCircuitNode>> nodes;  ///< Built from `nodeGroup`.
    Ref<Object> nodeGroup;            ///< Its children are the nodes, in order.
    bool lineDisabled = false;        ///< No sparks run this way.

    static void Describe(Description<LTCircuitRoute>& type);

    /// Reads the nodes from `nodeGroup`; without `rebuildNodes`, only when it has none yet.
    void BuildNodes(bool rebuildNodes = false);
    /// Empty outside the route.
    Ref<LTCircuitNode> GetNode(int nodeIndex) const;
    int GetNodeLength() const { return nodes.Count(); }
    void ClearNodes() { nodes.clear(); }
    /// Whether the first player bridge from `currentNode` on is open; true when none lies ahead.
    bool IsNextPlayerBridgeOpen(int currentNode) const;
};

/// The heart of a circuit: at the beat of its own clip it sends a spark down each of its routes. It beats
/// only while it is near the view.
class LTCircuit final : public StageObject<LTCircuit> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    float emitTime = 0;   ///< Ticks between sparks, with a clip a second long; at least 1.
    Ref<Object> wire;     ///< A template: a straight wire, laid once along each leg.
    int wireLength = 64;  ///< Pixels, at an x scale of 1.
    Array<LTCircuitRoute> lines;
    float sparkSpeed = 5;                     ///< Pixels per tick.
    bool variableSpeedSparks = false;         ///< Its sparks slow while the next bridge on their way is shut.
    float variableSpeedSparksMultiplier = 0;  ///< Of `sparkSpeed`, how slow.
    float variableSpeedSparksFullMultTime = 0;  ///< Ticks from one speed to the other; 0 at once.
    Ref<Object> connector;                      ///< Where its sparks leave.
    Asset<AudioClip> sfxEmitSpark;

    static void Describe(Description<LTCircuit>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    /// A spark down every route that is not disabled.
    void Action_Spark();

private:
    void LayWires();
    void LayWire(Vec3 from, Vec3 to);

    Ref<Animator> anim;
};

/// A junction of a circuit that lights as a spark reaches it and feeds the machine it is wired to: a door, a
/// floor panel or a pair of guns. A shut node stops the spark there.
class LTCircuitNode : public StageObject<LTCircuitNode> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kGlowTicks = 60;

    bool open = true;
    Ref<Object> connectorEnter;  ///< Where an arriving spark ends its leg.
    Ref<Object> connectorExit;   ///< Where it leaves for the next node.
    Ref<Object> attached;        ///< What it feeds.
    Asset<Sprite> offSprite;
    Asset<Sprite> onSprite;
    float timer = kGlowTicks;  ///< Since the last spark, counting down.

    static void Describe(Description<LTCircuitNode>& type);

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    virtual void SparkReceived(LTCircuitSpark& spark);

protected:
    Ref<SpriteRenderer> sprite;
    Ref<SpriteRenderer> sprite2;  ///< The glow, over `sprite`.
};

}  // namespace headlong
