/*
 * Carries one hero at a time through three states run from Tick: State_Default waits for a roll
 * along an entry floor, State_Entry pushes the roll to the middle, and State_Spiral moves the
 * rider by height, deriving the sideways place and the draw order from it. `hold` is taken twice,
 * first as a roll and then as a ride, and `speed` counts only during the ride. Each exit that
 * still has a rider restores that hero's draw order.
 */
#include "game/stage_objects/tg/tg_spiral_slide.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kRollIn = 0.1f;  ///< Pixels per tick per tick, towards the middle.
constexpr float kFrontAndBack = -3;
constexpr float kMiddleLayer = 5;

void SetSortingOrder(HXPlayer& player, int order) {
    if (player.render) player.render->sortingOrder = order;
    if (player.childRender) player.childRender->sortingOrder = order;
}

}  // namespace

DESCRIBE_CLASS(TGSpiralSlide, HXBaseObject) {
    FIELDS(entryTop, entryBottom, range, rangeOffset, floorHeight, spiralWidth, spiralHeight, angleOffset,
           sfxEnter);
}

void TGSpiralSlide::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!entryTop || !entryBottom) where.Report("a spiral slide needs both its entry floors");
    if (range <= 0) where.ReportAt("range", "a spiral slide needs a height to ride");
    if (spiralHeight <= 0) where.ReportAt("spiralHeight", "a turn of the spiral needs a height");
}

void TGSpiralSlide::Begin() {
    state = &TGSpiralSlide::State_Default;
    StageObject::Begin();
    object->SetActive(false);
}

void TGSpiralSlide::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
}

bool TGSpiralSlide::Enters(const HXPlayer& player) const {
    if (player.IsKOdUnrecoverably() || player.IsKOdOrRecovering()) return false;
    if (player.position.x == position.x || !player.colliderGround) return false;
    const bool onTop = player.colliderGround == entryTop;
    const bool onBottom = player.colliderGround == entryBottom;
    const float v = player.groundVel;
    // Positive `groundVel` is to the right: a left-facing slide is entered rightwards on the top
    // floor and leftwards on the bottom one, a right-facing slide the other way round.
    if (direction == FACING_LEFT) return (onTop && v > 0) || (onBottom && v < 0);
    return (onTop && v < 0) || (onBottom && v > 0);
}

// Only the first hero to roll in rides; a second in the same tick is left its own.
void TGSpiralSlide::State_Default() {
    fidgetTimer = 0;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!Enters(player)) continue;
        Take(player);
        return;
    }
}

void TGSpiralSlide::Take(HXPlayer& player) {
    // Read before the halving below and before the hold takes the hero, then written back to
    // `groundVel`, so that neither changes the speed of the roll.
    const float rolling = player.onGround ? player.groundVel : player.velocity.x;
    if (player.IsIn(&HXPlayer::State_Zeriv_Blink)) player.velocity *= 0.5f;
    hold.Take(player, HXPlayer::HoldFor::Roll);
    // It rolls in along the entry floor, so it stays on the ground with its speed.
    player.onGround = true;
    player.groundVel = rolling;
    player.Action_StopSound();
    targetDir = player.position.x < position.x ? FACING_RIGHT : FACING_LEFT;
    player.direction = targetDir;
    SetSortingOrder(player, kBehind);
    state = &TGSpiralSlide::State_Entry;
    HXAudio::PlaySfx(sfxEnter);
}

void TGSpiralSlide::LetGo(HXPlayer& rider) {
    SetSortingOrder(rider, kOwnSortingOrder);
    if (rider.IsKOdOrRecovering()) rider.ReturnToGeneralState();
    hold.LetGoIfTaken();
    state = &TGSpiralSlide::State_Default;
}

void TGSpiralSlide::State_Entry() {
    HXPlayer* const rider = hold.Rider();
    if (!rider) {
        state = &TGSpiralSlide::State_Default;
        return;
    }
    if (!hold.InHeldState()) return LetGo(*rider);
    const float dt = HXStage::deltaTime;
    fidgetTimer += dt;
    rider->SetPlayerAnimation("Rolling");
    bool arrived = false;
    if (targetDir == FACING_RIGHT) {
        // The least value of 0.1 turns round at once a hero who is rolling away from the middle: a
        // `groundVel` of -5 becomes 0.1, not -4.9.
        rider->groundVel = std::max(rider->groundVel + kRollIn * dt, kRollIn);
        arrived = rider->position.x >= position.x;
    } else {
        rider->groundVel = std::min(rider->groundVel - kRollIn * dt, -kRollIn);
        arrived = rider->position.x <= position.x;
    }
    if (arrived || fidgetTimer > kEntryTicks) return StartRide(*rider);
    const bool onEntry = rider->colliderGround == entryTop || rider->colliderGround == entryBottom;
    if (!onEntry && rider->velocity.y <= 0) {
        // It rolled off the entry floors before it came to the middle.
        SetSortingOrder(*rider, kOwnSortingOrder);
        hold.Release({.onGround = true});
        state = &TGSpiralSlide::State_Default;
    }
}

