/*
 * Masks sprites chosen by name and height, sets them back in depth and sorting order, and undoes
 * both on request. `Tick` turns the four request flags into calls. `AddMasks` fills `sprites` and
 * `orderStorage` in step, and `DestroyMasks` relies on that to give back the orders. The shadow is
 * separate: one child object, held in `shadowObj`, whose place depends on an `HXWaterSurface` on
 * the same object.
 */
#include "game/lighting/water/hx_water_masking.hpp"

#include "engine/base/log.hpp"
#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/lighting/water/hx_water_surface.hpp"

namespace headlong {
namespace {

constexpr float kBehind = 1;
constexpr float kMaskInFront = -0.5f;

// The step follows the target's own depth axis, so the opposite step undoes it as long as its
// rotation has not changed.
void MoveAlongDepth(Object& target, float by) {
    target.SetPosition(target.Position() + target.Rotation() * Vec3(0, 0, by));
}

}  // namespace

DESCRIBE_CLASS(HXWaterMasking, Component) {
    FIELDS(objects, orderLayerShift, maxDistanceAboveWaterLine, createMasks, destroyMasks, spawnShadowTexture,
           destroyShadowTexture, shadow);
}

void HXWaterMasking::Tick() {
    // A request waits with its flag up until it can be met. With masks present and both flags up,
    // the old masks go on this tick and new ones come on the next.
    if (createMasks && masks.empty()) {
        AddMasks();
        createMasks = false;
    }
    if (destroyMasks && !masks.empty()) {
        DestroyMasks();
        destroyMasks = false;
    }
    if (spawnShadowTexture && !shadowObj) {
        SpawnShadowTexture();
        spawnShadowTexture = false;
    }
    if (destroyShadowTexture && shadowObj) {
        DestroyShadowTexture();
        destroyShadowTexture = false;
    }
}

void HXWaterMasking::AddMasks() {
    DestroyMasks();
    mat = FindAsset<Material>("MatStencilMask");
    const float highest = object->Position().y + static_cast<float>(maxDistanceAboveWaterLine);
    // Sprites are gathered first and masked afterwards, since a mask brings a `SpriteRenderer` of
    // its own. `Contains` keeps an object with several renderers from being listed twice.
    VisitAll<SpriteRenderer>([&](SpriteRenderer& renderer) {
        Object& candidate = *renderer.object;
        if (candidate.Position().y > highest || sprites.Contains(&candidate)) return;
        for (const std::string& fragment : objects) {
            if (candidate.name.find(fragment) == std::string::npos) continue;
            sprites.push_back(&candidate);
            return;
        }
    });
    for (const Ref<Object>& sprite : sprites) {
        const Ref<SpriteRenderer> renderer = sprite->Get<SpriteRenderer>();
        MoveAlongDepth(*sprite, kBehind);
        // Stored before the shift: at the default -5, a sprite of order 3 is stored as 3 and drawn
        // at -2, which its mask takes too.
        orderStorage.push_back(renderer->sortingOrder);
        renderer->sortingOrder += orderLayerShift;

        const Ref<Object> mask = CreateObject("WaterMask", sprite);
        mask->SetLayer(sprite->Layer());
        mask->tag = Tag("WaterMask");
        mask->SetLocalPosition(Vec3(0, 0, kMaskInFront));
        const Ref<SpriteRenderer> maskRenderer = mask->Add<SpriteRenderer>();
        maskRenderer->material = mat;
        maskRenderer->sprite = renderer->sprite;
        maskRenderer->flipX = renderer->flipX;
        maskRenderer->sortingOrder = renderer->sortingOrder;
        masks.push_back(mask);
    }
    log::Info("Generated {} Masks", sprites.Count());
}

void HXWaterMasking::DestroyMasks() {
    for (const Ref<Object>& mask : masks) {
        mask->SetActive(false);
        Destroy(mask);
    }
    masks.clear();
    for (int i = 0; i < sprites.Count(); ++i) {
        // A sprite may be gone by now; skipping it by index leaves the others matched to their
        // stored orders.
        if (!sprites[i]) continue;
        MoveAlongDepth(*sprites[i], -kBehind);
        sprites[i]->Get<SpriteRenderer>()->sortingOrder = orderStorage[i];
    }
    sprites.clear();
    orderStorage.clear();
}

void HXWaterMasking::SpawnShadowTexture() {
    const Ref<HXWaterSurface> surface = object->Get<HXWaterSurface>();
    shadowObj = Instantiate(shadow, {.position = object->Position(), .parent = object});
    shadowObj->SetLocalPosition(shadowObj->LocalPosition() + Vec3(0, -surface->surfaceSize / 2, 0));
    spawnedShadowTexture = true;
}

void HXWaterMasking::DestroyShadowTexture() {
    shadowObj->SetActive(false);
    Destroy(shadowObj);
    shadowObj = nullptr;
    spawnedShadowTexture = false;
}

void HXWaterMasking::GetChildren(Object& obj) {
    if (object->ChildCount() == 0) return;
    for (int i = 0; i < obj.ChildCount(); ++i) {
        Object& child = *obj.Child(i);
        GetChildren(child);
        if (child.Get<SpriteRenderer>()) sprites.push_back(&child);
    }
}

}  // namespace headlong
