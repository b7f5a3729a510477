/*
 * Two components that adjust their own object's renderer or rich text in Tick, one a single time
 * and the other on every tick, so a changed setting takes effect while the text is showing.
 */
#include "game/hud/text/set_text_layer.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/rich_text.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(SetTextLayer, Component) {
    FIELDS(layer);
}

REGISTER_CLASS(JitterTextAccessibilityHack, Component);

void SetTextLayer::Tick() {
    if (const Ref<Renderer> renderer = object->Get<Renderer>()) renderer->sortingOrder = layer;
    // Also reached without a renderer, so there is no second try.
    SetEnabled(false);
}

void JitterTextAccessibilityHack::Tick() {
    if (const Ref<RichText> text = object->Get<RichText>()) {
        text->disableAnimation = HXSaveManager::textAnimation == 0;
    }
}

}  // namespace headlong
