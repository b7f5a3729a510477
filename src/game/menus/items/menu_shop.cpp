/*
 * Runs a shop for items or vinyls, paid in gold gems or crystals. The stock lies in parallel lists
 * that share one ware index, and a window of `detailSlots` rows slides over them from
 * `detailListOffset`. Begin sorts the stock once, and UpdateItemList then redraws the rows, the
 * purse and, through ShowDetail, the chosen ware, which also settles `canBuy`. Control passes
 * between State_ItemSelect for the shelf and State_Options for the buttons, until State_Close
 * removes the shop. A purchase writes to HXSaveManager, redraws from it and locks input while the
 * banner shows.
 */
#include "game/menus/items/menu_shop.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/menus/items/menu_item_get.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/held_scroll.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr int kWareIconOrder = 12;
constexpr float kCursorGap = 32;
// Indexed by hero in the same order as `playerIcons`, so both must change together.
constexpr std::string_view kPlayerNames[] = {"Zeriv", "Vadod", "Dadaz", "Rerir"};

template <class T>
void Reorder(Array<T>& list, const Array<int>& order) {
    // `order` holds old indices in their new sequence: {a, b, c} with {2, 0, 1} becomes {c, a, b}.
    // Entries that it doesn't name are dropped.
    Array<T> sorted;
    for (const int k : order) sorted.push_back(list[k]);
    list = std::move(sorted);
}

}  // namespace

DESCRIBE_CLASS(MenuShop, Component) {
    FIELDS(itemsForSale, musicID, itemCosts, starCardRequirements, payWithCrystals);
    FIELDS(detailSlots, detailName, detailScrollbar, itemDescription, itemCursor, cursor, pfButtons);
    FIELDS(menuSpritesRegular, menuSpritesSelected, lockSprite, locked, notPurchased, purchased);
    FIELDS(goldGemCost, starCardCost, playerCrystals, playerGoldGems, sellerName, playerName);
    FIELDS(sellerSprite, playerSprite, currencyType, playerIcons, currencySprites);
    FIELDS(powerupIcon, musicIcon, pfCheckmark, pfItemBanner, sfxItemScroll, sfxBuy);
}

// An item of `NONE` is what marks a ware as a vinyl throughout the shop. Call this before Begin,
// which sorts the stock, picks the currency picture and draws the shelf only from what is there by
// then.
void MenuShop::StockVinyls(const Array<HXMusicTrack>& tracks, const Array<int>& starCards) {
    itemsForSale.assign(tracks.Count(), HXPowerup::NONE);
    musicID = tracks;
    itemCosts.assign(tracks.Count(), kVinylPrice);
    starCardRequirements = starCards;
    payWithCrystals = true;
}

// The order matters: the shelf icons must exist and the scrollbar's start must be known before
// UpdateItemList uses them, and sorting comes before the first drawing.
void MenuShop::Begin() {
    HXStage::currentStage->SetRequestDisablePausing(this);
    inputLockTimer = 0;
    MakeShelf();
    ShowPlayer();
    for (const Ref<Object>& button : pfButtons) menuButtons.push_back(button->Get<SpriteRenderer>());
    detailScrollbarStart = detailScrollbar->LocalPosition();
    state = &MenuShop::State_ItemSelect;
    SortItems();
    UpdateItemList(true);
}

void MenuShop::MakeShelf() {
    for (const Ref<Object>& row : detailSlots) {
        // Each row gets an icon of both kinds, since any ware may scroll into it. `powerups`,
        // `vinyls` and `checkmarks` thus run parallel to `detailSlots`.
        for (auto [icon, made] : {std::pair{&powerupIcon, &powerups}, std::pair{&musicIcon, &vinyls}}) {
            const Ref<HXHudDigit> copy = Instantiate(*icon, {.parent = row});
            copy->object->SetLocalPosition(0, 0, -1);
            copy->GetRenderer()->sortingOrder = kWareIconOrder;
            made->push_back(copy);
        }
        checkmarks.push_back(Instantiate(pfCheckmark, {.parent = row}));
    }
}

void MenuShop::ShowPlayer() {
    // A character without a hero index falls back to the first name and picture.
    const int hero = Max(HeroIndex(HXSaveManager::character), 0);
    playerName->SetText(kPlayerNames[hero]);
    playerSprite->sprite = playerIcons[hero];
    if (payWithCrystals) currencyType->sprite = currencySprites[1];
}

