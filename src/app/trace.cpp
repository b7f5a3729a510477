#include "app/trace.hpp"

#include <nlohmann/json.hpp>

#include "engine/scene/scenes.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_player.hpp"

namespace headlong {
namespace {

nlohmann::ordered_json DescribePlayer() {
    const Ref<StagePlayer> player =
        HXStage::currentStage ? HXStage::currentStage->playerInstance_HXPlayer : nullptr;
    if (!player) return nullptr;
    return {
        {"x", player->position.x},
        {"y", player->position.y},
        {"vx", player->velocity.x},
        {"vy", player->velocity.y},
        {"groundVel", player->groundVel},
        {"groundAngle", player->groundAngle},
        {"onGround", player->onGround},
        {"health", player->health},
        {"animation", player->CurrentAnimation()},
    };
}

}  // namespace

std::string TraceLine(std::int64_t frame) {
    const nlohmann::ordered_json line = {
        {"frame", frame},
        {"scene", Scenes::CurrentName()},
        {"paused", HXStage::state == HXStageState::STATE_PAUSED},
        {"player", DescribePlayer()},
    };
    return line.dump();
}

}  // namespace headlong
