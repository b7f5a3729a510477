/*
 * A swing builds its rope and bar as children of the pivot object, then turns that object each
 * tick, so the parts follow without being moved one by one. Both swing states share one sequence:
 * bend the rope from the last tick's motion, work out the new angle, look for a player to take,
 * then place or let go of the rider. The plain state derives angularVelocity from the angle, while
 * the fancy one derives the angle from angularVelocity; the throw on a jump uses that speed in
 * either case. The seat at the end is independent of all this and holds nobody.
 */
#include "game/gimmicks/swings/swing_bar.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/time.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr Color kRearLink{0.7f, 0.7f, 0.7f, 1};
constexpr float kSlowPush = 7;  ///< A grab slower than this pushes as one at `kSlowPushAs`.
constexpr float kSlowPushAs = 10;
constexpr float kPumpStrength = 0.05f;
// Left and Right add nothing past this speed, but a grab or the pull toward the vertical can still
// carry the swing up to maxSpeed.
constexpr float kPumpLimit = 4;
constexpr float kRestDrag = 0.95f;
constexpr float kRestSpeed = 0.01f;
constexpr float kRestAngle = 2;
constexpr float kTurningSpeed = 1;  ///< Below it the rope bends.
constexpr float kBendLag = 45;      ///< Degrees that the top of the rope trails the bar.
constexpr float kBendTicks = 50;

}  // namespace

DESCRIBE_CLASS(SwingBarBasic, HXBaseObject) {
    FIELDS(objBar, objSegment, hbBar, barYOffset, hbPlayerOffset, numSegments, segmentHeight, arc, speed,
           maxSpeed, fancy, dampingConst, velocityTranslateUnit, sfxGrab);
}

DESCRIBE_CLASS(Chair, HXBaseObject) {
    FIELDS(hbTouch, allowAnyDirection);
}

void SwingBarBasic::Begin() {
    startAngle = object->LocalAngle();
    angle = lastAngle = fancy ? 0 : startAngle;
    useRotation = true;
    MakeRope();
    const float drop = segmentHeight * static_cast<float>(numSegments) + barYOffset;
    hbBar.top -= drop;
    hbBar.bottom -= drop;
    state = fancy ? HXObjectState(&SwingBarBasic::State_Fancy) : HXObjectState(&SwingBarBasic::State_Default);
    StageObject::Begin();
}

void SwingBarBasic::MakeRope() {
    const int n = numSegments;
    // Links are packed closer than segmentHeight so that they overlap: 3 segments of 32 give 5
    // links, 19.2 apart, over the same 96 pixels. Odd ones are darkened and drawn behind, which
    // makes a chain of front and rear links.
    const int count = 2 * n - 1;
    const float spacing = segmentHeight * static_cast<float>(n) / static_cast<float>(count);
    if (objSegment) {
        for (int i = 0; i < count; ++i) {
            const Ref<Object> link = Instantiate(objSegment, {.parent = object});
            link->SetLocalPosition(0, -spacing * static_cast<float>(i));
            link->SetLocalAngle(0);
            if (i % 2 == 1) {
                if (const Ref<SpriteRenderer> sprite = link->Get<SpriteRenderer>()) {
                    sprite->color = kRearLink;
                    sprite->sortingOrder -= 1;
                }
            }
            segments.push_back(link);
        }
    }
    if (objBar) {
        bar = Instantiate(objBar, {.parent = object});
        bar->SetLocalPosition(0, -(segmentHeight * static_cast<float>(n) + barYOffset));
        bar->SetLocalAngle(0);
    }
}

void SwingBarBasic::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void SwingBarBasic::State_Default() {
    DrawBits();
    // The angle comes straight from the clock, so it cannot drift and no rider can disturb it.
    // With startAngle 0 and arc 45 it runs between -45 and 45.
    angle = startAngle + std::sin(static_cast<float>(Time::time) * speed) * arc;
    object->SetAngle(angle);
    Grab();
    Hold();
    // Measured after Hold, so a jump in this tick throws with the speed of the tick before.
    angularVelocity = angle - lastAngle;
    lastAngle = angle;
}

void SwingBarBasic::State_Fancy() {
    const float t = HXStage::deltaTime;
    DrawBits();
    // Clamping comes before the move, so whatever a grab or a pump added in the last tick is cut
    // back before it can turn the rope.
    angularVelocity = Clamp(angularVelocity, -maxSpeed, maxSpeed);
    angle += angularVelocity * t;
    // The pull is constant, as strong at 5 degrees as at 90; only its sign depends on the side.
    if (angle > 0) {
        angularVelocity -= dampingConst * t;
    } else if (angle < 0) {
        angularVelocity += dampingConst * t;
    }
    // 185 becomes -175, so that the pull takes the shorter way down after the bar has gone over
    // the top.
    if (angle > 180) {
        angle -= 360;
    } else if (angle < -180) {
        angle += 360;
    }
    object->SetAngle(angle);
    if (!ride.Rider()) {
        // An empty swing loses 5% of its speed each tick, and snaps to a dead stop once it is both
        // slow and nearly upright. Without the snap the constant pull would keep it trembling
        // about 0.
        angularVelocity *= kRestDrag;
        if (std::abs(angularVelocity) < kRestSpeed && std::abs(angle) < kRestAngle)
            angularVelocity = angle = 0;
    }
    Grab();
    Hold();
    lastAngle = angle;
}

