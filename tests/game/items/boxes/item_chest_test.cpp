/*
 * Opens chests in a stage loaded for the purpose and follows the contents from the chest to the
 * hero and into the save. Pressing Up or landing a blow opens a chest; a vinyl or charm is then
 * shown, recorded and followed by loose pickups. What a chest offers is settled on entering the
 * stage, from the found record and from what the save already owns. Tests that depend on the save
 * therefore change it before they call Enter.
 */
#include <fmt/format.h>

#include "game/hud/item_name_label.hpp"
#include "game/items/boxes/item_chest.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/slot_data.hpp"
#include "support/player_test.hpp"

namespace headlong {

namespace {

using enum HXCharacterID;
using enum HXItemChestContent;

/// A hero on the floor beside a chest, which is the stage's first collectable unless told otherwise.
class ItemChestTest : public PlayerTest {
protected:
    static constexpr int kStage = 5;
    static constexpr int kTrack = 3;

    // The list entry "Chest" must match the object's name for the chest to get a collectable ID.
    // Without it the list is empty and the chest belongs to no record.
    void Enter(std::string_view chestTemplate, bool isListed = true) {
        SlotData::character = ZERIV;
        LoadObjects(fmt::format(
            "- {{template: Stage Kit, edit: {{Stage: {{HXStage: {{stageID: {}, itemList: [{}]}}}}}}}}\n"
            "- {{template: Spawn Point, at: [{}, {}]}}\n"
            "- {{template: Earth Terrain, at: [0, -800], PathTerrain: {{path: 'by 4000 0, fill -400'}}}}\n"
            "- {{template: {}, name: Chest, at: [{}, -784]}}",
            kStage, isListed ? "Chest" : "", kStart.x, kStart.y, chestTemplate, kStart.x + 40));
        StepUntil([] { return HXStage::objectsRegistered; });
        player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
        StepSeconds(1);
        chest = FindObject<ItemChest>("Chest");
    }

    /// Steps until it opens, and returns the ticks that that took.
    int OpenWithUp() {
        // Up is let go as soon as the chest reacts, so a held key can't affect the steps that
        // follow.
        Hold(kUp);
        const int ticks = StepUntil([&] { return chest->state != &ItemChest::State_Idle; }, 10);
        Release(kUp);
        return ticks;
    }

    // Returns the save's own array by reference, so tests can write to it as well as read. The
    // chest has ID 1, and its record is at index 0.
    Array<std::uint8_t>& Found() { return HXSaveManager::stageCollectables[kStage].status; }

