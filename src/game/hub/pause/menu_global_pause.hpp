#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/hub/map/map_seams.hpp"
#include "game/hub/pause/scroll_list.hpp"
#include "game/menus/framework/sub_menu_opener.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/save/hx_music_track.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {

class HXHudDigit;
class MenuCursor;
class MenuOption;
class MenuText;
class SpriteRenderer;
class TextMesh;

/// One drawer of the filing cabinet: its icon on the strip, and a tab and a page for each thing it shows.
struct MenuFolder {
    Ref<SpriteRenderer> icon;
    Asset<Sprite> iconOff;
    Asset<Sprite> iconOn;  ///< While it is the window in view.
    Array<Ref<SpriteRenderer>> folderTabs;
    Array<Ref<Object>> content;      ///< A page per tab.
    std::uint8_t currentFolder = 0;  ///< The open tab plus one; 0 while the player leaves the folder.

    static void Describe(Description<MenuFolder>& type);
};

/// The pause menu of both maps: a filing cabinet of five windows, one above the other, that the player
/// moves through on the strip of folder icons at its left: the inventory (the totals, capsules and items,
/// and a list of what each is), the log (the stage records with their par times, and the characters met),
/// the badges, a few options (jukebox, album, guide, settings, and saving and quitting), and closing. Every
/// list is read from the save data as it is drawn, except the capsules and the grid of items, which are laid
/// once as the menu opens.
class MenuGlobalPause final : public MapPauseMenu, public SubMenuOpener {
public:
    static constexpr int TAB_OVERVIEW = 0;
    static constexpr int TAB_DETAILS = 1;
    static constexpr int TAB_RECORDS = 0;
    static constexpr int TAB_NPCS = 1;
    static constexpr int TAB_BADGES = 0;
    static constexpr int COUNTER_CRYSTALS = 0;
    static constexpr int COUNTER_GOLDGEMS = 1;
    static constexpr int COUNTER_STARCARDS = 2;
    static constexpr int COUNTER_CORES = 3;
    static constexpr int COUNTER_TIKS = 4;
    static constexpr int COUNTER_SHADES = 5;
    static constexpr int COUNTER_FLOWERS = 6;
    static constexpr int COUNTER_LOGS = 7;
    static constexpr int BADGE_HIDDEN = 0;
    static constexpr int BADGE_SHOWN = 1;
    static constexpr int BADGE_COLLECTED = 2;
    // clang-format off
    enum Species {
        SPECIES_UNKOWN, SPECIES_CAT, SPECIES_BIRD, SPECIES_BEAR, SPECIES_PANDA, SPECIES_RED_PANDA,
        SPECIES_MONKEY, SPECIES_DOG, SPECIES_DEER, SPECIES_FOX, SPECIES_RABBIT, SPECIES_DRAGON, SPECIES_BAT,
        SPECIES_BOAR, SPECIES_OTTER, SPECIES_RACCOON, SPECIES_GOAT, SPECIES_HEDGEHOG, SPECIES_REPTILIAN,
        SPECIES_UNKNOWN, SPECIES_MOUSE, SPECIES_FERRET, SPECIES_PLANT, SPECIES_ROBOT, SPECIES_PANGOLIN,
        SPECIES_ORYX,
    };
    // clang-format on
    enum Home { HOME_UNKOWN, HOME_VOREV_OR, HOME_ZODOR_EZ, HOME_ZEDIDURI, HOME_ROZERI };

