#pragma once

#include "engine/math/color.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class FallingLeaf;
class Sprite;

// clang-format off
enum class HXParticleEmitterType {
    DEBRIS, DEBRIS_SOLID, EMBER, EXPLOSION, GLASS, GUARDFLASH, HEART, SHADETRAIL, SMOKEBLAST, SPARK, SPARKLE,
    WHITEBURST, NONE, BOOSTFLAME, FALLINGLEAF, SPARKLESMALL, SPLASH, BUBBLE, TARGET_RETICLE,
    TITAN_HOMING_MISSILE, DUST, BIGEXPLOSION, CHARGE, CHARGEPARTICLE,
};
DESCRIBE_ENUM(HXParticleEmitterType, DEBRIS, DEBRIS_SOLID, EMBER, EXPLOSION, GLASS, GUARDFLASH, HEART, SHADETRAIL,
    SMOKEBLAST, SPARK, SPARKLE, WHITEBURST, NONE, BOOSTFLAME, FALLINGLEAF, SPARKLESMALL, SPLASH, BUBBLE,
    TARGET_RETICLE, TITAN_HOMING_MISSILE, DUST, BIGEXPLOSION, CHARGE, CHARGEPARTICLE)
// clang-format on

/// The particles that are classes of the cast. Each plugs itself in from its own file.
struct EmitterSpawns {
    /// Of no faction, with a smoke trail, passing through terrain.
    void (*homingMissile)(Vec2 at, Vec2 velocity, float angle, Ref<HXBaseObject> target,
                          Vec2 targetOffset) = [](Vec2, Vec2, float, Ref<HXBaseObject>, Vec2) {};
};

inline EmitterSpawns emitterSpawns;

/// Spawns effects of one kind round itself at a steady rate: embers over a fire, leaves, a chain of blasts.
class HXParticleEmitter final : public StageObject<HXParticleEmitter> {
public:
    HXParticleEmitterType type = HXParticleEmitterType::DEBRIS;
    Ref<HXBaseObject> parentObject;  ///< What it rides on, if anything.
    Ref<HXBaseObject> targetObject;  ///< For missiles.
    HXHitBox hbActivate;             ///< If enabled, it waits until a player has touched this.
    Array<Asset<Sprite>> sprites;    ///< These two take turns.
    Array<Color> colors;
    Array<Asset<AudioClip>> sounds;
    Vec2 spawnRange;  ///< The size of the area.
    Vec2 spawnOffset;
    Vec2 velocityRange;
    Vec2 velocityOffset;
    float gravityStrength = 0;
    bool radialEmission = false;  ///< On the rim of the area's ellipse.
    float screenShake = 0;
    float spawnFrequency = 0;  ///< Ticks between batches. A negative number also has the first come at once.
    int particlesPerSpawn = 1;
    float duration = 0;  ///< 0 for ever.

    static void Describe(Description<HXParticleEmitter>& type);

    void Begin() override;
    void Tick() override;

    void Emit();
    void UpdateParticlePositions();

private:
    bool AwaitsTouch();
    Vec2 NextOffset() const;
    Vec2 FanVelocity(Vec2 offset) const;
    Asset<Sprite> CurrentSprite() const;
    void SpawnParticle(Vec2 offset);
    void SpawnSolid(Vec2 at, Vec2 flight) const;
    Ref<FallingLeaf> SpawnLeaf(Vec2 at, Vec2 drift, float ticks) const;
    void SpawnBoost(Vec2 at);
    void SpawnCharge(Vec2 target) const;

    float genericTimer = 0;
    float spawnTimer = 0;
    int particleCount = 0;
    bool activated = false;
};

}  // namespace headlong