bool MenuShop::IsOwned(int ware) const {
    if (itemsForSale[ware] != HXPowerup::NONE)
        return HXSaveManager::inventory[static_cast<int>(itemsForSale[ware])] != 0;
    return HXSaveManager::musicTracks[static_cast<int>(musicID[ware])];
}

int MenuShop::Requirement(int ware) const {
    // Wares beyond the end of the list share its last requirement, so the list must not be empty.
    return starCardRequirements[Min(ware, starCardRequirements.Count() - 1)];
}

/// What is still to be had comes first; what is owned goes to the end and waits for no star cards.
void MenuShop::SortItems() {
    // Both passes keep the stock's own order within their group. With four wares of which only
    // ware 1 is owned, `order` becomes {0, 2, 3, 1} and `firstOwned` is 3.
    Array<int> order;
    for (int k = 0; k < itemsForSale.Count(); ++k)
        if (!IsOwned(k)) order.push_back(k);
    const int firstOwned = order.Count();
    for (int k = 0; k < itemsForSale.Count(); ++k)
        if (IsOwned(k)) order.push_back(k);
    // All four lists take the same order; leaving one out would pair wares with another's price or
    // requirement.
    Reorder(itemsForSale, order);
    Reorder(musicID, order);
    Reorder(itemCosts, order);
    Reorder(starCardRequirements, order);
    // UpdateItemList tests only the requirement, so without the zero an owned ware could be drawn
    // as a locked one.
    for (int k = firstOwned; k < starCardRequirements.Count(); ++k) starCardRequirements[k] = 0;
}

void MenuShop::UpdateItemList(bool updateText) {
    const int stars = HXSaveManager::TotalStarCards();
    detailListLength = itemsForSale.Count();
    for (int i = 0; i < detailSlots.Count(); ++i) {
        // With an offset of 2, row 1 shows ware 3. Rows past the end of the stock have `inList`
        // false, which guards each list access below.
        const int k = i + detailListOffset;
        const bool inList = k < detailListLength;
        const bool waits = inList && Requirement(k) > stars;
        const bool isVinyl = inList && itemsForSale[k] == HXPowerup::NONE;
        // A ware still waiting for star cards gets the random frame, so the shelf doesn't give
        // away what it is.
        int wareFrame = 0;
        if (waits) {
            wareFrame = kRandomFrame;
        } else if (inList && !isVinyl) {
            wareFrame = static_cast<int>(itemsForSale[k]);
        }
        powerups[i]->SetDigitValue(wareFrame);
        vinyls[i]->SetDigitValue(inList && !waits && isVinyl ? kVinylFrame : 0);
        checkmarks[i]->SetActive(inList && IsOwned(k));
    }
    playerCrystals->SetText(fmt::format("{}", HXSaveManager::totalCrystals));
    playerGoldGems->SetText(fmt::format("{}", HXSaveManager::totalGoldGems));

    const int k = Selected();
    if (updateText && detailListLength > 0) ShowDetail(Min(k, detailListLength - 1), stars);
    // ShowDetail normally settles `canBuy`, but it doesn't run for an empty stock.
    if (detailListLength == 0) canBuy = false;

    // The larger divisor keeps the bar's steps small for a short stock: with 5 rows, the last of 3
    // wares puts it at 2/4 of its travel, while the last of 11 puts it at 10/10.
    const float share = static_cast<float>(k) / Max(detailSlots.Count() - 1, detailListLength - 1);
    detailScrollbar->SetLocalPosition(detailScrollbarStart + Vec3(share * kScrollBarTravel, 0, 0));
}

