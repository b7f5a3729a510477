#include "app/trace.hpp"

#include <nlohmann/json.hpp>

#include "engine/animation/animator.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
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

// The boss being fought: the scene's first, and once it is beaten the next one that has woken, as a
// hall's second machine wakes after its first falls; found again only once it is gone. With each of its weak
// points, whether a blow there would hurt.
nlohmann::ordered_json DescribeBoss() {
    static Ref<BossBase> boss;
    if (boss && (boss->health <= 0 || boss->IsKnockedOut())) {
        for (const Ref<BossBase>& next : FindAll<BossBase>()) {
            if (next->health <= 0 || next->IsKnockedOut() || next->activationMode == NEVER_ACTIVE) continue;
            boss = next;
            break;
        }
    }
    if (!boss) boss = FindFirst<BossBase>(Inactive::Include);
    if (!boss) return nullptr;
    nlohmann::ordered_json weakpoints = nlohmann::ordered_json::array();
    boss->object->VisitInChildren<BossWeakpoint>([&](const BossWeakpoint& weakpoint) {
        weakpoints.push_back(
            {{"x", weakpoint.position.x}, {"y", weakpoint.position.y}, {"open", weakpoint.IsOpen()}});
    });
    return {
        {"x", boss->position.x},
        {"y", boss->position.y},
        {"health", boss->health},
        {"animation", boss->animator ? std::string(boss->animator->StateName()) : std::string()},
        {"weakpoints", std::move(weakpoints)},
    };
}

// What of the stage the view shows, and how far it is drawn back.
nlohmann::ordered_json DescribeView() {
    const HXCamera* camera = HXCamera::stageCamera.Get();
    if (!camera) return nullptr;
    return {{"left", camera->left},
            {"bottom", camera->bottom},
            {"right", camera->right},
            {"top", camera->top},
            {"zoom", camera->GetZoom()}};
}

// The signs that announce an attack, where a player sees them.
nlohmann::ordered_json DescribeWarnings() {
    nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
    if (!Warning::IsRegistered()) return warnings;
    for (const Warning& warning : Warning::Active())
        warnings.push_back({warning.position.x, warning.position.y});
    return warnings;
}

}  // namespace

std::string TraceLine(std::int64_t frame) {
    const nlohmann::ordered_json line = {
        {"frame", frame},
        {"scene", Scenes::CurrentName()},
        {"paused", HXStage::IsPaused()},
        {"player", DescribePlayer()},
        {"boss", DescribeBoss()},
        {"view", DescribeView()},
        {"warnings", DescribeWarnings()},
    };
    return line.dump();
}

}  // namespace headlong
