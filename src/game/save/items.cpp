/*
 * Decides which items and potions a set may hold, what share they add to a bonus, and how a bottle
 * of potions is drawn. Ownership, capacity levels and item sets are static state in SlotData, and
 * the sanitizing pass edits the stored sets in place. Potions are kept as units per kind, not per
 * slot, so drawing works out slot by slot which kind lies there.
 */
#include "game/save/items.hpp"

#include <numeric>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/save/slot_data.hpp"
#include "game/save/table.hpp"

namespace headlong {
namespace {

using enum HXPowerup;

// The order must match Items::Potion and the indexes of activePotions, because position is all
// that links a count of units to its item.
constexpr HXPowerup kPotions[] = {EXTRA_STOCK, STRONG_REVIVALS, CHEAPER_STOCKS, REGENERATION,
                                  ATTACK_UP,   STRONG_SHIELDS,  SPEED_UP,       JUMP_UP};

constexpr int kEmptyFrame = 0;
constexpr int kBoostedFrame = 1;
constexpr int kFirstPotionFrame = 2;
constexpr int kTopmostSlot = 9;

float UnitsIn(std::span<const std::uint8_t> potions) {
    return std::accumulate(potions.begin(), potions.end(), 0.0f);
}

// Entries are blanked where they stand and gaps are not closed, so an item beyond the capacity is
// dropped, not moved. With two slots, owned items {A, A, B} become {A, NONE, NONE}.
void SanitizePowerups(Array<HXPowerup>& powerups) {
    for (auto item = powerups.begin(); item != powerups.end(); ++item) {
        const bool fits = item - powerups.begin() < Items::GetItemSlots();
        const bool isRepeated = std::find(powerups.begin(), item, *item) != item;
        if (!fits || isRepeated || !Items::Owns(*item)) *item = NONE;
    }
}

/// Earlier potions keep their units, and later ones are cut.
void SanitizePotions(Array<std::uint8_t>& units) {
    // With 5 slots and each kind owned, units {3, 4, 1} become {3, 2, 0}, as the room goes from 5
    // to 2 to 0. A kind takes at most what is left, so the room does not fall below 0.
    int room = Items::GetPotionSlots();
    for (int potion = 0; potion < units.Count(); ++potion) {
        const HXPowerup item = Items::GetPotionInventoryID(potion);
        units[potion] =
            static_cast<std::uint8_t>(item != NONE && Items::Owns(item) ? Min(units[potion], room) : 0);
        room -= units[potion];
    }
}

}  // namespace

int Items::GetItemSlots(int itemCapacityUpgradeLevel) {
    return DEFAULT_ITEM_SLOTS + Clamp(itemCapacityUpgradeLevel, 0, EXPANSION_LIMIT_ITEM_SLOTS);
}

// Levels 0, 1 and 2 give 5, 7 and 10 slots. The clamp keeps the level inside the table.
int Items::GetPotionSlots(int potionCapacityUpgradeLevel) {
    constexpr int kExtraSlots[] = {0, EXTRA_POTION_SLOTS_LEVEL1, EXTRA_POTION_SLOTS_LEVEL2};
    return DEFAULT_POTION_SLOTS +
           kExtraSlots[Clamp(potionCapacityUpgradeLevel, 0, EXPANSION_LIMIT_POTION_SLOTS)];
}

int Items::GetItemSlots() {
    return GetItemSlots(SlotData::itemSlotExpansionLevel);
}
int Items::GetPotionSlots() {
    return GetPotionSlots(SlotData::potionSlotExpansionLevel);
}
DESCRIBE_RECORD(HXItemSet) {
    FIELDS(powerups, activePotions);
}

int Items::BottleLevel() {
    return Min(SlotData::potionSlotExpansionLevel, EXPANSION_LIMIT_POTION_SLOTS);
}
HXPowerup Items::GetPotionInventoryID(int id) {
    return RowOr(kPotions, id, NONE);
}
HXItemSet& Items::WornSet() {
    return SlotData::itemSets[SlotData::activeItemSet];
}
bool Items::PowerupEquipped(HXPowerup powerup) {
    return WornSet().powerups.Contains(powerup);
}

int Items::GetPotionID(HXPowerup item) {
    const HXPowerup* potion = std::ranges::find(kPotions, item);
    return potion == std::end(kPotions) ? -1 : static_cast<int>(potion - kPotions);
}

bool Items::Owns(HXPowerup item) {
    const int index = static_cast<int>(item);
    return SlotData::inventory.HasIndex(index) && SlotData::inventory[index] != 0;
}

void Items::SanitizeItemSets() {
    for (HXItemSet& set : SlotData::itemSets) {
        SanitizePowerups(set.powerups);
        SanitizePotions(set.activePotions);
    }
}

float Items::GetItemBonus(HXPowerup item) {
    switch (item) {
        // An empty slot has a value of its own here, unlike the items that fall to the default and
        // give 0.
        case NONE:
        case MIRROR_LENS:
        case GEM_BOOSTER: return 0.1f;
        case NO_GUARDING:
        case BIPOLAR_LIFE: return 0.2f;
        case STOCK_DRAIN:
        case EXPENSIVE_STOCKS:
        case NO_REVIVALS:
        case TIME_LIMIT:
        case ENEMY_ARMOR:
        case ITEMS_TO_BOMBS: return 0.25f;
        case ONE_HIT_KO: return 0.75f;
        case DOUBLE_DAMAGE: return PowerupEquipped(ONE_HIT_KO) ? 0 : 0.25f;
        case NO_PETALS: return PowerupEquipped(ONE_HIT_KO) || PowerupEquipped(MORE_PETALS) ? 0 : 0.2f;
        // Doubles the potion share: 0.2 with an empty bottle, 0.12 with four units in it.
        case BOTTLE_BOOSTER: return 2 * GetPotionBonus(WornSet().activePotions);
        default: return 0;
    }
}

float Items::GetPotionBonus(std::span<const std::uint8_t> potions) {
    constexpr float kEmptyBottlePercent = 10;
    // Each unit takes one percent off ten, whatever the bottle's capacity: 4 units leave 0.06, and
    // 10 or more leave 0.
    return Max(kEmptyBottlePercent - UnitsIn(potions), 0) / 100;
}

int Items::FrameOfSlot(const Array<HXPowerup>& powerups, const Array<std::uint8_t>& activePotions, int slot) {
    for (int potion = 0; potion < activePotions.Count(); ++potion) {
        // Counts down through the units until the slot falls inside a kind. With units {2, 0, 1},
        // slot 2 goes to 0, 0, then -1 at potion 2, which is frame 4; slot 3 ends at 0 and is
        // empty.
        slot -= activePotions[potion];
        if (slot < 0) return kFirstPotionFrame + potion;
    }
    return powerups.Contains(BOTTLE_BOOSTER) ? kBoostedFrame : kEmptyFrame;
}

void Items::DrawPotion(const Array<HXPowerup>& powerups, const Array<std::uint8_t>& activePotions,
                       const Array<Ref<SpriteRenderer>>& potionSlot, SpriteRenderer& bottleRenderer,
                       const BottleSprites& sprites) {
    DrawPotion(powerups, activePotions, potionSlot, bottleRenderer, sprites, BottleLevel());
}

void Items::DrawPotion(const Array<HXPowerup>& powerups, const Array<std::uint8_t>& activePotions,
                       const Array<Ref<SpriteRenderer>>& potionSlot, SpriteRenderer& bottleRenderer,
                       const BottleSprites& sprites, int potionCapacityUpgradeLevel) {
    const int level = Clamp(potionCapacityUpgradeLevel, 0, EXPANSION_LIMIT_POTION_SLOTS);
    const int slots = GetPotionSlots(level);
    bottleRenderer.sprite = sprites.spriteBottle[level];
    for (int slot = 0; slot < slots; ++slot) {
        const int frame = FrameOfSlot(powerups, activePotions, slot);
        // A boosted empty slot takes the top shape only at slot 9, so only in a bottle of 10. In a
        // bottle of 7, slot 6 is a top when it holds a potion but a middle when it is boosted and
        // empty.
        const bool isTop = slot == (frame == kBoostedFrame ? kTopmostSlot : slots - 1);
        const auto& shapes = slot == 0 ? sprites.spriteBottom
                             : isTop   ? sprites.spriteTop
                                       : sprites.spriteMiddle;
        // The sprite lists have no entry for a plain empty slot, so frame 1 is their index 0 and
        // the first potion their index 1.
        potionSlot[slot]->sprite = frame == kEmptyFrame ? nullptr : shapes[frame - kBoostedFrame];
    }
}

}  // namespace headlong
