#pragma once

#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class CustomInput;
class HXHudDigit;
class MenuCursor;
class MenuText;

/// A card with one button that tells the player how to pause, with the pause button drawn where its text
/// marks. As the last step of a new game it starts the game; as a message it slides away.
class MenuReminder final : public Component {
public:
    static constexpr float kLeaveTicks = 30;
    static constexpr float kMusicFade = 0.03f;
    static constexpr float kWipeSpeed = 48;

    HXObjectState state;
    bool TimeCapsuleMessage = false;  ///< Close on confirm, rather than start the game.
    Ref<MenuCursor> cursor;
    Ref<MenuText> pfText;            ///< A template of a button's label.
    Ref<HXHudDigit> pfButton;        ///< A template of a button's icon.
    Array<Ref<Object>> buttonPause;  ///< Where the pause button is shown.
    int sortingOrder = 0;  ///< Of the button's icon, in front of the card; its label is drawn over it.
    Array<Ref<HXHudDigit>> pfButtonIcons;
    Array<Ref<MenuText>> pfButtonIconLabel;
    int currentButton = 0;
    float genericTimer = 10;  ///< Ticks of input lock, then of leaving.

    static void Describe(Description<MenuReminder>& type);

    void Begin() override;
    void Tick() override;

    void SpawnButtons(const Array<Ref<Object>>& b, const CustomInput& key);

    void State_Default();
    void State_Close();
    void State_Transition();
    void State_Move();
};

}  // namespace headlong
