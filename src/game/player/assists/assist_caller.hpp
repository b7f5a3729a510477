#pragma once

#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {

class HXPlayer;

/// A boss against whom the player's companions are called in. It spawns each one `kEntryDepth` below its
/// arena and calls her `Activate`.
class AssistCaller : public HXBaseEnemy {
public:
    static constexpr float kEntryDepth = 128;

    float minY = 0;           ///< The height of the arena's floor.
    Ref<Object> eyeLaserPos;  ///< What Zeriv rams.

    Ref<HXPlayer> targetPlayer;     ///< The assists fight on this player's side.
    bool waitingForAssist = false;  ///< Cleared by Zeriv's burst and by Rerir's attack.
    bool despawnDog = false;        ///< Sends Dadaz away.

    static void Describe(Description<AssistCaller>& type);
};

}  // namespace headlong
