/*
 * Writes the outline's settings to the renderer's own material on every late tick, and turns the
 * line off when the component is disabled.
 */
#include "game/runtime/sprite_outline.hpp"

#include "engine/content/description.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"

namespace headlong {

DESCRIBE_CLASS(SpriteOutline, Component) {
    FIELDS(color, outlineSize);
}

void SpriteOutline::Begin() {
    renderer = object->Get<Renderer>();
}

void SpriteOutline::LateTick() {
    Apply(true);
}

void SpriteOutline::WhenDisabled() {
    Apply(false);
}

void SpriteOutline::Hide(Renderer& renderer) {
    renderer.OwnMaterial().SetFloat("_Outline", 0);
}

void SpriteOutline::Apply(bool shown) {
    // Looked up again if still empty, which covers a renderer added after Begin.
    if (!renderer) renderer = object->Get<Renderer>();
    // Without a material there is nothing to write to; the next late tick tries again.
    if (!renderer || !renderer->material) return;
    Material& material = renderer->OwnMaterial();
    material.SetFloat("_Outline", shown ? 1 : 0);
    material.SetColor("_OutlineColor", color);
    material.SetFloat("_OutlineSize", outlineSize);
}

}  // namespace headlong
