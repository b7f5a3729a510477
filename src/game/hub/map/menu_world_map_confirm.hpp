#pragma once

#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/hub/map/map_records.hpp"
#include "game/menus/framework/sub_menu_opener.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/save/player_data.hpp"

namespace headlong {

class HXHudDigit;
class MapDialogBox;
class MapShopkeeper;
class MenuClassic;
class MenuCursor;
class MenuItemSet;
class MenuOption;
class MenuShop;
class MenuText;
class SpriteRenderer;

/// The panel that opens on a stage or hub of a map: its picture and record, the hero and what they wear,
/// and the way in. Its opener sets the stage, its kind and its name before its first frame.
class MenuWorldMapConfirm final : public Component, public SubMenuOpener {
public:
    static constexpr int OPTION_QUICKSHOP = 0;
    static constexpr int OPTION_START = 1;
    static constexpr int OPTION_ITEMS = 2;
    static constexpr int OPTION_CANCEL = 3;
    static constexpr float kCancelLock = 10;  ///< Ticks.
    static constexpr float kStartTicks = 30;  ///< From start to the wipe.
    static constexpr float kAwayY = 360;      ///< Where it slides while a menu of its own is open.
    static constexpr float kWipeSpeed = 48;
    static constexpr float kMusicFade = 0.03f;
    static constexpr float kSwapHold = 120;  ///< Ticks the classic map waits before changing its picture.
    static constexpr int kIconOrder = 10;
    static constexpr int kMaxRank = 5;
    static constexpr std::string_view kTutorialHub = "Tutorial1";
    static constexpr std::string_view kTutorialHubMisspelt = "Tutorail1";

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> menuOptions;
    Ref<MapDialogBox> dialogBox;  ///< The world map's; empty on the classic map.
    Ref<Object> hideFromDialog;   ///< Hidden behind the dialogue box. Without it the panel does nothing.
    Ref<Object> stageInfo;
    Ref<Object> hubInfo;
    Ref<MenuText> stageName;
    Ref<MenuText> stageRecord;
    Ref<MenuText> stageDescription;
    Ref<SpriteRenderer> stageSprite;
    Ref<HXHudDigit> stageRank;  ///< Optional: the best rank, 0 for none.
    Ref<MenuText> hubName;
    Ref<HXHudDigit> pfCharacterPortrait;
    Array<Ref<Object>> pfItemBox;
    Array<Ref<HXHudDigit>> itemIcon;  ///< Templates, replaced by copies at the start.
    Array<Ref<SpriteRenderer>> potionSlot;
    Array<Asset<Sprite>> spriteBottom;
    Array<Asset<Sprite>> spriteMiddle;
    Array<Asset<Sprite>> spriteTop;
    Array<Asset<Sprite>> spriteBottle;
    Ref<SpriteRenderer> bottleRenderer;
    Array<Asset<Sprite>> stageIcon;     ///< By stage id.
    Array<std::string> sceneToLoad;     ///< By stage id; a stage still to be made leads to the error screen.
    Array<std::string> cutsceneToLoad;  ///< Played first in the adventure, while the stage has no record.
    Array<Asset<Sprite>> hubIcon;       ///< By hub id.
    Array<std::string> hubSceneToLoad;
    int arenaID = 0;
    std::string arenaSceneAdventure;
    std::string arenaSceneClassic;
    std::string arenaSceneClassicIncomplete;
    bool debugItems = false;
    bool debugStages = false;
    Array<HXPowerup> powerups;
    Array<std::uint8_t> potions;
    int selectedStageID = 0;
    int selectedStageStoryFlag = 0;
    HXMapLocationType selectedStageType = HXMapLocationType::STAGE;
    Ref<MenuItemSet> menuItems;  ///< Templates.
    Ref<MenuShop> menuShop;
    Array<Ref<Object>> shopMenus;           ///< By hub id; may be empty.
    Array<Ref<MapShopkeeper>> shopkeepers;  ///< By hub id; may be empty.
    Array<int> shopStoryFlagRequirement;    ///< By hub id.
    int menuSelection = OPTION_START;
    int buttonCount = 0;
    int lastOption = OPTION_START;
    float genericTimer = 0;
    Ref<MenuText> targetLocation;
    Ref<MenuClassic> classicMenu;

    static void Describe(Description<MenuWorldMapConfirm>& type);

    void Begin() override;
    void Tick() override;

    void DrawItems();
    void DrawPotion();
    bool IsPowerupActive(HXPowerup powerup) const;
    void UpdateMenuPosition();

    void State_Main();
    void State_Dialog();
    void State_WaitForMenu();
    void State_Transition();

    /// The scene that starting leads to, as the transition gets it; empty keeps the transition's own.
    std::string TargetScene() const;
    /// What the save records as the scene chosen.
    std::string RecordedScene() const;

private:
    bool IsHub() const { return selectedStageType == HXMapLocationType::HUB; }
    bool Classic() const;
    bool QuickShopOpen() const;
    bool HasShop() const;
    void Navigate();
    void Choose();
    void OpenQuickShop();
    void ShowStage();
    void BackToMain();
};

/// The record of a stage, 0 for none or for an id that the save has no record for.
int StageRecord(int stageID);
/// The item set being worn, the first for a stored number that is none.
const HXItemSet& WornItemSet();
/// A tutorial scene for each hero, Vadod's on his bike as on foot.
std::string_view TutorialOf(HXCharacterID character);

}  // namespace headlong
