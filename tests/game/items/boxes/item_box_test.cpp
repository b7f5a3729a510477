/*
 * Drives item boxes through whole stages and checks what breaks them, what they release and how
 * many ticks that takes. A struck box leaves State_Idle and, for most contents here, reaches
 * State_Done a fixed number of ticks later, so the tests wait for the first change and then
 * measure the second. Worn powerups, the stage's item list and the save's found record can turn a
 * box into another kind or take it away. Tests therefore set these up and then step at least once
 * before they look at the box.
 */
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "game/items/boxes/item_box.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/invincibility_star.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/pickups/item_gold_gem.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/element_shield.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/slot_data.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;
using enum HXItemBoxTypes;
using enum HXPowerup;

/// A hero on the floor, with boxes standing on it to her right.
class ItemBoxTest : public PlayerTest {
protected:
    // The floor lies at -800, as in the stage that the gold gem test lays out, so a box's position
    // is 16 above it.
    static constexpr float kOnFloor = -784;

    /// Boxes in a row from 40 pixels to her right, one every 80, placed once she wears `worn`, so that they
    /// see it from their first tick.
    std::vector<Ref<ItemBox>> PlayWithBoxes(std::initializer_list<std::string_view> boxes,
                                            std::vector<HXPowerup> worn = {}) {
        // Play has to come first, because Wear writes to the player that it sets up.
        Play(ZERIV);
        Wear(worn);
        std::vector<Ref<ItemBox>> placed;
        float x = kStart.x + 40;
        for (const std::string_view box : boxes) {
            // Doubled braces come out of fmt as single ones, which leaves one flow-style map for
            // the object.
            placed.push_back(Place<ItemBox>(fmt::format("{{template: {}, at: [{}, {}]}}", box, x, kOnFloor)));
            x += 80;
        }
        Step();
        return placed;
    }

    void Wear(std::vector<HXPowerup> items) {
        // The whole list is replaced rather than added to, so an empty one strips her of
        // everything.
        player->powerups = Array<HXPowerup>(items.begin(), items.end());
    }
};

TEST_F(ItemBoxTest, AnAttackBreaksItAndTheCrystalsFlyToWhoeverBrokeIt) {
    const Ref<ItemBox> box = PlayWithBoxes({"ItemBox"})[0];
    const int before = player->totalCrystals;
    Tap(kAttack);
    // The blow and the release are separate moments: the target, the hit stun and the disabled
    // collider can be seen on the tick that it leaves idle, and the contents come one tick later.
    StepUntil([&] { return box->state != &ItemBox::State_Idle; }, 20);
    EXPECT_EQ(box->targetObject, player);
    EXPECT_GT(player->hitStun, 0);
    EXPECT_FALSE(box->boxCollider->IsEnabled());
    Step();
    EXPECT_TRUE(box->state == &ItemBox::State_Done);
    EXPECT_EQ(CountActive<ItemCrystal>(), 7);
    EXPECT_EQ(CountActive<Glass>(), 28);
    StepUntil([&] { return player->totalCrystals == before + 7; }, 200);
}

// Both shots sit on the box in the same tick, before it has had a chance to react to either. The
// exact counts in the table would double if the second shot released the contents again.
TEST_F(ItemBoxTest, EachContentComesOutOnceThoughTwoShotsStrikeTogether) {
    struct Case {
        const char* box;
        // Counted from the tick on which the box leaves idle to the one on which it is done.
        // Petals take 5, the other contents listed here 1.
        int ticksToRelease;
        std::function<bool()> released;
    };
    const Case cases[] = {
        {"Petal Box", 5, [] { return CountActive<ItemPetal>() == 7 && CountActive<Glass>() == 0; }},
        {"Crate Box", 1, [] { return CountActive<ItemCrystal>() == 4 && CountActive<Glass>() == 22; }},
        {"Petal Crate Box", 1, [] { return CountActive<ItemPetal>() == 4 && CountActive<Glass>() == 14; }},
        {"Crystal Ring Box", 1, [] { return CountActive<LinePulse>() == 1; }},
        {"Invincibility Box", 1,
         [&] { return player->invincibilityTime >= 1199 && CountActive<InvincibilityStar>() == 2; }},
    };
    for (const Case& test : cases) {
        // Playing anew for each case keeps the last case's pickups and shards out of the counts.
        const Ref<ItemBox> box = PlayWithBoxes({test.box})[0];
        SpawnShot({.at = box->position, .faction = "Enemy"});
        SpawnShot({.at = box->position, .faction = "Enemy"});
        StepUntil([&] { return box->state != &ItemBox::State_Idle; }, 3);
        EXPECT_EQ(StepUntil([&] { return box->state == &ItemBox::State_Done; }, 10), test.ticksToRelease)
            << test.box;
        EXPECT_TRUE(test.released()) << test.box;
    }

    // This box opens and stays open: after 20 ticks it is still in State_Open rather than
    // State_Done, so it can't join the table above, which waits for State_Done.
    const Ref<ItemBox> empty = PlayWithBoxes({"1UP Box"})[0];
    SpawnShot({.at = empty->position, .faction = "Enemy"});
    Step(20);
    EXPECT_TRUE(empty->state == &ItemBox::State_Open);
    EXPECT_FALSE(empty->boxCollider->IsEnabled());
}

