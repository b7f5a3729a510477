/*
 * A player flying away from the trunk is caught, whirled and flung off, after which the empty wire
 * winds itself up behind the trunk and rests before the next catch. Two states cover this:
 * State_Default looks for a player, and State_Swing runs both the ride and the winding up, told
 * apart by whether targetPlayer is set. swingAngle and swingSpeed drive the rider, the links, the
 * sounds and the fling alike. Each way off reads its fling before calling Action_Dismount, because
 * that call may replace swingSpeed.x with the winding speed. Action_KnockOff ends the cycle by
 * destroying the links and the object.
 */
#include "game/gimmicks/swings/wire_tree.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/falling_leaf.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kCatchSpeed = 2;  ///< Flying away from the trunk faster than this.
constexpr float kHandleScale = 1.375f;
constexpr float kFastestFall = -24;
constexpr float kRestTicks = 10;    ///< After the wire is put away.
constexpr float kWindUpSpeed = 15;  ///< Of the empty wire after a dismount.
constexpr int kLeaves = 8;

// std::fmod keeps the sign of its input, so a turn is added and the remainder taken again: -90
// gives 270, and 450 gives 90.
float Mod360(float degrees) {
    return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
}

bool Within(float value, float low, float high) {
    return value >= low && value <= high;
}

void SetSorting(HXPlayer& rider, int order) {
    if (rider.render) rider.render->sortingOrder = order;
    if (rider.childRender) rider.childRender->sortingOrder = order;
}

}  // namespace

DESCRIBE_CLASS(WireTree, HXBaseObject) {
    FIELDS(type, wireSprites, leafSprite, hbTouch, launchSpeed, detachPointOffsetTop, detachPointOffsetBottom,
           sfxSwingA, sfxSwingB);
}

void WireTree::Begin() {
    state = &WireTree::State_Default;
    for (Ref<Object>& link : wireSprites) {
        if (!link) continue;
        // The array held templates until now; from here on it holds this trunk's own copies, which
        // start hidden and are the ones ShowWire and LayOutWire work on. Empty entries stay empty,
        // so each later loop checks for them.
        link = Instantiate(link, {.position = object->Position()});
        link->SetLayer(object->Layer());
        if (const Ref<SpriteRenderer> sprite = link->Get<SpriteRenderer>()) sprite->SetEnabled(false);
    }
    if (!wireSprites.empty() && wireSprites.back()) {
        const Vec3 s = wireSprites.back()->LocalScale();
        wireSprites.back()->SetLocalScale(s.x * kHandleScale, s.y * kHandleScale, s.z);
    }
    previousActivationMode = activationMode;
    StageObject::Begin();
}

void WireTree::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void WireTree::ShowWire(bool shown) {
    for (const Ref<Object>& link : wireSprites) {
        if (!link) continue;
        if (const Ref<SpriteRenderer> sprite = link->Get<SpriteRenderer>()) sprite->SetEnabled(shown);
    }
}

void WireTree::State_Default() {
    if (touchTimer > 0) {
        touchTimer -= HXStage::deltaTime;
        return;
    }
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.onGround || player.IsKOdOrRecovering() || player.IsIn(&HXPlayer::State_Hurt)) continue;
        // Speed and side must agree, so a player coming from the left is not caught on the way in,
        // but once it has passed the middle of the trunk.
        const bool away = (player.velocity.x > kCatchSpeed && player.position.x > position.x) ||
                          (player.velocity.x < -kCatchSpeed && player.position.x < position.x);
        if (away && HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) {
            Catch(player);
            return;
        }
    }
}

