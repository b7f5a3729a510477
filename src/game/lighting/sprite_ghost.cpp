/*
 * Runs pooled afterimages that blend between two colours while their scale grows. A spawned ghost
 * idles until SetUp gives it a life other than 0. Tick then ages it and, at the end, resets it and
 * returns it.
 */
#include "game/lighting/sprite_ghost.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

REGISTER_CLASS(SpriteGhost, HXBaseObject);

Ref<SpriteGhost> SpriteGhost::SpawnLike(const SpriteRenderer& source, Vec2 at) {
    const Ref<SpriteGhost> ghost = Spawn(at);
    ghost->object->SetRotation(source.object->Rotation());
    ghost->object->SetLocalScale(source.object->LocalScale());
    ghost->sprite->sprite = source.sprite;
    return ghost;
}

void SpriteGhost::Begin() {
    sprite = object->Get<SpriteRenderer>();
    initSize = sprite->size;
    StageObject::Begin();
}

void SpriteGhost::ObjectCreated() {
    StageObject::ObjectCreated();
    Reset();
}

void SpriteGhost::WhenEnabled() {
    StageObject::WhenEnabled();
    // Reset writes through the renderer, which is unset until Begin has found it.
    if (sprite) Reset();
}

void SpriteGhost::SetUp(Asset<Sprite> picture, Color start, Color end, float life, float grow) {
    sprite->sprite = picture;
    sprite->color = startColor = start;
    endColor = end;
    maxLifeTime = life;
    growSpeed = grow;
}

void SpriteGhost::Tick() {
    if (maxLifeTime == 0) return;
    // Age is a fraction of the life: with a life of 0.5 seconds, a frame of 0.1 adds 0.2.
    lifeTime += HXStage::frameTime / maxLifeTime;
    sprite->color = Lerp(startColor, endColor, lifeTime);
    // Growth is still exactly 1 on the first tick, so the scale set since spawning becomes the
    // base that growth multiplies.
    if (growth == 1) startScale = Vec2(object->LocalScale());
    growth += HXStage::frameTime * growSpeed;
    object->SetLocalScale(Vec3(startScale * growth, 0));
    if (lifeTime < 1) return;
    // Reset leaves the life alone, so it is zeroed here; otherwise the ghost would run again when
    // reused, before SetUp.
    maxLifeTime = 0;
    Reset();
    Despawn();
}

void SpriteGhost::Reset() {
    lifeTime = 0;
    growth = 1;
    sprite->drawMode = DrawMode::Simple;
    sprite->size = initSize;
    object->SetLocalScale(Vec3(1));
}

}  // namespace headlong
