#pragma once

#include <string_view>

#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {

struct AnimatorController;
class AudioClip;

/// The burst of a water machine breaking the surface: four splashes in a row, 40 px apart round `at`, and,
/// with `bubbles`, a fan of bubble shots thrown up from each. The water machine and its ambushes share it:
///     SplashBomb{.at = {x, waterLine}, .bubbles = true, .owner = this, .faction = faction}.Burst();
struct SplashBomb {
    static constexpr float kShake = 15;  ///< Ticks, at least.

    Vec2 at;
    bool bubbles = false;
    int bubblesPerSplash = 4;
    float spreadStart = -3.75f;  ///< Pixels per tick across, of the first bubble of a fan,
    float spreadStep = 2.5f;     ///< and more for each next one;
    float spreadJitter = 1;      ///< give or take this.
    float riseMin = 8;           ///< Pixels per tick up.
    float riseMax = 11.5f;
    float bubblePower = 0.5f;  ///< Petals.
    Asset<AnimatorController> look;
    Ref<HXBaseObject> owner;
    std::string_view faction;
    HXDirection direction = FACING_LEFT;
    Asset<AudioClip> sfxBubbleHit;
    Asset<AudioClip> sfxBigSplash;   ///< Every burst.
    Asset<AudioClip> sfxSplashBomb;  ///< With bubbles.

    void Burst() const;
};

}  // namespace headlong
