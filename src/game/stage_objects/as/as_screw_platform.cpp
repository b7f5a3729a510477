/*
 * Sinks a platform's collider under its riders and turns the screw's frames to match. Tick draws
 * the current frame first, then Weigh lowers the riders and reports the lift, and Sink moves the
 * surface; with nobody on it, the surface goes back to rest. The constant kind turns with the
 * shared platform timer, the driven kind by its own `turnSpeed`, which riders raise and an empty
 * screw loses.
 */
#include "game/stage_objects/as/as_screw_platform.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTimerPerFrame = 2.25f;  ///< Of the shared platform timer.
constexpr float kFixedSink = 2;          ///< Pixels per tick.
constexpr float kSpinUp = 0.2f;          ///< Pixels per tick per tick, for each player on it.
constexpr float kSpinDown = 0.05f;
constexpr float kFramesPerPixel = 0.25f;
constexpr float kSensorReach = 12;  ///< A player's ground sensors meet the surface this far down.
constexpr int kGroundSensors = 5;
constexpr float kNoLift = -1;  ///< Less than any lift: unweighted.

}  // namespace

DESCRIBE_CLASS(ASScrewPlatform, HXBaseObject) {
    FIELDS(alwaysTurning, frames, frameOffset);
}

void ASScrewPlatform::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (frames.empty()) where.ReportAt("frames", "a screw needs `frames` to turn through");
}

void ASScrewPlatform::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    colliderPlatform = object->Get<Collider>();
    StageObject::Begin();
}

void ASScrewPlatform::Tick() {
    if (!HXStage::objectsRegistered) return;
    ShowTheTurn();
    const std::optional<float> lift = Weigh();
    if (!lift) return;
    if (!alwaysTurning) {
        animOffset += turnSpeed * kFramesPerPixel * HXStage::deltaTime;
        const float n = static_cast<float>(frames.Count());
        if (animOffset >= n) animOffset -= n;
    }
    if (*lift > kNoLift) return Sink(*lift);
    colliderPlatform->SetOffset({0, kRestOffset});
    // Ten ticks of one player bring the speed to 2, which takes 40 empty ticks to lose.
    if (!alwaysTurning) turnSpeed = Max(turnSpeed - kSpinDown * HXStage::deltaTime, 0.0f);
}

void ASScrewPlatform::ShowTheTurn() {
    const int step = alwaysTurning ? static_cast<int>(HXStage::platformTimer / kTimerPerFrame)
                                   : static_cast<int>(animOffset);
    const int n = frames.Count();
    // The second modulo keeps the index in range for a negative `frameOffset`: -3 with 8 frames
    // and no steps gives -3, then 5.
    spriteRenderer->sprite = frames[((frameOffset + step) % n + n) % n];
}

std::optional<float> ASScrewPlatform::Weigh() {
    // Three kinds of answer come out: empty stops the tick, -1 means nobody is on it, and 0 or
    // more means weight, with the extra sink in pixels.
    float lift = kNoLift;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) return std::nullopt;
        if (!player.onGround) continue;
        if (player.colliderGround == colliderPlatform) {
            if (!alwaysTurning) turnSpeed += kSpinUp * HXStage::deltaTime;
            player.position.y -= (alwaysTurning ? kFixedSink : turnSpeed) * HXStage::deltaTime;
            lift = Max(lift, 0.0f);
            continue;
        }
        for (int i = 0; i < kGroundSensors; ++i) {
            const HXSensor& sensor = player.collisionSensors[i];
            // A player whose sensors touch the surface without standing on it counts too: a
            // distance of 9 gives a lift of 3.
            if (sensor.collision && sensor.result.collider == colliderPlatform)
                lift = Max(kSensorReach - sensor.result.distance, Max(lift, 0.0f));
        }
    }
    return lift;
}

// The surface sinks with its riders, and springs back up a turn of the thread.
void ASScrewPlatform::Sink(float lift) {
    const float sink = (alwaysTurning ? kFixedSink : turnSpeed) * HXStage::deltaTime + lift;
    float y = colliderPlatform->Offset().y - sink;
    // At 2 pixels a tick without lift, 28 ticks take the surface from 24 to -32, and the next one
    // springs it back to 24.
    if (y < kLowestOffset) y = kRestOffset;
    colliderPlatform->SetOffset({0, y});
}

}  // namespace headlong
