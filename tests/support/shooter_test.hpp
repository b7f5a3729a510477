#pragma once

#include <fmt/format.h>

#include <string>

#include "game/player/hx_player.hpp"
#include "game/shooter/hx_schmup_manager.hpp"
#include "game/shooter/player_ship.hpp"
#include "support/stage_test.hpp"

namespace headlong {

/// A flight over the hero's floor: the view along y = -100 from x = 400, and the ship flying in from far
/// left of it, so that the hero has landed before it is taken aboard.
class ShooterTest : public StageTest {
protected:
    static constexpr std::string_view kStraight =
        "{position: [400, -100], speed: 150}, {position: [20400, -100]}";
    static constexpr KeyCode kUp = KeyCode::UpArrow;
    static constexpr KeyCode kDown = KeyCode::DownArrow;
    static constexpr KeyCode kAttack = KeyCode::X;

    void Fly(std::string_view objects = "", std::string_view nodes = kStraight) {
        LoadStage(
            fmt::format("{}- name: Flight\n  template: Schmup Manager\n  HXSchmupManager: {{nodes: [{}]}}\n"
                        "- {{template: Player Ship, at: [-200, -100]}}\n{}",
                        kHeroOnFloor, nodes, objects));
        segment = HXSchmupManager::current;
        ship = FindFirst<PlayerShip>();
        hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    }

    /// Until the ship has flown in and has the hero aboard.
    void Board() {
        StepUntil([&] { return ship->targetPlayer && segment->player; });
    }

    Ref<HXSchmupManager> segment;
    Ref<PlayerShip> ship;
    Ref<HXPlayer> hero;
};

}  // namespace headlong
