/*
 * Three water effects that share creation-time setup but move in different ways. The two one-shot
 * kinds set their state when created, and the smaller one also replaces the move step to follow a
 * parent. The bubble runs its whole life in its own tick and despawns itself.
 */
#include "game/lighting/water/splashes.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

REGISTER_CLASS(Splash, OneShotEffect);
REGISTER_CLASS(TinySplash, OneShotEffect);

DESCRIBE_CLASS(Bubble, HXBaseObject) {
    FIELDS(sprite);
}

void Splash::ObjectCreated() {
    StageObject::ObjectCreated();
    angle = 0;
}

void TinySplash::ObjectCreated() {
    StageObject::ObjectCreated();
    TurnByRandomQuarters();
    parentObject = nullptr;
    originAngle.reset();
}

void TinySplash::Move() {
    if (!parentObject) return Drift();
    // The parent's angle is taken once, on the first move with a parent, so a parent that turns
    // from 90 to 120 degrees still has the offsets rotated by 90.
    if (!originAngle) originAngle = parentObject->angle;
    xOffset += velocity.x * HXStage::deltaTime;
    yOffset += velocity.y * HXStage::deltaTime;
    const bool isTurned = parentObject->useRotation && parentObject->angle != 0;
    position = Floor(parentObject->position + Rotated({xOffset, yOffset}, isTurned ? *originAngle : 0));
}

void Bubble::Begin() {
    StageObject::Begin();
    object->SetActive(false);
}

// Values set before this call are lost, so a spawner that wants a splash bubble or another
// duration has to set them afterwards.
void Bubble::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    initialX = position.x;
    offset = timer = 0;
    duration = 200;
    splashBubble = false;
    SetSprite(sprite);
}

void Bubble::Tick() {
    constexpr float kRisingSpeed = 4;
    // The phase is in degrees: at an xSpeed of 2 a full wobble takes 180 ticks.
    offset = WrapAngle(offset + xSpeed * HXStage::deltaTime);
    // From rest this takes about 20 ticks to reach the limit; a bubble that starts faster keeps
    // its speed.
    if (splashBubble && ySpeed < kRisingSpeed) ySpeed += 0.2f * HXStage::deltaTime;
    position = {initialX + SinDeg(offset) * width, position.y + ySpeed * HXStage::deltaTime};
    timer += HXStage::deltaTime;
    if (position.y >= waterSurfaceY || timer >= duration) Despawn();
}

void Bubble::SetSprite(Asset<Sprite> picture) {
    if (picture) object->Get<SpriteRenderer>()->sprite = picture;
}

[[maybe_unused]] static const bool splashJoinsEventHiding =
    EventHiding::Join({.order = 27, .classID = &Splash::classID});

[[maybe_unused]] static const bool bubbleJoinsEventHiding =
    EventHiding::Join({.order = 28, .classID = &Bubble::classID});

}  // namespace headlong
