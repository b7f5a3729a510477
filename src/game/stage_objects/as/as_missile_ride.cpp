/*
 * Takes a missile from its rack into the sky and leaves it there as a platform. The first boarding
 * opens the whole group: the boarded missile sets the others to the same state with staggered
 * waits, and from then on each runs its own launch. `launchTimer` serves twice, as a wait in the
 * rack and as the speed in flight. The seat holds the rider and is told to place him after the
 * missile has moved.
 */
#include "game/stage_objects/as/as_missile_ride.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kRackSwing = 0.5f;      ///< Degrees per tick.
// Tied to `kRackDown` and `kRackSwing`: from -50 degrees at 0.5 a tick, the rack is level after
// 100 ticks. Change one and the others must follow.
constexpr float kRackLevelTicks = 100;  ///< From down to level.
constexpr float kLaunchWait = 20;       ///< Ticks once the rack is level.
constexpr float kStagger = 10;          ///< Ticks between the launches of the missiles left behind.
constexpr float kClimbAccel = 1;        ///< Pixels per tick per tick.
constexpr float kTopSpeed = 30;         ///< Pixels per tick.
constexpr float kLevelling = 0.25f;     ///< Pixels per tick and degrees, per tick, above the height.

}  // namespace

DESCRIBE_CLASS(ASMissileRide, HXBaseObject) {
    FIELDS(hbTouch, parentObject, mask, jetFlame, targetHeight, removeWall, sfxRaise, sfxLaunch);
}

void ASMissileRide::Begin() {
    parentObject->SetAngle(kRackDown);
    angle = kRackDown + ANGLE_OFFSET;
    state = &ASMissileRide::State_Default;
    boxCollider = object->Get<Collider>();
    audioChannel = AudioCheck::CreateSource("ASMissileRideAudioSource", object);
    audioChannel->clip = sfxLaunch;
    audioChannel->playOnEnable = false;
    audioChannel->loop = true;
    StageObject::Begin();
}

void ASMissileRide::Tick() {
    if (!HXStage::objectsRegistered) return;
    audioChannel->volume = HXSaveManager::volumeSfx;
    state.Run(*this);
    if (mask) mask->SetLocalAngle(-ANGLE_OFFSET);
    if (jetFlame) jetFlame->SetLocalAngle(ANGLE_OFFSET);
    seat.Flicker(jetFlame);
}

void ASMissileRide::State_Default() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!MissileSeat::MayBoard(player)) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        StartRide(player);
    }
}

// Every other missile of the racks fires after it, in turn, also one that has flown and come to rest.
void ASMissileRide::StartRide(HXPlayer& rider) {
    seat.Board(rider, *this);
    state = &ASMissileRide::State_Open;
    // The reference is emptied as the wall is destroyed, so a later ride doesn't destroy it twice.
    if (removeWall) Destroy(std::exchange(removeWall, nullptr));
    int k = 0;
    for (ASMissileRide& other : Active()) {
        if (&other == this) continue;
        other.state = &ASMissileRide::State_Open;
        // The wait starts below zero: the second of the others begins at -20 and launches 20 ticks
        // after the ridden one.
        other.launchTimer = -kStagger * static_cast<float>(++k);
    }
    HXAudio::PlaySfx(sfxRaise);
}

void ASMissileRide::State_Open() {
    spawnTimer += HXStage::deltaTime;
    parentObject->SetAngle(Min(spawnTimer * kRackSwing + kRackDown, 0.0f));
    object->SetLocalAngle(ANGLE_OFFSET);
    seat.PlaceRider(*this);
    // With a `deltaTime` of 1, the wait starts counting on tick 101 and the ridden missile
    // launches on tick 121, when its timer passes 20.
    if (spawnTimer <= kRackLevelTicks) return;
    launchTimer += HXStage::deltaTime;
    if (launchTimer > kLaunchWait) Launch();
}

void ASMissileRide::Launch() {
    state = &ASMissileRide::State_Launch;
    if (jetFlame) jetFlame->SetActive(true);
    // From here on this is the speed; left at its waiting value, the missile would start at more
    // than 20 pixels per tick.
    launchTimer = 0;
    object->SetParent(nullptr);
    allowFloatPositions = false;
    // The rack has been carrying the object, so the flight takes its starting point from where the
    // object is now.
    position = Vec2(object->Position());
    angle = ANGLE_OFFSET;
    // A missile without a rider can't be stood on until Arrive turns its collider back on.
    if (boxCollider && !seat.hold.Rider()) boxCollider->SetEnabled(false);
    if (sfxLaunch) audioChannel->Play();
}

void ASMissileRide::PlayLoop() {
    if (!HXStage::IsPaused() && sfxLaunch && !audioChannel->IsPlaying()) audioChannel->Play();
}

void ASMissileRide::State_Launch() {
    PlayLoop();
    const float t = HXStage::deltaTime;
    float speed = launchTimer;
    if (position.y < targetHeight) {
        if (speed < kTopSpeed) speed = Min(speed + kClimbAccel * t, kTopSpeed);
    } else {
        // Levelling from 26.5 degrees at 0.25 a tick takes 106 ticks. From the top speed of 30,
        // 3.5 is left when the angle reaches 0. The missile goes on climbing meanwhile, so it
        // comes to rest above `targetHeight`.
        speed = Max(speed - kLevelling * t, 0.0f);
        angle = Max(angle - kLevelling * t, 0.0f);
        if (angle == 0) Arrive();
    }
    launchTimer = speed;
    velocity = HXCommon::CleanDirection(angle) * speed;
    position += velocity * t;
    const float z = object->Position().z;
    // Only the object is set on whole pixels. `position` keeps its fraction, without which slow
    // movement would be lost.
    object->SetPosition({std::floor(position.x), std::floor(position.y), z});
    seat.PlaceRider(*this);
    seat.ZoomOut();
}

// It stops dead the moment it flies level, whatever its speed.
void ASMissileRide::Arrive() {
    if (boxCollider) boxCollider->SetEnabled(true);
    // Moves the rider's last ground up to the missile.
    if (HXPlayer* const rider = seat.hold.Rider()) rider->lastGround = rider->position;
    seat.SetDown();
    state = &ASMissileRide::State_Rest;
    audioChannel->Stop();
}

}  // namespace headlong
