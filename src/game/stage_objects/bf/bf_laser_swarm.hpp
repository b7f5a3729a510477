#pragma once

#include <string>

#include "game/runtime/stage_object.hpp"

namespace headlong {

/// A band of a fortress stage through which a stream of straight lasers flies, one every few ticks along its
/// angle, from just beyond the right of the view at a random height of the band.
class BFLaserSwarm final : public StageObject<BFLaserSwarm> {
public:
    static constexpr float kBeyondTheView = 200;  ///< Pixels past the view's right edge where lasers appear.

    float shotFrequency = 10;       ///< Ticks between lasers.
    float shotSpread = 0;           ///< Pixels, half the band's height.
    float maxXRange = 0;            ///< Pixels right of its start, beyond which no laser appears.
    std::string faction = "Enemy";  ///< Of its lasers, which hurt enemies of another.
    Vec2 start;
    float shootTimer = 0;

    static void Describe(Description<BFLaserSwarm>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;
};

}  // namespace headlong
