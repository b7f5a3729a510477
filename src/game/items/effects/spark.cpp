/*
 * Flies short-lived streaks that stay turned along their flight. Launch spawns one and then sets
 * its velocity and sprite, in that order, because setting the sprite also turns the object by the
 * velocity. Tick moves it, turns it again and despawns it when its duration is up.
 */
#include "game/items/effects/spark.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(Spark, HXBaseObject) {
    FIELDS(duration, sprites, spriteAngle);
}

Ref<Spark> Spark::Launch(Vec2 at, Vec2 flight, int sprite) {
    const Ref<Spark> spark = Spawn(at);
    // Spawn may give nothing, so callers of Launch must check for null too, as Burst does.
    if (!spark) return nullptr;
    spark->velocity = flight;
    spark->SetSprite(sprite);
    return spark;
}

void Spark::Burst(Vec2 at, std::optional<int> sortingOrder) {
    constexpr float kSpeed = 20;
    for (const float heading : {45, 135, 225, 315}) {
        const Ref<Spark> spark = Launch(at, Direction(heading) * kSpeed);
        if (spark && sortingOrder) spark->spriteRenderer->sortingOrder = *sortingOrder;
    }
}

void Spark::Create() {
    StageObject::Create();
    spriteRenderer = object->Get<SpriteRenderer>();
}

void Spark::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    genericTimer = 0;
    // This replaces any longer life given to the last use. At Burst's speed of 20, it means a
    // flight of 200 pixels.
    duration = 10;
    scale.x = scale.y = 1;
    SetSprite(kPlain);
}

void Spark::Tick() {
    position += velocity * HXStage::deltaTime;
    SetAngle();
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= duration) Despawn();
}

void Spark::SetSprite(int id) {
    // The id indexes both sprites and spriteAngle, so each sprite needs an angle entry.
    spriteRenderer->sprite = sprites[id];
    currentSprite = id;
    SetAngle();
}

void Spark::SetAngle() {
    angle = AngleOf(velocity) + spriteAngle[currentSprite];
    object->SetAngle(angle);
}

[[maybe_unused]] static const bool sparkJoinsEventHiding =
    EventHiding::Join({.order = 19, .classID = &Spark::classID});

}  // namespace headlong
