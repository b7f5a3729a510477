#pragma once

#include <string>

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

class Collider;
class HamsterBall;
class HXBarTrigger;
class HXBaseObject;
class HXLadderTrigger;
class HXPlayer;
template <class T>
class Description;

/// One object that a turning carrier takes round with it.
struct RotTerrainGrabbedObject {
    std::string name = "New";
    Ref<Object> g;
    Ref<HXBaseObject> baseObj;         ///< Found on `g` when left out.
    Ref<Object> proxy;                 ///< Made at start: the point that turns with the carrier.
    bool keepAngle = false;            ///< It keeps its own angle while carried.
    bool isEnemy = false;              ///< Carried only while it stands on or touches the carrier.
    bool disableOnStart = false;       ///< Switched off while the carrier rests where it was placed.
    bool disableOnRotation = false;    ///< Switched off while the carrier rests turned.
    bool disableDuringRotate = false;  ///< Switched off while the carrier turns.
    Ref<HamsterBall> ball;             ///< Found on `g` when it is a hamster ball.
    Vec2 hbLaunchVector;               ///< The ball's launch vector before any turn.

    const std::string& GetName() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

    static void Describe(Description<RotTerrainGrabbedObject>& type);
};

/// Carries objects, and the player that touches it, rigidly with a carrier that turns about its own position:
/// each object follows a point under the carrier, takes the carrier's angle unless it keeps its own, and
/// moving platforms keep their path round the carried pivot.
class ProxyCarrier {
public:
    /// Makes the turning points for `records` under `carrier`, and drops records whose object has gone.
    void Build(Object& carrier, Array<RotTerrainGrabbedObject>& records);

    /// Before the carrier turns in this frame: enemies' points follow the enemies, and the player that
    /// touches the carrier (or, with a range above 0, the first one that near) is taken hold of.
    void BeforeTurn(Array<RotTerrainGrabbedObject>& records, float grabRange = 0);
    /// After the turn: the held player and the records go where their points went.
    void AfterTurn(Array<RotTerrainGrabbedObject>& records);

    static void EnableGrabbedObjects(Array<RotTerrainGrabbedObject>& records, bool enable);
    static void SetGrabbedObjectsActiveOnStart(Array<RotTerrainGrabbedObject>& records);
    static void SetGrabbedObjectsActiveOnRotate(Array<RotTerrainGrabbedObject>& records);

    bool Touches(const HXBaseObject& body) const;
    float HolderAngle() const;

    Array<Ref<HXLadderTrigger>> ladders;
    Array<Ref<HXBarTrigger>> bars;
    Array<Ref<Collider>> colliders;
    Ref<Object> playerProxy;
    Ref<HXPlayer> carriedPlayer;  ///< For this frame.

private:
    Ref<Object> carrierObject;
    Ref<Object> holder;
    float angleBefore = 0;
};

}  // namespace headlong
