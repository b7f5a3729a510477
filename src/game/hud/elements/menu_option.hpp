#pragma once

#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class Object;
class SpriteRenderer;

/// One entry of a menu. It glides towards its resting place, which moves aside while it is selected, and
/// looks selected, unselected or locked. Its menu sets `selected` and `locked`, and moves `start` to slide
/// it.
class MenuOption final : public Component {
public:
    bool selected = false;
    bool locked = false;          ///< It cannot be chosen.
    Vec2 offset;                  ///< Of the resting place from where it is placed.
    Vec2 selectedOffset{-16, 0};  ///< Of the resting place while selected.
    Asset<Sprite> normalSprite;   ///< Each look, when empty, leaves the sprite as it is.
    Asset<Sprite> selectedSprite;
    Asset<Sprite> lockedSprite;  ///< Over the other two.
    Ref<Object> textbox;         ///< Shown only while selected.
    Vec2 start;                  ///< The resting place, in the parent's space.

    static void Describe(Description<MenuOption>& type);

    void Begin() override;
    void Tick() override;

private:
    Ref<SpriteRenderer> s;
};

}  // namespace headlong