void WireTree::Catch(HXPlayer& player) {
    player.onGround = false;
    player.jumpAbilityFlag = false;
    const bool right = player.velocity.x > 0;
    player.direction = right ? FACING_RIGHT : FACING_LEFT;
    audioAngleB = 0;
    targetPlayerAngleOffset = right ? -90 : 90;
    // The next angles at which the two sounds are due. B is due at the starting angle 0 and so
    // plays on the first turn; A follows half a turn later, at 180 or -180 depending on the
    // direction.
    audioAngleA = right ? 180 : -180;
    // The halving has to come before swingSpeed copies the velocity, so that the whirl starts at
    // the reduced speed too.
    if (player.IsIn(&HXPlayer::State_Zeriv_Blink)) player.velocity *= 0.5f;
    player.Hold(HXPlayer::HoldFor::Ride);
    player.Action_StopSound();
    state = &WireTree::State_Swing;
    swingAngle = 0;
    swingSpeed = player.velocity;
    targetPlayer = &player;
    // The wire goes on moving after the rider has left, so the object stays active until
    // State_Swing has put the wire away and gives this mode back.
    previousActivationMode = activationMode;
    activationMode = ALWAYS_ACTIVE;
    playerY = player.position.y;
    if (player.render) riderOrder = player.render->sortingOrder;
    riderChildOrder = player.childRender ? player.childRender->sortingOrder : riderOrder;
    ShowWire(true);
}

// The fling points outward, to the side the rider is on. With launchSpeed 1 and a whirl of 8 it is
// 8 at angle 90 and -8 at 270, and next to nothing straight in front of the trunk or behind it.
float WireTree::FlingSpeed() const {
    return launchSpeed * std::sin(swingAngle * kDegToRad) * std::abs(swingSpeed.x);
}

void WireTree::State_Swing() {
    if (targetPlayer && (targetPlayer->IsIn(&HXPlayer::State_Hurt) || targetPlayer->IsKOdOrRecovering())) {
        targetPlayer->velocity.x = FlingSpeed();
        Action_Dismount();
    }
    if (HXPlayer* const rider = targetPlayer.Get()) {
        // Whirl moves the rider first, so that Leave judges the height and the landing of this
        // tick.
        Whirl(*rider);
        Leave(*rider);
    } else if (Within(swingAngle, 160, 200)) {
        // Wound up behind the trunk.
        ShowWire(false);
        state = &WireTree::State_Default;
        touchTimer = kRestTicks;
        activationMode = previousActivationMode;
    }
    Turn();
    LayOutWire();
    // A fall faster than the whirl speeds the whirl up: at a fall of 12 and a whirl of 5, the
    // whirl gains 1 per tick until it catches up.
    if (swingSpeed.x > 0 && swingSpeed.x < -swingSpeed.y) {
        swingSpeed.x += HXStage::deltaTime;
    } else if (swingSpeed.x < 0 && swingSpeed.x > -swingSpeed.y) {
        swingSpeed.x -= HXStage::deltaTime;
    }
}

void WireTree::Whirl(HXPlayer& rider) {
    const float t = HXStage::deltaTime;
    const float n = static_cast<float>(wireSprites.size());
    rider.Hold(HXPlayer::HoldFor::Ride);
    rider.jumpReleaseFlag = rider.jumpAbilityFlag = false;

    const float speedX = std::abs(swingSpeed.x);
    float radius = 0;
    float phase = 0;
    if (type == WireTreeTypes::BAR_SWING) {
        // The animation is scrubbed by the angle and not played: its own speed is 0 and the phase
        // comes from where the rider is in the turn. Facing right, angle 0 gives 105 / 360, about
        // 0.29. Action_Dismount sets the speed back to 1.
        phase = rider.direction == FACING_RIGHT ? Mod360(swingAngle + 105) / 360
                                                : (360 - Mod360(swingAngle + 240)) / 360;
        rider.SetPlayerAnimation("Swing");
        if (rider.animator) {
            rider.animator->Play("Swing", phase);
            rider.animator->speed = 0;
        }
        rider.angle = targetPlayerAngleOffset;
        // A faster whirl swings wider. With a width of 16, 4 links and a speed of 8 this is 16 + 8
        // + 24 * 3 = 96.
        radius = Width() + 8 + (speedX + 16) * (n - 1);
    } else {
        rider.SetPlayerAnimation("Rolling");
        radius = Width() + (speedX + 16) * n - 4;
    }
    const float turn = swingAngle * kDegToRad;
    rider.position.x = position.x + radius * std::sin(turn);
    // The order is 1 in front of the trunk, -2 at its sides and -5 behind it.
    const int order = static_cast<int>(3 * std::cos(turn)) - 2;
    SetSorting(rider, order);
    if (type == WireTreeTypes::BAR_SWING && !wireSprites.empty() && wireSprites.back()) {
        if (const Ref<SpriteRenderer> handle = wireSprites.back()->Get<SpriteRenderer>())
            handle->sortingOrder = phase >= 0.375f && phase < 0.75f ? order - 1 : order + 1;
    }

    // Hit stun freezes the height here and the angle in Turn, so the whole whirl stands still.
    // Otherwise half of the rider's gravity applies, which makes the spiral a slow one.
    if (rider.hitStun <= 0) {
        swingSpeed.y += rider.gravityStrength * 0.5f * t;
        rider.position.y += swingSpeed.y * t;
    }
    swingSpeed.y = std::max(swingSpeed.y, kFastestFall);
    if (rider.onGround) swingSpeed.y = 0;
    playerY = rider.position.y;
    const float top = position.y + hbTouch.top;
    // A rising rider is stopped exactly at the top of the box. With detachPointOffsetTop at 0 it
    // is then not above the limit in Leave and whirls on; a negative offset lets it fly off there.
    if (playerY > top && swingSpeed.y > 0) {
        rider.position.y = playerY = top;
        swingSpeed.y = 0;
    }
}

