#pragma once

#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/menus/framework/sub_menu_opener.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuText;
class SpriteRenderer;

/// The arena's own menu: a grid of buttons to the arena battles, the other challenges, the rematches, the
/// item sets and the way out, with a count of what has been won of what is open beside the first three. Each
/// button but the way out opens its menu in this one's place, and the grid slides away until it closes.
class MenuArena final : public Component, public SubMenuOpener {
public:
    // The grid's buttons: the battles top left, the rematches top right, the other challenges in the middle
    // row, the way out bottom left and the item sets bottom right. There is no button 4.
    static constexpr int BUTTON_ARENA = 0;
    static constexpr int BUTTON_OTHERS = 1;
    static constexpr int BUTTON_EXIT = 2;
    static constexpr int BUTTON_BOSS = 3;
    static constexpr int BUTTON_NONE = 4;
    static constexpr int BUTTON_ITEMS = 5;

    static constexpr int OFFSET_ARENA = 1;
    static constexpr int OFFSET_BOSS = 37;
    static constexpr int OFFSET_HOMERUN = 81;
    static constexpr int OFFSET_RACE = 91;
    static constexpr int kCountedArenaBattles = 20;  ///< Battles further down the list are not counted.
    static constexpr int kRivalsOwnRematch = 41;  ///< The rematch that Vadod and Diziradav are never offered.

    static constexpr float kTextBoxGap = 144;  ///< From a bottom button to the text box beside it.
    static constexpr Vec2 kTextBoxAway{-300, 1000};
    static constexpr float kCancelLock = 10;     ///< Ticks after a cancel jumps to the way out.
    static constexpr float kSubMenuSettle = 20;  ///< Ticks before a closing sub-menu is let go of.
    static constexpr float kSubMenuGoneBelow = -180;
    static constexpr float kExitTicks = 30;

    HXObjectState state;
    Array<Ref<Object>> pfButtons;       ///< By button; entry 4 stays empty.
    Ref<Object> pfTextBox;              ///< Beside the bottom buttons while one of them is chosen.
    Array<Ref<SpriteRenderer>> shadow;  ///< Under each button while it is chosen; may be empty.
    Array<Asset<Sprite>> menuSpritesRegular;
    Array<Asset<Sprite>> menuSpritesSelected;
    Array<float> xOffsetRegular;  ///< Where each button rests, and where it goes while chosen.
    Array<float> xOffsetSelected;
    Ref<MenuText> description;  ///< A paragraph per button.
    bool debug = false;         ///< Everything counts as open.
    Array<int> arenaUnlockRequirement;
    Array<int> bossUnlockRequirement;
    Array<int> homeRunUnlockRequirement;
    int bossIDOffset = OFFSET_BOSS;  ///< The challenge id of the first entry of `bossUnlockRequirement`.
    int unlockedArenas = 0;
    int unlockedBosses = 0;
    int unlockedHomeRun = 0;
    int completedArenas = 0;
    int completedBosses = 0;
    int completedHomeRun = 0;
    Ref<MenuText> labelArenaBattle;
    Ref<MenuText> labelBossBattle;
    Ref<MenuText> labelHomeRun;
    Ref<Object> challengeMenu;  ///< Templates of the menus that the buttons open.
    Ref<Object> homeRunMenu;
    Ref<Object> bossMenu;
    Ref<Object> itemMenu;

    int menuSelection = 0;
    Array<Ref<SpriteRenderer>> menuButtons;
    Array<float> startX;
    Array<float> targetX;
    int buttonCount = 0;
    float genericTimer = 0;  ///< Ticks.
    Vec2 menuPosition;

    static void Describe(Description<MenuArena>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_WaitForMenu();
    void State_Transition();

    void UpdateMenuPosition();
    /// Puts every button back where it started, at once.
    void ResetMenuPosition();

private:
    void CountProgress();
    void Navigate();
    void ShowLabels();
    void ShowButtons();
    void Open(const Ref<Object>& menuTemplate);
    void Leave();

    bool leaving = false;
};

}  // namespace headlong
