#pragma once

#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/gimmicks/riders.hpp"

namespace headlong {

class HXBaseObject;
class Object;

/// What the airship's two missiles share: the rider crouched on the back, the flicker of the jet, and the
/// boarding test.
struct MissileSeat {
    static constexpr float kSlideToMiddle = 3;  ///< Pixels per tick along the missile.

    RideHold hold;
    Vec2 playerOffset{0, 53};  ///< From the missile's middle to the rider's, along the missile.
    float flameRotation = 0;   ///< Degrees of the flicker's cycle.

    /// Whether `player` may climb aboard now.
    static bool MayBoard(const HXPlayer& player);
    void Board(HXPlayer& player, const HXBaseObject& missile);
    /// Keeps the rider crouched on the back of the missile, turned with it, and slides it to the middle.
    void PlaceRider(const HXBaseObject& missile);
    /// Hands the rider back, standing on the missile.
    void SetDown();
    /// The flame at the tail stretches and narrows.
    void Flicker(const Ref<Object>& jetFlame);
    /// While a rider flies, the view draws back.
    void ZoomOut();
};

}  // namespace headlong
