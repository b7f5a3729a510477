/*
 * Carries a player on a missile's back through `hold`. Board takes the player and notes how far
 * along the missile they stood, PlaceRider has to be called again and again to pose them and move
 * them with it, and SetDown hands them back; those last two do nothing without a rider. Flicker
 * animates the jet from its own running angle.
 */
#include "game/stage_objects/as/as_missile_seat.hpp"

#include <cmath>

#include "engine/scene/object.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFlickerSpeed = 80;  ///< Degrees per tick.
constexpr float kFlameStretch = 0.5f;
constexpr float kFlameWidth = 0.4f;
constexpr float kFlameNarrowing = 0.2f;

}  // namespace

bool MissileSeat::MayBoard(const HXPlayer& player) {
    return !player.IsKOdUnrecoverably() && !player.IsKOdOrRecovering() && !player.IsIn(&HXPlayer::State_Ball);
}

void MissileSeat::Board(HXPlayer& player, const HXBaseObject& missile) {
    hold.Take(player);
    // Only x is measured: y keeps its preset height, wherever along the back the player boarded.
    playerOffset.x = player.position.x - missile.position.x;
}

void MissileSeat::PlaceRider(const HXBaseObject& missile) {
    HXPlayer* const rider = hold.Rider();
    if (!rider) return;
    rider->SetPlayerAnimation(rider->Is(HXCharacterID::DADAZ) ? "Crouching_Pose" : "Crouching");
    rider->direction = FACING_RIGHT;
    hold.Place(Vec2(missile.object->Position()) + Rotated(playerOffset, missile.angle), missile.angle);
    // Slid after placing, so the first placement is where the player boarded. Boarding 30 pixels
    // off reaches the middle in 10 ticks.
    playerOffset.x = MoveTowards(playerOffset.x, 0, kSlideToMiddle * HXStage::deltaTime);
}

void MissileSeat::SetDown() {
    HXPlayer* const rider = hold.Rider();
    if (!rider) return;
    hold.Release({.velocity = Vec2(0), .onGround = true});
    rider->groundVel = 0;
}

void MissileSeat::Flicker(const Ref<Object>& jetFlame) {
    if (!jetFlame) return;
    flameRotation += kFlickerSpeed * HXStage::deltaTime;
    if (flameRotation >= 360) flameRotation -= 360;
    const float s = std::sin(flameRotation * kDegToRad);
    // As `s` swings from -1 to 1 the length runs from 0.5 to 1.5 and the width from 0.6 to 0.2, so
    // the flame is thinnest when it is longest.
    jetFlame->SetLocalScale(1 + kFlameStretch * s, kFlameWidth - kFlameNarrowing * s);
}

void MissileSeat::ZoomOut() {
    if (hold.Rider() && HXCamera::stageCamera)
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                           HXCamera::ZoomPriority_High);
}

}  // namespace headlong
