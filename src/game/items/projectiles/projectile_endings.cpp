/*
 * Turns a shot's explodeType into what it leaves behind: effects, shakes, sounds and, for some
 * types, new objects that can act on their own. SpawnEnding makes the choice, and the helpers
 * build the endings that need several pieces. All of them read the shot's position, box, velocity
 * and faction as they are at that moment, so these must still hold when the ending is spawned.
 */
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile.hpp"
#include "game/items/projectiles/projectile_helpers.hpp"
#include "game/items/projectiles/projectile_spawns.hpp"
#include "game/items/projectiles/warhead_explosion.hpp"
#include "game/runtime/audio/hx_audio.hpp"

namespace headlong {
namespace {

constexpr float kBigExplosionShake = 15;

constexpr float kIceWallRise = 4;
constexpr float kLongIceWallTicks = 600;

constexpr int kSplashBursts = 8;
constexpr float kSplashShake = 12;

constexpr int kEggBombs = 20;
constexpr int kSlowEggBombs = 15;
constexpr float kEggBombSpeed = 3;
constexpr float kEggBombRise = 5;
constexpr float kEggShake = 20;

// Scales about the shot's position, not about the middle of the box: sides at -8 and 8 with a
// scale of 0.5 give -4 to 4.
Vec2 AnywhereIn(const HXHitBox& box, float scale) {
    return {Random::Float(box.left * scale, box.right * scale),
            Random::Float(box.bottom * scale, box.top * scale)};
}

/// Strides over the fan from 15 to 165 degrees several times, so that the bombs fill it evenly.
float EggBombAngle(int index) {
    // Bombs 0 to 5 go to 15, 48, 81, 114, 147 and 30 degrees. None of the 20 bombs shares its
    // angle with another.
    return static_cast<float>(33 * index % 150 + 15);
}

/// From one second to two.
float EggBombFuse(int index) {
    // Neighbours get different fuses, so the bombs don't all burst together: bomb 0 has 90 ticks,
    // bomb 1 about 108 and bomb 5 about 85.
    return SinDeg(static_cast<float>(38 * index)) * 30 + 90;
}

}  // namespace

void Projectile::SpawnEnding(const EndingOptions& options) {
    using enum HXExplodeType;
    switch (explodeType) {
        case NONE: break;
        case EXPLOSION: Explosion::Spawn(position); break;
        case SMOKEBLAST: SmokeBlast::Spawn(position); break;
        case WHITEBURST:
        case WOODBURST:
        case EARTHBURST:
        case WATERBURST:
        case FIREBURST:
        case METALBURST: SpawnBurst(); break;
        case EGGBOMB: SpawnEggBombs(); break;
        case ICEWALL:
            SpawnBurst();
            // The wall is handed the shot's sideways speed reversed. Without longIceWall the timer
            // goes over empty rather than as a number.
            projectileSpawns.iceWall(
                {.at = position + Vec2(0, kIceWallRise),
                 .velocityX = -velocity.x,
                 .faction = faction,
                 .explodeTimer = options.longIceWall ? std::optional(kLongIceWallTicks) : std::nullopt});
            break;
        case BIGEXPLOSION:
            BigExplosion::Spawn(position);
            ShakeIfNear(kBigExplosionShake);
            HXAudio::PlaySfx(sfxExplode);
            break;
        case WARHEADEXPLOSION:
            if (const Ref<WarheadExplosion> blast = WarheadExplosion::Spawn(position))
                blast->faction = faction;
            HXAudio::PlaySfx(sfxExplode);
            break;
        case SPLASHBOMB: SpawnSplash(options); break;
    }
}

void Projectile::SpawnBurst() const {
    // The burst takes its kind from explodeType, which is why six types share this call. An ice
    // wall comes here too and passes on its own type.
    if (const Ref<WhiteBurst> burst = WhiteBurst::Spawn(position + AnywhereIn(hbTouch, 0.5f)))
        burst->SetType(explodeType);
}

void Projectile::SpawnEggBombs() {
    Explosion::Spawn(position);
    for (int i = 0; i < kEggBombs; ++i) {
        // The last five bombs fly twice as fast, at 60, 93, 126, 159 and 42 degrees, so they too
        // are spread over the fan.
        const float speed = i < kSlowEggBombs ? kEggBombSpeed : 2 * kEggBombSpeed;
        const Vec2 extraLift(0, Random::Float(0, kEggBombSpeed));
        projectileSpawns.pellerBomb({.at = position + Vec2(0, kEggBombRise),
                                     .velocity = Direction(EggBombAngle(i)) * speed + extraLift,
                                     .direction = direction,
                                     .explodeTimer = EggBombFuse(i),
                                     .parentObject = parentObject,
                                     .faction = faction});
    }
    ShakeIfNear(kEggShake);
}

// One scaled burst marks the centre, and eight of ordinary size are strewn over the touch box,
// stretched by splashSpread.
void Projectile::SpawnSplash(const EndingOptions& options) const {
    if (const Ref<WhiteBurst> burst = WhiteBurst::Spawn(position))
        burst->SetScale({options.splashScale, options.splashScale, 1});
    ShakeIfNear(kSplashShake);
    for (int i = 0; i < kSplashBursts; ++i)
        WhiteBurst::Spawn(position + AnywhereIn(hbTouch, options.splashSpread));
}

void Projectile::ShakeIfNear(float ticks) const {
    // The flag that lets a shot be heard also decides whether it shakes the view; a rocket renews
    // it in its Tick.
    if (playSounds) HXCamera::Shake(ticks);
}

}  // namespace headlong