bool WireTree::Leave(HXPlayer& rider) {
    if (rider.input.jumpPress || swingSpeed.x == 0) {
        const float fling = FlingSpeed();
        rider.Action_Jump();
        // Set after Action_Jump, so that the sideways speed is the fling whatever the jump did to
        // it.
        rider.velocity.x = fling;
        Action_Dismount();
        return true;
    }
    const bool above = rider.position.y > position.y + hbTouch.top + detachPointOffsetTop;
    const bool below = rider.position.y < position.y + hbTouch.bottom + detachPointOffsetBottom;
    if (above || below) {
        if (rider.onGround) {
            rider.Release();
            rider.groundVel = FlingSpeed();
        } else {
            rider.Fling({FlingSpeed(), swingSpeed.y});
        }
        Action_Dismount();
        return true;
    }
    const float side = Mod360(swingAngle);
    // A rider on the ground keeps circling until it is nearly level with the trunk at either side,
    // where the sine is at least 0.98 and almost the whole whirl turns into running speed.
    if (rider.onGround && (Within(side, 80, 100) || Within(side, 260, 280))) {
        rider.Release();
        rider.groundVel = FlingSpeed();
        Action_Dismount();
        return true;
    }
    return false;
}

void WireTree::Turn() {
    HXPlayer* const rider = targetPlayer.Get();
    if (rider && rider->hitStun > 0) return;
    // Half a degree per unit of speed: a whirl of 8 turns 4 degrees per tick, a full round in 90.
    swingAngle += swingSpeed.x * 0.5f * HXStage::deltaTime;
    if (rider) {
        // Each sound moves its own mark a full turn on when it plays, so it is heard once a round,
        // in either direction.
        const auto chime = [&](float& at, const Asset<AudioClip>& clip) {
            if (swingSpeed.x > 0 && swingAngle >= at) {
                at += 360;
                HXAudio::PlaySfx(clip);
            } else if (swingSpeed.x < 0 && swingAngle <= at) {
                at -= 360;
                HXAudio::PlaySfx(clip);
            }
        };
        chime(audioAngleA, sfxSwingA);
        chime(audioAngleB, sfxSwingB);
    }
    // The marks must wrap together with the angle. Going up, A is next due at 180 and B at 360;
    // going down from 360, A is due at 180 and B at 0. This follows the sounds, which compare
    // against the angle before it wraps.
    if (swingAngle >= 360) {
        swingAngle -= 360;
        audioAngleA = 180;
        audioAngleB = 360;
    } else if (swingAngle < 0) {
        swingAngle += 360;
        audioAngleA = 180;
        audioAngleB = 0;
    }
}

