#pragma once

namespace headlong {

class CollisionLog;
class HXBaseObject;

// The parts of `HXBaseObject::Process360Movement`.

/// Carries a body along the surface for one frame, until a wall stops it or the surface ends.
/// It holds on to walls and ceilings at any speed: letting go is up to the body.
void GroundCollision(HXBaseObject& body, bool doWalls, CollisionLog& log);

/// Moves a body by its velocity for one frame, as far as walls and ceilings allow, and lands it on floors.
void AirCollision(HXBaseObject& body, CollisionLog& log);

/// Pushes a body out of terrain that reaches well into it, and tells it when it is being squeezed.
void TerrainCheck(HXBaseObject& body);

}  // namespace headlong
