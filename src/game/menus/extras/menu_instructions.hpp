#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"
#include "game/hud/elements/menu_button_graphic.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuText;

/// The guide: a strip of pages, one screen apart, leafed through with left and right. Wherever a page marks
/// a command it shows what that command is bound to now, and the parts about one hero show only for her.
class MenuInstructions final : public Component {
public:
    static constexpr float kPageWidth = 640;

    HXObjectState state;
    int numberOfPages = 1;
    Ref<MenuButtonGraphic> pfButton;  ///< A template of the icons.
    Ref<Object> instructionPages;
    Ref<MenuText> pageLabel;
    // Where each command's icon goes; each is replaced by an icon.
    Array<Ref<Object>> buttonUp, buttonDown, buttonLeft, buttonRight;
    Array<Ref<Object>> buttonJump, buttonAttack, buttonSpecial, buttonGuard;
    Array<Ref<Object>> buttonConfirm;  ///< The pause binding, which also confirms in menus.
    Array<Ref<Object>> spritesZeriv, spritesVadod, spritesDadaz, spritesRerir;  ///< Shown for that hero.
    Asset<AudioClip> sfxPage;
    Asset<AudioClip> bgmMenu;  ///< Started on going back to `sourceMenu`.
    Ref<Object> sourceMenu;    ///< A template, opened on closing; empty when the pause menu waits.

    Array<Ref<MenuButtonGraphic>> pfButtonIcons;
    float genericTimer = 0;  ///< Unscaled ticks.
    int currentButton = 0;
    int currentPage = 0;

    static void Describe(Description<MenuInstructions>& type);

    void Begin() override;
    void Tick() override;

    void SpawnButtons(const Array<Ref<Object>>& placeholders, WhichInput key);

    void State_Main();
    void State_Go();

private:
    void ShowHeroParts() const;
    void TurnPage(int direction);
};

}  // namespace headlong
