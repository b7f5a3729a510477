#pragma once

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class SpriteRenderer;

/// A drum that repeats its tooth round its axis and spins. A boss may drive `speed`.
class RotatingCylinder final : public Component {
public:
    float speed = 0;  ///< Degrees per tick.
    Color colFore = kWhite;
    Color colRear = kWhite;
    float radius = 64;
    Vec3 worldUp{0, 1, 0};
    Ref<Object> tooth;
    int toothCount = 12;
    Vec3 rearSize{1, 1, 1};  ///< The scale of a tooth at the back.

    static void Describe(Description<RotatingCylinder>& type);

    void Begin() override;
    void Tick() override;

    /// The whole degrees between teeth.
    int ToothStep() const { return toothCount >= 2 ? 360 / toothCount : 0; }
};

/// One tooth of a drum: its sprites take the colour of their depth, and its column faces the screen.
class CylinderTooth final : public Component {
public:
    Array<Ref<SpriteRenderer>> sprites;
    Ref<SpriteRenderer> column;
    Ref<RotatingCylinder> cylinder;

    static void Describe(Description<CylinderTooth>& type);

    void Tick() override;
};

}  // namespace headlong
