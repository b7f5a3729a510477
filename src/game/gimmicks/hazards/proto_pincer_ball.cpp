/*
 * Drives a rolling ball through waiting, rolling and an optional turn on a wire. Start wakes it
 * and whatever is listed with it; from then on State_Rolling falls or rolls, smashes, moves and
 * checks the end of the course, in that order. AtTheEnd is reached on each unstunned tick past
 * endX: it either hands over to the wire, which returns to rolling after one turn, or counts down
 * to removal. The wirePassed flag keeps the wire from being taken twice.
 */
#include "game/gimmicks/hazards/proto_pincer_ball.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kAirGravity = 0.375f;
constexpr float kSmashStun = 4;
constexpr float kSparkSpread = 10;
constexpr std::uint32_t kEndLayer = 512;  ///< Off the main plane, so that it rolls through what follows.
constexpr float kUnseenX = 640;
constexpr float kUnseenY = 360;
constexpr float kDestroyDelay = 120;
constexpr float kWireStart = 270;
constexpr float kWireEnd = 630;

}  // namespace

DESCRIBE_CLASS(ProtoPincerBall, HXBaseObject) {
    FIELDS(childSprite, hbTouch, hideOnStart, detectionRange, detectionOffset, startVelocity, endX,
           sfxRolling, enableWire, wireSegment, activateOnDetection);
}

void ProtoPincerBall::Begin() {
    // The box is fixed around the starting place. At x 100, with a range of 50 and an offset of
    // 20, it runs from 70 to 170.
    edgeLeft = position.x - detectionRange.x + detectionOffset.x;
    edgeRight = position.x + detectionRange.x + detectionOffset.x;
    edgeBottom = position.y - detectionRange.y + detectionOffset.y;
    edgeTop = position.y + detectionRange.y + detectionOffset.y;
    if (childSprite) sprite = childSprite->Get<SpriteRenderer>();
    if (sprite && hideOnStart) {
        sprite->SetEnabled(false);
        isSpriteHidden = true;
    }
    destroyTimer = kDestroyDelay;
    state = &ProtoPincerBall::State_Default;
    StageObject::Begin();
}

void ProtoPincerBall::State_Default() {
    if (detectionRange.y == 0) {
        Start();
        return;
    }
    for (const HXPlayer& player : HXPlayer::Active()) {
        const Vec2 at = player.position;
        if (at.x > edgeLeft && at.x < edgeRight && at.y > edgeBottom && at.y < edgeTop) {
            Start();
            return;
        }
    }
}

void ProtoPincerBall::Start() {
    if (sprite) sprite->SetEnabled(true);
    isSpriteHidden = false;
    activationMode = ALWAYS_ACTIVE;
    for (const Ref<HXBaseObject>& other : activateOnDetection) {
        // Objects marked NEVER_ACTIVE or SKIP keep that mode, so the ball cannot wake them.
        if (other && other->activationMode != NEVER_ACTIVE && other->activationMode != SKIP)
            other->activationMode = ALWAYS_ACTIVE;
    }
    state = &ProtoPincerBall::State_Rolling;
    onGround = false;
    velocity = startVelocity;
    HXAudio::PlaySfx(sfxRolling);
}

void ProtoPincerBall::State_Rolling() {
    // The stun holds back everything, including the fall and the check for the end of the course.
    if (hitStun > 0) {
        hitStun -= HXStage::deltaTime;
        return;
    }
    if (onGround) {
        velocity.y = 0;
        // The ground speed is set anew each tick, so no change that the movement step makes to it
        // can build up.
        groundVel = startVelocity.x;
    } else {
        position.y += velocity.y * HXStage::deltaTime;
        velocity.y -= kAirGravity * HXStage::deltaTime;
    }
    SmashThrough();
    // A smash in this same tick has just set hitStun, and the ball then stops short before moving
    // on.
    if (hitStun <= 0) Roll();
    if (position.x > endX) AtTheEnd();
}

