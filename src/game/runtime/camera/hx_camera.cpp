/*
 * Moves the stage camera once per late tick: hotspot requests are settled first, then the view's
 * centre is dragged after the target, and look, boundaries and zoom each take a step towards their
 * goals. Goals and current values are separate fields, such as newXboundaryL and xBoundaryL, so a
 * setter can be called at any time and the tick does the moving. Zoom requests, lookOffsetY and
 * targetHeadroom are used up by one update and must be written again for the next. World y grows
 * upwards, so the top boundary is the larger number.
 */
#include "game/runtime/camera/hx_camera.hpp"

#include "engine/math/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/runtime/stage_player.hpp"

namespace headlong {
namespace {

constexpr float kEasing = 0.1f;  ///< The share of what is left that is covered in a tick.
constexpr float kSlowestSlackRecovery = 0.5f;
constexpr float kSlackGlideTicks = 30;
constexpr float kSlowestSlackGlide = 1.0f / 6;
constexpr float kLookSpeedX = 3;
constexpr float lookSmoothingMinLimit = 0.25f;
constexpr float kSlowestBoundary = 0.25f;
constexpr float kStrongestShake = 30;
constexpr float kFaintestShake = 0.001f;
constexpr float kWidestZoom = 1.5f;

// Moves the centre only as far as needed to keep the target in the dead zone. With the centre at
// 100 and a slack of 24, a target at 120 allows 96 to 144 and nothing moves; a target at 130
// allows 106 to 154 and the centre goes to 106. Abs is needed because SetCameraTarget and AddSlack
// can store negative slack.
float FollowAxis(float followed, float target, float slack) {
    return Clamp(followed, target - Abs(slack), target + Abs(slack));
}

// Without a maximum step the wanted look is taken at once. With one, a step of 0 still counts as
// lookSmoothingMinLimit, so the look cannot get stuck.
float HotspotLook(float look, float wanted, bool hasMaxStep, float maxStep) {
    return hasMaxStep ? MoveTowards(look, wanted, Max(maxStep, lookSmoothingMinLimit) * StageTime::deltaTime)
                      : wanted;
}

/// Moves the two ends of one axis of the view inside two boundaries.
void ClampSpan(float& low, float& high, float size, float lowest, float highest) {
    // The low end is tested first and wins when both stick out. The far end is cut as well, so the
    // span shrinks if the boundaries are closer together than size: a low of -10 with size 640 and
    // boundaries 0 and 500 gives 0 to 500.
    if (low < lowest) {
        low = lowest;
        high = Min(lowest + size, highest);
    } else if (high > highest) {
        high = highest;
        low = Max(highest - size, lowest);
    }
}

}  // namespace

void HXCamera::LateTick() {
    UpdateCameraHotspotsIgnoreRequests();
    ProcessCameraHotspotRequests();
    UpdateCamera();
}

void HXCamera::UpdateCamera() {
    if (target) Follow();
    if (targetPlayer) {
        if (!targetPlayer->manualCamera) LookAhead(*targetPlayer);
        RecoverSlack();
        KeepInsideBoundaries(*targetPlayer);
    } else if (target) {
        GlideSlack();
    }
    // The order matters from here on: FitView reads the look, boundaries and zoom of this tick,
    // and PlaceLayers reads the rectangle that FitView leaves.
    UpdateShake();
    SmoothLook();
    MoveBoundaries();
    UpdateZoom();
    FitView();
    PlaceLayers();
}

void HXCamera::Follow() {
    xpos = FollowAxis(xpos, target->position.x, xSlackActual);
    ypos = FollowAxis(ypos, target->position.y, ySlackActual);
}

void HXCamera::LookAhead(const StagePlayer& player) {
    const float speed = player.onGround ? player.groundVel : player.velocity.x;
    // At top speed the view looks ahead along the ground's slope, or level in the air. SmoothLook
    // clears lookOffsetY each tick, so it has to be set here again for as long as the speed lasts.
    if (Abs(speed) >= player.topSpeed) {
        const Vec2 ahead =
            (player.onGround ? Direction(player.groundAngle) : Vec2(1, 0)) * (Sign(speed) * lookAheadSize);
        lookOffsetX = ahead.x;
        lookOffsetY = ahead.y / 2;
    } else if (player.onGround || Abs(speed) < player.topSpeed / 2) {
        // In the air, between half and full top speed, neither branch runs and the last
        // lookOffsetX stays, so a jump that loses a little speed does not swing the view back.
        lookOffsetX = 0;
    }
}

void HXCamera::RecoverSlack() {
    // The constant part lets a slack of 0 grow back to its resting width; a purely proportional
    // step would be 0 there.
    const float step =
        (Abs(xSlackActual) * kEasing * StageTime::frame + kSlowestSlackRecovery) * StageTime::deltaTime;
    xSlackActual = MoveTowards(xSlackActual, xSlack, step);
    ySlackActual = MoveTowards(ySlackActual, ySlack, step);
}

void HXCamera::GlideSlack() {
    // For a target that is no player the dead zone closes completely, so the view ends up centred
    // on it. The lower limit on the step makes it arrive instead of creeping ever closer.
    for (float* slack : {&xSlackActual, &ySlackActual}) {
        *slack = MoveTowards(
            *slack, 0, Max(Abs(*slack) / (StageTime::frameScale * kSlackGlideTicks), kSlowestSlackGlide));
    }
}

// Tests against the goals, not the moving boundaries, so the player is held at the final place
// while the view is still on its way. The right side is handled after the left and wins if the
// player fits between neither.
void HXCamera::KeepInsideBoundaries(StagePlayer& player) const {
    const Vec2 before = player.position;
    const auto stopAt = [&](float x) {
        player.position.x = x;
        player.velocity.x = player.groundVel = 0;
    };
    if (enforceBoundaryL && newXboundaryL > player.position.x - player.halfWidth)
        stopAt(newXboundaryL + player.halfWidth);
    if (enforceBoundaryR && newXboundaryR < player.position.x + player.halfWidth)
        stopAt(newXboundaryR - player.halfWidth);
    // The player may leave by a whole body: with a boundary at 0 and a halfHeight of 20 the centre
    // stops at 20. Only upward speed is removed, so a fall goes on undisturbed.
    if (enforceBoundaryT && player.position.y > newYboundaryT + player.halfHeight) {
        player.position.y = newYboundaryT + player.halfHeight;
        player.velocity.y = Min(player.velocity.y, 0);
    }
    if (enforceBoundaryB) player.position.y = Max(player.position.y, newYboundaryB - player.halfHeight);

    // Its own late step is over, and it would be drawn outside for a frame.
    if (player.position != before && !player.allowFloatPositions) player.UpdateTransform();
}

void HXCamera::UpdateShake() {
    screenShake = Max(screenShake - StageTime::deltaTime, 0);
    shakeX = shakeY = 0;
    if (screenShake == 0 || screenShakeModifier < kFaintestShake) return;
    // The reach is constant while 30 or more ticks are left and then fades: 40 ticks at a modifier
    // of 1 give 15 pixels either way, 10 ticks give 5.
    const float reach = Min(screenShake, kStrongestShake) / 2 * screenShakeModifier;
    shakeX = Random::Float(-reach, reach);
    shakeY = Random::Float(-reach, reach);
}

void HXCamera::SmoothLook() {
    const HXCameraHotspot* hotspot = currentHotspot.Get();
    // The hotspot's own steps apply only while TurnTowardsTarget has set manualCamera; otherwise
    // both axes use the default ones.
    const bool followsHotspot = hotspot && hotspot->HasLiveTarget() &&
                                !hotspot->useDefaultCameraStepsWhenFollowing && targetPlayer &&
                                targetPlayer->manualCamera;
    if (followsHotspot && hotspot->followTargetX) {
        lookX = HotspotLook(lookX, lookOffsetX, hotspot->hasFollowMaxStepX, hotspot->followMaxStepX);
    } else {
        lookX = MoveTowards(lookX, lookOffsetX, kLookSpeedX * StageTime::deltaTime);
    }
    if (followsHotspot && hotspot->followTargetY) {
        lookY = HotspotLook(lookY, lookOffsetY, hotspot->hasFollowMaxStepY, hotspot->followMaxStepY);
    } else {
        // Eases by a tenth of what is left, with a floor: 64 pixels away it moves 6.4 per unit of
        // deltaTime, and below 2.5 pixels it keeps to 0.25.
        const float speed = Max(Abs(lookOffsetY - lookY) * kEasing, lookSmoothingMinLimit);
        lookY = MoveTowards(lookY, lookOffsetY, speed * StageTime::deltaTime);
    }
    lookOffsetY = 0;
}

void HXCamera::MoveBoundaries() {
    bool hasWidened = false;
    // The sign in inward tells narrowing from widening. For the left side, going from 0 to 100
    // narrows and is eased; going from 100 to 0 widens and takes the player's speed into account.
    // Without a player, a widening side waits unless the speed is infinite.
    const auto move = [&](float& side, float wanted, float inward) {
        if ((wanted - side) * inward >= 0) {
            side = MoveTowards(side, wanted,
                               Max(Abs(wanted - side) * kEasing * StageTime::frame, kSlowestBoundary));
        } else if (boundaryMoveSpeed == kInfinity) {
            side = wanted;
        } else if (targetPlayer) {
            side = MoveTowards(side, wanted,
                               (Length(targetPlayer->velocity) + boundaryMoveSpeed) * StageTime::deltaTime);
            hasWidened = true;
        }
    };
    move(xBoundaryL, newXboundaryL, 1);
    move(xBoundaryR, newXboundaryR, -1);
    move(yBoundaryT, newYboundaryT, -1);
    move(yBoundaryB, newYboundaryB, 1);
    // Widening speeds up with every tick it goes on, so a boundary catches up even with a player
    // who keeps running. It is raised once, however many sides moved.
    if (hasWidened) boundaryMoveSpeed += StageTime::frame;
}

void HXCamera::UpdateZoom() {
    // Taking the request also resets its priority to -kInfinity, which stands for no request. When
    // nobody asks, the zoom drifts back to 1.
    if (std::exchange(requestedZoomPriority, -kInfinity) != -kInfinity) {
        zoom = requestedZoomValue;
    } else if (zoom != 1) {
        zoom = zoom > 1 ? GetStandardZoomDecrementedValue() : GetStandardZoomIncrementedValue();
    }
}

void HXCamera::FrameView() {
    left = xpos + lookX - xCenter * zoom;
    right = xpos + lookX + xCenter * zoom;
    ClampSpan(left, right, xSize * zoom, xBoundaryL, xBoundaryR);

    // Measured downwards, so that the top has the first say.
    float depthOfTop = -(ypos + lookY + yCenter * zoom);
    float depthOfBottom = -(ypos + lookY - yCenter * zoom);
    ClampSpan(depthOfTop, depthOfBottom, ySize * zoom, -yBoundaryT, -yBoundaryB);
    top = -depthOfTop;
    bottom = -depthOfBottom;
    KeepThePlayerUnderTheGauges();
}

// A spring or a flight can throw the hero above a top boundary; the view goes up with the hero rather than
// draw it under the gauges, unless the boundary is a wall that holds the hero too.
void HXCamera::KeepThePlayerUnderTheGauges() {
    const float headroom = targetHeadroom;
    // Cleared before the early return, so that a headroom set while it does not apply cannot show
    // up in a later frame.
    targetHeadroom = 0;
    if (!targetPlayer || enforceBoundaryT) return;
    // For a player at 100 with a halfHeight of 20, no headroom, a zoom of 1 and a top of 150, the
    // rise is 34. It is applied after the clamp, so the view may pass yBoundaryT, and to both
    // edges, so its height stays the same.
    const float rise =
        targetPlayer->position.y + targetPlayer->halfHeight + headroom + kUnderTheGauges * zoom - top;
    if (rise <= 0) return;
    top += rise;
    bottom += rise;
}

// Measured between the boundaries: far along a stage, the view's own edges are too coarse to subtract.
void HXCamera::FitView() {
    const float width = HXCommon::RoundToQuantumWithinErrorThreshold(xBoundaryR - xBoundaryL, 1);
    const float height = HXCommon::RoundToQuantumWithinErrorThreshold(yBoundaryT - yBoundaryB, 1);
    // Caps the zoom so that the view is no larger than the space between the boundaries: 800
    // pixels of width for an xSize of 640 allow at most 1.25. The capped value is stored, and the
    // next easing starts from it.
    zoom = Min(zoom, Min(width / xSize, height / ySize));
    FrameView();
}

void HXCamera::RequestZoom(float zoomValue, float priority) {
    const bool wins = priority > requestedZoomPriority ||
                      (priority == requestedZoomPriority && zoomValue < requestedZoomValue);
    if (!wins) return;
    requestedZoomValue = zoomValue;
    requestedZoomPriority = priority;
}

float HXCamera::GetStandardZoomIncrementedValue() {
    const float now = stageCamera->zoom;
    // Aims at 2 but stops at 1.5, so the step is still half its size on arrival instead of fading
    // to nothing: 0.0125 at a zoom of 1 and 0.00625 at 1.5, for a deltaTime of 1.
    return now >= kWidestZoom ? kWidestZoom
                              : Min(now + (2 - now) * 0.0125f * StageTime::deltaTime, kWidestZoom);
}

float HXCamera::GetStandardZoomDecrementedValue() {
    const float now = stageCamera->zoom;
    // The step is at least 0.00625, so the zoom really reaches 1. At or below 1 the answer is 1.
    return now > 1 ? Max(now + Min((1 - now) * 0.025f * StageTime::deltaTime, -0.00625f), 1) : 1;
}

void HXCamera::SetCameraTarget(std::string_view objectName) {
    const Ref<Object> found = FindObject(objectName);
    if (!found) return;
    HXCamera& camera = *stageCamera;
    camera.TakeTarget(*found);
    if (camera.targetPlayer && camera.targetPlayer->IsPowerupActive(HXPowerup::MIRROR_LENS))
        camera.MirrorPicture();
}

void HXCamera::SetCameraTarget(Ref<Object> targetObject) {
    if (!targetObject) return;
    HXCamera& camera = *stageCamera;
    // The distance to the new target becomes the slack, which leaves the centre where it is. From
    // 100 to 400 the slack is 300 and the allowed range 100 to 700; as the slack shrinks, the view
    // pans over.
    if (const Ref<HXBaseObject> old =
            camera.targetPlayer ? Ref<HXBaseObject>(camera.targetPlayer) : camera.target) {
        camera.SetSlack(targetObject->Position().x - old->position.x,
                        targetObject->Position().y - old->position.y);
    }
    camera.TakeTarget(*targetObject);
    camera.lookOffsetX = camera.lookOffsetY = camera.lookX = camera.lookY = 0;
}

void HXCamera::TakeTarget(const Object& targetObject) {
    target = targetObject.Get<HXBaseObject>();
    targetPlayer = targetObject.Get<StagePlayer>();
}

// The HUD is mirrored twice, and so still reads the right way round.
void HXCamera::MirrorPicture() {
    const Ref<Object> picture = FindObject(kPictureName);
    // A negative scale means that the picture is mirrored already. Without this test a second call
    // would turn it back.
    if (!picture || picture->LocalScale().x <= 0) return;
    uiCam->mirrored = !uiCam->mirrored;
    picture->SetLocalScale(picture->LocalScale() * Vec3(-1, 1, 1));
}

void HXCamera::AddSlack(float x, float y) {
    // The slack is limited to one size of the view: a jump of 1000 with an xSize of 640 leaves
    // 640, and the view moves for the rest.
    SetSlack(Clamp(xSlackActual + x, -xSize, xSize), Clamp(ySlackActual + y - lookOffsetY, -ySize, ySize));
}

void HXCamera::SetSlack(float x, float y) {
    xSlackActual = x;
    ySlackActual = y;
}

// Sets goals only; MoveBoundaries does the moving, and an infinite speed makes it snap the sides
// that widen. The plane's ySize is negative by now, so it serves as the bottom boundary directly.
void HXCamera::SetBoundaries(bool smooth) {
    if (const ParallaxLayer* plane = GetParallaxLayer(StageLayerIDs::FG_PLANE)) {
        newXboundaryL = newYboundaryT = 0;
        newXboundaryR = plane->xSize;
        newYboundaryB = plane->ySize;
    }
    enforceBoundaryL = storedBoundaryL;
    enforceBoundaryR = storedBoundaryR;
    enforceBoundaryT = storedBoundaryT;
    enforceBoundaryB = storedBoundaryB;
    boundaryMoveSpeed = smooth ? 1 : kInfinity;
}

}  // namespace headlong
