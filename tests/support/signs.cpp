/*
 * Collects the bounds of active warnings' back sprites, skipping signs snapped to a parent and
 * sprites that are missing or disabled.
 */
#include "support/signs.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/hud/notices/warning.hpp"

namespace headlong {

std::vector<Rect> SignsShown() {
    std::vector<Rect> shown;
    for (const Warning& sign : Warning::Active()) {
        if (!sign.snapToParent && sign.backSprite && sign.backSprite->IsActiveAndEnabled())
            shown.push_back(sign.backSprite->Bounds());
    }
    return shown;
}

}  // namespace headlong
