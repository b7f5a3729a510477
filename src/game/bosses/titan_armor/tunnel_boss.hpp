#pragma once

#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/stage/stage_registry.hpp"

namespace headlong {

/// The boss that digs under a stage of the Titan's barrage, as the barrage and its missiles see it: the
/// barrage aims some of its missiles at it and holds its fire while it fights, and a missile that grazes its
/// weak point makes it recoil. Its class derives from this too, and names its class here from its own file:
///     const OnStartup seam([] { TunnelBoss::bossClassID = &TunnelDriver::classID; });
class TunnelBoss {
public:
    /// Of the class that is the tunnel boss; none while no such class is built in.
    static inline const int* bossClassID = nullptr;

    virtual ~TunnelBoss() = default;

    /// Whether a barrage must hold its fire now: while it fights, before its last stand, and as it dies.
    virtual bool HoldsTheBarrage() const = 0;
    /// A missile is on its weak point.
    virtual void Action_Recoil() = 0;

    /// Calls `visit(HXBaseEnemy&, TunnelBoss&)` for each active one.
    template <class Visit>
    static void ForEach(Visit&& visit) {
        if (!bossClassID || *bossClassID < 0) return;
        for (HXBaseEnemy& enemy : StageRegistry::ForEach<HXBaseEnemy>(*bossClassID)) {
            if (auto* boss = dynamic_cast<TunnelBoss*>(&enemy)) visit(enemy, *boss);
        }
    }
};

}  // namespace headlong
