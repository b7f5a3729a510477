/*
 * Shakes the camera, sets off a row of splashes and, if asked, throws bubble shots that carry the
 * owner and faction of the bomb. Splashes appear where `Splash` is registered, while the shots do
 * not depend on it. The sounds play once per burst, after the loop.
 */
#include "game/lighting/water/splash_bomb.hpp"

#include "engine/math/random.hpp"
#include "game/items/effects/hx_explode_type.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_resources.hpp"

namespace headlong {
namespace {

constexpr int kSplashes = 4;
constexpr float kFirstSplash = -60;  ///< Pixels from the middle.
constexpr float kSplashSpacing = 40;

}  // namespace

void SplashBomb::Burst() const {
    HXCamera::Shake(kShake);
    for (int i = 0; i < kSplashes; ++i) {
        if (Splash::IsRegistered()) Splash::Spawn(at + Vec2(kFirstSplash + kSplashSpacing * i, 0));
        if (!bubbles) continue;
        for (int j = 0; j < bubblesPerSplash; ++j) {
            // With the defaults the four bubbles go across at -3.75, -1.25, 1.25 and 3.75, give or
            // take 1, so their ranges do not overlap. The fan is thrown once for each splash, 16
            // shots in all, and they start from `at` itself, not from the splash.
            const Vec2 velocity{spreadStart + spreadStep * j + Random::Float(-spreadJitter, spreadJitter),
                                Random::Float(riseMin, riseMax)};
            SpawnShot({.at = at,
                       .velocity = velocity,
                       .direction = direction,
                       .look = look,
                       .ending = HXExplodeType::WATERBURST,
                       .sfxExplode = sfxBubbleHit,
                       .owner = owner,
                       .faction = faction,
                       .element = HXResources::ELEMENT_WATER,
                       .attackPower = bubblePower,
                       .destroyOnHit = true,
                       .ignoreTerrain = false});
        }
    }
    HXAudio::PlaySfx(sfxBigSplash);
    if (bubbles) HXAudio::PlaySfx(sfxSplashBomb);
}

}  // namespace headlong
