/*
 * Readies a pooled push block as free, or fixes it to a bridge; which of the two it is rests on
 * its current state function.
 */
#include "game/stage_objects/lt/lt_circuit_block.hpp"

#include "engine/content/description.hpp"
#include "game/stage_objects/lt/lt_node_player_bridge.hpp"

namespace headlong {

REGISTER_CLASS(LTCircuitBlock, HXPushBlockBase);

void LTCircuitBlock::ResetStaticVars() {
    HXBaseEnemy::ResetStaticVars();
    classID = -1;
}

void LTCircuitBlock::SetupProperties() {
    HXPushBlockBase::SetupProperties();
    state = &LTCircuitBlock::State_Default;
}

void LTCircuitBlock::ObjectCreated() {
    // A block may be reused, so the bridge and state are cleared below, or one locked earlier
    // would come back locked.
    HXBaseObject::ObjectCreated();
    enablePhysics = true;
    onGround = onGroundLastFrame = true;
    isHarmless = cannotBeFrozen = noLifesteal = cannotBeKilled = true;
    wallReboundDirectionLock = 0;
    wallReboundDirectionLockTimer = 0;
    targetBridge = nullptr;
    velocity = {};
    state = &LTCircuitBlock::State_Default;
    UpdateTransform();
    ResetSensorsDebugCollision();
}

// Velocity is cleared so that no leftover push carries over.
void LTCircuitBlock::LockInto(LTNodePlayerBridge& bridge) {
    state = &LTCircuitBlock::State_Powered;
    targetBridge = &bridge;
    position = bridge.position;
    velocity = {};
}

}  // namespace headlong
