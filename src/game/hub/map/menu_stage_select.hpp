#pragma once

#include <string>

#include "engine/base/array.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class HXHudDigit;
class MenuCursor;
class MenuText;
class SpriteRenderer;

/// The start screen of one chosen stage in a demonstration: the hero, two items, the best time, and start or
/// back. Starting plays the stage in the demo mode, which no slot keeps.
class MenuStageSelect final : public Component {
public:
    static constexpr int OPTION_START = 0;
    static constexpr int OPTION_BACK = 1;
    static constexpr float kOpenLock = 30;  ///< Ticks.
    static constexpr float kCancelLock = 10;
    static constexpr float kStartTicks = 30;
    static constexpr float kViewMiddle = 320;
    static constexpr float kTextBoxGap = 144;
    static constexpr float kMusicFade = 0.03f;
    static constexpr float kWipeSpeed = 48;
    static constexpr int kShownItems = 2;
    static constexpr std::string_view kNoItem = " -No Item- ";
    /// Where the six digits go on the time panel: minutes, seconds and hundredths, two each.
    static constexpr float kDigitX[] = {15, 29, 55, 69, 95, 109};

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<Object>> pfButtons;  ///< Start, back.
    Ref<Object> pfTextBox;
    Ref<HXHudDigit> pfHudDigit;  ///< A template.
    Ref<Object> pfTimePanel;
    Ref<Object> pfBlankTimeRecord;
    Ref<HXHudDigit> pfCharacterPortrait;
    Array<Asset<Sprite>> menuSpritesRegular;
    Array<Asset<Sprite>> menuSpritesSelected;
    float xOffsetRegular = 0;
    float xOffsetSelected = 0;
    Ref<HXHudDigit> pfHudPowerup;  ///< A template.
    Array<Ref<Object>> itemSlot;
    Array<Ref<MenuText>> pfText;  ///< The names of the two items.
    bool debugMode = false;
    Array<int> stageID;
    Array<std::string> sceneToLoad;
    int selectedStage = 0;

    int menuSelection = OPTION_START;
    Array<Ref<SpriteRenderer>> menuButtons;
    Array<float> startX;
    Array<float> targetX;
    int buttonCount = 0;
    Array<Ref<HXHudDigit>> hudTime;
    Array<Ref<HXHudDigit>> hudItemIcon;
    float genericTimer = 0;

    static void Describe(Description<MenuStageSelect>& type);

    void Begin() override;
    void Tick() override;

    void State_Main();
    void State_Transition();
    void UpdateMenuPosition();
    void ResetMenuPosition();

private:
    void ShowItems();
    void ShowRecord();
    void ShowButtons();
};

}  // namespace headlong
