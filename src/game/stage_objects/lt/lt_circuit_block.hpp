#pragma once

#include "game/gimmicks/blocks/hx_push_block.hpp"

namespace headlong {

class LTNodePlayerBridge;

/// A heavy block of the circuit works, pushed or kicked into a player bridge, where it locks in and holds the
/// bridge open for good.
class LTCircuitBlock final : public StageObject<LTCircuitBlock, HXPushBlockBase> {
public:
    static constexpr int kPoolSize = 16;

    Ref<LTNodePlayerBridge> targetBridge;  ///< The bridge it is locked into.

    void ResetStaticVars() override;
    void ObjectCreated() override;
    void SetupProperties() override;
    void Kick() override { HXPushBlockBase::Kick(); }

    void State_Default() { HXPushBlockBase::State_Default(); }
    /// Locked into a bridge: it feels blows, but nothing moves it.
    void State_Powered() { InteractWithObjects(); }

    bool IsPowered() const { return state == &LTCircuitBlock::State_Powered; }
    /// Locks it into `bridge`, at the bridge's middle.
    void LockInto(LTNodePlayerBridge& bridge);
};

}  // namespace headlong
