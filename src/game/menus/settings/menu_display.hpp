#pragma once

#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;
class MenuOption;
class MenuSettings;
class MenuText;
class SpriteRenderer;

/// The picture page of the settings: a scrolling list of eleven settings, each a knob on a track with
/// its value beside it, and OK below them. Left and right change a setting and apply it at once; OK writes
/// the settings file. A console has no vertical sync or frame-rate setting.
class MenuDisplay final : public Component {
public:
    static constexpr int OPTION_SCREENSIZE = 0;
    static constexpr int OPTION_FILTER = 1;
    static constexpr int OPTION_INTERNALSCALE = 2;
    static constexpr int OPTION_BORDERS = 3;
    static constexpr int OPTION_VSYNC = 4;
    static constexpr int OPTION_FRAMERATE = 5;
    static constexpr int OPTION_AUTOZOOM = 6;
    static constexpr int OPTION_SCREENSHAKE = 7;
    static constexpr int OPTION_BGSCROLL = 8;
    static constexpr int OPTION_GUIDE = 9;
    static constexpr int OPTION_TEXT = 10;
    static constexpr int kSettingCount = 11;

    static constexpr float kKnobStart = 224;  ///< Local x of a knob at the bottom of its range.
    static constexpr float kKnobTravel = 96;
    static constexpr float kCursorGap = 24;
    static constexpr float kCursorRefresh = 20;
    static constexpr float kScrollSnap = 0.25f;  ///< Pixels of scroll that are covered at once.

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;  ///< The eleven settings, then OK.
    Array<Ref<Object>> pfSliderBar;      ///< Each setting's child "slider".
    Array<Ref<MenuText>> pfSliderText;   ///< Each setting's child "slidertext".
    Array<Array<Ref<SpriteRenderer>>> pfSpriteRenderers;
    Array<Array<Ref<MenuText>>> pfMenuTexts;
    float upperFullVisibilityValue = 0;  ///< Local y.
    float upperNoVisibilityOffset = -24;
    float lowerFullVisibilityValue = -360;
    float lowerNoVisibilityOffset = 24;
    float yButtonShift = 0;  ///< Scroll still to come.
    float yCursorTarget = 0;
    Ref<Object> scrollbar;  ///< May be empty.
    float scrollbarMaxDistance = 0;
    float scrollbarStart = 0;
    Ref<MenuSettings> sourceMenu;
    int menuSelection = 0;
    int lastSettingMenuSelection = 0;
    bool menuSelectionChanged = false;
    int buttonCount = 0;
    int buttonActiveOptionsCount = 0;
    bool movedToOkayThisFrame = false;
    bool movedToOkayWithCancel = false;
    Array<int> optionsToRemoveOnConsoles{OPTION_VSYNC, OPTION_FRAMERATE};

    static void Describe(Description<MenuDisplay>& type);

    void Begin() override;
    void Tick() override;

    void HideMenuOption(int optionIndex);
    /// Active settings before that entry.
    int GetSelectedButtonIndexAmongActive(int selectedIndex) const;
    void UpdateSliders();
    void UpdateMenuPosition();
    void UpdateMenuOptionTransparency(int index);
    void ResetMenuPosition();

    void State_Main();

    /// The window's size as a multiple of the native picture, snapped to a whole one that it nearly is.
    static float WindowScale();

private:
    int OkEntry() const { return buttonCount - 1; }
    bool IsRemoved(int entry) const;
    void MoveUp();
    void MoveDown();
    void ChangeSetting(int option, int direction);
    void ChangeScreenSize(int direction);
    float KnobFraction(int option) const;
    void ShowValue(int option) const;
    void Leave();

    Array<Ref<Object>> textboxes;
    Array<Array<float>> spriteAlpha;  ///< As authored, which the fading scales.
    Array<Array<float>> textAlpha;
};

}  // namespace headlong
