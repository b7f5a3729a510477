/*
 * Spawns particles of one type in batches, from wherever the emitter or the parent it rides on is.
 * `Tick` waits for the touch, follows the parent and runs the timers; `Emit` picks an offset, has
 * `SpawnParticle` make the particle and then raises `particleCount`. That count chooses the
 * sprite, the colour and the step round the rim, so it must not rise before the particle is made.
 */
#include "game/items/effects/hx_particle_emitter.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/ember.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/falling_leaf.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/spark.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/charge_particle.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/mech/targeting_reticle.hpp"
#include "game/player/moves/zeriv/boost_flame.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/runtime/stage_player.hpp"

namespace headlong {

DESCRIBE_CLASS(HXParticleEmitter, HXBaseObject) {
    FIELDS(type, parentObject, targetObject, hbActivate, sprites, colors, sounds, spawnRange, spawnOffset);
    FIELDS(velocityRange, velocityOffset, gravityStrength, radialEmission, screenShake, spawnFrequency);
    FIELDS(particlesPerSpawn, duration);
}

void HXParticleEmitter::Begin() {
    StageObject::Begin();
    object->SetActive(false);
}

void HXParticleEmitter::Tick() {
    // Returns before either timer moves, so a pause or the wait for a touch uses up none of the
    // duration.
    if (HXStage::IsPaused() || AwaitsTouch()) return;
    if (parentObject) {
        position = parentObject->position;
        direction = parentObject->direction;
        angle = parentObject->angle;
    }
    spawnTimer += HXStage::deltaTime;
    // At most one batch comes per tick, however much time has built up. A frequency of -10 passes
    // this test at once, takes nothing off the timer and becomes 10 for the batches after it. With
    // 0 a batch comes every tick.
    if (spawnTimer >= spawnFrequency) {
        spawnTimer -= Max(spawnFrequency, 0);
        spawnFrequency = Abs(spawnFrequency);
        // A count of 0 or less still emits one particle.
        for (int i = 0; i < Max(particlesPerSpawn, 1); ++i) Emit();
    }
    UpdateParticlePositions();
    if (duration <= 0) return;
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= duration) Despawn();
}

bool HXParticleEmitter::AwaitsTouch() {
    // A disabled box counts as touched. Once set, `activated` is not cleared again here, so a
    // player may leave the box without stopping the emitter.
    if (!hbActivate.enabled) activated = true;
    if (activated) return false;
    for (const StagePlayer& player : StagePlayer::Active())
        activated |= HXCollision::CheckOOBB(*this, hbActivate, player, player.hbTouch);
    return !activated;
}

void HXParticleEmitter::Emit() {
    SpawnParticle(NextOffset());
    // Sound and shake belong to the particle, not the batch: a batch of four picks a sound four
    // times.
    HXAudio::PlaySfx(Random::Pick(sounds));
    if (screenShake > 0) HXCamera::Shake(screenShake);
    ++particleCount;
}

void HXParticleEmitter::UpdateParticlePositions() {
    if (type != HXParticleEmitterType::BOOSTFLAME) return;
    // The active flames may belong to several emitters, so each one moves only its own.
    for (BoostFlame& flame : BoostFlame::Active()) {
        if (flame.parentEmitter.Get() == this) flame.UpdatePosition();
    }
}

Vec2 HXParticleEmitter::NextOffset() const {
    constexpr float kStepRoundRim = 175;
    if (!radialEmission) return spawnOffset + Scatter(spawnRange / 2.0f);
    // Each particle goes 175 degrees further round, so neighbours in time land on nearly opposite
    // sides: about 0, 175, 350. `Scatter` varies the two angles separately, which can put a point
    // slightly off the rim.
    const Vec2 degrees = Scatter(10) + kStepRoundRim * particleCount;
    return spawnOffset + Vec2(CosDeg(degrees.x), SinDeg(degrees.y)) * spawnRange / 2.0f;
}

/// The further to one side a particle starts, the faster it flies that way.
Vec2 HXParticleEmitter::FanVelocity(Vec2 offset) const {
    // In an area 40 wide, an offset of -10 gives -0.25, which with a velocity range of 8 adds -2.
    // An area without width would divide by zero, so there each particle gets the full sideways
    // range. `spawnOffset` is part of the offset and shifts the fan too.
    const float spread = spawnRange.x > 0 ? offset.x / spawnRange.x : 1;
    return velocityOffset + Vec2(spread * velocityRange.x, Random::Float(0, velocityRange.y));
}

Asset<Sprite> HXParticleEmitter::CurrentSprite() const {
    return sprites[particleCount % Max(sprites.Count(), 1)];
}

