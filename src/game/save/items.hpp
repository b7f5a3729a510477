#pragma once

#include <span>
#include <string>

#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "game/save/player_data.hpp"

namespace headlong {

class Sprite;
class SpriteRenderer;

/// The rules and texts of items and potions. Part of `HXSaveManager`.
struct Items {
    /// Indexes of `HXItemSet::activePotions`.
    enum Potion : int {
        POTION_EXTRA_STOCK,
        POTION_STRONG_REVIVALS,
        POTION_CHEAPER_STOCKS,
        POTION_REGENERATION,
        POTION_ATTACK_UP,
        POTION_STRONG_SHIELDS,
        POTION_SPEED_UP,
        POTION_JUMP_UP,
    };

    static constexpr int DEFAULT_ITEM_SLOTS = 2;
    static constexpr int DEFAULT_POTION_SLOTS = 5;
    static constexpr int EXPANSION_LIMIT_ITEM_SLOTS = 2;
    static constexpr int EXPANSION_LIMIT_POTION_SLOTS = 2;
    static constexpr int EXTRA_POTION_SLOTS_LEVEL1 = 2;
    static constexpr int EXTRA_POTION_SLOTS_LEVEL2 = 5;

    static int GetItemSlots(int itemCapacityUpgradeLevel);
    static int GetItemSlots();
    static int GetPotionSlots(int potionCapacityUpgradeLevel);
    static int GetPotionSlots();

    /// -1 for an item that is no potion, and `NONE` for an index that is none.
    static int GetPotionID(HXPowerup item);
    static HXPowerup GetPotionInventoryID(int id);

    static HXItemSet& WornSet();
    static bool Owns(HXPowerup item);
    /// True of `NONE` too, when a slot is empty.
    static bool PowerupEquipped(HXPowerup powerup);

    /// Leaves in each set only what is owned, once, and fits.
    static void SanitizeItemSets();

    /// The share that they add to the crystal bonus at the end of a stage.
    static float GetItemBonus(HXPowerup item);
    static float GetPotionBonus(std::span<const std::uint8_t> potions);

    static std::string_view GetItemName(HXPowerup item);
    static std::string_view GetItemDescription(HXPowerup item);
    static std::string_view GetPotionDescription(int item);
    static std::string_view GetPotionDescription(HXPowerup item) {
        return GetPotionDescription(GetPotionID(item));
    }
    static std::string GetPotionEffect(int item, float amount);
    static std::string GetBottleBoosterEffect(float amount);

    /// Shows a bottle on digits, or on anything else with a `SetDigitValue`.
    template <class Digit>
    static void DrawPotion(const Array<HXPowerup>& powerups, const Array<std::uint8_t>& activePotions,
                           const Ref<Digit>& bottle, const Array<Ref<Digit>>& potionSlot) {
        bottle->SetDigitValue(BottleLevel());
        for (int slot = 0; slot < GetPotionSlots(); ++slot)
            potionSlot[slot]->SetDigitValue(FrameOfSlot(powerups, activePotions, slot));
    }

    /// In each list of slot sprites, the first is an empty slot that the bottle booster counts.
    struct BottleSprites {
        const Array<Asset<Sprite>>& spriteBottle;
        const Array<Asset<Sprite>>& spriteBottom;
        const Array<Asset<Sprite>>& spriteMiddle;
        const Array<Asset<Sprite>>& spriteTop;
    };
    static void DrawPotion(const Array<HXPowerup>& powerups, const Array<std::uint8_t>& activePotions,
                           const Array<Ref<SpriteRenderer>>& potionSlot, SpriteRenderer& bottleRenderer,
                           const BottleSprites& sprites);
    /// The same for a bottle of another game, at its own level, as a slot's file holds it.
    static void DrawPotion(const Array<HXPowerup>& powerups, const Array<std::uint8_t>& activePotions,
                           const Array<Ref<SpriteRenderer>>& potionSlot, SpriteRenderer& bottleRenderer,
                           const BottleSprites& sprites, int potionCapacityUpgradeLevel);

private:
    static int BottleLevel();
    /// 0 for an empty slot, 1 for one that the bottle booster counts, and from 2 on a potion.
    static int FrameOfSlot(const Array<HXPowerup>& powerups, const Array<std::uint8_t>& activePotions,
                           int slot);
};

}  // namespace headlong
