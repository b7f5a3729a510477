#pragma once

#include <span>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

class DrawList;
class Material;

/// Something that cameras draw. Higher sorting orders are in front; within one, smaller z is.
class Renderer : public Component {
public:
    int sortingOrder = 0;
    Color color = kWhite;
    Asset<Material> material;  ///< Empty for the plain one.
    float opacity = 1;         ///< Multiplies the alpha, for whatever fades a whole group.

    static void Describe(Description<Renderer>& type);

    void WhenEnabled() override;
    void WhenDisabled() override;

    /// Its material, made its own first if it is shared, so that changing it changes nothing else.
    Material& OwnMaterial() { return MakeOwn(material); }

    /// The list's space is the object's and its material is `material`.
    virtual void Draw(DrawList& list) const = 0;

    /// Those that are switched on, in no particular order.
    static std::span<Renderer* const> All();
    /// The materials that renderers have made their own and still hold, switched on or not.
    static std::vector<Asset<Material>> OwnedMaterials();

protected:
    static Material& MakeOwn(Asset<Material>& shared);

private:
    size_t listedAt = 0;
};

}  // namespace headlong
