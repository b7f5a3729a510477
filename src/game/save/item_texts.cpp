/*
 * Supplies the names, descriptions and effect lines of items and potions from constant tables. An
 * item's number picks its row directly, except for three items whose description depends on the
 * current hero and goes through `ForHero`. Potion effects are worked out from an amount: the extra
 * stock has its own wording in `StockEffect`, and the others fill a pattern with the amount times
 * a rate. The tables carry no ids, so their row order must follow the numbering of items, potions
 * and heroes.
 */
#include <fmt/format.h>

#include "engine/math/scalar.hpp"
#include "game/save/items.hpp"
#include "game/save/slot_data.hpp"
#include "game/save/table.hpp"

namespace headlong {
namespace {

struct ItemText {
    std::string_view name;
    // Empty where a row gives only a name, as for Element Burst, whose text `GetItemDescription`
    // takes from a table by hero.
    std::string_view description;
};

/// By `HXPowerup`.
constexpr ItemText kItems[] = {
    {""},
    {"Alchemical Burst", "Turns into a different item each time you begin a stage."},
    {"Extra Stock", "(Potion) Brings you closer to an extra stock from the start."},
    {"Cheaper Stocks", "(Potion) Extra stocks cost fewer crystals."},
    {"Healing Strike", "(Potion) Your attacks restore a little of your life."},
    {"Strong Revivals", "(Potion) You revive with more life."},
    {"Element Burst"},
    {"Max Life Up", "Gives you one more life petal."},
    {"Minus Stock", "You begin the stage with one stock fewer."},
    {"Pricy Stocks", "Changes how many crystals an extra stock costs."},
    {"Max Life Down", "Takes one of your life petals away."},
    {"Crystals To Petals", "Crystal boxes hold life petals instead."},
    {"Powerup Start"},
    {"Wood Charm", "Every shield that you find is of wood."},
    {"Earth Charm", "Every shield that you find is of earth."},
    {"Water Charm", "Every shield that you find is of water."},
    {"Fire Charm", "Every shield that you find is of fire."},
    {"Metal Charm", "Every shield that you find is of metal."},
    {"Mirror Lens", "Shows the whole stage as in a mirror."},
    {"Payback Ring", "You hit harder while you have no stocks left."},
    {"No Stocks", "You begin the stage with no stocks."},
    {"Expensive Stocks", "Extra stocks cost more crystals."},
    {"Double Damage", "Everything hurts you twice as much."},
    {"No Revivals", "You cannot revive after a knock-out."},
    {"No Guarding", "Guarding no longer protects you."},
    {"No Petals", "Life petals turn into crystals."},
    {"Time Limit", "Earns a bonus only if you beat the par time."},
    {"One Hit KO", "A single hit knocks you out."},
    {"Enemy Armor", "Enemies take half as much damage from you."},
    {"Items To Bombs", "Item boxes hold bombs instead."},
    {"Gem Booster", "Adds to your crystal bonus at the end of a stage."},
    {"No Item"},
    {"Strong Shields", "(Potion) Shields take more hits before they break."},
    {"Bottle Booster", "Empty space in your bottle adds to your crystal bonus."},
    {"Attack Up", "(Potion) Your attacks deal more damage."},
    {"Accelerator", "(Potion) You run faster."},
    {"Super Feather", "(Potion) You jump higher."},
    {"Star Fragment"},
    {"Shadow Guard", "Guarding at the right moment calls up your shadow to fight for you."},
    {"Rainbow Charm", "Shields come in any element, at random."},
    {"Life Oscillation", "Your life empties and refills every thirty seconds."},
    {"Petal Armor", "Petals that you take at full life protect you."},
};

// By hero, and last for none of them.
constexpr std::string_view kElementBurst[] = {
    "Your attacks cause lingering water damage to enemies.",
    "Your attacks cause lingering metal damage to enemies.",
    "Your attacks cause lingering wood damage to enemies.",
    "Your attacks cause lingering earth damage to enemies.",
    "Your attacks cause lingering fire damage to enemies.",
};
// Rows follow `HeroIndex`: Zeriv, Vadod, Dadaz, Rerir, then the text for no hero.
constexpr std::string_view kPowerupStart[] = {
    "You begin the stage with an Energizer Sphere.",
    "You begin the stage with a Fuel Tank.",
    "You begin the stage with a Multi Cube.",
    "You begin the stage with Speed Skates.",
    "You begin the stage with your character's unique powerup.",
};
// Laid out two to a line but read across, in the same hero order.
constexpr std::string_view kLongSpecials[] = {
    "Zeriv's Boost Breaker explosion lasts longer.",         "Vadod's Jump Disc lasts longer.",
    "Dadaz's Cube Blaster drains less Phantom Cube energy.", "Rerir's Ice Lasso and Spike Traps last longer.",
    "A mysterious star fragment with unknown properties.",
};

// Each text tells what one unit does. The numbers are repeated in `kPotionEffects` and
// `StockEffect`, so a change to a rate has to be made in both places.
constexpr std::string_view kPotionDescriptions[] = {
    "You begin the stage with 25% towards your next stock. 4 units gives you an extra stock.",
    "Increases the number of life petals you recover when reviving by 0.5.",
    "Reduces the number of crystals you need for a stock by 15.",
    "Your physical attacks absorb 10% more life.",
    "Increases the damage of your physical attacks by 4%.",
    "Increases shield durability by 1 hit.",
    "Increases your maximum running speed on flat ground by 5%.",
    "Increases your jumping power by 4%.",
};

struct PotionEffect {
    // Holds one `{}` for the scaled amount. It is formatted at run time, so the compiler does not
    // check it.
    std::string_view pattern;
    // Multiplies the amount: 3 units at 0.5 show as "+1.5 life when reviving".
    float perUnit;
};

/// By potion, after the first.
constexpr PotionEffect kPotionEffects[] = {
    {"+{} life when reviving", 0.5f}, {"-{} stock cost", 15},   {"+{}% life absorb", 10},
    {"+{}% attack power", 4},         {"+{} shield points", 1}, {"+{}% ground speed", 5},
    {"+{}% jump power", 4},
};

// Taking an array of exactly five makes a table of another length fail to compile. `HeroIndex`
// gives 0 to 3 for a hero, and -1 falls back to the last row. Vadod reads row 1 with or without
// her motorbike.
std::string_view ForHero(const std::string_view (&texts)[5]) {
    return RowOr(texts, HeroIndex(SlotData::character), texts[4]);
}

// Splits the amount into whole stocks and a remainder in quarters. For 9, there are 2 stocks and 1
// unit, giving "+2 stocks, +25% to next stock"; 3 gives "+75% to next stock", and 0 gives an empty
// text.
std::string StockEffect(float amount) {
    constexpr int kUnitsPerStock = 4;
    const int stocks = FloorToInt(amount / kUnitsPerStock);
    const int units = ToInt(amount) % kUnitsPerStock;
    std::string text = stocks >= 1 ? fmt::format("+{} stocks", stocks) : "";
    // The comma is added only when a stock part comes before it. The remainder is 1 to 3 here, so
    // the division gives exactly 25, 50 or 75.
    if (units >= 1)
        text += fmt::format("{}+{}% to next stock", text.empty() ? "" : ", ", units * 100 / kUnitsPerStock);
    return text;
}

}  // namespace

std::string_view Items::GetItemName(HXPowerup item) {
    // A number outside the table is named "No Item", like the row of that name.
    return RowOr(kItems, static_cast<int>(item), {"No Item"}).name;
}

std::string_view Items::GetItemDescription(HXPowerup item) {
    // These three rows of `kItems` have no description of their own, so a new item that varies by
    // hero needs a case here as well as a row.
    switch (item) {
        case HXPowerup::ELEMENT_BURST: return ForHero(kElementBurst);
        case HXPowerup::POWERUP_START: return ForHero(kPowerupStart);
        case HXPowerup::LONG_SPECIALS: return ForHero(kLongSpecials);
        default: return RowOr(kItems, static_cast<int>(item)).description;
    }
}

std::string_view Items::GetPotionDescription(int item) {
    return RowOr(kPotionDescriptions, item);
}

std::string Items::GetPotionEffect(int item, float amount) {
    // Handled first because this potion has no row in `kPotionEffects`.
    if (item == POTION_EXTRA_STOCK) return StockEffect(amount);
    // The table starts at the second potion, hence the shift by one: potion 2 reads row 1, and an
    // amount of 2 gives "-30 stock cost".
    const PotionEffect effect = RowOr(kPotionEffects, item - 1);
    return fmt::format(fmt::runtime(effect.pattern), amount * effect.perUnit);
}

std::string Items::GetBottleBoosterEffect(float amount) {
    // Each unit is worth 2%, so an amount of 5 shows as "+10% crystal bonus".
    return fmt::format("+{}% crystal bonus", amount * 2);
}

}  // namespace headlong
