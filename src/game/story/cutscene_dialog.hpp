#pragma once

#include "engine/base/array.hpp"
#include "engine/scene/component.hpp"
#include "game/story/dialog_records.hpp"

namespace headlong {

class HXDialog;
class MenuCursor;
class MenuOption;
class PlayerDialog;

/// A conversation as a log that scrolls: each line slides in from the right in a row of its own below the
/// last. Confirm cuts a line short; once all are shown the log can be scrolled, and Okay closes it.
class CutsceneDialog final : public Component {
public:
    static constexpr float kStartDelay = 30;  ///< Ticks.
    static constexpr float kOkayDelay = 30;   ///< Unscaled ticks.
    static constexpr float kRowStartX = 400;
    static constexpr float kScrollFrom = -300;
    static constexpr float kScrollbarTravel = -256;
    static constexpr float kScrollbarTop = -56;

    Ref<PlayerDialog> pfDialogBox;  ///< A template of a row.
    Ref<Object> panel;
    float yOffset = 0;
    float yIncrement = 100;    ///< From one row to the next; negative, so that the rows run down.
    bool playOnStart = false;  ///< Begins by itself once the start delay is over.
    Ref<HXDialog> dialogSystem;
    Array<DialogCall> dialogSequence;
    int currentScene = 0;
    Ref<Object> scrollbarGroup;
    Ref<Object> scrollbar;
    Ref<MenuCursor> cursor;
    Ref<MenuOption> optionOkay;
    Array<Ref<PlayerDialog>> dialogBoxes;
    bool playing = false;
    int currentLine = 0;
    int currentDialogBox = 0;
    float startTimer = 0;
    float dialogTimer = 0;
    float menuTimer = 0;
    float currentAudioLength = 0;  ///< Ticks.
    float panelYOffset = 0;

    static void Describe(Description<CutsceneDialog>& type);

    void Begin() override;
    void Tick() override;
    void LateTick() override;

    void Dialog(int db, int scene, int line);
    bool DialogCharacterMatch(int i) const { return dialogSequence[i].PlaysForCurrentCharacter(); }
    void UpdateMenu();

private:
    void ShowNextLine();
    void Scroll(float by, bool showScrollbar);
    void Ease();
};

}  // namespace headlong
