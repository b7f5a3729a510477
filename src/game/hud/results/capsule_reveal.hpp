#pragma once

#include <string_view>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

/// Where a challenge leads once it is won: to `capsuleScene`, which opens the time capsule that the stage
/// holds, while that capsule is still unopened (it is marked found on the way); else to `otherwise`.
inline std::string_view CapsuleSceneOr(std::string_view capsuleScene, std::string_view otherwise) {
    const int capsule = HXStage::currentStage->timeCapsuleID;
    if (capsuleScene.empty() || !HXSaveManager::timeCapsules.HasIndex(capsule) ||
        HXSaveManager::timeCapsules[capsule] > 1)
        return otherwise;
    HXSaveManager::timeCapsules[capsule] = 1;
    return capsuleScene;
}

}  // namespace headlong
