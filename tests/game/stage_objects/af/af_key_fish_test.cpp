/*
 * Follows a key fish through its round and the things that react to it: a stand that sinks while
 * the fish is away, a lock that takes it, a block that the lock moves. A hero catches the fish at
 * its home, a press of up at the lock puts it in, and a later press calls it back out. The link
 * between them is the fish's parentObject, which is empty when nobody carries it, and the door
 * flags in HXSaveManager, which outlast a single filling. Lava falls and the reporting of faulty
 * stage data are tested here too, with no fish in play.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/af/af_key_fish.hpp"
#include "game/stage_objects/af/af_keyfish_container.hpp"
#include "game/stage_objects/af/af_keyfish_lock.hpp"
#include "game/stage_objects/af/af_keyfish_moveable.hpp"
#include "game/stage_objects/af/af_lava_falls.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class KeyFishTest : public PlayerTest {
protected:
    int Heard(std::string_view sound) const {
        return static_cast<int>(std::ranges::count(soundsPlayed, sound));
    }
    AFKeyFish& Fish(std::string_view name = "Fish") {
        return *FindObject<AFKeyFish>(name, Inactive::Include);
    }
};

TEST_F(KeyFishTest, ADroppedFishSwimsHomeAtTenPixelsATickAndIsCaughtOnlyWithinTenPixelsOfHome) {
    Play(HXCharacterID::ZERIV, R"(
- {template: Key Fish, name: Fish, at: [1300, -760]}
- {template: Key Fish Stand, name: Stand, at: [1300, -800], AFKeyfishContainer: {key: Fish}}
)");
    AFKeyFish& fish = Fish();
    player->position.x = 1400;
    // The fish is displaced by hand, 200 pixels from home with the hero halfway, so at 10 pixels a
    // tick it meets him after 10 ticks and is home after 20.
    fish.position = {1500, -760};
    Step();
    EXPECT_FLOAT_EQ(fish.position.x, 1490);
    EXPECT_EQ(fish.scale.x, -1) << "it faces the way it swims";
    Step(9);
    EXPECT_FALSE(fish.parentObject) << "swimming past a hero, it is not caught";
    Step(10);
    EXPECT_EQ(fish.position, fish.start);
    EXPECT_FALSE(fish.parentObject);

    player->position.x = 1300;
    Step();
    EXPECT_EQ(fish.parentObject.Get(), player.Get());
    EXPECT_EQ(Heard("Fish Collect"), 1);
    AFKeyfishContainer& stand = *FindObject<AFKeyfishContainer>("Stand", Inactive::Include);
    // The stand gets a tick that begins with the fish already carried, which is what it reacts to.
    Step();
    EXPECT_LT(stand.position.y, stand.startY) << "the stand sinks as soon as the fish is carried off";
    EXPECT_EQ(Heard("Stand Sink"), 1);
}

TEST_F(KeyFishTest, ACarriedFishFloatsAheadOfItsCarrierAndAHeroNeverHoldsTwo) {
    Play(HXCharacterID::VADOD, R"(
- {template: Key Fish, name: Fish, at: [1000, -760]}
- {template: Key Fish, name: Second, at: [1100, -760]}
)");
    AFKeyFish& fish = Fish();
    AFKeyFish& second = Fish("Second");
    StepUntil([&] { return bool(fish.parentObject); }, 5);
    ASSERT_EQ(fish.parentObject.Get(), player.Get());
    player->position.x = 1100;
    // He stands at the second fish's home for 90 ticks, where empty hands would have caught it at
    // once.
    Step(90);
    EXPECT_FALSE(second.parentObject) << "a hero with a fish in hand picks up no other";
    // It settles 80 pixels ahead and 32 up. The vertical margin is wider, 4.5 against 1, to leave
    // room for some rise and fall.
    EXPECT_NEAR(fish.position.x, player->position.x + 80, 1);
    EXPECT_NEAR(fish.position.y, player->position.y + 32, 4.5f);

    // Setting the carrier directly goes round the catch, which would have refused. The check
    // accepts either fish as the one let go, but exactly one must remain.
    second.parentObject = player;
    Step();
    EXPECT_NE(bool(fish.parentObject), bool(second.parentObject)) << "of two with one carrier, one is let go";
}

TEST_F(KeyFishTest, AnExitsLocalWarpLetsGoOfTheFishItsHeroCarries) {
    Play(HXCharacterID::DADAZ, R"(
- {template: Key Fish, name: Fish, at: [1000, -760]}
- {template: Exit Zone, at: [1300, -760], HXExitZone: {range: [40, 80], targetLocation: Far Side}}
- {name: Far Side, at: [2400, -760]}
)");
    AFKeyFish& fish = Fish();
    StepUntil([&] { return bool(fish.parentObject); }, 5);
    player->position.x = 1300;
    StepUntil([&] { return !fish.parentObject; }, 10);
    EXPECT_FALSE(fish.parentObject) << "the wipe lets go of it, and it swims home";
    // At 10 pixels a tick, 120 ticks cover 1200 pixels: ample from the exit at 1300, but short of
    // the 1400 from Far Side. A fish dragged through the warp would therefore not be home in time.
    StepUntil([&] { return fish.position == fish.start; }, 120);
    EXPECT_EQ(fish.position, fish.start);
}

// At home a fish waits for a hero who is up: one knocked out beside it, or one it passes 40 pixels from home
// on its way there, does not catch it.
TEST_F(KeyFishTest, AFishIsCaughtOnlyAtHomeAndNeverByAKnockedOutHero) {
    Play(HXCharacterID::ZERIV, R"(
- {template: Key Fish, name: Fish, at: [1000, -760]}
)");
    AFKeyFish& fish = Fish();
    ASSERT_GE(StepUntil([&] { return bool(fish.parentObject); }, 5), 0);
    player->position.x = 1050;  // clear of its box at home, in its way back
    fish.LetGo();
    // It has 300 pixels to swim, 30 ticks, and its path crosses the hero at 1050 just before home.
    fish.position = {1300, -760};
    StepUntil([&] { return fish.position == fish.start; }, 60);
    EXPECT_FALSE(fish.parentObject) << "passing 40 pixels from home it is still on its way";

    player->health = 0;
    player->healthDamage = 1;
    Step(3);
    // The knockout is asserted before he is moved to the fish, since a hero still on his feet at
    // 1000 would catch it and the result would say nothing about knocked-out ones.
    ASSERT_TRUE(player->IsKOd());
    player->position.x = 1000;
    Step(30);
    EXPECT_FALSE(fish.parentObject) << "a knocked-out hero catches nothing";
}

// Carried by a rolling hero it floats over him rather than ahead; dropped, it swims home and waits there by
// the view's range again, and its stand, sunk under the floor's sprites, rises back in front of them.
TEST_F(KeyFishTest, ARollingCarrierHasItOverHimAndItsStandRisesAgainWhenItIsDropped) {
    Play(HXCharacterID::VADOD, R"(
- {template: Key Fish, name: Fish, at: [1000, -760]}
- {template: Key Fish Stand, name: Stand, at: [1000, -800], AFKeyfishContainer: {key: Fish, startLayer: 3, endLayer: -2}}
)");
    AFKeyFish& fish = Fish();
    AFKeyfishContainer& stand = *FindObject<AFKeyfishContainer>("Stand", Inactive::Include);
    const SpriteRenderer& look = *stand.object->Get<SpriteRenderer>();
    ASSERT_GE(StepUntil([&] { return bool(fish.parentObject); }, 5), 0);
    EXPECT_EQ(fish.activationMode, ALWAYS_ACTIVE) << "carried, it goes wherever its hero goes";
    Hold(kRight);
    Step(60);
    EXPECT_GT(fish.position.x, player->position.x + 40) << "ahead of a runner";
    Hold(kDown);
    ASSERT_GE(StepUntil([&] { return player->currentAnimation == "Rolling"; }, 10), 0);
    // The fish takes time to glide from its place ahead to the one above, so the roll is given 20
    // ticks before the distance is measured.
    Step(20);
    ReleaseAll();
    EXPECT_LT(Abs(fish.position.x - player->position.x), 40) << "over a roller";
    // By now the stand has gone its full dropDistance and taken endLayer as its sorting order;
    // startLayer returns once it is up again.
    EXPECT_EQ(stand.position.y, stand.startY - stand.dropDistance);
    EXPECT_EQ(look.sortingOrder, -2);

    fish.LetGo();
    // The limit is generous because the run and the roll have taken the fish well away from home.
    StepUntil([&] { return fish.position == fish.start; }, 300);
    EXPECT_EQ(fish.activationMode, XY_RANGE) << "home, it waits for the view again";
    StepUntil([&] { return stand.position.y == stand.startY; }, 120);
    EXPECT_EQ(stand.position.y, stand.startY);
    EXPECT_EQ(look.sortingOrder, 3);
}

// Filling the lock adds moveAmount to the block's target, here 1700 to 1764, and sets the flag
// that doorID indexes. The fish's home and the lock are 200 pixels apart, so the hero can catch
// the one without touching the other.
constexpr std::string_view kPuzzle = R"(
- {template: Key Fish, name: Fish, at: [1000, -760]}
- {template: Key Fish Lock, name: Lock, at: [1200, -800], AFKeyfishLock: {objectToMove: Block, moveAmount: [64, 0], doorID: 2}}
- {template: Forge Block, name: Block, at: [1700, -600], AFKeyfishMoveable: {moveSpeed: [2, 0]}}
)";

TEST_F(KeyFishTest, FillingALockSlidesItsBlockAndMarksItsFlagAndCallingTheFishBackUndoesAllButTheFlag) {
    Play(HXCharacterID::RERIR, kPuzzle);
    AFKeyFish& fish = Fish();
    AFKeyfishLock& lock = *FindObject<AFKeyfishLock>("Lock", Inactive::Include);
    AFKeyfishMoveable& block = *FindObject<AFKeyfishMoveable>("Block", Inactive::Include);
    StepUntil([&] { return bool(fish.parentObject); }, 5);
    player->position.x = 1200;
    Step();
    EXPECT_EQ(player->buttonPromptAction, "Open");
    Tap(kUp);
    Step();  // The lock sees the press once the hero has read it.
    ASSERT_TRUE(lock.unlocked);
    EXPECT_TRUE(HXSaveManager::stageDoorFlags[2]);
    EXPECT_FALSE(fish.object->IsActive()) << "the fish sits in the socket";
    EXPECT_EQ(block.targetPos, block.start + Vec2(64, 0));

    const int trip = StepUntil([&] { return block.Resting(); }, 60);
    // The block already moves 2 pixels in the tick that fills the lock, before the count starts.
    // The remaining 62 take 31 ticks, so trip is 31 and the whole way takes 32.
    EXPECT_EQ(trip + 1, 32) << "64 pixels at 2 a tick, the first on the frame of the fill";
    // A few ticks beyond the stop show that the sound is played once on arrival and not again
    // while the block rests.
    Step(5);
    EXPECT_EQ(Heard("Block Stop"), 1);
    EXPECT_NE(player->buttonPromptAction, "Call") << "the lock waits its time before it gives the fish back";

    const int wait = StepUntil([&] { return player->buttonPromptAction == "Call"; }, 60);
    // The lock's wait runs from the fill and not from the block's arrival: 31 ticks of travel, 5
    // of rest and 24 more make 60.
    EXPECT_EQ(trip + 5 + wait, 60);
    Tap(kUp);
    Step();
    EXPECT_FALSE(lock.unlocked);
    EXPECT_EQ(fish.parentObject.Get(), player.Get()) << "the fish leaves the lock for the caller";
    EXPECT_EQ(block.targetPos, block.start);
    EXPECT_TRUE(HXSaveManager::stageDoorFlags[2]) << "the flag stays";

    // The flag does not fill the lock again with a fish that has been called out of it.
    fish.LetGo();
    // Twice the lock's wait of 60 ticks passes with the flag still set, long enough for a refill
    // to show.
    Step(120);
    EXPECT_FALSE(lock.unlocked);
    EXPECT_EQ(block.targetPos, block.start);
    // The lock is already empty, so this call must not subtract moveAmount again; if it did, the
    // target would end 64 pixels left of the start.
    Tap(kUp);
    Step();
    EXPECT_EQ(block.targetPos, block.start) << "a second call hands nothing out and moves nothing back";
}

TEST_F(KeyFishTest, AFlagSetBeforeTheStartFillsItsLockWithoutEffectsAndSevenFlagsMarkNoMore) {
    ReloadFromACheckpoint();
    // The flag has to be set before Play, because the lock reads it when the stage starts. The
    // block stays at its start even though the lock counts as filled.
    HXSaveManager::stageDoorFlags[2] = true;
    Play(HXCharacterID::ZERIV, kPuzzle);
    AFKeyfishLock& lock = *FindObject<AFKeyfishLock>("Lock", Inactive::Include);
    AFKeyfishMoveable& block = *FindObject<AFKeyfishMoveable>("Block", Inactive::Include);
    EXPECT_TRUE(lock.unlocked);
    EXPECT_EQ(block.targetPos, block.start) << "a restart at a checkpoint replays nothing";
    EXPECT_FALSE(lock.TransmitKey(player.Get())) << "a lock filled by its flag holds no fish";

    // Seven of the flags 0 to 7 are set and only 3 is left out. The lock is then pointed at 3 and
    // emptied by hand, so it can take a fish again and would have a flag to mark.
    for (const int flag : {0, 1, 2, 4, 5, 6, 7}) HXSaveManager::stageDoorFlags[flag] = true;
    lock.doorID = 3;
    lock.unlocked = false;
    ASSERT_TRUE(lock.ReceiveKey(&Fish()));
    EXPECT_FALSE(HXSaveManager::stageDoorFlags[3]) << "with seven of the first eight set, none is added";
    EXPECT_FALSE(lock.ReceiveKey(&Fish())) << "a full lock takes nothing";
    // The flags are static in HXSaveManager and not part of the stage, so they are cleared by
    // hand.
    HXSaveManager::stageDoorFlags.Fill(false);
}

TEST_F(KeyFishTest, ABlockAcceleratesTheSameWayToAnySideAndCarriesWhoeverStandsOnIt) {
    struct Case {
        Vec2 move;
    };
    // One case for each direction, because speed and acceleration are given per axis without a
    // sign and the block must take the sign from where its target lies.
    for (const Case c : {Case{{96, 0}}, Case{{-96, 0}}, Case{{0, 96}}, Case{{0, -96}}}) {
        Play(HXCharacterID::DADAZ, R"(
- {template: Forge Block, name: Block, at: [1400, -700], AFKeyfishMoveable: {moveSpeed: [4, 4], moveAccel: [0.1, 0.1]}}
)");
        AFKeyfishMoveable& block = *FindObject<AFKeyfishMoveable>("Block", Inactive::Include);
        block.targetPos += c.move;
        float closest = Length(c.move);
        int ticks = 0;
        // The count of 200 ends the loop for a block that never comes to rest, and the check on
        // ticks then fails instead of the test hanging.
        while (!block.Resting() && ticks < 200) {
            Step();
            ++ticks;
            const float left = Length(block.targetPos - block.position);
            // Compared with the tick before, not with the start, so a single step past the target
            // and back is noticed as well.
            EXPECT_LE(left, closest) << "it never moves away from its target";
            closest = left;
        }
        // Speed grows by 0.1 a tick and reaches 4 at tick 40, after 0.1 + 0.2 + ... + 4.0 = 82
        // pixels. The last 14 go as 4, 4, 4 and 2, with no braking, which makes 44.
        EXPECT_EQ(ticks, 44) << c.move.x << ", " << c.move.y;
    }

    Play(HXCharacterID::DADAZ, R"(
- {template: Forge Block, name: Block, at: [1300, -736], AFKeyfishMoveable: {moveSpeed: [2, 0]}}
)");
    AFKeyfishMoveable& block = *FindObject<AFKeyfishMoveable>("Block", Inactive::Include);
    // The collider to stand on belongs to the child Body, not to the block's own object.
    StandOn({1300, -672}, block.object->FindChild("Body")->Get<Collider>());
    const float x = player->position.x;
    block.targetPos.x += 64;
    Step(10);
    // Without moveAccel the block has its full speed from the first tick, so 10 ticks at 2 pixels
    // carry the hero 20.
    EXPECT_NEAR(player->position.x - x, 20, 0.01f);
    EXPECT_EQ(player->platformVelocity, Vec2(2, 0)) << "the whole of the block's move";
}

TEST_F(KeyFishTest, ASoakedLavaFallStopsBurningAtOnceGoesOutAfterASecondAndFlowsAgainFromWhereItWas) {
    Play(HXCharacterID::ZERIV, R"(
- {template: Lava Fall, name: Falls, at: [1400, -800]}
)");
    AFLavaFalls& falls = *FindObject<AFLavaFalls>("Falls", Inactive::Include);
    ASSERT_TRUE(falls.Harmful());
    falls.waterAbsorbed = true;
    Step();
    EXPECT_FALSE(falls.Harmful());
    EXPECT_EQ(Heard("Lava Hiss"), 1);
    // With the tick above this makes 30 of soaking, half of the 60 that put the lava out. Harm
    // stops at the first soaked tick but returns only when the count is back at nothing, so drying
    // takes the same 30 ticks: 29 still harmless, the next one burning.
    Step(29);
    falls.waterAbsorbed = false;
    Step(29);
    EXPECT_FALSE(falls.Harmful());
    Step();
    EXPECT_TRUE(falls.Harmful()) << "it counts back from where it was";
    EXPECT_EQ(Heard("Lava Roar"), 0) << "it never went out, so it does not roar back";

    falls.waterAbsorbed = true;
    // The count starts from zero again here, so the full 60 ticks are needed.
    Step(60);
    EXPECT_FALSE(falls.lavaTerrain->IsActive()) << "after a second the lava is gone";
}

TEST_F(KeyFishTest, LocksAndBlocksThatCouldNeverWorkAreReportedWhereTheyAreWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Far Lock: {template: Key Fish Lock, AFKeyfishLock: {doorID: 10}}\n"
        "  Bare Lock: {template: Key Fish Lock, without: [lock, sideL]}\n"
        "  Creeping Block: {template: Forge Block, AFKeyfishMoveable: {moveAccel: [0.1, 0]}}\n"
        "  Good Block: {template: Forge Block, AFKeyfishMoveable: {moveSpeed: [2, 0], moveAccel: [0.1, "
        "0]}}\n");
    for (const int line : {2, 4})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    // Removing two children yields three reports, for the key is missed along with the lock.
    for (const char* part : {"a child \"lock\"", "a child \"key\"", "a child \"sideL\""})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(part))) << part;
    // One for the far lock, three for the bare one and one for the creeping block. The exact total
    // also shows that the good block is not reported.
    EXPECT_EQ(mistakes.size(), 5u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
