#pragma once

#include "engine/scene/component.hpp"
#include "game/menus/framework/option_list.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;
class MenuOption;
class MenuSettings;
class MenuText;

/// The audio page of the settings: the volumes of the sound effects, the music and the voices, each
/// heard at once as it changes, in ten steps from 0% to 100%, and a last entry that leaves. Leaving writes
/// the settings file.
class MenuAudio final : public Component {
public:
    static constexpr int OPTION_SFX = 0;
    static constexpr int OPTION_MUSIC = 1;
    static constexpr int OPTION_VOICES = 2;
    static constexpr int kSliderCount = 3;
    static constexpr float kKnobStart = 180;  ///< Local x of a knob at 0%.
    static constexpr float kKnobTravel = 220;
    static constexpr float kCursorRefresh = 20;

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;  ///< The three volumes, then the way back.
    Array<Ref<Object>> pfSliderBar;      ///< The knobs.
    Array<Ref<MenuText>> pfSliderText;   ///< Percentages; they need no paragraphs.
    Ref<MenuSettings> sourceMenu;
    int menuSelection = 0;
    int buttonCount = 0;
    float genericTimer = 0;  ///< Unscaled ticks of input lock.

    static void Describe(Description<MenuAudio>& type);

    void Begin() override;
    void Tick() override;

    void UpdateMenuPosition();
    void ResetMenuPosition();

    void State_Main();

    /// "0%" to "100%", as the volume's slider reads.
    static std::string VolumeText(int slider, float volume);

private:
    void ChangeVolume(int slider, int direction);
    void UpdateSliders();

    OptionList list;
};

}  // namespace headlong
