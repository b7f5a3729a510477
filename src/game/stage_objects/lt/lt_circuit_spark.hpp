#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

class LTCircuit;
class SpriteRenderer;
struct LTCircuitRoute;

/// The pulse of light that runs along a circuit from node to node, and dies at the last, at a shut one, or
/// where a door cuts it.
class LTCircuitSpark final : public StageObject<LTCircuitSpark> {
public:
    static constexpr int kPoolSize = 32;
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Ref<LTCircuit> emitter;  ///< Whose route it runs.
    int routeIndex = -1;     ///< Of the emitter's routes; -1 for an idle spark.
    float speed = 5;         ///< Pixels per tick at full speed.
    bool variableSpeed = false;
    float variableSpeedMultiplier = 0;    ///< Of `speed`, before a shut bridge; 0 or less never slows.
    float variableSpeedFullMultTime = 0;  ///< Ticks from one speed to the other; 0 or less at once.
    float activeSpeed = 5;
    Ref<SpriteRenderer> pulse;
    float pulseTimer = 0;  ///< 0 to below 1.
    int currentNode = 0;   ///< The node it heads for.
    float progress = 0;    ///< Along its leg, 0 to 1.
    Ref<Object> origin;    ///< Where its first leg starts.
    bool kill = false;     ///< It dies at the end of this step.

    static void Describe(Description<LTCircuitSpark>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void ObjectCreated() override;
    void Tick() override;

    /// Its route; null for an idle spark.
    const LTCircuitRoute* Route() const;
    void SetRoute(LTCircuit& circuit, int index);
    /// A spark that has not left yet takes `newActiveSpeed`. Whether it did.
    bool SetNewSparkActiveSpeed(float newActiveSpeed);
    void KillSpark();

private:
    void LeaveRoute();
    void Pulse();
    void Travel(const LTCircuitRoute& route);
    void AdjustSpeed(const LTCircuitRoute& route);
    void Arrive(const LTCircuitRoute& route);
};

}  // namespace headlong
