#pragma once

#include <string>

#include "engine/base/asset.hpp"
#include "game/player/bot_hints.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AnimatorController;

/// A nozzle that turns about its axis on the stage's shared platform clock and sends a flame every few
/// ticks: the stream sweeps out to one side, dwindles as the nozzle turns away from or towards the view, and
/// sweeps out to the other.
class BSRotatingFlamethrower final : public StageObject<BSRotatingFlamethrower>, public BotHints {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kShotSpacing = 3;  ///< Ticks.
    static constexpr float kMuzzle = 16;      ///< Pixels out from its middle, at full sweep.
    static constexpr float kDepth = 4;        ///< Of the flame in front of it or behind it.

    std::string faction;
    Asset<AnimatorController> flameAnimator;
    float flameVelocity = 8;   ///< Pixels per tick, at full sweep.
    float rotationSpeed = 2;   ///< Degrees of turn per unit of the platform clock.
    float rotationOffset = 0;  ///< Degrees.
    float shootTimer = 0;

    static void Describe(Description<BSRotatingFlamethrower>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    /// Its turn about its axis, in degrees from 0 to 360.
    float Turn() const;

    bool Overhead(const HXPlayer& hero) override;

private:
    bool CountsDown() const;
    void Fire();
};

}  // namespace headlong
