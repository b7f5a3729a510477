#pragma once

#include <string>

#include "engine/base/asset.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class Material;

/// Stands on a water surface's object. On request it gives chosen sprites near the water a mask that keeps
/// the water off them, or lays a shadow under the water line, and takes either away again.
class HXWaterMasking final : public Component {
public:
    Array<std::string> objects;  ///< Parts of the names of the sprites to mask.
    int orderLayerShift = -5;
    int maxDistanceAboveWaterLine = 128;
    bool createMasks = false;
    bool destroyMasks = false;
    bool spawnShadowTexture = false;
    bool destroyShadowTexture = false;
    Ref<Object> shadow;

    static void Describe(Description<HXWaterMasking>& type);

    void Tick() override;

    void AddMasks();
    void DestroyMasks();
    void SpawnShadowTexture();
    void DestroyShadowTexture();
    /// Adds every sprite below `obj`, deepest first.
    void GetChildren(Object& obj);

    int MaskCount() const { return masks.Count(); }

private:
    Asset<Material> mat;
    Array<Ref<Object>> sprites;
    Array<Ref<Object>> masks;
    Array<int> orderStorage;
    Ref<Object> shadowObj;
    bool spawnedShadowTexture = false;
};

}  // namespace headlong
