#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/gimmicks/proxy_carrier.hpp"
#include "game/runtime/stage/game_speed.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class BoxCollider;

/// Solid terrain that turns, on command, from where it was placed to `targetRot` and on the next command
/// back, carrying what is attached to it and the player on it. A turn can slow the game, kicks every player
/// off climbing gimmicks, and can pull an airborne player towards its middle.
class RotatingTerrain final : public StageObject<RotatingTerrain> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kCentrePullRange = 800;  ///< Pixels to either side.
    static constexpr float kCentrePullTicks = 80;   ///< It closes this share of the distance per tick.

    HXObjectState state;
    float targetRot = 90;  ///< Degrees about the view axis, absolute.
    float progress = 0;    ///< 0 where it was placed, 1 turned.
    SpeedRequest gscrSlowdownOnRotation;
    Quat initRot{1, 0, 0, 0};
    Quat tRot{1, 0, 0, 0};
    float rotSpeed = 5;   ///< Degrees per second.
    int rotDir = 1;       ///< 1 turns to `targetRot` next, -1 back.
    float gameSpeed = 1;  ///< Of the game during a turn; below 1 slows it.
    bool movePlayerToCenter = false;
    float alwaysGrabRange = 0;  ///< Above 0, a player this near to either side is carried without touching.
    Asset<AudioClip> sfxTurn;
    Asset<AudioClip> sfxSlowdown;
    Ref<BoxCollider> grabBox;  ///< Marks the attach area while the scene is laid out.
    Array<RotTerrainGrabbedObject> GrabbedObjects;
    bool setObjectsActive = false;  ///< Applies the start position's switches on the first frame.

    static void Describe(Description<RotatingTerrain>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    /// Starts a turn towards the other end.
    void Rotate();

    void State_Idle() {}
    void State_Rotating();

    void EnableGrabbedObjects(bool enable) { ProxyCarrier::EnableGrabbedObjects(GrabbedObjects, enable); }
    void SetGrabbedObjectsActiveOnStart() { ProxyCarrier::SetGrabbedObjectsActiveOnStart(GrabbedObjects); }
    void SetGrabbedObjectsActiveOnRotate() { ProxyCarrier::SetGrabbedObjectsActiveOnRotate(GrabbedObjects); }

    const ProxyCarrier& Carrier() const { return carrier; }
    /// The degrees of one turn, the short way.
    float TurnArc() const;

private:
    void Arrive(bool turned);
    void PullToCentre();

    ProxyCarrier carrier;
};

}  // namespace headlong