void ProtoPincerBall::SmashThrough() {
    SmashBreakables(*this, hbTouch, [&](HXBreakable& breakable) {
        // The point lies two thirds of the way from the ball to the breakable: with them at x 0
        // and 30 the spark starts around 20, give or take 10.
        const Vec2 third = (2.0f * breakable.position + position) / 3.0f;
        const float x = third.x + Random::Float(-kSparkSpread, kSparkSpread);
        HitSpark::Spawn(x, third.y + Random::Float(-kSparkSpread, kSparkSpread));
        hitStun = kSmashStun;
    });
}

void ProtoPincerBall::Roll() {
    Process360Movement();
    angle = groundAngle;
    // The picture turns two degrees for each pixel, clockwise for a move to the right: a speed of
    // 6 takes off 12 degrees per tick.
    childAngle += -2 * (onGround ? groundVel : velocity.x) * HXStage::deltaTime;
    if (childAngle < 0) childAngle += 360;
    TurnPicture();
}

void ProtoPincerBall::TurnPicture() {
    if (childSprite) childSprite->SetLocalAngle(childAngle);
}

void ProtoPincerBall::AtTheEnd() {
    if (enableWire && !wirePassed) {
        // Each model in the array gives way to its own copy, so the cleanup after the turn
        // destroys the copies and not the models.
        for (Ref<Object>& segment : wireSegment) segment = Instantiate(segment);
        // The anchor hangs one radius above the ball, so the starting angle of 270 degrees,
        // straight down, takes over at the ball's own height.
        wireAnchorPoint = {endX, position.y + kWireRadius};
        wireAngle = kWireStart;
        state = &ProtoPincerBall::State_Wire;
        return;
    }
    collisionLayer = kEndLayer;
    readyToDestroy = FarFromEveryPlayer();
    if (!readyToDestroy) {
        // Any player coming near restarts the countdown, so the ball goes only after an unbroken
        // 120 ticks far from everyone.
        destroyTimer = kDestroyDelay;
        return;
    }
    destroyTimer -= HXStage::deltaTime;
    if (destroyTimer > 0) return;
    // Out of the stage's lists first, and then out of the scene for good.
    Despawn();
    Destroy(object);
}

bool ProtoPincerBall::FarFromEveryPlayer() const {
    for (const HXPlayer& player : HXPlayer::Active()) {
        const Vec2 apart = player.position - position;
        // Being beyond one of the two limits is enough: a player 700 pixels to the side counts as
        // far, even at the same height.
        if (Abs(apart.x) <= kUnseenX && Abs(apart.y) <= kUnseenY) return false;
    }
    return true;
}

void ProtoPincerBall::State_Wire() {
    HangOnTheWire();
    childAngle -= velocity.x * HXStage::deltaTime;
    if (childAngle < 0) childAngle += 360;
    TurnPicture();
    // The swing is quickest at the bottom, 5 + 3 = 8 degrees per tick, and slowest at the top, 5 -
    // 3 = 2. The end angle lies 360 past the start, which makes one full turn.
    wireAngle += (5 - 3 * SinDeg(wireAngle)) * HXStage::deltaTime;
    if (wireAngle < kWireEnd) return;
    for (const Ref<Object>& segment : wireSegment) {
        if (segment) Destroy(segment);
    }
    wirePassed = true;
    state = &ProtoPincerBall::State_Rolling;
}

void ProtoPincerBall::HangOnTheWire() {
    position = wireAnchorPoint + Direction(wireAngle) * kWireRadius;
    const int n = wireSegment.Count();
    for (int i = 0; i < n; ++i) {
        if (!wireSegment[i]) continue;
        // Link 0 sits on the ball and the rest spread towards the anchor without reaching it: four
        // links lie at 0, 0.25, 0.5 and 0.75 of the way.
        const float t = static_cast<float>(i) / static_cast<float>(n);
        wireSegment[i]->SetPosition(Vec3(wireAnchorPoint * t + position * (1 - t), 0));
    }
}

}  // namespace headlong
