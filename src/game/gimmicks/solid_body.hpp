#pragma once

#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class Collider;
class HXBaseObject;
class Object;

/// A moving solid, such as the airship's key block or a burner: it carries whoever stands on it, shoves
/// whoever it runs into, lifts or lowers whoever is under it, and is a wall to the rest.
struct SolidBody {
    const HXBaseObject& body;
    Ref<Collider> platform;        ///< Its own collider, which players stand and lean on.
    HXHitBox solid;                ///< Only a body tagged as solid ground blocks.
    bool shovesOnlyAhead = false;  ///< A player leaning on it moves with it only when it comes on.

    /// The box of the box collider of an object tagged as solid ground; else a disabled box.
    static HXHitBox SolidBoxOf(const Object& object);

    /// After the body has moved by `moved` this tick.
    void MeetPlayers(Vec2 moved) const;
};

}  // namespace headlong
