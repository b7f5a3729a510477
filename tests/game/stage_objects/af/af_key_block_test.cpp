/*
 * Checks a block that a carried key fish opens, or in its reversed form shuts, by playing short
 * stages and stepping them tick by tick. A scene is built with a hero, who gets the fish by
 * standing at its home, and is then put at a chosen x so that the distance to the block decides
 * the outcome. The tests read the block's lock, picture and collider directly, and its sounds from
 * the list that the fixture records.
 */
#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/stage_objects/af/af_key_block.hpp"
#include "game/stage_objects/af/af_key_fish.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class KeyBlockTest : public PlayerTest {
protected:
    int Heard(std::string_view sound) const {
        return static_cast<int>(std::ranges::count(soundsPlayed, sound));
    }
};

TEST_F(KeyBlockTest, ACarriedFishOpensTheBlockOnlyStrictlyWithinReach) {
    struct Case {
        float gap;
        bool open;
    };
    // The reach is 80 pixels and the comparison is strict: a hero 80 short of the block leaves it
    // locked, one 79 short opens it.
    for (const Case c : {Case{80, false}, Case{79, true}}) {
        Play(HXCharacterID::ZERIV, R"(
- {template: Key Fish, name: Fish, at: [1000, -760]}
- {template: Key Block, name: Block, at: [1300, -800]}
)");
        AFKeyFish& fish = *FindObject<AFKeyFish>("Fish", Inactive::Include);
        AFKeyBlock& block = *FindObject<AFKeyBlock>("Block", Inactive::Include);
        StepUntil([&] { return bool(fish.parentObject); }, 5);
        player->position = {block.position.x - c.gap, block.position.y + 32};
        player->velocity = {0, 0};
        Step();
        // He is placed again because the first tick may have moved him, by falling for example,
        // and the second must judge the exact gap.
        player->position = {block.position.x - c.gap, block.position.y + 32};
        Step();
        EXPECT_EQ(!block.locked, c.open) << c.gap;
    }
}

TEST_F(KeyBlockTest, AHeroInsideKeepsItOpenAndItShutsOnlyOnceItsPicturesHaveRunDown) {
    Play(HXCharacterID::VADOD, R"(
- {template: Key Fish, name: Fish, at: [1000, -760]}
- {template: Key Block, name: Block, at: [1300, -800]}
)");
    AFKeyFish& fish = *FindObject<AFKeyFish>("Fish", Inactive::Include);
    AFKeyBlock& block = *FindObject<AFKeyBlock>("Block", Inactive::Include);
    StepUntil([&] { return bool(fish.parentObject); }, 5);
    player->position.x = 1250;
    StepUntil([&] { return block.currentFrame == 3; }, 60);
    EXPECT_FALSE(block.collider->IsEnabled());
    EXPECT_EQ(Heard("Key Block Open"), 1);
    fish.LetGo();
    player->position.x = 1300;
    // Sixty ticks are twice the thirty that shutting takes, so a block that ignored the hero
    // inside would be caught here.
    Step(60);
    EXPECT_FALSE(block.locked) << "a hero standing in it is not shut in";
    player->position.x = 1500;
    const int shut = StepUntil([&] { return block.collider->IsEnabled(); }, 120);
    EXPECT_GE(shut, 30) << "three pictures of ten ticks";
    EXPECT_LE(shut, 32);
}

TEST_F(KeyBlockTest, EveryBlowOnAShutBlockIsTurnedAwayWithAClang) {
    Play(HXCharacterID::RERIR, R"(
- {template: Key Block, name: Block, at: [1300, -800]}
)");
    AFKeyBlock& block = *FindObject<AFKeyBlock>("Block", Inactive::Include);
    const Ref<TestStriker> striker = PlaceStriker();
    striker->options.canBeBlocked = true;
    // The blows come 20 ticks apart and their invincibility lasts 10, so none is swallowed by the
    // one before it.
    for (int blow = 0; blow < 3; ++blow) {
        striker->Strike(block.position + Vec2(0, 64),
                        Hit{.damage = 1, .invincibility = 10, .blockInvincibility = 10});
        Step(20);
    }
    EXPECT_EQ(Heard("Key Block Clang"), 3) << "not only the first";
}

TEST_F(KeyBlockTest, AReversedBlockStandsOpenUntilAFishComesAndShutsWithASound) {
    Play(HXCharacterID::DADAZ, R"(
- {template: Key Fish, name: Fish, at: [1000, -760]}
- {template: Reversed Key Block, name: Block, at: [1400, -800]}
)");
    AFKeyFish& fish = *FindObject<AFKeyFish>("Fish", Inactive::Include);
    AFKeyBlock& block = *FindObject<AFKeyBlock>("Block", Inactive::Include);
    // At 700 he is 300 pixels from the fish's home and cannot catch it, so the block is seen with
    // no fish near.
    player->position.x = 700;
    Step(60);
    EXPECT_FALSE(block.Solid());
    EXPECT_EQ(Heard("Key Block Open"), 0) << "it opens silently";
    player->position.x = 1000;
    StepUntil([&] { return bool(fish.parentObject); }, 30);
    // This leaves 60 pixels to the block at 1400, inside the reach of 80.
    player->position.x = 1340;
    StepUntil([&] { return block.Solid(); }, 30);
    Step(40);
    EXPECT_EQ(Heard("Key Block Close"), 1);
    EXPECT_TRUE(block.collider->IsEnabled());
}

}  // namespace
}  // namespace headlong
