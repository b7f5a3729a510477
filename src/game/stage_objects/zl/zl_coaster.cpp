/*
 * Drives a train whose head alone meets the terrain, while each car eases towards a place behind
 * the one in front. A tick settles the head's speed, moves it, pulls the cars along and only then
 * seats the riders, so a rider is placed on this tick's car positions. One `hold` serves the whole
 * train, which therefore takes one hero at a time; the hero's `targetGimmick` tells which seat is
 * taken.
 */
#include "game/stage_objects/zl/zl_coaster.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "game/gimmicks/zones/plane_switcher.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kMostSpeed = 24;          ///< Pixels per tick, either way, whatever the top speed.
constexpr float kSteepSlope = 0.234375f;  ///< Slope pull at speed, per tick.
constexpr float kGentleSlope = 0.115722f;
constexpr float kFastestFall = -24;
constexpr float kCarLag = 0.3f;                ///< Share of the way to its place that a car closes each tick.
constexpr std::uint32_t kSwitchedPlane = 512;  ///< The back plane: a switcher puts the train there for good.

}  // namespace

DESCRIBE_CLASS(ZLCoaster, HXBaseObject) {
    FIELDS(coasterCars, moving, topSpeed, gravityStrength, passengerOffset, acceleration);
}

void ZLCoaster::CheckContent(const Node& where) const {
    // The head is tested for boarding inside the loop over the cars, so without cars it takes
    // nobody either.
    if (coasterCars.empty()) where.Report("a coaster needs its `coasterCars`, or nobody can ever board it");
}

void ZLCoaster::Begin() {
    StageObject::Begin();
    // The activation by range switches it on when the view comes near.
    object->SetActive(false);
}

void ZLCoaster::Tick() {
    scale.x = direction == FACING_RIGHT ? 1 : -1;
    // Uses the ground angle left by the last move; the head catches up with a change of slope one
    // tick later.
    angle = groundAngle;
    ApplySlope();
    velocity.y = std::max(velocity.y + gravityStrength * HXStage::deltaTime, kFastestFall);
    quadrant = QUADRANT_FLOOR;
    if (moving) Drive();
    Process360Movement();
    // In the air there is no slope to follow, so the head points along its flight.
    if (!onGround) angle = Atan2Deg(velocity.y, velocity.x);

    // Order matters: each car follows one that has already moved this tick, and car 0 follows the
    // head.
    for (int i = 0; i < coasterCars.Count(); ++i)
        DelayedMovement(i == 0 ? static_cast<const HXBaseObject&>(*this) : *coasterCars[i - 1],
                        *coasterCars[i]);

    hold.LetGoIfTaken();
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) continue;
        for (const Ref<HXBaseObject>& car : coasterCars) BoardOrCarry(player, *car);
    }
}

// Uphill slows and downhill speeds up. At speed 10 on a 30 degree climb the sine is 0.5 and a tick
// costs about 0.058; at 24, which counts as fast, about 0.117.
void ZLCoaster::ApplySlope() {
    const float pull = SinDeg(groundAngle) * HXStage::deltaTime;
    // Backwards, every speed counts as fast against a positive top speed.
    if (groundVel > 0) {
        groundVel += pull * -(groundVel >= topSpeed ? kSteepSlope : kGentleSlope);
        groundVel = std::min(groundVel, kMostSpeed);
    } else {
        groundVel += pull * -(groundVel <= topSpeed ? kSteepSlope : kGentleSlope);
        groundVel = std::max(groundVel, -kMostSpeed);
    }
}

void ZLCoaster::Drive() {
    // The drive weakens with the slope: 0.375 a tick on the level, half that at 60 degrees. From
    // rest on level track, 24 is reached in 64 ticks.
    const float push = CosDeg(groundAngle) * acceleration * HXStage::deltaTime;
    if (direction == FACING_LEFT && groundVel > -topSpeed) groundVel -= push;
    if (direction == FACING_RIGHT && groundVel < topSpeed) groundVel += push;
    if (!PlaneSwitcher::IsRegistered()) return;
    for (const PlaneSwitcher& switcher : PlaneSwitcher::Active()) {
        // `xsize` and `ysize` reach from the centre to each side, so the zone is twice as wide and
        // high as they say.
        if (Abs(position.x - switcher.position.x) < switcher.xsize &&
            Abs(position.y - switcher.position.y) < switcher.ysize)
            collisionLayer = kSwitchedPlane;
    }
}

void ZLCoaster::DelayedMovement(const HXBaseObject& prevFollower, HXBaseObject& follower) const {
    const float v = groundVel / 10;
    // Faster, the cars close up.
    const float k = std::max(Abs(v * v * v + v), 1.0f);
    const Vec2 target = prevFollower.object->World() * Vec2(-kCarGap / k, 0);
    // The clamp stops a long tick from throwing the car past its place: a `deltaTime` of 4 would
    // give 1.2.
    follower.position += (target - follower.position) * std::clamp(HXStage::deltaTime * kCarLag, 0.0f, 1.0f);
    const Vec2 toward = prevFollower.position - follower.position;
    follower.angle = Atan2Deg(toward.y, toward.x);
}

// Runs once for each car and hero. A hero in State_Ball who is not this train's rider is left
// alone; any other may board if falling while the hold is free. Where a car and the head are both
// in reach, the car wins.
void ZLCoaster::BoardOrCarry(HXPlayer& player, HXBaseObject& car) {
    const bool seated = hold.Rider() == &player && hold.InHeldState();
    if (!player.IsIn(&HXPlayer::State_Ball)) {
        if (hold || player.velocity.y >= 0 || player.IsKOdOrRecovering()) return;
        const auto within = [&](const HXBaseObject& seat) {
            const Vec2 off = player.position - Vec2(seat.object->Position());
            return Abs(off.x) < kBoardReach && Abs(off.y) < kBoardReach;
        };
        if (within(car)) {
            AddPassenger(player, car);
        } else if (within(*this)) {
            AddPassenger(player, *this);
        }
    } else if (seated && (player.targetGimmick == &car || player.targetGimmick == this)) {
        Carry(player, *player.targetGimmick);
    }
}

void ZLCoaster::AddPassenger(HXPlayer& player, HXBaseObject& car) {
    hold.Take(player);
    player.SetPlayerAnimation("Sit");
    player.targetGimmick = &car;
    moving = true;
}

void ZLCoaster::Carry(HXPlayer& player, const HXBaseObject& seat) {
    const float r = seat.object->Angle();
    hold.Place(Vec2(seat.object->Position()) + Rotated(passengerOffset, r), r);
    player.direction = direction;
    if (!player.input.jumpPress || player.IsKOdOrRecovering()) return;
    // Cleared along with the hold, or RideFor() would still take the hero for a passenger.
    player.targetGimmick = nullptr;
    hold.Release();
    player.Action_Jump();
}

// Out once the train has run to its buffer.
RideHint ZLCoaster::RideFor(const HXPlayer& hero, int heldTicks) {
    // A train boarded at rest is still below 0.5 after its first push of 0.375, and without the
    // wait that would look like the end of the ride.
    constexpr int kSettle = 60;  ///< Ticks aboard before its stopping counts.
    bool aboard = hero.targetGimmick == this;
    for (const Ref<HXBaseObject>& car : coasterCars) aboard = aboard || hero.targetGimmick == car;
    if (!aboard) return {};
    return {.holds = true, .leap = heldTicks > kSettle && Abs(groundVel) < 0.5f};
}

}  // namespace headlong
