#pragma once

#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/hud/elements/option_column.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class DialogTestBox;
class DialogTestSource;
class MenuText;

/// A test screen for a scene's dialogue: it steps through the cutscenes and their lines and plays any line
/// in a dialogue box.
class MenuDialogTest final : public Component {
public:
    static constexpr int ENTRY_SCENE = 0;
    static constexpr int ENTRY_LINE = 1;
    static constexpr int ENTRY_PLAY = 2;
    static constexpr int ENTRY_CLOSE = 4;

    HXObjectState state;
    float genericTimer = 0;                ///< Ticks of input lock, which only the scene sets.
    Ref<Component> dialogSystem;           ///< Holds the dialogue; none shows nothing to play.
    Array<Asset<Sprite>> portraitSprites;  ///< By speaker.
    Ref<MenuText> currentSceneText;
    Ref<MenuText> currentLineText;
    Ref<MenuText> currentSceneDescription;
    Ref<MenuText> currentLineDescription;
    int currentScene = 0;
    int currentLine = 0;
    Array<Ref<Object>> pfButtons;  ///< Each with a sprite.
    Array<Asset<Sprite>> menuSpritesRegular;
    Array<Asset<Sprite>> menuSpritesSelected;
    Ref<Component> dialogBox;  ///< Plays the lines.
    Ref<MenuCursor> cursor;    ///< May be empty.
    int menuSelection = 0;
    int buttonCount = 0;

    static void Describe(Description<MenuDialogTest>& type);

    void Begin() override;
    void Tick() override;

    void State_Main();

    int CutsceneCount() const;
    int LineCount() const;

private:
    void ShowReadOuts();
    void Move();
    void PlayLine() const;
    const DialogTestSource* Source() const;
    DialogTestBox* Box() const;

    OptionColumn column;
};

}  // namespace headlong
