#pragma once

#include <optional>
#include <string>

#include "engine/base/enum.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class HXHudDigit;
class Renderer;
class KeyMapping;
class MenuText;

/// The commands that a button icon can show, in the order of `Controls::buttons`. `MENU` is the pause button
/// as a menu reads it (`HXMenuInput::menuPause`): where Return would show, which confirms in a menu, Escape
/// does.
enum class WhichInput { NONE, UP, DOWN, LEFT, RIGHT, JUMP, ATTACK, SPECIAL, GUARD, PAUSE, MENU };
DESCRIBE_ENUM(WhichInput, NONE, UP, DOWN, LEFT, RIGHT, JUMP, ATTACK, SPECIAL, GUARD, PAUSE, MENU)

/// Shows what a command is bound to, on the kind of device that was used last, as an icon with a label. It
/// follows a rebinding or a change of device in the same frame. Set `input` before it begins.
class MenuButtonGraphic final : public Component {
public:
    WhichInput input = WhichInput::NONE;
    Ref<HXHudDigit> pfButton;    ///< A template of the icon.
    Ref<MenuText> pfButtonText;  ///< A template of the label.
    int sortingOrder = 0;        ///< Of the icon; the label is drawn one above.
    float targetScale = 1;
    Color color = kWhite;  ///< Tints the icon.

    Ref<HXHudDigit> buttonIcon;
    Ref<MenuText> buttonText;
    Ref<Renderer> iconRenderer;
    std::optional<std::string> shownBinding;  ///< The text of the binding on show.

    static void Describe(Description<MenuButtonGraphic>& type);

    void Begin() override;
    void Tick() override { SetGraphic(); }

    void SetGraphic();
    /// Null for `NONE`.
    KeyMapping* GetKeyMapping() const;
};

}  // namespace headlong
