/*
 * Moves a plate between rest and flight on the stage's shared platform clock and holds at most one
 * hero on it. Each tick moves the plate first and then places the rider, so the rider sits at this
 * tick's position. Only a plate without a rider counts down its cooldown and looks for someone to
 * catch.
 */
#include "game/stage_objects/go/go_plate_launcher.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(GOPlateLauncher, HXBaseObject) {
    FIELDS(hbTouch, launchFrequency, launchTimeOffset, launchSpeed, gravity, launchOnTouch);
}

void GOPlateLauncher::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (launchFrequency <= 0)
        where.ReportAt("launchFrequency", "a `launchFrequency` of 0 or less divides its beat by nothing");
}

void GOPlateLauncher::Begin() {
    angle = object->Angle();
    start = position;
    state = &GOPlateLauncher::State_Default;
    StageObject::Begin();
}

// An angle of 0 gives (0, 1) and 90 gives (-1, 0).
Vec2 GOPlateLauncher::Up() const {
    return {-SinDeg(angle), CosDeg(angle)};
}

// At 2 launches per 360 ticks with an offset of 30, the phases go 210, 30, 210: each is 180 after
// the last, wrapped at 360.
float GOPlateLauncher::NextLaunch() const {
    return Remainder(launchTimeOffset + lastLaunchTime + 360 / launchFrequency, 360);
}

void GOPlateLauncher::Launch() {
    // Read before `lastLaunchTime` changes, as it depends on it. The offset is taken off again
    // because `NextLaunch` adds it. A launch by touch uses up the coming beat in the same way, so
    // the plate stays in phase.
    const float next = NextLaunch();
    speed = launchSpeed;
    lastLaunchTime = next - launchTimeOffset;
    state = &GOPlateLauncher::State_Launch;
}

void GOPlateLauncher::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
    if (HXPlayer* rider = hold.Rider()) return HoldRider(*rider);
    if (cooldown > 0) cooldown -= HXStage::deltaTime;
    if (cooldown <= 0) CatchTheFirst();
}

// Only the first hero that it meets in a tick rides: a second would leave the first held for ever.
void GOPlateLauncher::CatchTheFirst() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering() || !HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch))
            continue;
        hold.Take(player, HXPlayer::HoldFor::Ride);
        player.velocity = {};
        hold.Place(position);
        // A plate caught in flight just carries on with its throw.
        if (launchOnTouch && state == &GOPlateLauncher::State_Default) Launch();
        return;
    }
}

void GOPlateLauncher::HoldRider(HXPlayer& rider) {
    rider.SetPlayerAnimation("Rolling");
    hold.Place(position);
    const bool letGo = rider.input.jumpPress || rider.input.attackPress || rider.input.specialPress;
    if (!letGo && !rider.IsKOdOrRecovering()) return;
    hold.Release({.velocity = Up() * launchSpeed});
    // Keeps the plate from catching the hero again while it is still leaving the box.
    cooldown = kReleaseCooldown;
}

void GOPlateLauncher::State_Default() {
    const float next = NextLaunch();
    // The clock may step past the exact phase, hence a window two ticks wide. A plate in flight at
    // its beat misses it and waits for that phase to come round again.
    if (HXStage::platformTimer >= next && HXStage::platformTimer <= next + 2 * HXStage::deltaTime) Launch();
}

void GOPlateLauncher::State_Launch() {
    // At a launch speed of 12 and gravity of -0.375, speed reaches 0 after 32 one-tick steps,
    // about 186 pixels up.
    speed = Max(speed + gravity * HXStage::deltaTime, kFastestFall);
    offset = Max(offset + speed * HXStage::deltaTime, 0.0f);
    position = start + Up() * offset;
    if (speed < 0 && offset <= 0) state = &GOPlateLauncher::State_Default;
}

// Off at the top of its throw, the highest that it carries.
RideHint GOPlateLauncher::RideFor(const HXPlayer& hero, int /*heldTicks*/) {
    if (Rider() != &hero) return {};
    return {.holds = true, .leap = state == &GOPlateLauncher::State_Launch && speed <= 0};
}

}  // namespace headlong
