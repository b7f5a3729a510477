#include <numbers>
#include <set>

#include "game/items/crystal_bonus.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/pickups/item_gold_gem.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/runtime/camera/parallax_layer.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;
using enum HXPowerup;

using PickupsTest = PlayerTest;

TEST_F(PickupsTest, ReleasedCrystalsFanOutLandAndFlyHome) {
    Play(ZERIV);
    const int before = player->totalCrystals;
    ItemCrystal::ReleaseFan(player->position + Vec2(300, 60), 4, 10);
    std::vector<float> angles;
    for (const ItemCrystal& crystal : ItemCrystal::Active()) {
        EXPECT_NEAR(Length(crystal.velocity), 10, 1e-4f);
        angles.push_back(std::atan2(crystal.velocity.y, crystal.velocity.x) * 180 /
                         std::numbers::pi_v<float>);
    }
    ASSERT_EQ(angles.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(angles[i], 22.5f + 45 * i, 1e-3f);

    std::set<const ItemCrystal*> landed;
    StepUntil(
        [&] {
            for (const ItemCrystal& crystal : ItemCrystal::Active()) {
                if (crystal.state == &ItemCrystal::State_Magnet && crystal.targetPlayer == player)
                    landed.insert(&crystal);
            }
            return CountActive<ItemCrystal>() == 0;
        },
        200);
    EXPECT_EQ(landed.size(), 4u);
    EXPECT_EQ(player->totalCrystals, before + 4);
}

TEST_F(PickupsTest, APetalFliesToTheHudAndHealsOrGivesACrystal) {
    struct Case {
        float health;
        std::vector<HXPowerup> powerups;
        float healthAfter;
        int crystalsGained;
    };
    const Case cases[] = {
        {1, {}, 1.5f, 0},
        {3, {}, 3, 1},
        {1, {ONE_HIT_KO}, 1, 1},
    };
    for (const Case& test : cases) {
        Play(ZERIV, "- {template: ItemPetal, at: [1100, -768]}");
        player->healthMax = 3;
        player->health = test.health;
        player->powerups = Array<HXPowerup>(test.powerups.begin(), test.powerups.end());
        const int crystals = player->totalCrystals;
        player->position.x = 1100;
        const Ref<ItemPetal> petal = *ItemPetal::Active().begin();
        StepUntil([&] { return petal->IsCollected(); }, 3);
        EXPECT_EQ(petal->object->Layer(), kHudLayer);
        EXPECT_EQ(player->health, test.health);
        StepUntil([&] { return CountActive<ItemPetal>() == 0; }, 120);
        EXPECT_EQ(player->health, test.healthAfter);
        EXPECT_EQ(player->totalCrystals, crystals + test.crystalsGained);
        EXPECT_EQ(CountActive<CrystalBonus>(), test.crystalsGained);
    }
}

TEST_F(PickupsTest, APlayerWithoutPetalsNeverTakesOne) {
    for (const bool vanishes : {false, true}) {
        Play(ZERIV, fmt::format(
                        "- {{template: ItemPetal, at: [1100, -768], ItemPetal: {{disappearIfNoPetals: {}}}}}",
                        vanishes));
        player->powerups = {NO_PETALS};
        player->health = 1;
        const int crystals = player->totalCrystals;
        player->position.x = 1100;
        Step(30);
        EXPECT_EQ(CountActive<ItemPetal>(), 0);
        EXPECT_EQ(player->health, 1);
        EXPECT_EQ(player->totalCrystals, crystals + (vanishes ? 0 : 1));
    }
}

TEST_F(PickupsTest, ATakenPickupIsNotPulledBackByTheMagnet) {
    Play(ZERIV, "- {template: ItemCrystal, at: [1100, -768]}");
    const int before = player->totalCrystals;
    const Ref<ItemCrystal> crystal = *ItemCrystal::Active().begin();
    player->position.x = 1100;
    StepUntil([&] { return crystal->IsCollected(); }, 3);
    crystal->SetMagnetic(player);
    EXPECT_TRUE(crystal->IsCollected());
    Step(30);
    EXPECT_EQ(player->totalCrystals, before + 1);
}

}  // namespace
}  // namespace headlong