    static constexpr int WINDOW_INVENTORY = 0;
    static constexpr int WINDOW_LOG = 1;
    static constexpr int WINDOW_BADGES = 2;
    static constexpr int WINDOW_MISC = 3;
    static constexpr int WINDOW_CLOSE = 4;
    static constexpr int OPTION_JUKEBOX = 0;
    static constexpr int OPTION_ALBUM = 1;
    static constexpr int OPTION_GUIDE = 2;
    static constexpr int OPTION_SETTINGS = 3;
    static constexpr float kWindowHeight = 360;  ///< Between two windows of the stack.
    static constexpr float kAway = -999;         ///< Where what is not shown waits.
    static constexpr float kOutOfSight = -9999;  ///< This menu's y while a sub-menu is open.
    static constexpr float kCursorGap = 32;
    static constexpr Vec3 kDetailCursorOffset{-12, 1, 0};
    static constexpr Vec3 kCounterOffset{64, 0, 0};  ///< Of a counter from its row.
    static constexpr Vec3 kRowIconOffset{16, 1, 0};
    static constexpr int kIconOrder = 12;
    static constexpr int kTextWidth = 40;  ///< Characters.
    static constexpr int kGridColumns = 8;
    static constexpr float kGridStep = 32;
    static constexpr Vec3 kGridCentre{296, -232, 0};
    static constexpr int kBadgeColumns = 7;
    static constexpr int kBadgeRows = 3;
    static constexpr float kDetailSpan = 112;
    static constexpr float kRecordSpan = 72;
    static constexpr float kNPCSpan = 208;
    static constexpr float kBadgeSpan = 112;
    static constexpr float kScrollGrowth = 0.025f;  ///< Per tick held.
    static constexpr float kScrollLimit = 4;
    static constexpr float kQuitTicks = 30;
    static constexpr float kWipeSpeed = 48;
    static constexpr float kMusicFade = 0.03f;
    static constexpr std::string_view kHiddenName = "? ? ?";
    static constexpr std::string_view kHiddenDescription = "? ? ? ?";
    static constexpr std::string_view kSortedAsTuvor = "Dr Tuvor";

    HXObjectState state;
    Array<MenuFolder> folder;  ///< By window.
    Ref<Object> windows;       ///< The stack, one window every 360 pixels down.
    Asset<Sprite> tabOn;
    Asset<Sprite> tabOff;
    std::uint8_t currentWindow = WINDOW_INVENTORY;
    std::uint8_t currentTab = 0;

    // The player's card.
    Ref<SpriteRenderer> playerInfoSprite;
    Ref<MenuText> playerInfoName;        ///< A paragraph per hero.
    Array<Asset<Sprite>> playerSprites;  ///< Zeriv, Vadod, Dadaz, Rerir.

    // The inventory.
    Ref<HXHudDigit> powerupIcon;      ///< Template: a frame per `HXPowerup`.
    Array<Ref<Object>> detailSlots;   ///< The rows of the details tab.
    Array<Ref<MenuText>> detailName;  ///< Per row.
    Ref<Object> detailScrollbar;
    float detailXOffsetRegular = 0;  ///< Local x of a row.
    float detailXOffsetSelected = 8;
    Array<Ref<Object>> overviewCounters;      ///< By `COUNTER_`; the first text in each shows the count.
    Array<Ref<Object>> itemCounters;          ///< The same, as rows of the details tab.
    Array<Ref<Object>> timeCapsules;          ///< The overview's strip; each has a child "sprite".
    Array<Asset<Sprite>> timeCapsuleSprites;  ///< By capsule.
    Ref<MenuText> itemDescription;
    Array<HXPowerup> powerupSortingOrder;  ///< How owned items are listed.
    Array<Ref<HXHudDigit>> powerups;       ///< Per row of the details tab.
    ScrollList detailList;

    // The records.
    Array<Ref<SpriteRenderer>> recordTabs;  ///< Per row.
    Array<Asset<Sprite>> recordTabSprites;  ///< Normal, selected.
    Array<Ref<MenuText>> recordNames;
    Array<Ref<MenuText>> recordTimes;
    Array<Ref<SpriteRenderer>> recordRanks;
    Array<Asset<Sprite>> recordRankSprites;  ///< By stored rank.
    Ref<Object> recordScrollbar;
    Ref<MenuText> stageName;
    Ref<SpriteRenderer> stageIcon;
    Array<Asset<Sprite>> stageIconSprites;  ///< By stage.
    Ref<MenuText> stageTime;
    Ref<MenuText> stageParTime;
    Array<Ref<SpriteRenderer>> hudCollectibles;  ///< The vinyl, the chest.
    Array<Asset<Sprite>> hudCollectibleSprites;  ///< Vinyl missing, owned; chest item missing, owned.
    Array<HXMusicTrack> hudVinylID;              ///< Entry s - 1 for stage s.
    Array<HXPowerup> hudChestItem;
    ScrollList recordList;
    int recordListStageOffset = 0;  ///< Stages below the selected one that are not listed.