void MenuShop::ShowDetail(int ware, int stars) {
    const bool owned = IsOwned(ware);
    const bool waits = !owned && Requirement(ware) > stars;
    // Exactly one of the three panels is on, and being owned outranks a missing requirement.
    purchased->SetActive(owned);
    locked->SetActive(waits);
    notPurchased->SetActive(!owned && !waits);
    // Stays false for owned and waiting wares; only the price check below can set it, and a purse
    // that equals the price is enough.
    canBuy = false;
    if (waits) {
        starCardCost->SetText(fmt::format("{}/{}", stars, Requirement(ware)));
        itemDescription->GetTextMesh()->SetText(HXStage::WrapText(itemDescription->paragraph[0], kTextWidth));
        detailName[0]->SetText(kLockedName);
        return;
    }
    if (!owned) {
        const int price = itemCosts[ware];
        goldGemCost->SetText(fmt::format("{}", price));
        canBuy = price <= (payWithCrystals ? HXSaveManager::totalCrystals : HXSaveManager::totalGoldGems);
    }

    const HXPowerup item = itemsForSale[ware];
    if (item == HXPowerup::NONE) {
        const int track = static_cast<int>(musicID[ware]);
        itemDescription->GetTextMesh()->SetText(HXStage::WrapText(MUSIC_DESCRIPTION, kTextWidth));
        detailName[0]->SetText(fmt::format("Vinyl ({})", HXSaveManager::GetMusicTrackName(track)));
        return;
    }
    std::string text;
    const float bonus = HXSaveManager::GetItemBonus(item);
    // The bonus is a fraction, so 0.25 reads as 25%. The two boosters show their description
    // alone.
    if (bonus > 0 && item != HXPowerup::GEM_BOOSTER && item != HXPowerup::BOTTLE_BOOSTER)
        text = fmt::format("Bonus: {}%\n", bonus * 100);
    text += HXStage::WrapText(HXSaveManager::GetItemDescription(item), kTextWidth);
    itemDescription->GetTextMesh()->SetText(text);
    detailName[0]->SetText(HXSaveManager::GetItemName(item));
}

void MenuShop::Tick() {
    if (MenuStep(state == &MenuShop::State_Close)) state.Run(*this);
}

// Counts the lock down and still reports it in the call that ends it, so input returns one tick
// later: a lock of 2 with a frame of 1 blocks two ticks. It changes the timer, so call it once per
// tick.
bool MenuShop::InputLocked() {
    if (inputLockTimer <= 0) return false;
    inputLockTimer -= HXStage::frame;
    if (inputLockTimer <= 0) RunCollectionBadgeChecks();
    return true;
}

void MenuShop::RunCollectionBadgeChecks() {
    for (const int badge : kCollectionBadges) HXSaveManager::BadgeCheck(badge, 0);
}

void MenuShop::OnMenuItemGetTimerExpired(MenuItemGet& banner) {
    banner.MenuItemGetTimerExpired.Unsubscribe(this);
    // Gives input back at once when the banner ends first, and keeps InputLocked from running the
    // badge checks for the same lock.
    inputLockTimer = 0;
    RunCollectionBadgeChecks();
}

/// Holding one way speeds the shelf up, by running that direction's repeat ahead.
void MenuShop::ScrollFaster() {
    SpeedUpHeld(HXStage::menuInput, HeldAxis::HORIZONTAL, scrollTimer, kScrollGrowth * HXStage::frame,
                kScrollLimit);
}

void MenuShop::State_ItemSelect() {
    const HXMenuInput& input = HXStage::menuInput;
    menuButtons[BUTTON_BUY]->sprite = canBuy ? menuSpritesRegular[BUTTON_BUY] : lockSprite;
    if (InputLocked()) {
        UpdateMenuPosition();
        return;
    }
    ScrollFaster();
    itemCursor->SetPosition(Vec2(detailSlots[currentDetail]->Position()));

    // The last row that holds a ware: 5 rows with 3 wares give 2. An empty stock gives -1, so
    // neither direction moves anything.
    const int lastRow = Min(detailSlots.Count() - 1, detailListLength - 1);
    bool moved = false;
    // The cursor walks to the last filled row first; only then does the window slide, until the
    // last ware is chosen. Going left mirrors this, down to offset 0.
    if (input.right) {
        if (currentDetail < lastRow) {
            ++currentDetail;
            moved = true;
        } else if (Selected() < detailListLength - 1) {
            ++detailListOffset;
            moved = true;
        }
    } else if (input.left) {
        if (currentDetail >= 1) {
            --currentDetail;
            moved = true;
        } else if (detailListOffset >= 1) {
            --detailListOffset;
            moved = true;
        }
    }
    if (moved) {
        UpdateItemList(true);
        HXAudio::PlaySfx(sfxItemScroll);
    }

    // Confirm here only moves to the buy button, where a second confirm makes the purchase. Down
    // goes there even when the ware can't be bought.
    if (input.down || (input.confirm && canBuy)) {
        itemCursor->SetActive(false);
        menuSelection = BUTTON_BUY;
        state = &MenuShop::State_Options;
        HXAudio::PlaySfx(HXAudio::SFX_MOVE);
    } else if (input.cancel) {
        itemCursor->SetActive(false);
        menuSelection = BUTTON_DONE;
        state = &MenuShop::State_Options;
        HXAudio::PlaySfx(HXAudio::SFX_MOVE);
    }
    UpdateMenuPosition();
}