void WireTree::LayOutWire() {
    const int n = static_cast<int>(wireSprites.size());
    const float v = std::abs(swingSpeed.x);
    // The wire slopes down from the trunk to the rider, and flattens as the whirl gets faster. At
    // speed 8 with 4 links the steps are 16, so a ball's first link is 64 above it and the last
    // 16; the last link of a bar is level with the rider. At 24 the wire is level.
    const float h = 24 - v;
    const float s = std::sin(swingAngle * kDegToRad);
    const float c = std::cos(swingAngle * kDegToRad);
    const bool bar = type == WireTreeTypes::BAR_SWING;
    for (int i = 0; i < n; ++i) {
        if (!wireSprites[i]) continue;
        const float fi = static_cast<float>(i);
        const float reach = Width() + fi * (v + (bar ? 20.0f : 16.0f));
        const float y = bar ? playerY - h * (fi + 1) + h * static_cast<float>(n)
                            : playerY - h * fi + h * static_cast<float>(n);
        // Negative in front of the trunk and positive behind it, growing along the wire.
        const float z = bar ? c * (-2 * fi - 1) : c * (-fi - 1);
        wireSprites[i]->SetPosition(position.x + s * reach, y, z);
    }
}

void WireTree::Action_Dismount() {
    if (HXPlayer* const rider = targetPlayer.Get()) {
        rider->angle = 0;
        if (rider->animator) rider->animator->speed = 1;
        if (rider->IsKOdOrRecovering()) {
            rider->ReturnToGeneralState();
        } else {
            rider->SetPlayerAnimation("Jumping");
        }
        if (rider->render) rider->render->sortingOrder = riderOrder;
        if (rider->childRender) rider->childRender->sortingOrder = riderChildOrder;
    }
    targetPlayer = nullptr;
    if (wireSprites.size() >= 2 && wireSprites.back() && wireSprites.front()) {
        const Ref<SpriteRenderer> handle = wireSprites.back()->Get<SpriteRenderer>();
        const Ref<SpriteRenderer> first = wireSprites.front()->Get<SpriteRenderer>();
        // Whirl gave the handle an order of its own beside the rider, so it goes back among the
        // links.
        if (handle && first) handle->sortingOrder = first->sortingOrder;
    }
    // A slow whirl is sent toward 180 by the nearer way, where State_Swing hides the wire: at
    // angle 90 a speed of 5 becomes 15, and at 270 it becomes -15.
    if (swingAngle < 180 && swingSpeed.x < kWindUpSpeed) {
        swingSpeed.x = kWindUpSpeed;
    } else if (swingSpeed.x > -kWindUpSpeed) {
        swingSpeed.x = -kWindUpSpeed;
    }
}

void WireTree::Action_KnockOff() {
    if (HXPlayer* const rider = targetPlayer.Get()) {
        if (!rider->IsKOdOrRecovering()) rider->Action_Jump();
        // Below 180 the sine is positive, so the rider is on the right and is thrown right, here
        // at the full speed of the whirl whatever the exact angle.
        const bool front = Mod360(swingAngle) < 180;
        rider->velocity.x = front ? std::abs(swingSpeed.x) : -std::abs(swingSpeed.x);
        Action_Dismount();
    }
    for (const Ref<Object>& link : wireSprites) {
        if (!link) continue;
        const Vec2 at(link->Position());
        for (int j = 0; j < kLeaves; ++j) {
            // Eight leaves leave each link in a ring, from 22.5 to 337.5 degrees, with speeds
            // rising from 2 to 3.75 so that the ring does not stay even.
            const float a = 45.0f * static_cast<float>(j) + 22.5f;
            const Vec2 out = Direction(a);
            const Ref<FallingLeaf> leaf = FallingLeaf::Spawn(at + 12.0f * out);
            if (!leaf) continue;
            leaf->leafSprite = leafSprite;
            leaf->floatingSpeed = (2 + 0.25f * static_cast<float>(j)) * out;
            leaf->duration = Random::Float(50, 100);
        }
        Destroy(link);
    }
    // The links are gone, so the array must not keep them. The dismount above had to come earlier,
    // since it still reads the first and the last.
    wireSprites.clear();
    // Out of the stage's lists first, and then out of the scene for good.
    Despawn();
    Destroy(object);
}

}  // namespace headlong
