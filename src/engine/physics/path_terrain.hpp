#pragma once

#include "engine/physics/terrain_path.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class Mesh;

/// Terrain from one path, which shapes the object's `PolygonCollider` or `EdgeCollider` and the mesh of its
/// `MeshRenderer`. That renderer's materials are the fill, then the trims of ceilings, walls and floors.
class PathTerrain final : public Component {
public:
    TerrainPath path;
    Vec2 fillTile{64, 64};   ///< The size at which the fill repeats.
    Vec2 trimTile{64, 24};   ///< The same along the edge, and the depth of a trim.
    float trimOverhang = 4;  ///< How much of that depth lies outside the path.

    static void Describe(Description<PathTerrain>& type);

    void Create() override;
    void CheckContent(const Node& where) const override;

    /// The collider's outline in the object's space, segment after segment, so that the vertex where two
    /// segments meet comes twice.
    Array<Array<Vec2>> ColliderOutlines() const;

private:
    void AddFill(Mesh& mesh) const;
    void AddTrims(Mesh& mesh) const;
    Vec2 OutwardAt(int vertex) const;
};

}  // namespace headlong
