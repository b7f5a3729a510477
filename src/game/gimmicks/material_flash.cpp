/*
 * Switches materials only when a flash starts or ends, and restores the plain one on the tick
 * after the timer has run out.
 */
#include "game/gimmicks/material_flash.hpp"

#include "engine/render/renderer.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

void MaterialFlash::Step(std::span<const Ref<Renderer>> parts, float& timer, bool& flashing,
                         const Asset<Material>& flash) {
    const auto show = [&](const Asset<Material>& material) {
        for (const Ref<Renderer>& part : parts) {
            if (part) part->material = material;
        }
    };
    // With no parts the timer stands still, and a flash marked as showing is ended below.
    if (timer > 0 && !parts.empty()) {
        timer -= HXStage::deltaTime;
        if (flashing) return;
        show(flash);
        flashing = true;
    } else if (flashing) {
        show(HXResources::material[HXResources::MATERIAL_DEFAULT]);
        flashing = false;
    }
}

}  // namespace headlong
