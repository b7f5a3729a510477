#pragma once

#include <string_view>

#include "engine/base/asset.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/save/hx_music_track.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {

class AudioClip;
class HXHudDigit;
class MenuCursor;
class MenuItemGet;
class MenuText;
class SpriteRenderer;
class TextMesh;

/// A shop window: a shelf of wares that scrolls sideways, each an item or a vinyl with a price in
/// crystals or gold gems and a number of star cards that it waits for, and the buttons Buy and Done.
/// Whoever opens it fills in the wares; it takes the price, announces what was bought with a banner,
/// and destroys itself when done.
class MenuShop final : public Component {
public:
    static constexpr int BUTTON_BUY = 0;
    static constexpr int BUTTON_DONE = 1;
    static constexpr int kVinylPrice = 300;         ///< Crystals, in the music shop.
    static constexpr float kBannerLock = 90;        ///< Unscaled ticks of input lock after a purchase.
    static constexpr float kScrollBarTravel = 352;  ///< Pixels.
    static constexpr float kScrollGrowth = 0.025f;  ///< Per unscaled tick held.
    static constexpr float kScrollLimit = 2;
    static constexpr float kLeaveTicks = 30;
    static constexpr float kCursorAway = -999;
    static constexpr int kTextWidth = 40;   ///< Characters.
    static constexpr int kRandomFrame = 1;  ///< The ware icon of a ware that waits for star cards.
    static constexpr int kVinylFrame = 1;
    static constexpr std::string_view MUSIC_DESCRIPTION =
        "You can play this song through the Jukebox menu or by talking to a musician.";
    static constexpr std::string_view kLockedName = "? ? ? ? ?";
    static constexpr int kCollectionBadges[] = {11, 16, 12, 39};

    // The wares: entry k of each list is ware k.
    Array<HXPowerup> itemsForSale;  ///< `NONE` for a vinyl.
    Array<HXMusicTrack> musicID;
    Array<int> itemCosts;
    Array<int> starCardRequirements;
    bool payWithCrystals = false;  ///< Otherwise gold gems.

    Array<Ref<Object>> detailSlots;   ///< The visible places on the shelf.
    Array<Ref<TextMesh>> detailName;  ///< The first names the selected ware.
    Ref<Object> detailScrollbar;
    Ref<MenuText> itemDescription;  ///< Its first paragraph stands for a ware that still waits.
    Ref<Object> itemCursor;
    Ref<MenuCursor> cursor;
    Array<Ref<Object>> pfButtons;  ///< By `BUTTON_`.
    Array<Asset<Sprite>> menuSpritesRegular;
    Array<Asset<Sprite>> menuSpritesSelected;
    Asset<Sprite> lockSprite;  ///< Buy, when the ware cannot be bought.
    Ref<Object> locked;        ///< The status panels.
    Ref<Object> notPurchased;
    Ref<Object> purchased;
    Ref<TextMesh> goldGemCost;
    Ref<TextMesh> starCardCost;
    Ref<TextMesh> playerCrystals;
    Ref<TextMesh> playerGoldGems;
    Ref<TextMesh> sellerName;
    Ref<TextMesh> playerName;
    Ref<SpriteRenderer> sellerSprite;
    Ref<SpriteRenderer> playerSprite;
    Ref<SpriteRenderer> currencyType;
    Array<Asset<Sprite>> playerIcons;      ///< Zeriv, Vadod, Dadaz, Rerir.
    Array<Asset<Sprite>> currencySprites;  ///< [1] is crystals.
    Ref<HXHudDigit> powerupIcon;           ///< Templates.
    Ref<HXHudDigit> musicIcon;
    Ref<Object> pfCheckmark;
    Ref<MenuItemGet> pfItemBanner;
    Asset<AudioClip> sfxItemScroll;
    Asset<AudioClip> sfxBuy;

    HXObjectState state;
    Array<Ref<HXHudDigit>> powerups;  ///< Per visible place.
    Array<Ref<HXHudDigit>> vinyls;
    Array<Ref<Object>> checkmarks;
    Array<Ref<SpriteRenderer>> menuButtons;
    int currentDetail = 0;     ///< The cursor's place on the shelf.
    int detailListOffset = 0;  ///< The ware in the first place.
    int detailListLength = 0;
    bool canBuy = false;
    int menuSelection = BUTTON_BUY;
    float genericTimer = 0;  ///< Ticks.
    float scrollTimer = 0;
    float inputLockTimer = 0;
    Vec3 detailScrollbarStart;

    static void Describe(Description<MenuShop>& type);

    void Begin() override;
    void Tick() override;

    /// What the music shop sells: these vinyls, at `kVinylPrice` crystals each.
    void StockVinyls(const Array<HXMusicTrack>& tracks, const Array<int>& starCards);

    void SortItems();
    void UpdateItemList(bool updateText);
    void UpdateMenuPosition();
    void OnMenuItemGetTimerExpired(MenuItemGet& banner);

    void State_ItemSelect();
    void State_Options();
    void State_Close();

    int Selected() const { return currentDetail + detailListOffset; }
    bool IsOwned(int ware) const;

private:
    void MakeShelf();
    void ShowPlayer();
    bool InputLocked();
    void RunCollectionBadgeChecks();
    void ScrollFaster();
    void ShowDetail(int ware, int stars);
    void ShowButtons();
    void BackToList();
    void Purchase();
    int Requirement(int ware) const;
};

}  // namespace headlong
