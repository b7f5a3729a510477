/*
 * Makes a collider outline and a mesh from one terrain path when the component is created. The
 * fill's vertices go into the mesh first and the trims' after them, and the triangles are sorted
 * into one part for each material. Normals, facings and trims all take the left of the direction
 * of travel as the outside, which is why a closed path has to run clockwise.
 */
#include "engine/physics/path_terrain.hpp"

#include "engine/content/description.hpp"
#include "engine/math/polygon.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace headlong {
namespace {

/// Floors are drawn last, so that their trim laps over the corners.
enum MeshPart { kFill, kCeilings, kWalls, kFloors, kPartCount };

MeshPart PartFor(TerrainFacing facing) {
    if (facing == TerrainFacing::Top) return kFloors;
    return facing == TerrainFacing::Bottom ? kCeilings : kWalls;
}

}  // namespace

DESCRIBE_CLASS(PathTerrain, Component) {
    FIELDS(path, fillTile, trimTile, trimOverhang);
}

void PathTerrain::CheckContent(const Node& where) const {
    if (!path.vertices.empty() && !path.isClosed && object->Get<PolygonCollider>()) {
        where.Report("solid terrain needs a path that ends in 'close' or 'fill'");
    }
    if (path.isClosed && SignedArea(path.vertices) > 0) where.Report("the path must run clockwise");
}

void PathTerrain::Create() {
    if (const Ref<PathCollider> collider = object->Get<PathCollider>()) {
        Array<Vec2> points = path.vertices;
        // The first point is repeated to add the closing edge, since the path itself stores that
        // vertex once.
        if (path.isClosed) points.push_back(points.front());
        collider->SetPoints(std::move(points));
    }
    if (const Ref<MeshRenderer> renderer = object->Get<MeshRenderer>()) {
        renderer->mesh = MakeAsset<Mesh>();
        // The parts are made even if they stay empty, as the fill does for an open path, so that
        // the numbers in `MeshPart` hold.
        renderer->mesh->parts.resize(kPartCount);
        if (path.isClosed) AddFill(*renderer->mesh);
        AddTrims(*renderer->mesh);
    }
}

Array<Array<Vec2>> PathTerrain::ColliderOutlines() const {
    Array<Vec2> outline;
    for (const Array<int>& segment : path.segments) {
        for (const int vertex : segment) outline.push_back(path.vertices[vertex]);
    }
    return {outline};
}

void PathTerrain::AddFill(Mesh& mesh) const {
    const Vec2 origin(object->Position());
    for (const Vec2 vertex : path.vertices) {
        // Taken from the position in the world, so that the pattern runs on across neighbouring
        // terrains with the same tile. At a tile of 64, the world point (96, 32) gets (1.5, -0.5).
        mesh.vertices.push_back({.position = {vertex, 0}, .uv = (origin + vertex) / fillTile * Vec2(1, -1)});
    }
    // These indices count from the path's first vertex, so the fill must be added while the mesh
    // is still empty.
    mesh.parts[kFill] = Triangulate(path.vertices);
}

Vec2 PathTerrain::OutwardAt(int vertex) const {
    const int count = path.vertices.Count();
    // At either end of an open path, the vertex stands in for the neighbour it lacks.
    const auto neighbour = [&](int index) {
        return path.vertices[path.isClosed ? WrapIndex(index, count) : Clamp(index, 0, count - 1)];
    };
    return MitreNormal(neighbour(vertex - 1), path.vertices[vertex], neighbour(vertex + 1));
}

void PathTerrain::AddTrims(Mesh& mesh) const {
    constexpr float kSharpestMitre = 1.1f;
    // Carried from edge to edge and across segments, so that the trim's pattern doesn't start
    // afresh at a corner. With a tile 64 long, edges of 32 and 64 run from 0 to 0.5 and on to 1.5.
    float travelled = 0;
    for (int s = 0; s < path.segments.Count(); ++s) {
        if (path.segmentFacings[s] == TerrainFacing::None) continue;
        const Array<int>& segment = path.segments[s];
        for (int i = 1; i < segment.Count(); ++i) {
            const Vec2 ends[] = {path.vertices[segment[i - 1]], path.vertices[segment[i]]};
            const int first = mesh.vertices.Count();
            for (int end = 0; end < 2; ++end) {
                Vec2 outward = OutwardAt(segment[i - 1 + end]);
                // A long mitre would stretch the trim at a sharp corner, so the edge's own normal
                // is used there.
                if (Length(outward) > kSharpestMitre) outward = LeftNormal(ends[0], ends[1]);
                if (end == 1) travelled += Distance(ends[0], ends[1]);
                const float u = travelled / trimTile.x;
                mesh.vertices.push_back({{ends[end] + outward * trimOverhang, 0}, {u, 0}});
                // With an overhang of 4 and a depth of 24, the outer row lies 4 outside the path
                // and this one 20 inside.
                mesh.vertices.push_back({{ends[end] + outward * (trimOverhang - trimTile.y), 0}, {u, 1}});
            }
            Array<int>& triangles = mesh.parts[PartFor(path.segmentFacings[s])];
            triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
        }
    }
}

}  // namespace headlong
