#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/array.hpp"
#include "engine/base/enum.hpp"
#include "engine/physics/cast_hit.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

class Collider;
class LineRenderer;

enum class HXDirection { FACING_LEFT, FACING_RIGHT };
DESCRIBE_ENUM(HXDirection, FACING_LEFT, FACING_RIGHT)

/// When the stage keeps an object switched on, by where it is from the view widened by its range.
enum class HXActivationMode : std::uint8_t {
    NEVER_ACTIVE,
    ALWAYS_ACTIVE,
    XY_RANGE,
    X_RANGE,
    Y_RANGE,
    XY_INVERT,  ///< Only outside the widened view.
    SKIP,       ///< Other code decides.
};
DESCRIBE_ENUM(HXActivationMode, NEVER_ACTIVE, ALWAYS_ACTIVE, XY_RANGE, X_RANGE, Y_RANGE, XY_INVERT, SKIP)

// Used in nearly every class, and prefixed or distinct enough to stand on their own.
using enum HXDirection;
using enum HXActivationMode;

constexpr HXDirection Opposite(HXDirection direction) {
    return direction == FACING_LEFT ? FACING_RIGHT : FACING_LEFT;
}
/// 1 to the right, -1 to the left.
constexpr float SignOf(HXDirection direction) {
    return direction == FACING_RIGHT ? 1.0f : -1.0f;
}

/// One of the lines with which an object feels the terrain. Points are in the world.
struct HXSensor {
    CastHit result;
    Vec2 start;      ///< Where it touches, on the edge of the body.
    Vec2 gripStart;  ///< Where its cast starts on the ground.
    Vec2 end;
    bool collision = false;
    bool debugCollision = false;
};

/// The sensors of a body, made when it first moves by them: most stage objects never feel the terrain,
/// and pools hold them by the thousand. Until then every sensor reads as touching nothing.
template <int N>
class HXSensorSet {
public:
    HXSensor& operator[](std::ptrdiff_t index) { return Made()[index]; }
    const HXSensor& operator[](std::ptrdiff_t index) const { return Read()[index]; }

    HXSensor* begin() { return Made().begin(); }
    HXSensor* end() { return Made().end(); }
    const HXSensor* begin() const { return Read().begin(); }
    const HXSensor* end() const { return Read().end(); }

private:
    using Sensors = FixedArray<HXSensor, N>;

    Sensors& Made() {
        if (!sensors) sensors = std::make_unique<Sensors>();
        return *sensors;
    }
    const Sensors& Read() const {
        static const Sensors untouched;
        return sensors ? *sensors : untouched;
    }

    std::unique_ptr<Sensors> sensors;
};

/// The base of everything that lives in a stage. Classes derive from it through `StageObject`.
/// Lengths are pixels with y up, speeds pixels per tick, angles degrees counter-clockwise.
class HXBaseObject : public Component {
public:
    static constexpr int QUADRANT_FLOOR = 0;
    static constexpr int QUADRANT_LWALL = 1;
    static constexpr int QUADRANT_ROOF = 2;
    static constexpr int QUADRANT_RWALL = 3;
    static constexpr int SENSOR_COUNT = 14;

    // What the activation update reads of every object in every frame stands together.
    Vec2 position;
    Vec2 activationRange{160, 320};  ///< How far beyond the view it stays active.
    HXActivationMode activationMode = XY_RANGE;
    bool allowFloatPositions = false;  ///< The object's pose leads, and `position` is read back from it.

    bool useScaling = false;           ///< `scale` is kept in step with the object's.
    bool useRotation = false;          ///< `angle` is kept in step with the object's.
    bool disablePositionSnap = false;  ///< Drawn between pixels too.
    bool interactWithObjects = true;   ///< Loops over its class find it.
    bool scaleSet = false;

    Vec2 velocity;
    Vec2 platformVelocity;
    Vec3 scale{1};  ///< A negative x mirrors it, and its hit boxes.
    float angle = 0;
    HXDirection direction = FACING_LEFT;
    std::uint32_t collisionLayer = 0;  ///< A mask with the bit of the layer whose terrain it meets.

    int objectID = -1;             ///< The ID of its class.
    int stageListPos = -1;         ///< Its slot in the stage's list.
    std::uint32_t spawnCount = 0;  ///< Changes whenever it leaves or returns to its pool.
    Ref<Component> lightObj;       ///< The light that the lighting has attached.

