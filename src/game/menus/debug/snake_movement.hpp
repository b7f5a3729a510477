#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

/// A chain of segments that crawls on by itself and turns with the arrow keys: each segment follows the
/// one before it, the closer the slower.
class SnakeMovement final : public Component {
public:
    Array<Ref<Object>> segments;  ///< From the head, which the scene gives.
    float minDistance = 40;       ///< Pixels at which a segment keeps its pace.
    int startSize = 1;            ///< Segments, the head included.
    float speed = 4;              ///< Pixels per tick.
    float rotationSpeed = 3;      ///< Degrees per tick.
    Ref<Object> pfBody;           ///< A template of a segment.

    float distance = 0;
    Ref<Object> currentSegment;
    Ref<Object> prevSegment;

    static void Describe(Description<SnakeMovement>& type);

    void Begin() override;
    void Tick() override { Move(); }

    void AddSegment();
    void Move();
};

}  // namespace headlong
