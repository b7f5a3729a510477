/*
 * Shows a sprite's picture a second time through a child renderer, which by default is created on
 * the lit layer. Begin finds or creates that child and applies the colour, material and sorting
 * settings once. Tick then carries over the picture alone, so a later change to the parent's
 * colour, material or order reaches the child only when ApplyChildRendererSettings runs again.
 */
#include "game/lighting/lit_sprite.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/camera/hx_camera.hpp"

namespace headlong {

DESCRIBE_CLASS(LitSprite, Component) {
    FIELDS(parentSprite, useChildSpriteObject, childSprite, childColorSetting, childColorOverride,
           childMaterialSetting, childMaterialOverride, childSortingOrderSetting, parentSortingOrderOffset,
           childSortingOrderOverride);
}

void LitSprite::Begin() {
    // Tick uses childSprite unchecked, and this path can leave without one, so the component must
    // not go on ticking.
    if (!HXCamera::stageCamera || !HXCamera::stageCamera->lightingTarget.instance) {
        SetEnabled(false);
        DestroyComponent(this);
        return;
    }
    if (!parentSprite) parentSprite = object->Get<SpriteRenderer>();
    // A given child counts only with the flag set; otherwise a new one takes its place in the
    // field.
    if (!useChildSpriteObject || !childSprite) {
        const Ref<Object> copy = CreateObject(object->name + " - LitSprite target", object);
        copy->SetLocalPosition(0, 0, 0);
        copy->SetLocalScale(1, 1, 1);
        copy->SetLayer(kLitLayer);
        childSprite = copy->Add<SpriteRenderer>();
    }
    childSprite->sprite = parentSprite->sprite;
    ApplyChildRendererSettings();
}

void LitSprite::Tick() {
    childSprite->sprite = parentSprite->sprite;
}

// The three settings are independent. Each UseChild case leaves the renderer's own value alone,
// which on a newly created child is its default.
void LitSprite::ApplyChildRendererSettings() {
    if (!childSprite) return;
    switch (childColorSetting) {
        case ChildColorSettings::OverrideColor: childSprite->color = childColorOverride; break;
        case ChildColorSettings::CopyParentColor: childSprite->color = parentSprite->color; break;
        case ChildColorSettings::UseChildColor: break;
    }
    switch (childMaterialSetting) {
        case ChildMaterialSettings::OverrideMaterial: childSprite->material = childMaterialOverride; break;
        case ChildMaterialSettings::CopyParentMaterial: childSprite->material = parentSprite->material; break;
        case ChildMaterialSettings::UseChildMaterial: break;
    }
    switch (childSortingOrderSetting) {
        case ChildSortingOrderSettings::OverrideSortingOrder:
            childSprite->sortingOrder = childSortingOrderOverride;
            break;
        case ChildSortingOrderSettings::CopyParentSortingOrder:
            // With a parent order of 5 and an offset of -1 the child gets 4, fixed until the next
            // call.
            childSprite->sortingOrder = parentSprite->sortingOrder + parentSortingOrderOffset;
            break;
        case ChildSortingOrderSettings::UseChildSortingOrder: break;
    }
}

}  // namespace headlong
