#pragma once

#include "game/runtime/stage/game_speed.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// Eases the zoom to a value, and may change the game's speed, for as long as a cutscene keeps it switched
/// on.
class CutsceneZoom final : public StageObject<CutsceneZoom> {
public:
    static constexpr float kEndless = 4095;

    float zoomAmount = 0;
    float zoomSpeed = 0;  ///< Per unscaled tick.
    bool setGameSpeed = false;
    float newSpeed = 1;
    bool hasDurationLimit = false;
    float durationLimit = kEndless;

    static void Describe(Description<CutsceneZoom>& type);

    void Begin() override;
    void Tick() override;
    void WhenDisabled() override;

private:
    void HoldGameSpeed();

    SpeedRequest gscrNewSpeed;
};

}  // namespace headlong
