#pragma once

#include <string>

#include "game/runtime/stage_object.hpp"

namespace headlong {

/// A band of a fortress stage through which a stream of straight lasers flies, one every few ticks along its
/// angle, from just beyond the right of the view at a random height of the band. A red sign on the view's
/// right edge, across the band, comes up a moment before each laser.
class BFLaserSwarm final : public StageObject<BFLaserSwarm> {
public:
    static constexpr float kBeyondTheView = 200;  ///< Pixels past the view's right edge where lasers appear.
    static constexpr float kSignLead = 60;        ///< Ticks from the sign to its laser.
    static constexpr float kSignAfter = 10;       ///< Ticks the sign stays on, as its laser comes into view.
    static constexpr float kSignWidth = 64;       ///< Pixels.
    static constexpr float kSignMargin = 16;  ///< Pixels above and below the band, for the beam's thickness.

    float shotFrequency = 10;       ///< Ticks between lasers.
    float shotSpread = 0;           ///< Pixels, half the band's height.
    float maxXRange = 0;            ///< Pixels right of its start, beyond which no laser appears.
    std::string faction = "Enemy";  ///< Of its lasers, which hurt enemies of another.
    Vec2 start;
    float shootTimer = 0;
    bool signed_ = false;  ///< The next laser's sign is up.

    static void Describe(Description<BFLaserSwarm>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

private:
    void SignNextLaser();
};

}  // namespace headlong
