#pragma once

#include <cstdint>

#include "engine/physics/cast_hit.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class MeshRenderer;
struct Mesh;

/// What a player can see in a dark stage: a fan of rays from the player, cut short by the terrain and
/// drawn into the lighting. One-way platforms do not block it.
class FieldOfView final : public Component {
public:
    /// Whatever is on it is skipped by the rays, and so never blocks them.
    static constexpr int kSkippedLayer = 2;
    static constexpr int kLateOrder = LateOrder::kFollowers;

    struct HitCastInfo {
        bool hit = false;
        Vec2 point;
        float dist = 0;
        float angle = 0;  ///< Degrees, clockwise from up.
        Vec2 normal;      ///< (0, 0) for a miss.
    };

    struct EdgeInfo {
        Vec2 pointA;
        Vec2 pointB;
        Vec2 normalA;
        Vec2 normalB;
    };

    float meshResolution = 36;  ///< Degrees between neighbouring rays.
    int edgeIterations = 5;
    float edgeDistanceThreshold = 3;  ///< Pixels between neighbouring hits that make an edge.
    float cutDistance = 160;          ///< How far each point moves along the surface's normal.
    float viewRange = 10;
    std::uint32_t terrainMask = 0;
    Ref<MeshRenderer> viewMeshFilter;
    Asset<Mesh> viewMesh;
    Ref<Object> target;

    static void Describe(Description<FieldOfView>& type);

    void Begin() override;
    void CheckContent(const Node& where) const override;
    void LateTick() override;

    void DrawFieldOfView();
    HitCastInfo ViewCast(float angle);
    EdgeInfo FindEdge(HitCastInfo min, HitCastInfo max);
    static Vec2 DirFromAngle(float angle);

private:
    struct AlteredObject {
        Ref<Object> object;
        int layer;
    };

    void AddPoint(Vec2 point, Vec2 normal);
    void GiveLayersBack();

    Array<AlteredObject> dictAlteredObjects;
    FixedArray<CastHit, 1> hits;
    Array<Vec2> points;
    Array<Vec2> normals;
};

}  // namespace headlong
