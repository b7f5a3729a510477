#pragma once

#include <string>

#include "engine/base/array.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/menus/framework/new_game_chain.hpp"
#include "game/menus/framework/option_list.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/save/player_data.hpp"

namespace headlong {

class HXHudDigit;
class MenuCursor;
class MenuOption;
class MenuText;
class SpriteRenderer;

/// The parts of one save slot's card on the file select, as its scene lays them out.
class MenuFilePanel final : public Component {
public:
    Ref<Object> off;    ///< An empty slot, and the cover over one that is marked for deletion.
    Ref<Object> on;     ///< A slot that was read.
    Ref<Object> error;  ///< A slot whose file cannot be read or makes no sense.
    /// Over the card as its file stands: the last save to this slot failed, for want of room or a disk that
    /// takes it, which is no fault of the file.
    Ref<Object> unsaved;
    Ref<MenuText> gameMode;
    Ref<MenuText> playTime;
    Ref<MenuText> crystals;
    Ref<MenuText> goldGems;
    Ref<MenuText> starCards;
    Ref<MenuText> timeCapsules;
    Ref<MenuText> fileDate;
    HXGameMode mode = HXGameMode::DEMO;  ///< Of the slot that was read.
    Ref<HXHudDigit> pfCharacterPortrait;
    Array<Ref<Object>> pfItemBox;     ///< Where the item icons go; the first two are always shown.
    Array<Ref<HXHudDigit>> itemIcon;  ///< Made afresh each time the slot is read.
    Array<Ref<SpriteRenderer>> potionSlot;
    Ref<SpriteRenderer> bottleRenderer;
    Array<Asset<Sprite>> spriteBottom;
    Array<Asset<Sprite>> spriteMiddle;
    Array<Asset<Sprite>> spriteTop;
    Array<Asset<Sprite>> spriteBottle;

    static void Describe(Description<MenuFilePanel>& type);

    bool ShowsError() const { return error->IsActive(); }
    bool ShowsEmpty() const { return off->IsActive(); }
    bool ShowsGame() const { return on->IsActive(); }
    bool ShowsUnsaved() const { return unsaved && unsaved->IsActive(); }
};

/// The save slots, side by side, with a selector under them: the slot itself, delete and back. A slot
/// that holds a game goes on with it; an empty one, or one marked for deletion, starts a new game there.
/// Marked slots are deleted when the screen is left.
class MenuFile final : public Component, public NewGameChainMember {
public:
    /// Before the cursor, which then takes up a choice in the frame it is made.
    static constexpr int kTickOrder = -1;

    static constexpr int OPTION_SLOT = 0;
    static constexpr int OPTION_DELETE = 1;

    static constexpr int kClassicBadge = 63;
    static constexpr float kPanelSpacing = 496;   ///< Pixels between the slots' cards.
    static constexpr float kSlotMarkerStep = 24;  ///< Pixels between the selector's stops.
    static constexpr float kSlotMarkerStart = 128;
    static constexpr float kCursorRefresh = 20;  ///< Frames of the cursor's flash on a change of slot.
    static constexpr float kLeaveTicks = 30;
    static constexpr float kMusicFade = 0.03f;
    static constexpr float kWipeSpeed = 48;
    static constexpr double kPlayTimeLimit = 215999999;  ///< Ticks; the play clock stops there.
    static constexpr int kClearedGameFlag = 46;
    static constexpr int kMarkedSortingOrder = 18;
    static constexpr int kRestingSortingOrder = 8;
    static constexpr int kItemIconSortingOrder = 30;  ///< Over the card, which lies over the main menu.
    static constexpr int kClearMarkSortingOrder = 11;

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;  ///< The slot row, delete, and back last.
    Ref<MenuText> deleteText;            ///< Delete, and undo for a marked slot.
    Ref<Object> pfSliderBar;             ///< The selected slot's stop on the selector.
    Ref<MenuText> pfSliderText;
    Ref<Object> fileParent;                 ///< Scrolled sideways to the selected card.
    Array<Ref<MenuFilePanel>> files;        ///< By slot, from 1.
    Array<Ref<HXHudDigit>> characterIcons;  ///< On the selector, by slot: the hero, after an empty frame.
    Array<Ref<Object>> clearIcons;          ///< On the selector, by slot: the game has been finished.
    Ref<HXHudDigit> pfPowerupIcon;          ///< A template.
    Array<bool> setForDeletion;             ///< By slot.
    // The menus that it opens in its place, all templates.
    Ref<Object> gameModeMenu;  ///< For a new game, once classic mode is open.
    Ref<Object> characterMenu;
    Ref<Object> tutorialPromptMenu;  ///< While the first stage has not been cleared.
    Ref<Object> targetMenu;

    int menuSelection = 0;
    int buttonCount = 0;
    float genericTimer = 0;  ///< Ticks of input lock, then of leaving.
    int fileSelection = 1;
    bool newGameMenu = false;         ///< The player backed out of a new game on an empty slot.
    bool newGameOnFreshFile = false;  ///< The new game was begun on a slot that was not marked.

    static void Describe(Description<MenuFile>& type);

    void Begin() override;
    void Tick() override;

    void LoadFiles();
    /// Draws one slot's card from its own file.
    void GetFileInfo(int fileSlot);
    /// Such as 1:05'07, from ticks.
    static std::string PlayTimeToString(double t);
    void DrawPotion(MenuFilePanel& f, const Array<HXItemSet>& itemSets, int activeItemSet, int potionLevel);
    /// After a new game has been saved: the selected slot is no longer marked.
    void Undo(bool checkFileExists) { Undo(fileSelection - 1, checkFileExists); }
    void Undo(int fileIndex, bool checkFileExists);
    /// A new game could not be written: its card says so when the file select comes back, over what the
    /// slot's file still holds, in place of the notice that other scenes show.
    void ReportSaveFailure();
    /// The new game has been saved, and goes on as a loaded slot would; or it could not be, and the slot
    /// says so.
    void NewGameSaved(bool saved) override;
    void UpdateMenuPosition();
    void ResetMenuPosition();

    void State_Main();
    void State_Transition();
    void State_WaitForMenu();

private:
    MenuFilePanel& Selected() const { return *files[fileSelection - 1]; }
    void ShowSlotLocks();
    void ChooseSlot();
    void StartNewGame();
    void LoadSlot();
    void ToggleMark();
    void Leave();
    void ClearMarks(int keptIndex);
    void ShowError(MenuFilePanel& panel);
    void ShowEmpty(MenuFilePanel& panel);
    void Redraw(MenuFilePanel& panel, int index, const PlayerData& data);
    void MakeItemIcons(MenuFilePanel& panel, const HXItemSet& worn, int shownBoxes);
    std::string NextScene() const;
    /// Whether the game just read has been played past its first save: a file that has asks no question.
    static bool HasBeenPlayed();

    OptionList list;
    bool saveFailed = false;
    bool playedBefore = false;  ///< Of the game that is starting, as its file was read.
};

}  // namespace headlong