void MenuShop::ShowButtons() {
    for (int button = 0; button < menuButtons.Count(); ++button) {
        // The highlight depends on the state, so a caller that changes the state must do so before
        // this call.
        const bool isSelected = button == menuSelection && state == &MenuShop::State_Options;
        menuButtons[button]->sprite = isSelected ? menuSpritesSelected[button] : menuSpritesRegular[button];
    }
    // Comes last because the lock picture replaces even the highlighted buy button.
    if (!canBuy) menuButtons[BUTTON_BUY]->sprite = lockSprite;
}

void MenuShop::State_Options() {
    const HXMenuInput& input = HXStage::menuInput;
    ShowButtons();
    const Vec3 at = pfButtons[menuSelection]->Position();
    cursor->object->SetPosition(at.x - kCursorGap, at.y);
    // The menu keeps easing into place while input is locked.
    if (InputLocked()) {
        UpdateMenuPosition();
        return;
    }

    if (input.up) {
        HXAudio::PlaySfx(HXAudio::SFX_MOVE);
        if (menuSelection == BUTTON_DONE) {
            menuSelection = BUTTON_BUY;
        } else {
            BackToList();
        }
    } else if (input.down && menuSelection == BUTTON_BUY) {
        menuSelection = BUTTON_DONE;
        HXAudio::PlaySfx(HXAudio::SFX_MOVE);
    } else if (input.confirm && menuSelection == BUTTON_DONE) {
        // State_Close measures its slide with this timer, so it has to start from zero.
        genericTimer = 0;
        state = &MenuShop::State_Close;
    } else if (input.confirm && canBuy) {
        Purchase();
    }
    UpdateMenuPosition();
}

void MenuShop::BackToList() {
    menuSelection = BUTTON_BUY;
    state = &MenuShop::State_ItemSelect;
    ShowButtons();
    const Vec3 at = cursor->object->Position();
    // The button cursor stays active and is only parked out of the way; State_Options puts it back
    // beside a button.
    cursor->object->SetPosition(kCursorAway, at.y);
    itemCursor->SetActive(true);
}

void MenuShop::Purchase() {
    const int k = Selected();
    const int price = itemCosts[k];
    // A reference into the save data, so the subtraction below is the payment itself.
    int& purse = payWithCrystals ? HXSaveManager::totalCrystals : HXSaveManager::totalGoldGems;
    // Tests the saved values anew instead of relying on `canBuy`, which dates from the last
    // redraw.
    if (IsOwned(k) || purse < price || starCardRequirements[k] > HXSaveManager::TotalStarCards()) return;

    const HXPowerup item = itemsForSale[k];
    if (item == HXPowerup::NONE) {
        HXSaveManager::musicTracks[static_cast<int>(musicID[k])] = true;
    } else {
        HXSaveManager::inventory[static_cast<int>(item)] = 1;
    }
    purse -= price;
    // Must follow both the grant and the payment, so that the checkmark, the totals and `canBuy`
    // show the new state. The ware keeps its place on the shelf, as the stock isn't sorted again.
    UpdateItemList(true);
    HXAudio::PlaySfx(sfxBuy);

    const Ref<MenuItemGet> banner = Instantiate(pfItemBanner);
    banner->powerup = item;
    banner->musicID = item == HXPowerup::NONE ? static_cast<int>(musicID[k]) : 0;
    banner->MenuItemGetTimerExpired.Subscribe(this, &MenuShop::OnMenuItemGetTimerExpired);
    // The lock ends by itself or with the banner's signal, whichever comes first, and blocks the
    // shelf that BackToList returns to.
    inputLockTimer = kBannerLock;
    BackToList();
}

void MenuShop::UpdateMenuPosition() {
    EaseLocalY(*object, kMenuOpenY, Easing::PerFrameRate());
}

void MenuShop::State_Close() {
    EaseLocalY(*object, kMenuAwayDown, Easing::PerFrameRate());
    genericTimer += HXStage::frame;
    if (genericTimer <= kLeaveTicks) return;
    // Withdraws the request made in Begin, and must come before the shop is destroyed.
    HXStage::currentStage->ResetRequestDisablePausing(this);
    Destroy(object);
}

}  // namespace headlong