TEST_F(ItemBoxTest, WhatThePlayerWearsRewritesTheBox) {
    struct Case {
        const char* box;
        std::vector<HXPowerup> worn;
        HXItemBoxTypes becomes;
        // The look is compared as well as the type because the two can differ: a crate of petals
        // is BOX_CRATE_PETALS but still shows "BoxCrate".
        const char* look;
    };
    // With both petal powerups worn the result is red crystals, whichever of the two is listed
    // first. ITEMS_TO_BOMBS turns a gold gem into a bomb but leaves a crystal ring as it is.
    const Case cases[] = {
        {"Petal Box", {NO_PETALS}, BOX_CRYSTALS, "BoxCrystals"},
        {"Petal Box", {NO_PETALS, MORE_PETALS}, BOX_REDCRYSTALS, "BoxRedCrystals"},
        {"ItemBox", {MORE_PETALS, NO_PETALS}, BOX_REDCRYSTALS, "BoxRedCrystals"},
        {"ItemBox", {MORE_PETALS}, BOX_PETALS, "BoxPetals"},
        {"Petal Crate Box", {NO_PETALS}, BOX_CRATE, "BoxCrate"},
        {"Crate Box", {MORE_PETALS}, BOX_CRATE_PETALS, "BoxCrate"},
        {"Crystal Ring Box", {MORE_PETALS, NO_PETALS}, BOX_REDCRYSTALRING, "BoxRedCrystalRing"},
        {"Crystal Ring Box", {ITEMS_TO_BOMBS}, BOX_CRYSTALRING, "BoxCrystalRing"},
        {"Gold Gem Box", {ITEMS_TO_BOMBS}, BOX_BOMB, "BoxBomb"},
        {"Wood Shield Box", {FIRE_CHARM}, BOX_FIRESHIELD, "BoxFireShield"},
        {"Wood Shield Box", {}, BOX_WOODSHIELD, "BoxWoodShield"},
    };
    for (const Case& test : cases) {
        const Ref<ItemBox> box = PlayWithBoxes({test.box}, test.worn)[0];
        Step(2);
        EXPECT_EQ(box->itemType, test.becomes) << test.box;
        EXPECT_EQ(box->animator->StateName(), test.look) << test.box;
    }
}

TEST_F(ItemBoxTest, ItemsThatTurnToBombsRemoveABoxThatSaysSo) {
    Play(ZERIV);
    Wear({ITEMS_TO_BOMBS});
    const Ref<ItemBox> box = Place<ItemBox>(fmt::format(
        "{{template: ItemBox, at: [{}, {}], ItemBox: {{removeIfBomb: true}}}}", kStart.x + 40, kOnFloor));
    Step(3);
    EXPECT_FALSE(box->object->IsActive());
    // Two more seconds show that the box does not come back once it has been removed.
    Step(120);
    EXPECT_FALSE(box->object->IsActive());
}

TEST_F(ItemBoxTest, ABoxForAnItemNobodyWearsIsNotThere) {
    Play(ZERIV);
    Wear({MORE_PETALS});
    // Both boxes stand on the same spot and differ in nothing but the powerup they require, so
    // position can't explain why one is there and the other is not.
    const auto place = [&](HXPowerup required) {
        return Place<ItemBox>(
            fmt::format("{{template: ItemBox, at: [{}, {}], ItemBox: {{requiredPowerup: {}}}}}",
                        kStart.x + 40, kOnFloor, NameOf(required)));
    };
    const Ref<ItemBox> worn = place(MORE_PETALS);
    const Ref<ItemBox> unworn = place(NO_PETALS);
    Step(10);
    EXPECT_TRUE(worn->object->IsActive());
    EXPECT_FALSE(unworn->object->IsActive());
    EXPECT_EQ(unworn->activationMode, NEVER_ACTIVE);
}

