#pragma once

#include "engine/math/vector.hpp"

namespace headlong {

class HXBaseObject;
class HXPlayer;
class VadodJumpDisc;
struct HXHitBox;

/// On the object of a ground collider: no place to put a fallen player back on, since it moves.
struct UnsafeGround {
    virtual ~UnsafeGround() = default;
};
struct GrindRailGround : UnsafeGround {};

struct BreathBubble {
    Vec2 at;
    Vec2 speed;
    float width;
    float waterSurfaceY;
};

/// Where the heroes meet the classes that are built on them. Each plugs itself in from its own file.
struct PlayerSeams {
    /// A plus sign at a point of the HUD, from a normalised time of its clip.
    void (*showHealing)(Vec2 at, float clipTime) = [](Vec2, float) {};
    void (*showLostLife)(Vec2 at, float duration) = [](Vec2, float) {};
    void (*showExtraLife)(HXPlayer& player) = [](HXPlayer&) {};
    void (*dropPetal)(HXPlayer& player) = [](HXPlayer&) {};
    void (*breathe)(const BreathBubble& bubble) = [](const BreathBubble&) {};
    void (*leaveSpeedGateTag)(HXPlayer& player, float returnDelay) = [](HXPlayer&, float) {};
    /// Renews the player's shadow double, or makes one and stores it in `playerShadowCurrent`.
    void (*summonShadow)(HXPlayer& player) = [](HXPlayer&) {};
    /// Whether its touch box overlaps a crush zone of its collision layer.
    bool (*isInCrushZone)(const HXPlayer& player) = [](const HXPlayer&) { return false; };
    /// Each pusher that the disc touches calls its `Push`.
    void (*pushDisc)(VadodJumpDisc& disc) = [](VadodJumpDisc&) {};
    /// Each conveyor that overlaps the box moves the patch along.
    void (*conveyIce)(HXBaseObject& patch, const HXHitBox& box) = [](HXBaseObject&, const HXHitBox&) {};
};

inline PlayerSeams playerSeams;

}  // namespace headlong
