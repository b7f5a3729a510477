/*
 * Blows a column of wind from a fan that can face any way and moves the heroes caught in it. Begin
 * turns windRange and windWidth into the hit box and stores the wrapped angle, from which both
 * dust and wind take their direction. Once the stage's objects are registered, Tick spins the
 * rotors, blows dust and hands heroes in the column to Blow. Blow calls Lift before Push, and Push
 * depends on that order.
 */
#include "game/stage_objects/sb/sb_turbine.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/dust.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(SBTurbine, HXBaseObject) {
    FIELDS(turbine, rotSpeeds, windRange, windWidth, maxSpeed, groundPush);
}

void SBTurbine::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (rotSpeeds.size() != turbine.size())
        where.ReportAt("rotSpeeds",
                       fmt::format("one speed for each of the {} rotor parts of `turbine`, not {}",
                                   turbine.size(), rotSpeeds.size()));
    if (windRange <= 0) where.ReportAt("windRange", "the column of wind needs a length above 0");
    if (windWidth <= 0) where.ReportAt("windWidth", "the column of wind needs a width above 0");
}

void SBTurbine::Begin() {
    hbTouch = {.left = -windWidth, .top = windRange, .right = windWidth, .bottom = 0, .enabled = true};
    angle = WrapAngle(object->Angle());
    StageObject::Begin();
}

void SBTurbine::Tick() {
    if (!HXStage::objectsRegistered) return;
    SpinRotors();
    BlowDust();
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably() || player.IsIn(&HXPlayer::State_Hanging, &HXPlayer::State_Ball))
            continue;
        if (HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) Blow(player);
    }
}

void SBTurbine::SpinRotors() {
    for (std::size_t i = 0; i < turbine.size() && i < rotSpeeds.size(); ++i) {
        const Ref<Object>& part = turbine[i];
        part->SetLocalAngle(part->LocalAngle() + rotSpeeds[i] * HXStage::deltaTime);
    }
}

// A puff from somewhere across the fan's mouth, carried to the column's end; a fan mirrored by its first
// part mirrors its dust too.
void SBTurbine::BlowDust() {
    debrisTimer += HXStage::deltaTime;
    // At a deltaTime of 1 the timer passes 1, 2 and 3 without a puff and blows one at 4, since
    // reaching kDustEvery exactly is not enough.
    if (debrisTimer <= kDustEvery) return;
    debrisTimer = 0;
    const Vec2 across = Rotated(Vec2(Random::Float(-windWidth, windWidth), 0), angle);
    Vec2 flight = Direction(angle + 90) * (windRange / kDustCrossing);
    if (object->ChildCount() > 0) flight.x *= object->Child(0)->LocalScale().x;
    Dust::Blow({.at = position + across, .velocity = flight});
}

// Strongest at the fan, a fifth of the column out, and gone at its end.
float SBTurbine::Reach(Vec2 at) const {
    // Divides by windRange, so that must be above 0. With maxSpeed 2 the floor of 0.2 limits the
    // wind to 0.8 * 2 = 1.6, and halfway out it is 1.
    return Clamp(Length(at - position) / windRange, kNearest, 1);
}

Vec2 SBTurbine::WindAt(Vec2 at) const {
    return Direction(angle + 90) * ((1 - Reach(at)) * maxSpeed);
}

void SBTurbine::Blow(HXPlayer& player) const {
    const Vec2 wind = WindAt(player.position);
    // With a range of 128 and maxSpeed 2, an upright fan lifts to just under 96 pixels: there the
    // wind is (1 - 0.75) * 2 = 0.5, which no longer beats kLeastLift.
    if (Abs(wind.y) > kLeastLift) Lift(player, wind.y);
    // The exact angles 0 and 180 are forced to 0 across, so a trace of x left by rounding in
    // Direction cannot set off Push.
    const float across = angle == 0 || angle == 180 ? 0 : wind.x;
    if (across != 0 && !player.colliderWall) Push(player, across, Reach(player.position));
}

void SBTurbine::Lift(HXPlayer& player, float up) const {
    if (!player.IsKOdOrRecovering()) {
        if (player.IsIn(&HXPlayer::State_Ground)) {
            player.ReleaseIntoAir();
        } else if (player.currentAnimation == "Jumping" && player.velocity.y > 0 && !player.onGround) {
            player.SetPlayerAnimation("Spring");
        }
    }
    player.onGround = false;
    player.jumpReleaseFlag = player.jumpAbilityFlag = false;
    player.boostCount = 0;
    player.velocity.y += up * kWindShare * HXStage::deltaTime;
}

// The hero stands `k` of the way out along the column.
void SBTurbine::Push(HXPlayer& player, float across, float k) const {
    const float f = across * kWindShare;
    // A slanted fan strong enough to lift has already had onGround cleared by Lift, so its
    // sideways share lands here, on the air speed.
    if (!player.onGround || !groundPush) {
        player.velocity.x += f * HXStage::deltaTime;
        return;
    }
    player.groundVel += f * HXStage::deltaTime;
    const bool withTheWind = across > 0 ? player.groundVel > 0 : player.groundVel < 0;
    if (Abs(across) <= kLeastLift || !withTheWind) return;
    // Set afresh, not added up, so it weakens as the hero is carried out: 12.8 ticks at k 0.2, 8
    // at 0.5.
    player.inputLock = (1 - k) * kLockTicks;
    player.groundVel += f;
    player.direction = across > 0 ? FACING_RIGHT : FACING_LEFT;
}

}  // namespace headlong
