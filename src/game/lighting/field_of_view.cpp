/*
 * Rebuilds a visibility mesh from rays cast all round the object, joined to its centre as a
 * triangle fan. `DrawFieldOfView` leads: it calls `ViewCast` for each ray and `FindEdge` where two
 * neighbouring rays disagree, which sharpens corners without more rays elsewhere. Platforms that
 * are hit move to the skipped layer for the rest of that pass and are noted in
 * `dictAlteredObjects`; `GiveLayersBack` has to end the pass, or they would stay there.
 */
#include "game/lighting/field_of_view.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/casts.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr int kSortingOrder = 5;
constexpr std::uint32_t kSkippedMask = 1u << FieldOfView::kSkippedLayer;

}  // namespace

DESCRIBE_CLASS(FieldOfView, Component) {
    FIELDS(meshResolution, edgeIterations, edgeDistanceThreshold, cutDistance, viewRange, terrainMask,
           viewMeshFilter, target);
}

void FieldOfView::CheckContent(const Node& where) const {
    // Each ray is a cast: a tiny step would cast millions of them in every frame.
    if (meshResolution < 1) where.Report("meshResolution must be at least 1 degree");
}

void FieldOfView::Begin() {
    viewMesh = MakeAsset<Mesh>();
    viewMesh->parts.resize(1);
    if (!viewMeshFilter) viewMeshFilter = object->Get<MeshRenderer>();
    // The renderer gets the mesh once; later frames refill its vertices and its single part in
    // place.
    viewMeshFilter->mesh = viewMesh;
    viewMeshFilter->sortingOrder = kSortingOrder;
}

// The view follows the player's final position in each frame, and keeps still while the stage is paused.
void FieldOfView::LateTick() {
    if (HXStage::IsPaused()) return;
    if (target) object->SetPosition(Vec2(target->Position()));
    DrawFieldOfView();
}

Vec2 FieldOfView::DirFromAngle(float angle) {
    // Sine comes first, so that angles run clockwise from up: 0 gives (0, 1) and 90 gives (1, 0).
    return {SinDeg(angle), CosDeg(angle)};
}

FieldOfView::HitCastInfo FieldOfView::ViewCast(float angle) {
    const Vec2 origin(object->Position());
    const Vec2 direction = DirFromAngle(angle);
    // A platform is moved to the skipped layer for the second cast, so a mask with it would never end.
    Physics::RayCast(origin, direction, viewRange, terrainMask & ~kSkippedMask, std::span(hits.items));
    const CastHit& hit = hits[0];
    // A miss counts as a point at full range. Its zero normal keeps `cutDistance` from moving it.
    if (!hit) return {false, origin + direction * viewRange, viewRange, angle, {}};
    if (hit.collider->HasTag(HXResources::STR_TAG_TERRAINPLATFORM)) {
        const Ref<Object> platform = hit.collider->object;
        // A platform is noted only once. A second entry would record the skipped layer as its own,
        // and restoring in order would then leave it there.
        if (std::ranges::find(dictAlteredObjects, platform, &AlteredObject::object) ==
            dictAlteredObjects.end())
            dictAlteredObjects.push_back({platform, platform->Layer()});
        platform->SetLayer(kSkippedLayer);
        // Casts the same ray again, now past this platform, so the calls nest once for each
        // platform in line.
        return ViewCast(angle);
    }
    return {true, hit.point, hit.distance, angle, hit.normal};
}

// Halves the angle between two disagreeing rays: 36 degrees after 5 rounds leave 1.125. Each cast
// is compared with the first ray of the pair, and moves whichever bound it agrees with. A side
// that no cast falls on keeps the point (0, 0), which the caller skips.
FieldOfView::EdgeInfo FieldOfView::FindEdge(HitCastInfo min, HitCastInfo max) {
    float minAngle = min.angle;
    float maxAngle = max.angle;
    EdgeInfo edge;
    for (int i = 0; i < edgeIterations; ++i) {
        const float angle = (minAngle + maxAngle) / 2;
        const HitCastInfo cast = ViewCast(angle);
        if (cast.hit == min.hit && Abs(min.dist - cast.dist) <= edgeDistanceThreshold) {
            minAngle = angle;
            edge.pointA = cast.point;
            edge.normalA = cast.normal;
        } else {
            maxAngle = angle;
            edge.pointB = cast.point;
            edge.normalB = cast.normal;
        }
    }
    return edge;
}

void FieldOfView::DrawFieldOfView() {
    dictAlteredObjects.clear();
    points.clear();
    normals.clear();
    // Rounds to a whole number of rays so that the steps close the circle evenly: 50 degrees gives
    // 7 rays, about 51.4 degrees apart.
    const int rayCount = Max(RoundToInt(360 / meshResolution), 1);
    const float step = 360.0f / static_cast<float>(rayCount);
    HitCastInfo previous;
    // The last pass repeats the first direction, which closes the fan: 10 rays make 11 casts.
    for (int i = 0; i <= rayCount; ++i) {
        const HitCastInfo cast = ViewCast(step * static_cast<float>(i) + object->Angle());
        const bool isEdge =
            cast.hit != previous.hit || (cast.hit && Abs(previous.dist - cast.dist) > edgeDistanceThreshold);
        // The first ray has no neighbour yet; `previous` is still empty.
        if (i > 0 && isEdge) {
            const EdgeInfo edge = FindEdge(previous, cast);
            if (edge.pointA != Vec2()) AddPoint(edge.pointA, edge.normalA);
            if (edge.pointB != Vec2()) AddPoint(edge.pointB, edge.normalB);
        }
        AddPoint(cast.point, cast.normal);
        previous = cast;
    }

    // The texture coordinates run from -1 to 1 across the range, for a material that fades towards the edge.
    const Vec2 centre(object->Position());
    Array<MeshVertex>& vertices = viewMesh->vertices;
    Array<int>& triangles = viewMesh->parts[0];
    vertices.clear();
    triangles.clear();
    vertices.push_back({});
    for (int k = 0; k < points.Count(); ++k) {
        // Vertices are relative to the object, whose centre is vertex 0. Each point is pushed out
        // along its surface's normal.
        const Vec2 offset = points[k] - centre + normals[k] * cutDistance;
        vertices.push_back({Vec3(offset, 0), offset / viewRange});
    }
    // Each pair of neighbouring points makes a triangle with the centre: k = 0 gives 0, 1, 2.
    for (int k = 0; k + 1 < points.Count(); ++k) triangles.insert(triangles.end(), {0, k + 1, k + 2});
    GiveLayersBack();
}

void FieldOfView::AddPoint(Vec2 point, Vec2 normal) {
    points.push_back(point);
    normals.push_back(normal);
}

void FieldOfView::GiveLayersBack() {
    for (const AlteredObject& altered : dictAlteredObjects) {
        if (altered.object) altered.object->SetLayer(altered.layer);
    }
    dictAlteredObjects.clear();
}

}  // namespace headlong
