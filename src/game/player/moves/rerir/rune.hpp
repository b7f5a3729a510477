#pragma once

#include "game/runtime/hx_child_sprite.hpp"

namespace headlong {

/// The sign that turns behind Rerir while her focus lasts.
class Rune final : public HXChildSprite {
public:
    void Begin() override;
    void Tick() override;

    /// Only before it has begun. Without it, it comes and goes at once.
    void TurnOnSmoothFade(float fadeInTicks = 15, float fadeOutTicks = 15);
    void RequestDestroy();
    bool GetExpirationFlag() const { return isExpired; }

private:
    void Fade();

    float fadeInTimelimit = 0;
    float fadeOutTimelimit = 0;
    float fadeTargetAlpha = 1;
    float presence = 0;  ///< From 0 to 1.
    bool isExpired = false;
};

}  // namespace headlong
