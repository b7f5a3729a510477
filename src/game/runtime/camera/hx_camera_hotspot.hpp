#pragma once

#include "engine/scene/object.hpp"

namespace headlong {

class StagePlayer;

/// A zone that takes the camera over while the player is inside: it sets the boundaries to its edges, and may
/// sway the picture, zoom, or turn the view towards something.
class HXCameraHotspot final : public Component {
public:
    /// Whether a conversation is on, for `deactivateOnNPCTalk`. The dialogue box sets it.
    static inline bool (*isDialogueRunning)() = nullptr;

    Vec2 range;  ///< Half its size.
    int priority = 0;
    bool deactivateOnNPCTalk = false;

    // How far inside its edges the player enters, and how far outside them the player has left.
    float entryOffsetLeft = 0;
    float entryOffsetRight = 0;
    float entryOffsetTop = 0;
    float entryOffsetBottom = 0;
    float exitOffset = 0;

    // Which boundaries it sets, and how far outside its edges.
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    float extraEdgeRangeLeft = 0;
    float extraEdgeRangeRight = 0;
    float extraEdgeRangeTop = 0;
    float extraEdgeRangeBottom = 0;
    bool instantChange = false;

    bool changeBoundaries = false;  ///< The main plane takes this size.
    float xSize = 0;
    float ySize = 0;

    Vec2 cameraMovement;        ///< How far the picture sways.
    Vec2 cameraMovementOffset;  ///< Degrees.
    Vec2 cameraMovementSpeed;   ///< Degrees per tick.

    Ref<Object> cameraTarget;
    bool followTargetX = false;
    bool followTargetY = false;
    bool useDefaultCameraStepsWhenFollowing = false;
    bool hasFollowMaxStepX = true;
    bool hasFollowMaxStepY = true;
    float followMaxStepX = 3;
    float followMaxStepY = 3;
    float playerBias = 3;  ///< The view turns by the way to the target, divided by this.
    float followBreakDistance = 1000;

    bool zoomOut = false;
    bool requestNoZoom = false;

    // Taken at the start and by `SetRange`; they do not move with the object.
    float edgeLeft = 0;
    float edgeRight = 0;
    float edgeTop = 0;
    float edgeBottom = 0;
    bool playerInRange = false;

    static void Describe(Description<HXCameraHotspot>& type);

    void Begin() override { TakeEdges(); }
    void LateTick() override;
    void WhenDestroyed() override;

    void SetRange(float x, float y);
    void CheckPlayerPositionAndSetCameraRequest();
    void SetCamera();
    void RestoreCamera();
    void ApplyHotspotUpdate();

    bool GetNeedsSetCameraRefreshed() const { return needsSetCameraRefreshed; }
    bool HasLiveTarget() const { return cameraTarget && cameraTarget->IsActiveInScene(); }

private:
    static constexpr float kStartingBias = 500;

    void TakeEdges();
    bool IsInEntry(Vec2 point) const;
    /// Negative inside.
    float DistancePastExit(Vec2 point) const;
    void TurnTowardsTarget(StagePlayer& player);

    float playerBiasCurrent = kStartingBias;
    bool needsSetCameraRefreshed = false;
};

}  // namespace headlong
