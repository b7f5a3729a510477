/*
 * Runs a cycle of two states: State_Default waits for a touch, and State_Collapse drops the
 * segments in order and later rebuilds them. Begin fills three arrays that share the index of
 * segments, and DropSegments and Rebuild depend on that match. currentSegment marks how far the
 * collapse has got, and decides both which pieces move and when the platform's own collider goes.
 */
#include "game/gimmicks/platforms/hx_collapsing_platform.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(HXCollapsingPlatform, HXBaseObject) {
    FIELDS(hbTouch, collapseAtStart, segments, segmentFallTime, segmentFallDistance, collisionDisablePoint,
           respawnEnabled, sfxCollapse);
}

void HXCollapsingPlatform::Begin() {
    colliderPlatform = object->Get<Collider>();
    // Cleared so that another Begin does not append a second set and break the shared index.
    segmentStartPosition.clear();
    segmentSpeed.clear();
    colliderSegment.clear();
    for (const Ref<Object>& segment : segments) {
        segmentStartPosition.push_back(segment->LocalPosition().y);
        colliderSegment.push_back(segment->Get<Collider>());
        segmentSpeed.push_back(0);
    }
    state = &HXCollapsingPlatform::State_Default;
    StageObject::Begin();
}

void HXCollapsingPlatform::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void HXCollapsingPlatform::State_Default() {
    if (!colliderPlatform) return;
    if (collapseAtStart && activationMode != NEVER_ACTIVE) {
        Collapse();
        return;
    }
    for (const HXPlayer& player : HXPlayer::Active()) {
        if (player.colliderGround == colliderPlatform ||
            HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch))
            Collapse();
    }
}

void HXCollapsingPlatform::Collapse() {
    // State_Collapse has to keep running once the camera has left, since only then does OutOfView
    // let it rebuild.
    activationMode = ALWAYS_ACTIVE;
    state = &HXCollapsingPlatform::State_Collapse;
    HXAudio::PlaySfx(sfxCollapse);
}

void HXCollapsingPlatform::State_Collapse() {
    DropSegments();
    const int count = static_cast<int>(segments.size());
    if (currentSegment < count) {
        collapseTimer += HXStage::deltaTime;
        // At the default 3 and a deltaTime of 1, another piece goes every third tick. Time beyond
        // the limit is dropped, not carried over.
        if (collapseTimer >= segmentFallTime) {
            collapseTimer = 0;
            ++currentSegment;
        }
        // Tested after the increment, so a point equal to the number of segments still takes
        // effect, while a larger one leaves the collider on.
        if (currentSegment >= collisionDisablePoint && colliderPlatform) colliderPlatform->SetEnabled(false);
        return;
    }
    if (!respawnEnabled) {
        activationMode = XY_RANGE;
        return;
    }
    if (OutOfView()) Rebuild();
}

void HXCollapsingPlatform::DropSegments() {
    const float dt = HXStage::deltaTime;
    // The cap matters once currentSegment has passed the last piece, as all of them go on falling.
    // With no segments it is -1 and the loop is skipped.
    const int last = std::min(currentSegment, static_cast<int>(segments.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        Object& segment = *segments[i];
        if (colliderSegment[i]) colliderSegment[i]->SetEnabled(false);
        segmentSpeed[i] = std::max(segmentSpeed[i] - kFallAcceleration * dt, -kMaxFallSpeed);
        Vec3 local = segment.LocalPosition();
        local.y += segmentSpeed[i] * dt;
        segment.SetLocalPosition(local);
        // The height counts from the parent's origin, not from where the piece began: at the
        // default 600, a piece that started at 16 drops more than 616. The active check gives one
        // puff per fall, although a hidden piece keeps moving.
        if (segment.IsActive() && local.y < -segmentFallDistance) {
            SmokeBlast::Spawn(Vec2(segment.Position()));
            segment.SetActive(false);
        }
    }
}

bool HXCollapsingPlatform::OutOfView() const {
    const HXCamera& camera = *HXCamera::stageCamera;
    // An activationRange of 128 leaves 88, so the platform must be over 88 pixels outside the view
    // on either axis.
    const Vec2 range = activationRange - Vec2(kRespawnViewInset);
    return position.x < camera.left - range.x || position.x > camera.right + range.x ||
           position.y > camera.top + range.y || position.y < camera.bottom - range.y;
}

void HXCollapsingPlatform::Rebuild() {
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
        Object& segment = *segments[i];
        const Vec3 local = segment.LocalPosition();
        segment.SetLocalPosition(Vec3(local.x, segmentStartPosition[i], local.z));
        segment.SetActive(true);
        segmentSpeed[i] = 0;
        if (colliderSegment[i]) colliderSegment[i]->SetEnabled(true);
    }
    currentSegment = 0;
    collapseTimer = 0;
    if (colliderPlatform) colliderPlatform->SetEnabled(true);
    state = &HXCollapsingPlatform::State_Default;
    activationMode = XY_RANGE;
}

}  // namespace headlong
