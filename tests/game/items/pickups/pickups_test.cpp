/*
 * Tests how crystals, petals, gold gems and cores are released, caught and credited to the player.
 * Most tests load a stage with Play, place or spawn a pickup, set the player's health, powerups or
 * shield, and step until the pickup changes state or is gone. Taking a pickup and being credited
 * for it can be two moments: a petal, for one, is collected first and heals only at the end of its
 * flight. The player comes from the fixture and the gem records from static save data, so those
 * values are set after Play and before the touch.
 */
#include <numbers>
#include <set>

#include "game/items/boxes/container_helpers.hpp"
#include "game/items/crystal_bonus.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/pickups/item_gold_gem.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/items/projectiles/projectile_spawns.hpp"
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
    ReleaseFan<ItemCrystal>({.count = 4}, {.at = player->position + Vec2(300, 60), .speed = Vec2(10)});
    std::vector<float> angles;
    for (const ItemCrystal& crystal : ItemCrystal::Active()) {
        EXPECT_NEAR(Length(crystal.velocity), 10, 1e-4f);
        angles.push_back(std::atan2(crystal.velocity.y, crystal.velocity.x) * 180 /
                         std::numbers::pi_v<float>);
    }
    ASSERT_EQ(angles.size(), 4u);
    // Four crystals share 180 degrees, 45 each, and each flies along the middle of its share:
    // 22.5, 67.5, 112.5 and 157.5.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(angles[i], 22.5f + 45 * i, 1e-3f);

    // Crystals are noted by address while they fly home, because they are gone by the end. A set
    // keeps one that is seen in many ticks from counting more than once.
    std::set<const ItemCrystal*> landed;
    StepUntil(
        [&] {
            // The condition also does the recording, as it runs again after each tick.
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
    // A petal heals half a point. At full health, or under ONE_HIT_KO even with health missing, it
    // gives one crystal and leaves the health alone.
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
        // Once caught, the petal moves to the HUD's layer, and the health must not change until it
        // has finished its flight.
        EXPECT_EQ(petal->object->Layer(), kHudLayer);
        EXPECT_EQ(player->health, test.health);
        StepUntil([&] { return CountActive<ItemPetal>() == 0; }, 120);
        EXPECT_EQ(player->health, test.healthAfter);
        EXPECT_EQ(player->totalCrystals, crystals + test.crystalsGained);
        EXPECT_EQ(CountActive<CrystalBonus>(), test.crystalsGained);
    }
}

TEST_F(PickupsTest, PetalsAtFullHealthStackTheirBonusesInFourteenRows) {
    Play(ZERIV, "- {template: ItemPetal, at: [1100, -768]}");
    player->health = player->healthMax;
    // Thirteen earlier bonuses put this one in the fourteenth row, the last before the count
    // starts again at 0. Its height is -64 - 16 * 13 = -272.
    player->crystalBonus = 13;  // Thirteen came just before.
    // The timer starts far higher than the 120 ticks of this test could run down, so a value of 40
    // or less at the end shows that the bonus set it anew.
    player->crystalBonusTimer = 1000;
    player->position.x = 1100;
    StepUntil([&] { return CountActive<CrystalBonus>() == 1; }, 120);
    const CrystalBonus& bonus = *CrystalBonus::Active().begin();
    EXPECT_EQ(bonus.position, Vec2(32, -64 - 16 * 13));
    EXPECT_EQ(player->crystalBonus, 0);
    EXPECT_LE(player->crystalBonusTimer, 40);
}

// With disappearIfNoPetals the petal goes without a trace; otherwise a crystal takes its place and
// is credited.
TEST_F(PickupsTest, APlayerWithoutPetalsNeverTakesOne) {
    for (const bool vanishes : {false, true}) {
        Play(ZERIV, fmt::format(
                        "- {{template: ItemPetal, at: [1100, -768], ItemPetal: {{disappearIfNoPetals: {}}}}}",
                        vanishes));
        player->powerups = {NO_PETALS};
        // Health is left below the maximum, so a petal that was taken after all would show up as
        // healing.
        player->health = 1;
        const int crystals = player->totalCrystals;
        player->position.x = 1100;
        Step(30);
        EXPECT_EQ(CountActive<ItemPetal>(), 0);
        EXPECT_EQ(player->health, 1);
        EXPECT_EQ(player->totalCrystals, crystals + (vanishes ? 0 : 1));
    }
}

