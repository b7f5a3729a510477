#pragma once

#include "engine/base/enum.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class Material;
class SpriteRenderer;

/// Makes a sprite light up its own shape in a dark stage, with a copy of it among the lights that follows
/// its animation. In a stage without lighting it removes itself.
class LitSprite final : public Component {
public:
    static constexpr int kBeginOrder = BeginOrder::kLighting;
    /// The layer that only the lighting's camera draws.
    static constexpr int kLitLayer = 29;

    enum class ChildColorSettings { UseChildColor, CopyParentColor, OverrideColor };
    enum class ChildMaterialSettings { UseChildMaterial, CopyParentMaterial, OverrideMaterial };
    enum class ChildSortingOrderSettings {
        UseChildSortingOrder,
        CopyParentSortingOrder,
        OverrideSortingOrder
    };

    Ref<SpriteRenderer> parentSprite;  ///< Its own unless given.
    bool useChildSpriteObject = false;
    Ref<SpriteRenderer> childSprite;
    ChildColorSettings childColorSetting = ChildColorSettings::UseChildColor;
    Color childColorOverride = kWhite;
    ChildMaterialSettings childMaterialSetting = ChildMaterialSettings::UseChildMaterial;
    Asset<Material> childMaterialOverride;
    ChildSortingOrderSettings childSortingOrderSetting = ChildSortingOrderSettings::UseChildSortingOrder;
    int parentSortingOrderOffset = 0;
    int childSortingOrderOverride = 0;

    static void Describe(Description<LitSprite>& type);

    void Begin() override;
    void Tick() override;

    void ApplyChildRendererSettings();
};

DESCRIBE_ENUM(LitSprite::ChildColorSettings, UseChildColor, CopyParentColor, OverrideColor)
DESCRIBE_ENUM(LitSprite::ChildMaterialSettings, UseChildMaterial, CopyParentMaterial, OverrideMaterial)
DESCRIBE_ENUM(LitSprite::ChildSortingOrderSettings, UseChildSortingOrder, CopyParentSortingOrder,
              OverrideSortingOrder)

}  // namespace headlong
