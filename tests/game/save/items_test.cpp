/*
 * Checks the rules for item sets and potions, and the tables of names and numbers behind them. The
 * save state is static, so a test sets the inventory, slots or worn set and then calls the
 * function that reads them. Potion amounts are addressed by potion index, separately from the four
 * powerups.
 */
#include "game/save/hx_save_manager.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using enum HXPowerup;
using testing::ElementsAre;
using Save = HXSaveManager;
using ItemsTest = EngineTest;

// Takes the place of the on-screen digit and records the frame it is given; -1 means that it was
// not drawn.
struct Digit : Referent {
    int value = -1;
    void SetDigitValue(int frame) { value = frame; }
};

TEST_F(ItemsTest, ASetKeepsOnlyWhatIsOwnedOnceAndFits) {
    for (const HXPowerup item : {TIME_LIMIT, FIRE_CHARM, EXTRA_STOCK, ATTACK_UP})
        Save::inventory[static_cast<int>(item)] = 1;
    Save::itemSlotExpansionLevel = 1;
    HXItemSet& set = Save::itemSets[3];
    // The second TIME_LIMIT is a duplicate, MIRROR_LENS is not owned and FIRE_CHARM, though owned,
    // sits in a slot too far along. Of the potions the first keeps its 3, the unowned 2 goes and
    // the 4 is cut to 2, so five remain.
    set = {{TIME_LIMIT, TIME_LIMIT, MIRROR_LENS, FIRE_CHARM}, {3, 2, 0, 0, 4, 0, 0, 0, 1}};
    Save::SanitizeItemSets();
    EXPECT_THAT(set.powerups, ElementsAre(TIME_LIMIT, NONE, NONE, NONE));
    EXPECT_THAT(set.activePotions, ElementsAre(3, 0, 0, 0, 2, 0, 0, 0, 0));
}

TEST_F(ItemsTest, BonusesDependOnTheRestOfTheSet) {
    EXPECT_EQ(Save::GetItemBonus(DOUBLE_DAMAGE), 0.25f);
    Save::WornSet().powerups[0] = ONE_HIT_KO;
    // The same item is worth 0.25 by itself and nothing next to ONE_HIT_KO.
    EXPECT_EQ(Save::GetItemBonus(DOUBLE_DAMAGE), 0);
    Save::WornSet().activePotions[2] = 7;
    EXPECT_FLOAT_EQ(Save::GetItemBonus(BOTTLE_BOOSTER), 0.06f);
    // The bonus shrinks as the bottle fills: 7 potions leave 0.06, and with 3 more, 10 in total,
    // nothing is left.
    Save::WornSet().activePotions[3] = 3;
    EXPECT_EQ(Save::GetItemBonus(BOTTLE_BOOSTER), 0);
    EXPECT_EQ(Save::GetPotionBonus(Save::WornSet().activePotions), 0);
}

TEST_F(ItemsTest, ABottleFillsFromTheBottom) {
    Save::potionSlotExpansionLevel = 1;
    Digit bottle;
    Digit digits[8];
    const Array<Ref<Digit>> slots(std::begin(digits), std::end(digits));
    Save::DrawPotion({BOTTLE_BOOSTER}, {2, 0, 0, 0, 0, 0, 0, 1}, Ref<Digit>(bottle), slots);
    std::vector<int> shown;
    for (const Digit& digit : digits) shown.push_back(digit.value);
    // A potion shows as its index plus 2: two of index 0 give 2, 2 and one of index 7 gives 9.
    // Empty places show 1, and the eighth digit stays untouched because this bottle has seven
    // places.
    EXPECT_THAT(shown, ElementsAre(2, 2, 9, 1, 1, 1, 1, -1));
    EXPECT_EQ(bottle.value, 1);
}

TEST_F(ItemsTest, TextsFollowTheAmountAndTheHero) {
    // Six potions make one whole stock and half of the next, so each adds a quarter.
    EXPECT_EQ(Save::GetPotionEffect(0, 6), "+1 stocks, +50% to next stock");
    EXPECT_EQ(Save::GetPotionEffect(0, 0), "");
    EXPECT_EQ(Save::GetPotionEffect(1, 3), "+1.5 life when reviving");
    EXPECT_EQ(Save::GetPotionEffect(2, 2), "-30 stock cost");
    EXPECT_EQ(Save::GetPotionEffect(8, 2), "");
    Save::character = HXCharacterID::DIZIRADAV;
    EXPECT_THAT(Save::GetItemDescription(ELEMENT_BURST), testing::HasSubstr("metal"));
    for (const Enumerator& entry : EnumeratorsOf(NONE)) {
        const auto item = static_cast<HXPowerup>(entry.value);
        // A negative potion id marks an item that is not a potion, and the description's prefix
        // must agree with it for every enumerator.
        EXPECT_EQ(Save::GetItemDescription(item).starts_with("(Potion) "), Save::GetPotionID(item) >= 0)
            << entry.name;
    }
}

// A row left out or added in the middle of a table shifts those after it, so looking at the end
// reveals it. The last two lines cover indices outside the table, which get a default.
TEST_F(ItemsTest, TheLastRowOfEachTableKeepsItsNumber) {
    EXPECT_EQ(Save::GetItemName(PETAL_ARMOR), "Petal Armor");
    EXPECT_EQ(Save::GetStageName(32), "Zazivire Chase");
    EXPECT_EQ(Save::GetChallengeName(82), "Home Run C");
    EXPECT_EQ(Save::GetBossHome(75), "Lunar Cannon");
    EXPECT_EQ(Save::GetMusicTrackName(static_cast<int>(HXMusicTrack::HUB_CITYHALL)), "City Hall");
    EXPECT_EQ(Save::GetNPCNumber("Libbie"), 119);
    EXPECT_EQ(Save::GetBadgeName(64), "Impressive");
    EXPECT_EQ(Save::GetStageParTime(32), 18000);
    EXPECT_EQ(Save::GetStoryFlag(32), 39);
    EXPECT_EQ(Save::GetChallengeReward(74), 500);
    EXPECT_EQ(Save::GetStageParTime(-1), 60000);
    EXPECT_EQ(Save::GetHubName(99), "0");
}

}  // namespace

}  // namespace headlong
