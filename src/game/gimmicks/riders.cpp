/*
 * Takes players onto bars and rides, moves them there, hands them back, and stops them against
 * solid boxes. A ride calls Take once, then Place or CarryAlong each tick, and ends with Release
 * or ReleaseWithSpeed; the hold remembers the rider and the state it was put into. Calls that
 * place or release on an empty hold leave players untouched.
 */
#include "game/gimmicks/riders.hpp"

#include <algorithm>

#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

void Riders::RefreshAirMoves(HXPlayer& player) {
    player.jumpReleaseFlag = false;
    player.jumpAbilityFlag = false;
    player.boostCount = 0;
}

void Riders::GrantLaunchGuard(HXPlayer& player, float ticks) {
    // The larger value wins, so a longer guard already running is not cut short: 10 granted over
    // 60 leaves 60.
    player.invincibilityTime = std::max(player.invincibilityTime, ticks);
}

void Riders::GrabBar(HXPlayer& player, HXBaseObject& bar, const BarGrip& grip) {
    player.position.y = bar.position.y + grip.hang.y;
    player.hangingLeftEdge = player.hangingRightEdge = !grip.slides;
    if (!grip.slides) player.position.x = bar.position.x + grip.hang.x;
    // Measured after the snap, so the offset matches where the player now hangs; on a sliding grip
    // it keeps the player's own x.
    player.gimmickOffset = player.position - bar.position;
    player.targetGimmick = &bar;
    player.Hold(HXPlayer::HoldFor::Bar);
    player.SetPlayerAnimation("Hanging");
    player.onGround = false;
    player.jumpAbilityFlag = false;
    player.boostCount = 0;
    player.angle = player.groundAngle = 0;
    if (player.childAnimator) player.childSprite->angle = 0;
    HXAudio::PlaySfx(grip.sound);
    player.Action_StopSound();
}

void Riders::CarryRider(HXBaseObject& rider, Vec2 displacement, float share) {
    rider.position += displacement;
    rider.platformVelocity = share * displacement;
}

HXCollision::Side Riders::SolidBoxResponse(const HXBaseObject& solid, const HXHitBox& box, HXPlayer& player,
                                           SolidBoxOptions options) {
    using enum HXCollision::Side;
    const bool alterVelocity =
        !(options.boostKeepsVelocity && player.state == &HXPlayer::State_Zeriv_DragonBoostPt2);
    // SolidAABB is barred from changing the velocity, as the switch below settles it; a boosting
    // player skips that switch through the early return.
    const HXCollision::Side side =
        HXCollision::SolidAABB(solid, box, player, player.hbTouch,
                               {.allowAlteringPosition = options.pushOut, .allowAlteringVelocity = false});
    if (!alterVelocity) return side;

    Vec2& velocity = player.velocity;
    switch (side) {
        case SIDE_TOP:
            if (velocity.y > 0) break;
            player.groundAngle = options.landingAngle;
            player.mustRotate = true;
            player.onGround = true;
            velocity.y = 0;
            break;
        case SIDE_LEFT:
        case SIDE_RIGHT:
            // Speed into the box is stopped and speed away from it is kept: at the left side 3
            // becomes 0, while -3 stays.
            if (side == SIDE_LEFT ? velocity.x <= 0 : velocity.x >= 0) break;
            velocity.x = 0;
            if (player.onGround) player.groundVel = 0;
            break;
        case SIDE_BOTTOM:
            if (velocity.y > 0) velocity.y = 0;
            break;
        case SIDE_NONE: break;
    }
    return side;
}

void RideHold::Take(HXPlayer& player, HoldFor why) {
    rider = &player;
    player.Hold(why);
    // Read after Hold, so that InHeldState compares with the state the ride put the player into,
    // not the one it came from.
    heldState = player.state;
    // Off the ground, or it would run on under the ride by its own ground speed.
    player.onGround = false;
    player.groundVel = 0;
    Riders::RefreshAirMoves(player);
}

HXPlayer* RideHold::Rider() {
    return rider.Get();
}

bool RideHold::InHeldState() const {
    return rider && rider->state == heldState;
}

void RideHold::LetGoIfTaken() {
    if (!InHeldState()) rider = nullptr;
}

void RideHold::Place(Vec2 at, float angle) {
    HXPlayer* const held = Rider();
    if (!held) return;
    held->position = at;
    held->angle = angle;
}

void RideHold::Release(const Letting& how) {
    HXPlayer* const held = Rider();
    // Emptied first, so the hold has no rider while the player is handed back, and a second
    // Release does nothing.
    rider = nullptr;
    if (!held) return;
    held->ReturnToGeneralState(how.onGround);
    if (how.velocity) held->velocity = *how.velocity;
    Riders::GrantLaunchGuard(*held, how.invincibility);
}

bool RideHold::CarryAlong(Vec2 from, Vec2 to, float speed, float& progress) {
    const float length = Length(to - from);
    // With speed 10 over 200 pixels, a tick of deltaTime 1 adds 0.05, so the trip takes about 20
    // ticks. The length test also keeps a zero length out of the division.
    progress = length > 0 ? Clamp01(progress + speed / length * HXStage::deltaTime) : 1;
    Place(Lerp(from, to, progress));
    return progress >= 1;
}

void RideHold::ReleaseWithSpeed(Vec2 velocity, float groundVel) {
    HXPlayer* const held = Rider();
    if (!held) return;
    const bool onGround = held->onGround;
    Release({.onGround = std::nullopt});
    if (onGround) {
        held->groundVel = groundVel;
    } else {
        held->velocity = velocity;
    }
}

}  // namespace headlong