    Ref<ItemChest> chest;
};

TEST_F(ItemChestTest, AVinylIsHeldUpNamedAndUnlockedThenCrystalsFollowTwoTicksApart) {
    Enter("Vinyl Chest");
    ASSERT_EQ(chest->collectableID, 1);
    EXPECT_EQ(player->buttonPromptAction, "Open");
    OpenWithUp();
    EXPECT_TRUE(player->state == &HXPlayer::State_ItemGet);
    ASSERT_TRUE(chest->item);
    EXPECT_EQ(chest->item->parentObject, chest);

    EXPECT_EQ(StepUntil([&] { return static_cast<bool>(chest->labelObj); }, 60), 45);
    EXPECT_EQ(chest->labelObj->itemName, fmt::format("Vinyl ({})", HXSaveManager::GetMusicTrackName(kTrack)));
    EXPECT_GT(chest->item->yOffset, 60);

    // The label appears 45 ticks after opening and the track is unlocked at 81, which leaves 36 to
    // wait from here.
    EXPECT_EQ(StepUntil([] { return static_cast<bool>(HXSaveManager::musicTracks[kTrack]); }, 60), 81 - 45);
    EXPECT_EQ(Found()[0], 1);
    std::vector<int> handedOutAt;
    // Thirty crystals at two ticks each need about 60 ticks, so the limit of 100 is reached only
    // if the chest stalls.
    for (int tick = 0; chest->crystals > 0 && tick < 100; ++tick) {
        const int before = chest->crystals;
        Step();
        if (chest->crystals < before) handedOutAt.push_back(tick);
    }
    ASSERT_EQ(handedOutAt.size(), 30u);
    for (size_t i = 1; i < handedOutAt.size(); ++i) EXPECT_EQ(handedOutAt[i] - handedOutAt[i - 1], 2);
}

TEST_F(ItemChestTest, AfterSavingAndLoadingItGivesItsSubstituteInstead) {
    SlotData::NewGame(1);
    Enter("Vinyl Chest");
    OpenWithUp();
    StepUntil([] { return static_cast<bool>(HXSaveManager::musicTracks[kTrack]); }, 100);
    ASSERT_TRUE(SlotData::SaveToFile(1));
    // Wiping the game in memory means that the found record can come back from nowhere but the
    // file.
    SlotData::game = PlayerData();
    ASSERT_TRUE(SlotData::LoadFromFile(1));

    Enter("Vinyl Chest");
    EXPECT_EQ(chest->contents, RANDOM);
    EXPECT_TRUE(chest->labelMessage.empty());
    OpenWithUp();
    EXPECT_FALSE(player->state == &HXPlayer::State_ItemGet);
    StepUntil([&] { return chest->state == &ItemChest::State_Done; }, 40);
    EXPECT_GT(chest->crystals + chest->petals + chest->cores, 0);
    EXPECT_FALSE(chest->labelObj);
}

TEST_F(ItemChestTest, AVinylBoughtElsewhereCountsAsFoundAndALostCharmIsOfferedAgain) {
    // Owning the track before entering is enough: the chest marks itself found and falls back to
    // its substitute.
    HXSaveManager::musicTracks[kTrack] = true;
    Enter("Vinyl Chest");
    EXPECT_EQ(Found()[0], 1);
    EXPECT_EQ(chest->contents, RANDOM);

    // The opposite case: the record says found, but nothing has put the charm in the inventory, so
    // entering clears the record and the chest offers it again.
    Found()[0] = 1;
    Enter("Charm Chest");
    EXPECT_EQ(Found()[0], 0);
    EXPECT_EQ(chest->contents, POWERUP);
}

TEST_F(ItemChestTest, UpAndABlowTogetherOpenItOnceAndAnUnlistedCharmLeavesNoRecord) {
    Enter("Charm Chest", false);
    const size_t displays = FindAll<HXChildSprite>().size();
    // Two hits without a step between them reach the chest in the same tick, and one new sprite
    // shows that it opened once.
    chest->BoxHit(player);
    chest->BoxHit(player);
    Step();
    EXPECT_EQ(FindAll<HXChildSprite>().size(), displays + 1);

    StepUntil([&] { return chest->state == &ItemChest::State_Done; }, 100);
    EXPECT_NE(HXSaveManager::inventory[static_cast<int>(HXPowerup::RAINBOW_CHARM)], 0);
    // Every entry must still be 0, since a chest without an ID has no place to write to.
    EXPECT_EQ(std::ranges::count(Found(), 0), Found().Count());
}

TEST_F(ItemChestTest, WithNoPetalsWornAPetalChestGivesCrystalsAndAFastRunnerPassesItBy) {
    Enter("ItemChest");
    HXSaveManager::WornSet().powerups[0] = HXPowerup::NO_PETALS;
    chest->contents = PETALS;
    // At a ground speed of 6 she is too fast for Up to open the chest, so it stays idle.
    player->groundVel = 6;
    Hold(kUp);
    Step();
    EXPECT_TRUE(chest->state == &ItemChest::State_Idle);
    Tap(kAttack);
    StepUntil([&] { return chest->state == &ItemChest::State_Done; }, 60);
    EXPECT_EQ(chest->petals, 0);
    EXPECT_EQ(chest->crystals, 10);
}

}  // namespace
}  // namespace headlong