void HXParticleEmitter::SpawnParticle(Vec2 offset) {
    using enum HXParticleEmitterType;
    constexpr float kChargeTicks = 30;
    const Vec2 at = position + offset;
    switch (type) {
        case DEBRIS:
            if (const Ref<Debris> piece = Debris::Throw(at, FanVelocity(offset), CurrentSprite()))
                piece->gravityStrength = gravityStrength != 0 ? gravityStrength : Fragment::kUsualGravity;
            break;
        case DEBRIS_SOLID: SpawnSolid(at, FanVelocity(offset)); break;
        case GLASS: Glass::Throw(at, FanVelocity(offset), CurrentSprite(), gravityStrength); break;
        case EMBER: Ember::Spawn(at); break;
        case EXPLOSION: Explosion::Spawn(at); break;
        case BIGEXPLOSION: BigExplosion::Spawn(at); break;
        case GUARDFLASH: GuardFlash::Spawn(at); break;
        case SMOKEBLAST: SmokeBlast::Spawn(at); break;
        case SPARK: Spark::Burst(at); break;
        case SPARKLE: Sparkle::Spawn(at); break;
        case SPARKLESMALL: Sparkle::SpawnSmall(at); break;
        case WHITEBURST: WhiteBurst::Spawn(at); break;
        case BOOSTFLAME: SpawnBoost(at); break;
        case CHARGE:
            // The drift covers the whole offset in the leaf's 30 ticks of life: from 60 to the
            // right it flies at -2 per tick and ends at the emitter, apart from its sway.
            // `inertia` must be off, or `Settle` would bend that course into a slow fall.
            if (const Ref<FallingLeaf> mote = SpawnLeaf(at, -offset / kChargeTicks, kChargeTicks))
                mote->inertia = false;
            break;
        case CHARGEPARTICLE: SpawnCharge(at); break;
        case SPLASH: Splash::Spawn(at); break;
        case TARGET_RETICLE:
            if (const Ref<TargetingReticle> reticle = TargetingReticle::Spawn(at))
                reticle->object->SetLocalScale(0.5f, 0.5f, 1);
            break;
        case TITAN_HOMING_MISSILE:
            // Missiles start at the emitter itself, not at `at`; the scatter is passed on as the
            // offset from the target.
            emitterSpawns.homingMissile(position, {0, -2}, 180, targetObject, Scatter(spawnRange / 2.0f));
            break;
        case FALLINGLEAF: {
            const Vec2 drift = FanVelocity(offset);
            SpawnLeaf(at, drift, Random::Float(50, 100));
            break;
        }
        case BUBBLE: {
            const Vec2 fan = FanVelocity(offset);
            const Ref<Bubble> bubble = Bubble::Spawn(at);
            if (!bubble) break;
            bubble->splashBubble = true;
            bubble->xSpeed = Random::Float(2, 4);
            bubble->ySpeed = fan.y;
            bubble->width = fan.x;
            // The emitter's own height serves as the water surface, whatever offset the bubble
            // started with.
            bubble->waterSurfaceY = position.y;
            break;
        }
        case DUST: {
            // Unlike the fan, this velocity has nothing to do with where in the area the puff
            // starts.
            Dust::Blow({.at = at, .velocity = velocityOffset + Scatter(velocityRange / 2.0f)});
            break;
        }
        // These make no particle, yet `Emit` still plays its sound, shakes the camera and counts.
        case HEART:
        case SHADETRAIL:
        case NONE: break;
    }
}

void HXParticleEmitter::SpawnSolid(Vec2 at, Vec2 flight) const {
    const Ref<DebrisSolid> piece = DebrisSolid::Spawn(at);
    if (!piece) return;
    piece->velocity = flight;
    piece->gravityStrength = gravityStrength != 0 ? gravityStrength : Fragment::kUsualGravity;
    piece->debrisSpriteAir = piece->debrisSpriteGround = CurrentSprite();
}

Ref<FallingLeaf> HXParticleEmitter::SpawnLeaf(Vec2 at, Vec2 drift, float ticks) const {
    const Ref<FallingLeaf> leaf = FallingLeaf::Spawn(at);
    if (!leaf) return nullptr;
    // `ObjectCreated` has blanked the renderer's sprite, so it is set here directly as well as in
    // `leafSprite`; otherwise the leaf would stay invisible until its first tick.
    leaf->spriteRenderer->sprite = leaf->leafSprite = CurrentSprite();
    leaf->spriteRenderer->color = leaf->leafColor =
        colors.empty() ? kWhite : colors[particleCount % colors.Count()];
    leaf->floatingSpeed = drift;
    leaf->duration = ticks;
    return leaf;
}

void HXParticleEmitter::SpawnBoost(Vec2 at) {
    // Only the first particle brings a flame, while each one leaves a trail. The flame starts off
    // at -100, -100 and is moved by `UpdateParticlePositions`, which `Tick` calls after emitting.
    if (particleCount == 0) {
        if (const Ref<BoostFlame> flame = BoostFlame::Spawn(-100, -100)) flame->parentEmitter = this;
    }
    BoostFlameTrail::SpawnBehind(*this, at);
}

void HXParticleEmitter::SpawnCharge(Vec2 target) const {
    // Starts 150 away from the target in a random direction, and keeps that point as `fromPos` for
    // the flight in.
    const Vec2 from = target + Direction(Random::Int(0, 360)) * 150.0f;
    const Ref<ChargeParticle> mote = ChargeParticle::Spawn(from);
    if (!mote) return;
    mote->fromPos = from;
    mote->toPos = target;
    mote->speed = 320;
}

}  // namespace headlong
