#pragma once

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

/// Where the heroes meet the classes that are built on them. Each plugs itself in from its own file.
struct PlayerSeams {
    void (*dropPetal)(HXPlayer& player) = [](HXPlayer&) {};
    /// Renews the player's shadow double, or makes one and stores it in `playerShadowCurrent`.
    void (*summonShadow)(HXPlayer& player) = [](HXPlayer&) {};
    /// Each pusher that the disc touches calls its `Push`.
    void (*pushDisc)(VadodJumpDisc& disc) = [](VadodJumpDisc&) {};
    /// Each conveyor that overlaps the box moves the patch along.
    void (*conveyIce)(HXBaseObject& patch, const HXHitBox& box) = [](HXBaseObject&, const HXHitBox&) {};
};

inline PlayerSeams playerSeams;

}  // namespace headlong
