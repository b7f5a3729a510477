/*
 * Shows the fire of a boost: a flickering flame ahead of the booster, licks of flame that fall
 * behind it, and the jolt and sparks of its start and end. The flame follows its parent, or its
 * emitter if it has no parent, and asks a parent that is a MoveOwner whether it may stay lit. A
 * trail gets its motion once, when it is spawned, and then drifts and fades by its own timer.
 * DragonBoost bundles the flame, the sparks and the view's shake for other boosters.
 */
#include "game/player/moves/zeriv/boost_flame.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/spark.hpp"
#include "game/player/moves/move_owner.hpp"
#include "game/player/moves/parent_follow.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kBoostShake = 10;       ///< Ticks of the view's jolt.
constexpr float kBoostSparkSpeed = 20;  ///< Pixels per tick.

}  // namespace

DESCRIBE_CLASS(BoostFlame, HXBaseObject) {
    FIELDS(zOffset, defaultSprite);
}

DESCRIBE_CLASS(BoostFlameTrail, HXBaseObject) {
    FIELDS(duration, sprites);
}

Ref<BoostFlame> BoostFlame::SpawnOn(HXBaseObject& parent) {
    // It waits at (-100, -100) until its first Tick places it. ObjectCreated clears the parent, so
    // the parent is set only after Spawn, and callers must expect an empty result.
    const Ref<BoostFlame> flame = Spawn(-100, -100);
    if (flame) flame->parentObject = &parent;
    return flame;
}

void BoostFlame::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    angle = 0;
    object->SetAngle(0);
    object->Get<SpriteRenderer>()->sprite = defaultSprite;
    parentObject = parentEmitter = nullptr;
    xOffset = 48;
    yOffset = 0;
}

void BoostFlame::Tick() {
    const MoveOwner* owner = MoveOwner::Of(parentObject);
    // With a parent that is no MoveOwner, `owner` is null and the flame stays until that parent is
    // gone or something else despawns it.
    if (!Parent() || (owner && !owner->KeepsBoostFlame())) return Despawn();
    // The phase grows by 2 a tick and wraps at 10, a cycle of five ticks. The flame stretches as
    // it thins: phase 0 gives 0.5 by 0.6, phase 8 gives 1.3 by 0.4.
    spriteScale = Wrap(spriteScale + 2 * HXStage::deltaTime, 10);
    object->SetLocalScale(Parent()->Facing() * (0.5f + 0.1f * spriteScale), 0.6f - 0.025f * spriteScale);
    UpdatePosition();
    // If the emitter was all that held the flame, the next Tick finds no parent and despawns it.
    if (parentEmitter && parentEmitter->activationMode == NEVER_ACTIVE) parentEmitter = nullptr;
}

void BoostFlame::UpdatePosition() {
    if (!Parent()) return;
    FollowParent(*this, *Parent(), {xOffset * Parent()->Facing(), yOffset, zOffset});
    if (parentObject) object->SetLayer(parentObject->object->Layer());
}

Ref<BoostFlameTrail> BoostFlameTrail::SpawnBehind(const HXBaseObject& source, Vec2 at) {
    const Ref<BoostFlameTrail> trail = Spawn(at);
    // The 9 is taken off along the way the source faces. A source moving at 15 to the right at
    // angle 0 leaves a trail moving at 6, and one moving at -15 to the left leaves one at -6.
    trail->velocity = source.velocity - Direction(source.angle) * (9 * source.Facing());
    trail->angle = source.angle;
    return trail;
}

void BoostFlameTrail::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    fadeTimer = 0;
    parentObject = nullptr;
    spriteRenderer = object->Get<SpriteRenderer>();
    spriteRenderer->color = kWhite;
    spriteRenderer->sprite = Random::Pick(sprites);
}

void BoostFlameTrail::Tick() {
    constexpr float kFadeTicks = 20;
    const MoveOwner* owner = MoveOwner::Of(parentObject);
    // Hit stun stops only the drift. The fade timer below runs on, so a trail does not outlast its
    // `duration` because of it.
    if (!owner || !owner->IsInHitStun()) position += velocity * HXStage::deltaTime;
    fadeTimer += HXStage::deltaTime;
    // The trail is opaque until 20 ticks are left. With a `duration` of 30, a timer of 20 gives
    // (30 - 20) / 20, which is half transparent.
    if (spriteRenderer) spriteRenderer->color.a = Min((duration - fadeTimer) / kFadeTicks, 1);
    if (fadeTimer > duration) Despawn();
}

[[maybe_unused]] static const bool boostFlameJoinsEventHiding =
    EventHiding::Join({.order = 7,
                       .classID = &BoostFlame::classID,
                       .belongsTo = EventHiding::ParentIs<BoostFlame>,
                       .release = EventHiding::ForgetParent<BoostFlame>});

[[maybe_unused]] static const bool boostFlameTrailJoinsEventHiding =
    EventHiding::Join({.order = 8,
                       .classID = &BoostFlameTrail::classID,
                       .belongsTo = EventHiding::ParentIs<BoostFlameTrail>,
                       .release = EventHiding::ForgetParent<BoostFlameTrail>});

Ref<BoostFlame> DragonBoost::Light(HXBaseObject& booster) {
    const Ref<BoostFlame> flame = BoostFlame::SpawnOn(booster);
    if (flame) {
        if (const Ref<SpriteRenderer> look = flame->object->Get<SpriteRenderer>())
            look->sprite = flame->defaultSprite;
    }
    HXCamera::Shake(kBoostShake);
    return flame;
}

void DragonBoost::Burst(Vec2 at) {
    HXCamera::Shake(kBoostShake);
    // The four headings are the diagonals, so each spark moves about 14 pixels a tick on either
    // axis. A spark that could not be launched is skipped.
    for (const float heading : {45, 135, 225, 315}) {
        if (const Ref<Spark> spark = Spark::Launch(at, Direction(heading) * kBoostSparkSpeed))
            spark->SetAngle();
    }
}

}  // namespace headlong
