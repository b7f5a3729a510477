#pragma once

#include "engine/base/array.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class Object;
class SpriteRenderer;

/// The crosshair that a pitcher lays on a hero before a throw: it follows the hero with its two rings turning
/// slowly, then locks, turns fast and pulses from white to red. An arrow on its rim points to where the ball
/// comes from. It is drawn by three scene objects: the crosshair, and its two turning rings.
class LockOnCrosshair {
public:
    static constexpr float kFollowTurn = 3;  ///< Degrees per tick of the rings.
    static constexpr float kLockedTurn = 6;

    float turn = 0;  ///< Degrees of the rings, also the phase of the pulse.

    /// Takes the renderers of `parts`, of which the first is the crosshair and the next two its rings, and
    /// sets the arrow, which may be empty, on the crosshair's rim.
    void Bind(const Array<Ref<Object>>& parts, const Ref<Object>& arrow, float arrowCenterOffset,
              float arrowHalfLength);

    bool IsBound() const { return crosshair != nullptr; }
    Ref<Object> Crosshair() const { return crosshair; }
    Vec2 Position() const;
    void PlaceAt(Vec2 at);

    /// Shows it, and turns its rings by `degreesPerTick`.
    void Show(float degreesPerTick);
    /// Closes a fifth of the way to `target` per 60 Hz frame.
    void Follow(Vec2 target);
    /// The red pulse of a lock.
    void Pulse();
    /// Hidden, white and unturned.
    void Hide();

    /// Turns the arrow to point at `degrees`, grown out to `growth` of its length: at 0 it lies folded on
    /// the rim.
    void AimArrow(float degrees, float growth = 1);
    /// Points the arrow at `source`, and lets it grow out as the source is farther than the arrow is long.
    void PointArrowAt(Vec2 source);

private:
    void Tint(float whiteness);

    Ref<Object> crosshair;
    Array<Ref<Object>> rings;
    Array<Ref<SpriteRenderer>> tinted;  ///< The crosshair, its first ring and the arrow.
    Ref<Object> arrow;
    float centerOffset = 48;
    float halfLength = 96;
};

}  // namespace headlong