TEST_F(PickupsTest, AKnockedOutPlayerTakesCrystalsButNothingElseByTouch) {
    Play(ZERIV);
    player->Action_Crush();
    Step();
    ASSERT_TRUE(player->IsKOd());
    // All four pickups lie right on the player, so none can be refused for being out of reach.
    const Ref<ItemCrystal> crystal = ItemCrystal::Spawn(player->position);
    const Ref<ItemPetal> petal = ItemPetal::Spawn(player->position);
    const Ref<ItemGoldGem> gem = ItemGoldGem::Spawn(player->position);
    const Ref<ItemCore> core = ItemCore::Spawn(player->position);
    gem->state = &ItemGoldGem::State_Idle;
    core->state = &ItemCore::State_Idle;
    Step(3);
    EXPECT_TRUE(crystal->IsCollected());
    EXPECT_FALSE(petal->IsCollected());
    EXPECT_FALSE(gem->IsCollected());
    EXPECT_FALSE(core->IsCollected());
}

TEST_F(PickupsTest, ATakenPickupIsNotPulledBackByTheMagnet) {
    Play(ZERIV, "- {template: ItemCrystal, at: [1100, -768]}");
    const int before = player->totalCrystals;
    const Ref<ItemCrystal> crystal = *ItemCrystal::Active().begin();
    player->position.x = 1100;
    StepUntil([&] { return crystal->IsCollected(); }, 3);
    // Were this pull to work, the crystal would leave its collected state and could be credited a
    // second time, which the unchanged total after thirty ticks rules out.
    crystal->SetMagnetic(player);
    EXPECT_TRUE(crystal->IsCollected());
    Step(30);
    EXPECT_EQ(player->totalCrystals, before + 1);
}

TEST_F(PickupsTest, AGoldGemMarksItsEntryOnceAndCountsUpTo99) {
    struct Case {
        int collectableID;
        std::vector<std::uint8_t> stored;
        int gemsBefore;
        std::vector<std::uint8_t> storedAfter;
        int gemsAfter;
    };
    // An ID is counted from 1: ID 3 sets the third entry, and a list of one grows to {0, 0, 1}
    // with zeros between. An entry that already holds 2 keeps it, though the gem still counts. ID
    // 0 has no entry, so the list stays as it is. At 99 the total stops, but the entry is still
    // marked.
    const Case cases[] = {
        {3, {0}, 0, {0, 0, 1}, 1},
        {1, {2}, 5, {2}, 6},
        {0, {0}, 40, {0}, 41},
        {2, {0, 0}, 99, {0, 1}, 99},
    };
    for (const Case& test : cases) {
        Play(ZERIV,
             fmt::format("- {{template: ItemGoldGem, at: [1100, -760], ItemGoldGem: {{collectableID: {}}}}}",
                         test.collectableID));
        // The record is looked up by the loaded stage's ID, so this has to follow Play. It is a
        // reference, so the list filled here is the very one that the gem changes.
        Array<std::uint8_t>& status = HXSaveManager::stageCollectables[HXStage::currentStage->stageID].status;
        status = Array<std::uint8_t>(test.stored.begin(), test.stored.end());
        HXSaveManager::totalGoldGems = test.gemsBefore;
        player->position.x = 1100;
        StepUntil([&] { return (*ItemGoldGem::Active().begin()).IsCollected(); }, 3);
        EXPECT_EQ(std::vector<std::uint8_t>(status.begin(), status.end()), test.storedAfter);
        EXPECT_EQ(HXSaveManager::totalGoldGems, test.gemsAfter);
        StepUntil([&] { return CountActive<ItemGoldGem>() == 0; }, 30);
    }
}

