#pragma once

#include "engine/render/renderer.hpp"

namespace headlong {

/// A ribbon through a list of points. Width and colour change evenly along its length.
class LineRenderer final : public Renderer {
public:
    Array<Vec3> points;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = kWhite;
    Color endColor = kWhite;
    float tileLength = 0;  ///< At which the material's texture repeats; 0 stretches it over the whole line.

    static void Describe(Description<LineRenderer>& type);

    void Draw(DrawList& list) const override;

    void SetWidth(float width) { startWidth = endWidth = width; }

private:
    Vec3 PointAt(int index) const;
    Vec2 SidewaysAt(int index) const;
};

}  // namespace headlong