    // Terrain physics: the body.
    bool enablePhysics = false;
    bool terrainCollision = true;     ///< Without it, the body moves freely by its velocity.
    bool playerTerrainCheck = false;  ///< It is pushed out of terrain, or squished, after each step.
    bool logCollisionData = false;
    float halfWidth = 0;
    float halfHeight = 0;
    float wallOffset = 0;     ///< Height of the middle wall sensors above the centre.
    float sensorOffsetX = 0;  ///< Of the body from `position`; mirrored with `scale.x`.
    float sensorOffsetY = 0;
    /// Coming down slowly on a face too steep to stand on, it is set against the face as it would stand
    /// there, so that turning to the face does not sink its feet into it.
    bool seatsOnSheerFaces = false;
    float angleGripLimitIncline = 80;
    float angleGripLimitDecline = 80;
    float gravityAngle = 0;
    Ref<Collider> colliderBody;  ///< Its own collider, which its sensors ignore.

    // Terrain physics: where the last step left it.
    bool onGround = false;
    bool onGroundLastFrame = false;
    bool mustRotate = false;  ///< The sensors follow `groundAngle` in the next step, even at rest.
    float groundVel = 0;
    float groundAngle = 0;  ///< 0 on a floor, 90 up a wall on the right, 180 on a ceiling.
    float ceilingAngle = 0;
    float sensorAngle = 0;
    int quadrant = QUADRANT_FLOOR;
    Vec2 destination;  ///< The last move that it made, of the several that a fast step takes.
    Vec2 prevPosition;
    Vec2 prevVelocity;
    float prevGroundVel = 0;
    float prevAngle = 0;
    float prevGroundAngle = 0;
    float groundFallback = 0;  ///< The landing speed, which is forced back while its timer runs.
    float groundFallbackTimer = 0;
    Vec2 lastSafePosition;
    Ref<Collider> colliderGround;
    Ref<Collider> colliderWall;
    Ref<Collider> colliderRoof;
    HXSensorSet<SENSOR_COUNT> collisionSensors;

    static void Describe(Description<HXBaseObject>& type);

    void Create() override;
    void Begin() override;
    void LateTick() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() final;

    /// It has been handed out by its pool. Fields keep what their last use left unless they are reset here.
    virtual void ObjectCreated();
    virtual void OnActivation() {}
    virtual void OnDeactivation() {}
    /// Run on one object of each class when the scene is left.
    virtual void ResetStaticVars() {}
    virtual void SavePreviousFrameValues();
    /// Terrain has closed in on it from both sides.
    virtual void ProcessTerrainCheckSquish() {}

    /// Goes back to its pool; a placed object is gone for good.
    void Despawn();

    void UpdateTransform();
    /// Unlike writing `scale`, this holds when it is done before `Begin`.
    void SetScale(Vec3 newScale);
    bool IsScaleSet() const { return scaleSet; }

    /// 1 when facing right, -1 when facing left.
    float Facing() const { return SignOf(direction); }

    /// Moves it through the terrain for one frame: by `groundVel` on the ground, by `velocity` in the air.
    /// Gravity, friction and letting go of walls are up to the caller.
    void Process360Movement();

    void EqualizeAirVelocityToGroundVelocity();
    void EqualizeGroundVelocityToAirVelocity();
    /// Whichever of the two speeds is in force sets the other.
    void EqualizeAirAndGroundVelocity();
    void DropGroundFallbackTimer() { groundFallbackTimer = 0; }

    /// The range runs counter-clockwise from its start, through 360 if need be.
    static bool WithinDegreeRange(float rangeStart, bool rangeStartInclusive, float rangeEnd,
                                  bool rangeEndInclusive, float checkAngle);

    /// Strictly inside the view. Each offset is added to its edge, so widening takes negative left and bottom
    /// ones.
    bool OnScreen(float topOffset, float bottomOffset, float rightOffset, float leftOffset) const;

    /// Inside the view widened by `margin`, edges included.
    bool IsNearView(float margin) const;

    void ResetSensorsDebugCollision();

private:
    void DrawColliders();
    void DestroyDebugColliders();

    Array<Ref<LineRenderer>> debugColliders;
};

/// A stage object that runs along floors, walls and ceilings.
class HXBase360 : public HXBaseObject {
public:
    void Begin() override;
};

}  // namespace headlong