void SwingBarBasic::Grab() {
    dismountTimer -= HXStage::deltaTime;
    if (dismountTimer > 0 || ride.Rider()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering() || !HXCollision::CheckOOBB(*this, hbBar, player, player.hbTouch))
            continue;
        if (fancy) {
            float push = player.velocity.x;
            // A speed of 3 counts as 10, and so does 0, which pushes to the right. On a rope of 3
            // segments of 32, RopeScale is 1.5 and the push adds about 6.7 degrees per tick; a
            // longer rope gets less.
            if (push >= 0 && push < kSlowPush) {
                push = kSlowPushAs;
            } else if (push < 0 && push > -kSlowPush) {
                push = -kSlowPushAs;
            }
            angularVelocity += push / RopeScale();
        }
        ride.Take(player);
        targetPlayer = &player;
        activationMode = ALWAYS_ACTIVE;
        player.targetGimmick = this;
        HXAudio::PlaySfx(sfxGrab);
        return;
    }
}

void SwingBarBasic::Hold() {
    HXPlayer* const rider = ride.Rider();
    if (rider && ride.InHeldState() && rider->targetGimmick.Get() == this) {
        rider->SetPlayerAnimation("Hanging");
        // The offset runs along the rope: (0, -k) at angle 0, and (k, 0) at 90.
        const float k = barYOffset + hbPlayerOffset;
        const float turn = angle * kDegToRad;
        const Vec2 at = bar ? Vec2(bar->Position()) : position;
        ride.Place(at + Vec2(k * std::sin(turn), -k * std::cos(turn)), angle);
        if (fancy) {
            const float pump = kPumpStrength / RopeScale() * HXStage::deltaTime;
            if (rider->input.left && angularVelocity > -kPumpLimit) angularVelocity -= pump;
            if (rider->input.right && angularVelocity < kPumpLimit) angularVelocity += pump;
        }
        // In the fancy swing a rider whose colliderWall is set stays on, whatever the jump button
        // says.
        if (rider->input.jumpPress && !(fancy && rider->colliderWall)) Action_Dismount();
    } else if (targetPlayer) {
        // It was hurt, knocked out or taken by something else, whose mark it keeps.
        if (targetPlayer->targetGimmick.Get() == this) targetPlayer->targetGimmick = nullptr;
        targetPlayer = nullptr;
        ride = {};
    }
    if (!ride.Rider()) activationMode = XY_RANGE;
}

void SwingBarBasic::Action_Dismount() {
    HXPlayer* const rider = ride.Rider();
    if (!rider) return;
    rider->angle = 0;
    rider->SetPlayerAnimation("Rolling");
    const float r = Length(rider->position - position);
    rider->onGround = false;
    // The throw grows with the distance from the pivot: 96 pixels out at 2 degrees per tick, with
    // a unit of 32, gives a speed of 6.
    ride.Release({.velocity = r * angularVelocity * Direction(angle) / velocityTranslateUnit});
    // The rider still overlaps the bar at this moment, and without the wait Grab could take it
    // again on the next tick.
    dismountTimer = kDismountTicks;
    rider->targetGimmick = nullptr;
    targetPlayer = nullptr;
}

void SwingBarBasic::DrawBits() {
    const float t = HXStage::deltaTime;
    const float m = static_cast<float>(segments.size());
    if (segments.empty()) return;
    const float spacing = segmentHeight * static_cast<float>(numSegments) / m;
    const float a = angle;
    // Up to 45 degrees the top of the rope stays vertical; past that it follows, 45 behind the
    // bar.
    const float lag = a > kBendLag ? a - kBendLag : a < -kBendLag ? a + kBendLag : 0;
    const bool turning = std::abs(angularVelocity) < kTurningSpeed;
    if (turning) {
        // The unused timer goes back to 0, so each change between bent and straight eases in
        // afresh: a fraction of 0.02 in the first tick, 0.04 in the second.
        lerpPos += t / kBendTicks;
        lerpPos2 = 0;
    } else {
        lerpPos2 += t / kBendTicks;
        lerpPos = 0;
    }
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
        const float fi = static_cast<float>(i);
        Vec2 target(0, -spacing * fi);
        if (turning) {
            // Links are children of the turned object, so its angle is taken off again. With the
            // bar at 60 degrees lag is 15, and link 2 of 5 should stand at 15 + 45 * 2 / 5 = 33,
            // which is -27 locally.
            const float theta = (lag + (a - lag) * fi / m - a) * kDegToRad;
            target = spacing * fi * Vec2(std::sin(theta), -std::cos(theta));
        }
        const Vec2 now(segments[i]->LocalPosition());
        segments[i]->SetLocalPosition(Lerp(now, target, turning ? lerpPos : lerpPos2));
    }
}

void Chair::Begin() {
    StageObject::Begin();
    // It runs once the stage's activation by range switches it on.
    object->SetActive(false);
}

void Chair::Tick() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering() || !HXCollision::CheckAABB(*this, hbTouch, player, player.hbTouch))
            continue;
        const bool crouches = player.input.down && player.IsIn(&HXPlayer::State_Crouching);
        // Someone already seated by idling stops here, as idleTimer was set back to 0, and simply
        // keeps the animation.
        if (!crouches && player.idleTimer <= kIdleTicksToSit) continue;
        player.idleTimer = 0;
        if (!allowAnyDirection) player.direction = direction;
        // A player who keeps crouching gets here each tick, and without this test would be sent
        // from the loop back to the start of sitting down.
        if (player.currentAnimation != "Sit_Loop") player.SetPlayerAnimation("Sit");
    }
}

}  // namespace headlong