void TGSpiralSlide::StartRide(HXPlayer& rider) {
    const float a = rider.onGround ? rider.groundVel : rider.velocity.x;
    const bool right = rider.position.x > position.x;
    hold.Take(rider, HXPlayer::HoldFor::Ride);
    // The roll's speed past the middle becomes the climb or fall: from the top, moving right at 5
    // and past the middle gives -5, and at 1 gives -3. A roll timed out short of the middle has
    // the opposite sign and so gets the least speed.
    if (rider.position.y > position.y) {
        speed = std::min(right ? -a : a, -kLeastSpeed);
    } else {
        speed = std::max(right ? a : -a, kLeastSpeed);
    }
    rider.groundVel = 0;
    rider.onGround = false;
    state = &TGSpiralSlide::State_Spiral;
}

void TGSpiralSlide::State_Spiral() {
    HXPlayer* const rider = hold.Rider();
    if (!rider) {
        state = &TGSpiralSlide::State_Default;
        speed = 0;
        return;
    }
    if (!hold.InHeldState()) {
        LetGo(*rider);
        speed = 0;
        return;
    }
    const float dt = HXStage::deltaTime;
    rider->SetPlayerAnimation("Rolling");
    // A climb begun at 3 loses 0.05 a tick, stops after 60 ticks if nothing ends it sooner, and
    // falls back as a descent.
    speed = std::max(speed - kPull * dt, kFastestFall);
    const float y = std::max(rider->position.y + speed * dt, position.y + floorHeight - rider->halfHeight);
    // With the default height of 160, a pixel is 2.25 degrees. At no offset, 40 pixels below the
    // object is 90 degrees: a full swing of 104 and order 5. Level with the object the swing is 0
    // and the order 2; half a turn away the order is 8.
    const float t = Remainder((position.y - y + angleOffset) * (360 / spiralHeight), 360);
    const float swing = SinDeg(t) * spiralWidth;
    hold.Place({direction == FACING_RIGHT ? position.x - swing : position.x + swing, y}, rider->angle);
    SetSortingOrder(*rider, ToInt(CosDeg(t) * kFrontAndBack + kMiddleLayer));
    // Follows the direction of the swing: falling at 5 through 0 degrees gives 10, which
    // Action_Dismount negates for a right-facing slide just as the placing above is mirrored.
    const float xSpeed = CosDeg(t) * speed * -2;
    if (rider->input.jumpPress) return Action_Dismount(xSpeed, true);
    // Testing the sign of `speed` lets a ride start beyond the end that it is moving away from.
    const bool belowRange = speed < 0 && y < position.y + rangeOffset - range;
    const bool aboveRange = speed > 0 && y > position.y + rangeOffset + range;
    if (belowRange || aboveRange) Action_Dismount(xSpeed, false);
}

void TGSpiralSlide::Action_Dismount(float xSpeed, bool jump) {
    HXPlayer* const rider = hold.Rider();
    state = &TGSpiralSlide::State_Default;
    if (!rider) return;
    SetSortingOrder(*rider, kOwnSortingOrder);
    if (direction == FACING_RIGHT) xSpeed = -xSpeed;
    rider->groundVel = xSpeed;
    hold.Release({.velocity = Vec2(xSpeed, rider->velocity.y), .onGround = {}});
    if (jump && !rider->IsKOdOrRecovering()) rider->Action_Jump();
}

// A descent ends at its foot by itself; a climb is best left as it slows near the top, going ahead.
RideHint TGSpiralSlide::RideFor(const HXPlayer& hero, int /*heldTicks*/) {
    if (TargetPlayer() != &hero) return {};
    // At a loss of 0.05 a tick, a speed under 1 marks the last 20 ticks or so of a climb.
    return {.holds = true, .leap = state == &TGSpiralSlide::State_Spiral && speed > 0 && speed < 1};
}

}  // namespace headlong
