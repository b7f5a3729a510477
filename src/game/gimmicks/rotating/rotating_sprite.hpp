#pragma once

#include "engine/base/array.hpp"
#include "engine/scene/component.hpp"
#include "game/gimmicks/proxy_carrier.hpp"
#include "game/player/player_seams.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class BoxCollider;

/// A wheel, fan or swaying tree that turns all the time, or swings to and fro. With `enableProxy` it carries
/// the objects attached to it and the player who touches it round with it.
class RotatingSprite final : public Component, public UnsafeGround {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    float rotationSpeed = 0;            ///< Degrees of phase per tick.
    float angleOffset = 0;              ///< The phase at the start.
    bool disableChildRotation = false;  ///< Its first child stays upright.
    bool xAxis = false;                 ///< Turns about x; else `yAxis` about y; else about the view axis.
    bool yAxis = false;
    bool enableProxy = false;
    Ref<BoxCollider> grabBox;  ///< Marks the attach area while the scene is laid out.
    Array<RotTerrainGrabbedObject> GrabbedObjects;
    bool sineMovement = false;  ///< Swings by `amplitude` about where it was placed.
    float amplitude = 0;        ///< Degrees.

    float startAngle = 0;  ///< The middle of the swing.
    float angle = 0;       ///< The phase, in degrees.
    Ref<Object> child;

    static void Describe(Description<RotatingSprite>& type);

    void Begin() override;
    void Tick() override;

    /// One step of the turn.
    void Rotate();
    /// A collected attached petal stops turning with it.
    void CheckPetals();

    void SetGrabbedObjectsActiveOnStart() { ProxyCarrier::SetGrabbedObjectsActiveOnStart(GrabbedObjects); }
    void SetGrabbedObjectsActiveOnRotate() { ProxyCarrier::SetGrabbedObjectsActiveOnRotate(GrabbedObjects); }
    void EnableGrabbedObjects(bool enable) { ProxyCarrier::EnableGrabbedObjects(GrabbedObjects, enable); }

    const ProxyCarrier& Carrier() const { return carrier; }

private:
    Vec3 Axis() const;

    ProxyCarrier carrier;
};

}  // namespace headlong
