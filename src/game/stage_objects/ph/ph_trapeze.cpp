/*
 * Swings a bar about a pivot and carries a player on it. Swing moves ang by accel, which is the
 * turning speed, and Tick then places the bar, its arm and its rider from the new angle. A catch
 * turns the player's speed into accel, and SetLaunchSpeed turns accel back into a throw. After a
 * release, cooldown blocks new catches until the bar hangs still with nobody touching it.
 */
#include "game/stage_objects/ph/ph_trapeze.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kLeastThrow = 8;        ///< Pixels per tick.
constexpr float kThrowPerSwing = 0.7f;  ///< Of each degree per tick, per segment.
constexpr float kCatchShare = 0.5f;     ///< Of the player's speed, per segment, as degrees per tick.

}  // namespace

DESCRIBE_CLASS(PHTrapeze, HXBaseObject) {
    FIELDS(hbTouch, pfArm, segments, loopOnce, sfxSwing, gravity);
}

void PHTrapeze::Begin() {
    start = Vec2(object->Position());
    arm.clear();
    if (pfArm) {
        for (int i = 0; i < segments; ++i) arm.push_back(ChildSpriteOf(pfArm, *this));
    }
    StageObject::Begin();
    object->SetActive(false);
}

void PHTrapeze::Tick() {
    // Kept from 90 up to 450, with the seam at the top, so that comparing with kRest tells which
    // side of the bottom the bar is on. Past the top, 455 becomes 95 and gravity pulls the other
    // way.
    if (ang < 90) ang += 360;
    if (ang >= 450) ang -= 360;
    std::optional<Vec2> launch;
    if (Swing()) {
        // Must be read before accel and ang are reset below, or the throw would lose its swing.
        // The release itself waits until the rider has been placed.
        if (hold.Rider()) launch = SetLaunchSpeed();
        accel = 0;
        ang = kRest;
        activationMode = XY_RANGE;
    }
    position = start + Direction(ang) * ArmLength();
    LayArm();

    hold.LetGoIfTaken();
    if (HXPlayer* const rider = hold.Rider()) {
        hold.Place(position);
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                           HXCamera::ZoomPriority_Medium);
        if (rider->input.jumpPress) {
            ReleasePlayer(SetLaunchSpeed());
            return;
        }
    } else if (ang == kRest && accel == 0) {
        CatchTouching();
    }
    if (launch) ReleasePlayer(*launch);
}

bool PHTrapeze::Swing() {
    const float t = HXStage::deltaTime;
    const bool stopsAtBottom = loopOnce || !hold.Rider();
    if (ang > kRest || (ang == kRest && accel < 0)) {
        // A bar that comes to the bottom exactly, still moving, swings on through it.
        if (ang > kRest) accel -= gravity * t;
        ang += accel * t;
        return stopsAtBottom && ang <= kRest && accel < 0;
    }
    if (ang < kRest || accel > 0) {
        if (ang < kRest) accel += gravity * t;
        ang += accel * t;
        return stopsAtBottom && ang >= kRest && accel > 0;
    }
    return false;
}

void PHTrapeze::LayArm() {
    for (int i = 0; i < arm.Count(); ++i) {
        if (!arm[i]) continue;
        // The offsets count from the bar, so start - position leads back to the pivot, and segment
        // i lies i * 32 pixels out from there.
        const Vec2 offset = (start - position) + Direction(ang) * (static_cast<float>(i) * kSegmentLength);
        arm[i]->xOffset = offset.x;
        arm[i]->yOffset = offset.y;
    }
}

void PHTrapeze::CatchTouching() {
    bool stillTouched = false;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering()) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        // A thrown rider who still overlaps the bar keeps the cooldown going, so he is not caught
        // again at once.
        if (cooldown) {
            stillTouched = true;
            continue;
        }
        const float speed = player.onGround ? player.groundVel : player.velocity.x;
        // A speed of 10 on 4 segments gives 5 degrees per tick. A player with no sideways speed
        // just hangs there until a jump.
        accel = speed / (static_cast<float>(segments) * kCatchShare);
        hold.Take(player);
        player.SetPlayerAnimation("Rolling");
        player.jumpReleaseFlag = false;
        player.jumpAbilityFlag = false;
        activationMode = ALWAYS_ACTIVE;
        // This first step off the bottom is needed: from exactly kRest with accel above 0, the
        // next Swing would report an arrival, and a bar that swings once would throw its rider at
        // once.
        ang += accel;
        HXAudio::PlaySfx(sfxSwing);
        return;
    }
    if (!stillTouched) cooldown = false;
}

Vec2 PHTrapeze::SetLaunchSpeed() const {
    // At 5 degrees per tick on 4 segments this is 8 + 14 = 22. A negative accel makes the speed
    // negative, which turns the throw back along the same tangent.
    const float speed =
        (accel < 0 ? -kLeastThrow : kLeastThrow) + accel * static_cast<float>(segments) * kThrowPerSwing;
    return Direction(ang + 90) * speed;
}

void PHTrapeze::ReleasePlayer(Vec2 launchSpeed) {
    if (HXPlayer* const rider = hold.Rider()) {
        rider->SetPlayerAnimation("GuardAir");
        hold.Release({.velocity = launchSpeed, .onGround = false});
        rider->jumpReleaseFlag = false;
        rider->jumpAbilityFlag = false;
        rider->boostCount = 0;
        rider->airDrag = false;
        rider->onGround = false;
        rider->velocity = launchSpeed;
    }
    cooldown = true;
}

// Let go while the bar rises ahead, so that the throw goes on forward and up.
RideHint PHTrapeze::RideFor(const HXPlayer& hero, int heldTicks) {
    constexpr int kLetGoAfter = 40;  ///< Ticks held before a throw counts.
    if (TargetPlayer() != &hero) return {};
    // In this quarter the tangent points right and up: at 315 degrees the throw leaves at 45.
    return {.holds = true, .leap = heldTicks > kLetGoAfter && accel > 0 && ang > kRest && ang < 360};
}

}  // namespace headlong
