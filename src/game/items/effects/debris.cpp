/*
 * Moves the pieces of broken things, which share their gravity, optional time limit and landing
 * test through Fragment. Debris and glass end where they land, while the solid kind comes to rest
 * on the ground and ends only by its limit. The Throw functions spawn a piece first and then fill
 * in its flight and look, since ObjectCreated resets some of those fields. At startup, ice shards
 * are also routed to Glass.
 */
#include "game/items/effects/debris.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/parallax_layer.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/damage_effects.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

const OnStartup showIce([] {
    damageEffects.iceShard = [](const IceShard& shard) {
        Glass::Throw(shard.at, shard.velocity, shard.debrisSprite, shard.gravityStrength);
    };
});

}  // namespace

DESCRIBE_CLASS(Fragment, HXBaseObject) {
    FIELDS(explodeTimer, gravityStrength);
}

DESCRIBE_CLASS(Debris, Fragment) {
    FIELDS(debrisSprite, playSound, sfxDebris);
}

DESCRIBE_CLASS(DebrisSolid, Fragment) {
    FIELDS(debrisSpriteAir, debrisSpriteGround, sfxDebris);
}

REGISTER_CLASS(Glass, Fragment);

void Fragment::Create() {
    HXBaseObject::Create();
    spriteRenderer = object->Get<SpriteRenderer>();
}

void Fragment::Accelerate() {
    velocity.y += gravityStrength * HXStage::deltaTime;
}

void Fragment::Fall() {
    Accelerate();
    position += velocity * HXStage::deltaTime;
}

bool Fragment::RunsOut() {
    if (!HasLimit()) return false;
    explodeTimer -= HXStage::deltaTime;
    // The caller must end the piece as soon as this is true. A timer that has dropped to -1 or
    // less reads as having no limit, so the next call would answer false.
    return explodeTimer < 0;
}

bool Fragment::IsLanding() const {
    constexpr float kRadius = 12;
    // A rising piece never lands, so it can be thrown up from the ground or through a platform.
    return velocity.y <= 0 && HXCollision::CheckTerrainCircleThroughPlatforms(*this, kRadius);
}

Vec2 DebrisFanFlight(int index, int count, float xSpeedAdd) {
    constexpr float kSpread = 8;
    constexpr float kTopLift = 20;
    constexpr float kLiftLoss = 0.75f;  ///< For each unit of sideways speed.
    // The middle of the piece's own slot: the first of four has 0.125, which gives a sideways
    // speed of -6 before the random part.
    const float place = (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
    const float sideways = Random::Float(-kSpread, kSpread) + Lerp(-kSpread, kSpread, place) + xSpeedAdd;
    const float lift = Random::Float(kSpread, kTopLift) - kLiftLoss * Abs(sideways);
    return {sideways, lift};
}

Ref<Debris> Debris::Throw(Vec2 at, Vec2 flight, Asset<Sprite> sprite) {
    const Ref<Debris> debris = Spawn(at);
    if (!debris) return nullptr;
    debris->velocity = flight;
    debris->gravityStrength = kUsualGravity;
    debris->debrisSprite = sprite;
    // Set after the spawn, because ObjectCreated turns the sound off.
    debris->playSound = true;
    debris->hushed = false;
    return debris;
}

void Debris::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    spriteRenderer->sprite = nullptr;
    angle = 0;
    playSound = false;
    hushed = false;
    explodeTimer = kNoLimit;
}

void Debris::Tick() {
    constexpr float kTicksOutsideStage = 120;
    if (!HXStage::objectsRegistered) return;
    if (debrisSprite) spriteRenderer->sprite = debrisSprite;
    Fall();
    if (HasLimit()) {
        // The test for zero ends the piece on the very tick its time is used up; RunsOut alone
        // would wait for one more.
        if (RunsOut() || explodeTimer == 0) return Crumble();
    } else if (!IsOverMainPlane()) {
        // Having a limit now, the piece skips this branch from the next tick on. Even if it comes
        // back over the plane, it ends silently within 120 ticks.
        explodeTimer = kTicksOutsideStage;
        playSound = false;
    }
    if (IsLanding()) Crumble();
}

bool Debris::IsOverMainPlane() const {
    return std::ranges::any_of(HXCamera::stageCamera->parallaxLayers, [&](const ParallaxLayer& layer) {
        return layer.IsMainPlane() && Rect{{0, layer.ySize}, {layer.xSize, 0}}.Contains(position);
    });
}

void Debris::Crumble() {
    SmokeBlast::Spawn(position);
    Despawn();
    // A piece without sound leaves before the random draw, while a hushed one still makes it.
    if (!playSound) return;
    const Asset<AudioClip>& clip = Random::Pick(sfxDebris);
    if (!hushed) HXAudio::PlaySfx(clip);
}

void DebrisSolid::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    spriteRenderer->sprite = nullptr;
    angle = 0;
    onGround = false;
}

void DebrisSolid::Tick() {
    spriteRenderer->sprite = onGround ? debrisSpriteGround : debrisSpriteAir;
    // Fall would also change the position, which is left to the terrain movement on the next line.
    Accelerate();
    Process360Movement();
    // Stops the piece from sliding or rolling once it is down.
    if (onGround) groundVel = 0;
    if (!RunsOut()) return;
    SmokeBlast::Spawn(position);
    Despawn();
    HXAudio::PlaySfx(sfxDebris[Random::Int(1, 3)]);
}

Ref<Glass> Glass::Throw(Vec2 at, Vec2 flight, Asset<Sprite> sprite, float gravity) {
    const Ref<Glass> shard = Spawn(at);
    if (!shard) return nullptr;
    shard->velocity = flight;
    shard->gravityStrength = gravity;
    shard->debrisSprite = shard->spriteRenderer->sprite = sprite;
    return shard;
}

void Glass::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    collisionDelay = 10;
}

void Glass::Tick() {
    if (!HXStage::objectsRegistered) return;
    if (debrisSprite) spriteRenderer->sprite = debrisSprite;
    Fall();
    // Read before the countdown, so with a deltaTime of 1 the shard passes through terrain for ten
    // full ticks and can land on the eleventh. A shard thrown from inside terrain would otherwise
    // end as soon as it stopped rising.
    const bool canLand = collisionDelay <= 0;
    if (!canLand) collisionDelay -= HXStage::deltaTime;
    if (RunsOut() || (canLand && IsLanding())) {
        Dust::Blow({.at = position});
        // Tick copies this sprite to the renderer whenever it is set, so a leftover one could show
        // on the shard's next use.
        debrisSprite = nullptr;
        Despawn();
    }
}

}  // namespace headlong
