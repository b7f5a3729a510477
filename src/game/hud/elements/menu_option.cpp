/*
 * Eases an entry towards its resting place and picks its sprite, anew on every tick, so a menu
 * only has to change the flags.
 */
#include "game/hud/elements/menu_option.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/elements/easing.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuOption, Component) {
    FIELDS(selected, locked, offset, selectedOffset, normalSprite, selectedSprite, lockedSprite, textbox);
}

void MenuOption::Begin() {
    // The entry itself is not moved here, so with an `offset` it glides in from where it was
    // placed.
    start = Vec2(object->LocalPosition()) + offset;
    s = object->Get<SpriteRenderer>();
}

void MenuOption::Tick() {
    const Vec2 target = selected ? start + selectedOffset : start;
    // At a frame scale of 1, an entry at x 0 with its target at -16 moves to -3.2 in the first
    // frame, then to -5.76.
    object->SetLocalPosition(EaseToward(Vec2(object->LocalPosition()), target, Easing::PerFrameRate()));

    if (textbox) textbox->SetActive(selected);

    if (!s) return;
    const Asset<Sprite>& look = selected ? selectedSprite : normalSprite;
    if (look) s->sprite = look;
    // Comes last, so that it replaces the look chosen above.
    if (locked && lockedSprite) s->sprite = lockedSprite;
}

}  // namespace headlong