TEST_F(ItemBoxTest, AListedGoldGemStaysAGemUntilFoundAndIsCrystalsAfterwards) {
    // Loads a stage of its own instead of calling Play, since the box must be named in the stage's
    // itemList. The entry "Gem" has to match the object's name. Calling it again enters the same
    // stage afresh, with whatever the save holds by then.
    const auto enter = [&] {
        SlotData::character = ZERIV;
        LoadObjects(fmt::format(
            "- {{template: Stage Kit, edit: {{Stage: {{HXStage: {{stageID: 3, itemList: [Gem]}}}}}}}}\n"
            "- {{template: Spawn Point, at: [{}, {}]}}\n"
            "- {{template: Earth Terrain, at: [0, -800], PathTerrain: {{path: 'by 4000 0, fill -400'}}}}\n"
            "- {{template: Gold Gem Box, name: Gem, at: [{}, {}]}}",
            kStart.x, kStart.y, kStart.x + 40, kOnFloor));
        // The player is fetched after registration has finished, and the extra second lets the
        // stage settle before the box is struck.
        StepUntil([] { return HXStage::objectsRegistered; });
        player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
        StepSeconds(1);
        // An unlisted gold gem box would turn into a bomb under this powerup, as the table of
        // rewrites shows, so a gem here proves that being listed protects it.
        Wear({ITEMS_TO_BOMBS});
        const Ref<ItemBox> box = ItemBox::Active().First();
        Step(2);
        // IDs count from 1 in the order of itemList, while the save's status array counts from 0,
        // so ID 1 is status[0].
        EXPECT_EQ(box->collectableID, 1);
        Tap(kAttack);
        StepUntil([&] { return box->state == &ItemBox::State_Done; }, 20);
        return box;
    };
    EXPECT_EQ(enter()->itemType, BOX_GOLDGEM);
    ASSERT_EQ(CountActive<ItemGoldGem>(), 1);
    EXPECT_EQ(ItemGoldGem::Active().First()->collectableID, 1);

    // Marks the gem as found between the two visits. The second box then holds the 7 crystals of a
    // plain ItemBox, and no gem.
    HXSaveManager::stageCollectables[3].status[0] = 1;
    EXPECT_EQ(enter()->itemType, BOX_CRYSTALS);
    EXPECT_EQ(CountActive<ItemGoldGem>(), 0);
    EXPECT_EQ(CountActive<ItemCrystal>(), 7);
}

TEST_F(ItemBoxTest, AShieldFromABlastGoesToTheNearestPlayerAfterThirtyTicksUpToTwiceHerHealth) {
    const Ref<ItemBox> box = PlayWithBoxes({"Water Shield Box"})[0];
    // With 4 health the shield may hold at most 8. Starting from 7 leaves room for one more point,
    // so the limit decides the result.
    player->healthMax = 4;
    player->shieldHealth = 7;
    Explosion::Spawn(box->position);
    StepUntil([&] { return box->state != &ItemBox::State_Idle; }, 3);
    EXPECT_EQ(StepUntil([&] { return player->shieldID == HXPlayer::SHIELD_WATER; }, 40), 30);
    // Nobody owns the blast, so the box has no target and the shield has to find a player by
    // itself.
    EXPECT_FALSE(box->targetObject);
    EXPECT_EQ(CountActive<ShieldOrb>(), 1);
    EXPECT_EQ(player->shieldHealth, 8);
}

TEST_F(ItemBoxTest, ARainbowCharmChoosesAnyShieldOrInvincibilityOnce) {
    Play(ZERIV);
    Wear({RAINBOW_CHARM});
    // Forty boxes, one pixel apart, give each of the six outcomes many chances to turn up.
    for (int i = 0; i < 40; ++i)
        Place(fmt::format("{{template: Wood Shield Box, at: [{}, {}]}}", kStart.x + 200 + i, kOnFloor));
    Step(3);
    // A multiset keeps duplicates, so it records how many boxes chose each type without depending
    // on the order in which they are found.
    std::multiset<HXItemBoxTypes> chosen;
    for (const Ref<ItemBox>& box : FindAll<ItemBox>()) chosen.insert(box->itemType);
    for (const HXItemBoxTypes type : {BOX_WOODSHIELD, BOX_EARTHSHIELD, BOX_WATERSHIELD, BOX_FIRESHIELD,
                                      BOX_METALSHIELD, BOX_INVINCIBILITY})
        EXPECT_GT(chosen.count(type), 0u);
    EXPECT_EQ(chosen.size(), 40u);

    // A fire charm would turn a box that still held a wood shield into a fire shield. Equal sets
    // before and after show that the first choice is final.
    Wear({FIRE_CHARM});
    Step();
    std::multiset<HXItemBoxTypes> after;
    for (const Ref<ItemBox>& box : FindAll<ItemBox>()) after.insert(box->itemType);
    EXPECT_EQ(after, chosen);
}

TEST_F(ItemBoxTest, ATouchedBombBlowsAfterItsCountdownOrAtOnceWhenHit) {
    const std::vector<Ref<ItemBox>> boxes = PlayWithBoxes({"Bomb Box", "Bomb Box"});
    Hold(kRight);
    StepUntil([&] { return boxes[0]->state == &ItemBox::State_Countdown; }, 60);
    Release(kRight);
    // The count starts when she touches the box, and the blast follows about 68 ticks later.
    EXPECT_NEAR(StepUntil([&] { return CountActive<BigExplosion>() > 0; }, 100), 68, 1);
    EXPECT_EQ(CountActive<ItemCrystal>(), 3);
    EXPECT_EQ(CountActive<Glass>(), 6);

    // Puts her against the second box to start its countdown, then moves her back to the start
    // before the shot is fired.
    player->position.x = boxes[1]->position.x - 30;
    StepUntil([&] { return boxes[1]->state == &ItemBox::State_Countdown; }, 10);
    player->position.x = kStart.x;
    Step(10);
    SpawnShot({.at = boxes[1]->position});
    // Ten ticks into a countdown of 68 some 58 would remain, so ending within 3 can only be the
    // shot's doing.
    EXPECT_LE(StepUntil([&] { return boxes[1]->state == &ItemBox::State_Done; }, 10), 3);
}

}  // namespace
}  // namespace headlong