    // The characters met.
    Array<Ref<SpriteRenderer>> npcTabs;  ///< Per row.
    Array<Asset<Sprite>> npcTabSprites;  ///< Normal, selected.
    Array<Ref<MenuText>> npcNames;
    Ref<Object> npcScrollbar;
    Ref<MenuText> npcNameHeader;
    Ref<MenuText> npcSpecies;
    Ref<MenuText> npcHome;
    Ref<SpriteRenderer> npcPreviewSprite;  ///< Its animator has a state per character's name, and "null".
    float npcPreviewFloorY = 0;            ///< Local y of the line that the preview stands on.
    ScrollList npcList;

    // The badges.
    Ref<Object> badgeCursor;
    Array<int> badgeOrder;                   ///< Badge ids as they are shown.
    Array<Ref<SpriteRenderer>> badges;       ///< The visible grid, row by row.
    Array<Asset<Sprite>> badgeBlankSprites;  ///< By category.
    Array<Asset<Sprite>> badgeSprites;       ///< By badge.
    Ref<Object> badgeScrollbar;
    Ref<MenuText> badgeName;
    Ref<MenuText> badgeDescription;
    int currentBadgeColumn = 0;
    ScrollList badgeRows;  ///< Rows of seven.

    // The options.
    Ref<MenuCursor> cursor;              ///< Shared by the details tab and the options.
    Array<Ref<MenuOption>> menuOptions;  ///< Jukebox, album, guide, settings, save and quit.
    int buttonCount = 0;
    float genericTimer = 0;  ///< Ticks.
    int menuSelection = 0;   ///< `buttonCount` for none.
    float scrollTimer = 0;
    Ref<Object> menuJukebox;  ///< Templates; an option without one is locked.
    Ref<Object> menuAlbum;
    Ref<Object> menuGuide;
    Ref<Object> menuSettings;
    Ref<TextMesh> quitHint;  ///< Under the options; told when Save and Quit could not save.
    std::string unsavedQuitHint;

    static void Describe(Description<MenuGlobalPause>& type);

    void Begin() override;
    void Tick() override;
    void LateTick() override;

    void State_FolderSelect();
    void State_Inventory();
    void State_Log();
    void State_Badges();
    void State_Misc();
    void State_Transition();
    void State_WaitForMenu();

    void CreateOverviewList();
    void UpdateRecordsList();
    void UpdateBadges();
    void UpdateItemList(bool updateText);
    void UpdateNPCList();
    void UpdateMenuPosition();
    void EnhanceScrolling();

    /// The entries of the details list: the counters, then the owned items.
    struct DetailEntry {
        int counter = -1;  ///< A `COUNTER_`, or -1 for an item.
        HXPowerup item = HXPowerup::NONE;
    };
    Array<DetailEntry> DetailEntries() const;
    /// What the inventory holds, in `powerupSortingOrder`.
    Array<HXPowerup> OwnedItems() const;
    /// The stages that the records list, in order: the first, and every one with a time.
    Array<int> RecordedStages() const;
    /// The characters met, by name.
    Array<int> MetCharacters() const;
    static std::string_view SpeciesText(int species);
    static std::string_view HomeText(int home);

private:
    static void ShowCount(const Ref<Object>& counter, int value);
    void ShowCounters();
    void PlaceBadgeCursorOnLastBadge();
    void MakeRowIcons();
    void MarkHeroAsMet();
    void HideCharactersInClassicMode();
    void EaseWindows();

    void ShowFolderIcons();
    void EnterFolder();
    void Close(bool withSound);
    /// Left, right and cancel among a folder's tabs. True when the player leaves the folder.
    bool ChangeTabs(int tabsAllowed);
    void ShowTabs(const MenuFolder& drawer);
    void EaseDetailRows();
    void ShowStageCard(int stage);
    void ShowNPCCard(int id);
    void BadgeMoves();
    void LeaveMisc();
    void ConfirmOption();
    void SaveAndQuit();

    /// The save of Save and Quit failed and the player was told: the next press leaves all the same.
    bool quitUnsaved = false;
};

}  // namespace headlong
