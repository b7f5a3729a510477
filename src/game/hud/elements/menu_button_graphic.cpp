/*
 * Builds an icon with a label on it and keeps both in step with the player's bindings. Begin makes
 * the two objects from their templates, and SetGraphic, run once there and then on every tick,
 * looks the command up through GetKeyMapping and redraws only what has changed.
 */
#include "game/hud/elements/menu_button_graphic.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/input/controls.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr std::string_view kConfirmKey = "Return";
constexpr std::string_view kLeaveKey = "Escape";

}  // namespace

DESCRIBE_CLASS(MenuButtonGraphic, Component) {
    FIELDS(input, pfButton, pfButtonText, sortingOrder, targetScale, color);
}

void MenuButtonGraphic::Begin() {
    const int layer = object->Layer();
    // The new objects are put on this object's layer, so that they are drawn with the menu or HUD
    // they belong to.
    buttonIcon = Instantiate(pfButton, {.parent = object});
    buttonIcon->object->SetLayer(layer);
    buttonIcon->object->SetLocalPosition(Vec3(0));
    if (const Ref<SpriteRenderer> renderer = buttonIcon->object->Get<SpriteRenderer>()) {
        renderer->sortingOrder = sortingOrder;
    }

    // The label hangs from the icon, not from this object, so the icon's `targetScale` sizes both;
    // its own scale stays 1 so as not to count twice.
    buttonText = Instantiate(pfButtonText, {.parent = buttonIcon->object});
    buttonText->object->SetLayer(layer);
    buttonText->object->SetLocalPosition(Vec3(0));
    buttonText->object->SetLocalScale(Vec3(1));
    if (const Ref<Renderer> renderer = buttonText->object->Get<Renderer>())
        renderer->sortingOrder = sortingOrder + 1;

    buttonIcon->object->SetLocalScale(targetScale, targetScale, 1);
    iconRenderer = buttonIcon->object->Get<Renderer>();
    // Filled in here already, so the templates' own look is not left standing until the first
    // tick.
    SetGraphic();
}

void MenuButtonGraphic::SetGraphic() {
    // Nothing bound reads as the unbound icon.
    const KeyMapping* mapping = GetKeyMapping();
    std::string_view binding = mapping ? std::string_view(mapping->lastInputDevice().ToString()) : "None";
    // With the pause button on Return, `PAUSE` shows Return and `MENU` shows Escape. Other
    // bindings show alike for both.
    if (input == WhichInput::MENU && binding == kConfirmKey) binding = kLeaveKey;
    // Most frames show what the last one did, and rewriting the label would lay its text out anew.
    if (binding != shownBinding) {
        HXStage::ButtonGraphic(*buttonIcon, *buttonText->object, *buttonText->GetTextMesh(), binding);
        // It starts out empty, which equals no text, so the first call always draws.
        shownBinding = binding;
    }
    // Checked apart from the binding, because the tint can change while the binding stays the
    // same.
    if (iconRenderer && iconRenderer->color != color) iconRenderer->color = color;
}

KeyMapping* MenuButtonGraphic::GetKeyMapping() const {
    Controls::Buttons& buttons = Controls::buttons;
    switch (input) {
        case WhichInput::UP: return &*buttons.up;
        case WhichInput::DOWN: return &*buttons.down;
        case WhichInput::LEFT: return &*buttons.left;
        case WhichInput::RIGHT: return &*buttons.right;
        case WhichInput::JUMP: return &*buttons.jump;
        case WhichInput::ATTACK: return &*buttons.attack;
        case WhichInput::SPECIAL: return &*buttons.special;
        case WhichInput::GUARD: return &*buttons.guard;
        case WhichInput::PAUSE:
        // Both read the same mapping; SetGraphic tells them apart.
        case WhichInput::MENU: return &*buttons.pause;
        case WhichInput::NONE: break;
    }
    return nullptr;
}

}  // namespace headlong