TEST_F(PickupsTest, AMetalShieldWidensTheCoreCatchButPullsOnlyWhileItHolds) {
    struct Case {
        int shieldHealth;
        bool isMagnetic;
        float distance;
        bool caught;
    };
    // The shield is metal in every row, so its ID alone pulls nothing once its health is 0. While
    // it holds, or when the core itself is magnetic, a core 150 away is caught and one 210 away is
    // not.
    const Case cases[] = {
        {1, false, 150, true}, {1, false, 210, false}, {0, false, 150, false},
        {0, true, 150, true},  {0, true, 210, false},
    };
    for (const Case& test : cases) {
        Play(ZERIV);
        player->shieldID = HXPlayer::SHIELD_METAL;
        player->shieldHealth = test.shieldHealth;
        const Ref<ItemCore> core = ItemCore::Spawn(player->position + Vec2(test.distance, 20));
        core->state = &ItemCore::State_Idle;
        core->isMagnetic = test.isMagnetic;
        Step();
        EXPECT_EQ(core->state == &ItemCore::State_Magnet, test.caught) << test.shieldHealth << test.distance;
    }
}

TEST_F(PickupsTest, ACoreLandsAndIsCountedOrIsNeverSeenWhereCoresAreOff) {
    Play(ZERIV);
    ItemCore::Drop(player->position + Vec2(40, 60), {});
    StepUntil([&] { return player->cores == 1; }, 60);
    StepUntil([&] { return CountActive<ItemCore>() == 0; }, 30);

    // The flag is raised only after the first core has been counted and is gone, so a count of 1
    // at the end means that the second added nothing. Drop still returns a core, but an inactive
    // one.
    HXStage::currentStage->disableCoreSpawning = true;
    const Ref<ItemCore> hidden = ItemCore::Drop(player->position, {});
    Step(30);
    EXPECT_FALSE(hidden->object->IsActive());
    EXPECT_EQ(player->cores, 1);
}

TEST_F(PickupsTest, AFireShieldsPetalIsThrownUpThenFliesToThePlayer) {
    Play(ZERIV);
    player->health = 1;
    player->DropPetal();
    const Ref<ItemPetal> petal = *ItemPetal::Active().begin();
    EXPECT_EQ(petal->velocity, Vec2(0, 4));
    // Moving 400 away keeps the player from touching the petal as it falls, so it can reach her
    // only by flying.
    player->position.x += 400;
    // The petal stays released for fourteen ticks and turns to the player on the fifteenth.
    Step(14);
    EXPECT_EQ(petal->state, &ItemPetal::State_Released);
    EXPECT_GT(petal->position.y, player->position.y);
    Step();
    EXPECT_EQ(petal->state, &ItemPetal::State_Magnet);
    EXPECT_EQ(petal->targetPlayer, player);
    StepUntil([&] { return player->health == 1.5f; }, 120);
}

TEST_F(PickupsTest, ProjectilesLeaveCrystalsThatFallOrFlyHomeAtOnce) {
    Play(ZERIV);
    // A crystal given a speed is released and falls, while one with no speed goes straight to the
    // magnet state. The checks below tell them apart by place, so they rely on Active listing the
    // crystals in the order of spawning.
    projectileSpawns.releasedCrystal(player->position + Vec2(200, 100), {0, 3});
    projectileSpawns.releasedCrystal(player->position + Vec2(-200, 100), {});
    std::vector<Ref<ItemCrystal>> crystals;
    for (ItemCrystal& crystal : ItemCrystal::Active()) crystals.push_back(&crystal);
    ASSERT_EQ(crystals.size(), 2u);
    Step(2);
    EXPECT_EQ(crystals[0]->state, &ItemCrystal::State_Released);
    EXPECT_EQ(crystals[1]->state, &ItemCrystal::State_Magnet);
}

}  // namespace
}  // namespace headlong
