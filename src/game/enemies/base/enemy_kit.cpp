/*
 * Gives enemies free functions for warnings, muzzle points, aiming, falling and water, and a
 * holder for stage objects made at run time. The functions keep nothing between calls: a velocity
 * or an in-water flag lives with the caller and is changed through the reference passed in. The
 * holder keeps two vectors in step by index, which Make extends and the two later passes update.
 */
#include "game/enemies/base/enemy_kit.hpp"

#include "engine/scene/world.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSplashDepth = 24;

}  // namespace

Ref<Warning> AttackWarning::Show() const {
    if (!parent) return nullptr;
    const Ref<HXBaseObject> stageObject = parent->Get<HXBaseObject>();
    const Ref<Warning> warning =
        Warning::Spawn(stageObject ? stageObject->position : Vec2(parent->Position()));
    if (!warning) return nullptr;
    warning->parentObject = parent;
    warning->warningBoxSize = size;
    warning->duration = ticks;
    warning->snapToParent = snap;
    warning->left = left;
    warning->right = right;
    warning->top = top;
    warning->bottom = bottom;
    return warning;
}

Vec2 MuzzlePoint(const HXBaseObject& shooter, Vec2 offset) {
    // The mirroring happens in the shooter's own frame, before the turn; done afterwards it would
    // flip a world axis instead. With offset {10, 0}, scale.x -1 and angle 180, the point becomes
    // {-10, 0} and then lies at x + 10.
    const Vec2 mirrored{offset.x * (shooter.scale.x < 0 ? -1.0f : 1.0f), offset.y};
    return shooter.position + Rotated(mirrored, shooter.angle);
}

Vec2 MuzzlePoint(const Object& marker) {
    return Vec2(marker.Position());
}

float AimAngle(Vec2 from, Vec2 to) {
    return AngleOf(to - from);
}

float TurnHeadToward(float angle, Vec2 from, Vec2 target, float maxTurn) {
    return MoveTowardsAngle(angle, AimAngle(from, target), maxTurn);
}

void FallStep(HXBaseObject& body, float gravity) {
    body.Process360Movement();
    if (body.onGround) {
        body.velocity.y = 0;
        return;
    }
    // The move uses the velocity from before this tick's gravity: from rest with gravity 0.3, the
    // first full tick moves nothing and the second 0.3 down.
    body.position.y += body.velocity.y * HXStage::deltaTime;
    body.velocity.y -= gravity * HXStage::deltaTime;
}

WaterCrossing CrossWater(const HXBaseObject& body, HXWaterSurface* surface, bool& inWater) {
    if (!surface) return WaterCrossing::None;
    const float height = surface->object->Position().y;
    const bool below = body.position.y < height;
    // The caller's flag turns a position into a single event. At surface height 100, a body at 99
    // with the flag false gives Entered, then None at 98. Exactly at 100 counts as above.
    if (below == inWater) return WaterCrossing::None;
    inWater = below;
    surface->CreateSplash(body.position.x, below ? kSplashDepth : -kSplashDepth, true);
    HXAudio::PlaySfx(surface->sfxSplash);
    return below ? WaterCrossing::Entered : WaterCrossing::Left;
}

bool FarOutOfView(Vec2 start, float margin) {
    const Rect view = HXCamera::stageCamera->View();
    // The comparison is strict: with a view from x 500 and a margin of 100, a start at 399 is far
    // enough and one at 400 is not.
    return view.max.x < start.x - margin || view.min.x > start.x + margin || view.max.y < start.y - margin ||
           view.min.y > start.y + margin;
}

Ref<HXBaseObject> OwnedObjects::Make(const Ref<HXBaseObject>& model, Vec2 at, const Ref<Object>& parent) {
    bool validated = false;
    const Ref<HXBaseObject> copy = HXStage::InstantiateHXBaseObject(
        model, {.at = at, .parent = parent, .keep = Keep::WorldPose}, &validated);
    copy->position = at;
    owned.push_back(copy);
    listed.push_back(validated);
    return copy;
}

void OwnedObjects::Validate() {
    if (!HXStage::objectsRegistered) return;
    for (size_t i = 0; i < owned.size(); ++i) {
        // Entries are never removed, so one whose object is gone stays as an empty reference and
        // is skipped.
        if (!listed[i] && owned[i]) listed[i] = HXStage::ValidateStageListPos(owned[i]);
    }
}

void OwnedObjects::FollowOwner(bool active) {
    for (size_t i = 0; i < owned.size(); ++i) {
        if (listed[i] || !owned[i]) continue;
        listed[i] = HXStage::ValidateStageListPos(owned[i]);
        if (listed[i]) continue;  // The stage switches it from now on.
        const bool wasActive = owned[i]->object->IsActiveInScene();
        owned[i]->object->SetActive(active);
        // The parent can keep the object off in the scene whatever its own switch says, so the
        // callbacks run only when the effective state has really changed.
        if (owned[i]->object->IsActiveInScene() == wasActive) continue;
        if (active) {
            owned[i]->OnActivation();
        } else {
            owned[i]->OnDeactivation();
        }
    }
}

}  // namespace headlong
