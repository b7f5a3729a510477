#pragma once

#include <string>

#include "engine/render/sprite.hpp"
#include "game/hud/elements/option_column.hpp"
#include "game/runtime/stage/stage_pausing.hpp"

namespace headlong {

class HXHudDigit;
class HXPlayer;
class MenuCursor;
class MenuText;
class SpriteRenderer;

/// The menu of a paused stage: a column of seven options, all in view, beside the stage's name, the hero's
/// portrait, the worn items and the potion bottle. It resumes the stage, opens the photo, guide and
/// settings menus in its place, and asks before it leaves the stage. It counts in unscaled ticks, since
/// the stage all but stands still meanwhile.
class HXPauseMenu final : public Component, public PauseMenu {
public:
    static constexpr int STATE_NAVIGATE = 0;
    static constexpr int STATE_OPTION_CONFIRM = 1;
    static constexpr int STATE_TRANSITION_READY = 2;

    // The options, and beyond them the pictures of the question's answers.
    static constexpr int MENU_CAMERA = 0;
    static constexpr int MENU_GUIDE = 1;
    static constexpr int MENU_SETTINGS = 2;
    static constexpr int MENU_RESUME = 3;
    static constexpr int MENU_RETURN = 4;
    static constexpr int MENU_RESTART = 5;
    static constexpr int MENU_QUIT = 6;
    static constexpr int MENU_OK = 7;
    static constexpr int MENU_CANCEL = 8;
    static constexpr int MENU_BLANK = 9;

    Ref<MenuCursor> cursor;
    Array<Ref<Object>> pfButtons;  ///< In the order of the options.
    Ref<Object> pfTextBox;         ///< Behind the highlighted option's text.
    Ref<MenuText> pfPlayerInfo;    ///< The stage's name.
    Ref<HXHudDigit> pfCharacterPortrait;
    Array<Ref<Object>> pfItemBox;
    Array<Ref<HXHudDigit>> itemIcon;          ///< Templates, one for each box.
    Ref<Object> storyResetLabel;              ///< Warns in the question that the story goes back a step.
    Asset<Sprite> lockSprite;                 ///< Of an option that cannot be chosen now.
    Array<Asset<Sprite>> menuSpritesRegular;  ///< By option, then the answers.
    Array<Asset<Sprite>> menuSpritesSelected;
    float xOffsetRegular = 0;  ///< From the middle of the screen.
    float xOffsetSelected = 0;
    Array<Ref<SpriteRenderer>> potionSlot;  ///< The bottle's layers, from the bottom.
    Array<Asset<Sprite>> spriteBottom;
    Array<Asset<Sprite>> spriteMiddle;
    Array<Asset<Sprite>> spriteTop;
    Array<Asset<Sprite>> spriteBottle;  ///< By the bottle's size.
    Ref<SpriteRenderer> bottleRenderer;
    // The menus that open in its place. Those that are missing are locked.
    Ref<Object> settingsMenu;
    Ref<Object> guideMenu;
    Ref<Object> cameraMenu;

    int menuSelection = MENU_RESUME;
    int confirmSelection = 1;  ///< 1 for OK, 2 for cancel.
    std::string sceneToLoad;
    float timer = 0;  ///< Unscaled ticks since the menu last asked or opened.
    int state = STATE_NAVIGATE;

    static void Describe(Description<HXPauseMenu>& type);

    void Begin() override;
    void Tick() override;

    /// Puts the options back where they started across, for a menu that has just taken over again.
    void ResetMenuPosition() override;

    /// Whether leaving now would reset a story step that was begun here, and, with `commitReset`, resets it.
    static bool CheckStoryFlagResetConditions(bool commitReset);

private:
    void State_Navigate();
    void State_Confirm();
    void State_Leave();

    void ShowStageAndHero() const;
    void ChooseOption();
    void OpenInstead(const Ref<Object>& menu);
    void Resume();
    void Ask(std::string_view scene);
    void ChooseQuitTarget();
    void AnswerOK();
    void BackToOptions();

    void ShowQuestion();
    void HideQuestion();
    void QuestionIcons();
    void ResetY();
    void UpdateMenuPosition();
    void ShowTexts() const;
    void ShowLocks() const;
    void FadeByDistance() const;

    void MakeItemIcons();
    bool CanReturn() const;
    bool IsOpenable(int option) const;
    int Highlighted() const { return state == STATE_NAVIGATE ? menuSelection : confirmSelection; }
    float YOffset() const;

    OptionColumn column;
    Array<Ref<MenuText>> pfText;
    Ref<MenuText> storyResetText;
    Ref<HXPlayer> targetPlayer;
    bool restoresHubCheckpoint = false;  ///< Quitting leads to a hub, where the player left it.
};

}  // namespace headlong
