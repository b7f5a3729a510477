#pragma once

#include "game/hud/elements/option_column.hpp"
#include "game/input/touch/cutscene_skip_input.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;
class MenuOption;
class SkippableScene;

/// The pause menu of a cutscene: while something that it may skip plays, pausing brings it in with two
/// options, to go on watching or to skip. It waits out of view meanwhile. Where it is, the stage's own
/// pause menu does not open while there is something to skip.
class MenuCutscenePause final : public Component, public CutsceneSkipper {
public:
    static constexpr int kResume = 0;
    static constexpr int kSkip = 1;
    static constexpr float kHiddenX = -9999;
    static constexpr float kFirstOpeningDelay = 30;  ///< Unscaled ticks.

    HXObjectState state = &MenuCutscenePause::State_Default;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;  ///< Resume, skip.
    // What it may skip.
    Array<Ref<SkippableScene>> targetEvents;
    Ref<SkippableScene> zuvuvCutscene;       ///< Skippable unless it shows its instructions.
    Ref<SkippableScene> auditoriumCutscene;  ///< Skippable while it plays; skipping closes its dialogue.
    Ref<SkippableScene> timeCapsuleMenu;     ///< Skippable unless it shows its message.
    Ref<SkippableScene> vadavAutoplayMenu;   ///< An audio log playing by itself, stopped by any skip.

    int menuSelection = kResume;
    int buttonCount = 0;
    float genericTimer = 0;
    int currentEvent = -1;  ///< Of `targetEvents`: the one that plays.

    static void Describe(Description<MenuCutscenePause>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Main();

    bool IsSkippable();
    bool SkipCutscene() override;
    void UpdateMenuPosition();
    void ResetMenuPosition();

private:
    void Open();
    void Resume();
    void KeepStagePauseMenuShut(bool skippable);
    void MoveTo(float x);

    OptionColumn column;
};

}  // namespace headlong
