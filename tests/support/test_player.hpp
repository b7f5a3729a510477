#pragma once

#include "game/runtime/stage_object.hpp"
#include "game/runtime/stage_player.hpp"

namespace headlong {

/// A player that does nothing by itself, for testing what the runtime does to one.
class TestPlayer final : public StageObject<TestPlayer, StagePlayer> {
public:
    int inputsRestored = 0;
    int petalsDropped = 0;
    int extraLivesShown = 0;

    void RestoreInput() override { ++inputsRestored; }
    void DropPetal() override { ++petalsDropped; }
    void ShowExtraLife() override { ++extraLivesShown; }
    std::string_view CurrentAnimation() const override { return "Idle"; }
};

}  // namespace headlong
