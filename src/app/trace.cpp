#include "app/trace.hpp"

#include <nlohmann/json.hpp>

#include "engine/animation/animator.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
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

// The scene's first foe of the hero, asleep or not; or the first that has woken and still stands.
Ref<HXBaseEnemy> FirstFoe(bool asleepToo) {
    Ref<HXBaseEnemy> found;
    VisitAll<HXBaseEnemy>(
        [&](HXBaseEnemy& enemy) {
            const Foe* foe = found ? nullptr : Foe::Of(enemy);
            if (!foe) return;
            if (asleepToo || (!foe->IsBeaten() && !foe->IsDown() && enemy.activationMode != NEVER_ACTIVE))
                found = &enemy;
        },
        asleepToo ? Inactive::Include : Inactive::Skip);
    return found;
}

// The foe being fought, a boss or a rival: the scene's first, and once it is down or beaten the next one that
// has woken, as a hall's second machine wakes after its first falls; found again only once it is gone. With
// each of its weak points, whether a blow there would hurt.
nlohmann::ordered_json DescribeBoss() {
    static Ref<HXBaseEnemy> boss;
    if (boss) {
        const Foe* foe = Foe::Of(*boss);
        if (!foe || foe->IsBeaten() || foe->IsDown()) {
            if (const Ref<HXBaseEnemy> next = FirstFoe(false)) boss = next;
        }
    }
    if (!boss) boss = FirstFoe(true);
    if (!boss) return nullptr;
    nlohmann::ordered_json weakpoints = nlohmann::ordered_json::array();
    if (const Foe* foe = Foe::Of(*boss)) {
        for (const Ref<BossWeakpoint>& weakpoint : foe->Weakpoints()) {
            weakpoints.push_back({{"x", weakpoint->position.x},
                                  {"y", weakpoint->position.y},
                                  {"open", weakpoint->IsOpen()},
                                  {"health", weakpoint->health}});
        }
    }
    const Ref<Animator> animator = boss->object->Get<Animator>();
    return {
        {"x", boss->position.x},
        {"y", boss->position.y},
        {"health", boss->health},
        {"animation", animator ? std::string(animator->StateName()) : std::string()},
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
