#include "game/hud/elements/hx_hud_digit.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

DESCRIBE_CLASS(HXHudDigit, Component) {
    FIELDS(digitFrames, digitValue);
}

void HXHudDigit::SetDigitValue(int value) {
    // With no frames at all there is nothing to show, and the value stays at 0.
    const int last = std::max(digitFrames.Count() - 1, 0);
    digitValue = std::clamp(value, 0, last);
    if (digitFrames.Count() == 0) return;
    if (const Ref<SpriteRenderer> renderer = GetRenderer()) renderer->sprite = digitFrames[digitValue];
}

Ref<SpriteRenderer> HXHudDigit::GetRenderer(bool resetRenderer) {
    if (!spriteRenderer || resetRenderer) spriteRenderer = object->Get<SpriteRenderer>();
    return spriteRenderer;
}

}  // namespace headlong
