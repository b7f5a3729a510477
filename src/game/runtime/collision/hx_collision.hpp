#pragma once

#include <cstdint>

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {

/// Where a hit box lies, for one that does not simply go with an object.
struct BoxPose {
    Vec2 position;
    float angle = 0;
    bool useRotation = false;
    Vec3 scale{1};  ///< Only the sign of x counts.
    std::uint32_t collisionLayer = 0;

    static BoxPose Of(const HXBaseObject& object) {
        return {object.position, object.angle, object.useRotation, object.scale, object.collisionLayer};
    }
};

struct OverlapOptions {
    bool checkLayers = false;  ///< Boxes on different collision layers miss each other.
    bool ignoreScaleA = false;
    bool ignoreScaleB = false;
};

struct SolidOptions {
    bool allowAlteringPosition = true;
    bool allowAlteringVelocity = true;
    bool ignoreScaleA = false;
    bool ignoreScaleB = false;
};

struct BoxSweepOptions {
    float hitBoxSizeMultiplier = 1;
    bool enableSolidsHack = false;  ///< Solid terrain, too, counts only when the motion goes into it.
    bool ignoreScaleA = false;
};

/// Whether things touch each other or the terrain. A box is mirrored when its object's `scale.x` is
/// negative, unless told to ignore the scale; it is never resized.
struct HXCollision {
    /// A side of a solid. It tests as false when there is no contact.
    enum Side { SIDE_NONE, SIDE_TOP, SIDE_LEFT, SIDE_RIGHT, SIDE_BOTTOM };

    /// Upright boxes. Those that only touch do not overlap, nor does a disabled one.
    static bool CheckAABB(const HXBaseObject& objectA, const HXHitBox& rectA, const HXBaseObject& objectB,
                          const HXHitBox& rectB, OverlapOptions options = {});

    /// Boxes that turn with their objects. Those that only touch do overlap; a disabled one does not.
    static bool CheckOOBB(const HXBaseObject& objectA, const HXHitBox& rectA, const HXBaseObject& objectB,
                          const HXHitBox& rectB, OverlapOptions options = {});
    static bool CheckOOBB(const HXBaseObject& objectA, const HXHitBox& rectA, const BoxPose& poseB,
                          const HXHitBox& rectB, OverlapOptions options = {});
    static bool CheckOOBB(const BoxPose& poseA, const HXHitBox& rectA, const BoxPose& poseB,
                          const HXHitBox& rectB, OverlapOptions options = {});

    /// Of the segments p1-p2 and p3-p4, ends included. Parallel ones never meet.
    static bool CheckLineIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4);

    static bool CheckCircle(const HXBaseObject& objectA, float radiusA, const HXBaseObject& objectB,
                            float radiusB);

    /// Pushes B out of A by the shorter way, enabled or not, and returns the side of A where it ends up.
    static Side SolidAABB(const HXBaseObject& objectA, const HXHitBox& rectA, HXBaseObject& objectB,
                          const HXHitBox& rectB, SolidOptions options = {});

    // Sweeps against terrain. Each covers the move of this frame, so it is made after moving, and looks at
    // the first collider it meets. A swept box lies twice as far from its object as the box's own middle.

    /// The box is turned by the object's angle. Platforms block from every side.
    static bool CheckTerrainOOBB(const HXBaseObject& objectA, const HXHitBox& rectA,
                                 bool ignoreScaleA = false);
    static bool CheckTerrainCircle(const HXBaseObject& objectA, float radius);

    /// The box is turned to the direction of motion. Platforms block only what comes down on them.
    static bool CheckTerrainBoxThroughPlatforms(const HXBaseObject& objectA, const HXHitBox& rectA,
                                                BoxSweepOptions options = {});
    static bool CheckTerrainBoxThroughPlatforms(const HXBaseObject& objectA, Vec2 size,
                                                BoxSweepOptions options = {});
    static bool CheckTerrainCircleThroughPlatforms(const HXBaseObject& objectA, float radius,
                                                   bool enableSolidsHack = false);
    static bool CheckTerrainCircleThroughPlatforms(Vec2 location, Vec2 velocity, std::uint32_t collisionLayer,
                                                   float radius, bool enableSolidsHack = false);

    // Terrain under a circle that stands still.

    static bool CheckTerrainCircle(Vec2 location, std::uint32_t collisionLayer, float radius);
    /// One of the colliders there, or empty.
    static Ref<Collider> GetTerrainAtPoint(Vec2 location, std::uint32_t collisionLayer, float radius);
};

}  // namespace headlong
