/*
 * Grows bean stalks from a plain start and from a seed, and checks the seed's ways of failing and
 * being called back. A stalk starts when the hero comes to it or when its seed has sunk into the
 * ground at its foot; its parts then grow one after another, each starting the next. Where the
 * seed names a lock, the hero must first have the key fish with him and put it in with the up key,
 * and the lock gives the fish back when planting fails or the fish is called. The tests follow
 * `growing`, `planting` and the seed's state through those steps.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/player/hx_player.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/af/af_key_fish.hpp"
#include "game/stage_objects/af/af_keyfish_lock.hpp"
#include "game/stage_objects/af/bean_stalk.hpp"
#include "game/stage_objects/af/bean_stalk_seed.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class BeanStalkTest : public PlayerTest {
protected:
    // The flags are static, so one left set by an earlier test would otherwise still be there when
    // the scene is built.
    void SetUp() override {
        PlayerTest::SetUp();
        HXSaveManager::stageDoorFlags.Fill(false);
    }
    // Parts are hidden until they grow, so inactive ones are searched as well. The name has to
    // exist in the scene, as the result is dereferenced unchecked.
    BeanStalkElement& Part(std::string_view name) {
        return *FindObject<BeanStalkElement>(name, Inactive::Include);
    }
};

TEST_F(BeanStalkTest, AStemPieceStretchesToItsLengthAndStartsTheNextPartJustBeforeItIsDone) {
    Play(HXCharacterID::ZERIV, R"(
- {template: Bean Stalk, name: Stalk, at: [1300, -800], BeanStalk: {growSpeed: 0.1}, edit: {Stem 1: {BeanStalkElement: {segmentLength: 48}}}}
)");
    BeanStalk& stalk = *FindObject<BeanStalk>("Stalk", Inactive::Include);
    EXPECT_FALSE(Part("Stem 1").object->IsActive()) << "hidden until it grows";
    player->position.x = 1300;
    StepUntil([&] { return stalk.growing; }, 30);
    int started = 0;
    for (int tick = 1; tick <= 30; ++tick) {
        // Looked at before the step, so a value of 29 means that the leaf had started after 28
        // steps of this loop, ahead of the stem's full length. Once set, `started` keeps the first
        // tick.
        if (!started && Part("Leaf 1").isGrowing) started = tick;
        Step();
    }
    EXPECT_EQ(started, 29);
    // The loop's 30 steps at a `growSpeed` of 0.1 come to the scale of 3 expected for a length of
    // 48.
    EXPECT_FLOAT_EQ(Part("Stem 1").object->LocalScale().y, 3);
    StepUntil([&] { return Part("Crown").growthFactor >= 1; }, 600);
    EXPECT_TRUE(Part("Crown").object->IsActiveInScene());
}

TEST_F(BeanStalkTest, ASeedPushedToTheStalksFootSinksIntoTheGroundAndTheStalkGrowsFromIt) {
    Play(HXCharacterID::VADOD, R"(
- {template: Seeded Bean Stalk, name: Stalk, at: [1300, -800], BeanStalk: {seed: Seed}}
- {template: Bean Seed, name: Seed, at: [1150, -780]}
)");
    BeanStalk& stalk = *FindObject<BeanStalk>("Stalk", Inactive::Include);
    BeanStalkSeed& seed = *FindObject<BeanStalkSeed>("Seed", Inactive::Include);
    EXPECT_FALSE(seed.planting) << "away from the stalk's foot it is a block like any other";
    // 20 short of the stalk's line at 1300, which is close enough to be planted; the seed makes up
    // the rest while it sinks.
    seed.position.x = 1280;  // pushed to the foot
    StepUntil([&] { return seed.planting; }, 60);
    // Kept as the height the seed sinks from, so that the depth of 64 can be checked against it
    // afterwards.
    const float top = seed.plantPos.y;
    const int sinking = StepUntil([&] { return seed.state == &BeanStalkSeed::State_Idle; }, 100);
    EXPECT_NEAR(sinking, 63, 1) << "64 pixels at one a tick, the first on the frame it was planted";
    EXPECT_FLOAT_EQ(seed.position.y, top - 64);
    EXPECT_FLOAT_EQ(seed.position.x, 1300) << "it slides onto the stalk's line";
    EXPECT_TRUE(stalk.growing);
}

TEST_F(BeanStalkTest, ASeedOnPoorGroundBurstsHopsOutAndItsLockGivesTheFishBack) {
    // Stalk and seed share x 1300 on a one-way platform at -700, so the seed is already at the
    // foot and only the ground is wrong. The lock stands apart at 1150, where the hero can reach
    // it.
    Play(HXCharacterID::RERIR, R"(
- {template: Key Fish, name: Fish, at: [1000, -760]}
- {template: Key Fish Lock, name: Lock, at: [1150, -800], AFKeyfishLock: {timeUntilCallback: 0}}
- {template: Seeded Bean Stalk, name: Stalk, at: [1300, -700], BeanStalk: {seed: Seed}}
- {template: Bean Seed, name: Seed, at: [1300, -660], BeanStalkSeed: {keyfishActivation: Lock}}
- {template: One-Way Platform, at: [1284, -700], PathTerrain: {path: to 32 0}}
)");
    AFKeyFish& fish = *FindObject<AFKeyFish>("Fish", Inactive::Include);
    AFKeyfishLock& lock = *FindObject<AFKeyfishLock>("Lock", Inactive::Include);
    BeanStalkSeed& seed = *FindObject<BeanStalkSeed>("Seed", Inactive::Include);
    StepUntil([&] { return bool(fish.parentObject); }, 5);
    // The seed is placed 40 above the platform and has to land before the lock is opened, so that
    // the attempt follows within the few frames allowed below.
    StepUntil([&] { return seed.onGround; }, 60);
    player->position.x = 1150;
    // Two frames at the lock before the key is pressed, so that it has had time to notice the
    // hero.
    Step(2);
    Tap(kUp);
    Step();
    ASSERT_TRUE(lock.unlocked);
    StepUntil([&] { return seed.state == &BeanStalkSeed::State_FailedPlanting; }, 5);
    const int failing = StepUntil([&] { return seed.state == &BeanStalkSeed::State_Default; }, 120);
    // The wait starts only once the failing state has been seen, which is why it counts two frames
    // fewer than the whole 88.
    EXPECT_EQ(failing, 86) << "88 ticks in all, from the frame it was tried";
    EXPECT_FALSE(lock.unlocked);
    EXPECT_EQ(fish.parentObject.Get(), player.Get()) << "the hero who set the fish in has it again";
    EXPECT_FALSE(seed.planting);
}

TEST_F(BeanStalkTest, CallingTheFishBackBlowsTheGrowingStalkApartAndTheSeedRisesAgain) {
    Play(HXCharacterID::DADAZ, R"(
- {template: Key Fish, name: Fish, at: [1000, -760]}
- {template: Key Fish Lock, name: Lock, at: [1200, -800], AFKeyfishLock: {timeUntilCallback: 30}}
- {template: Seeded Bean Stalk, name: Stalk, at: [1320, -800], BeanStalk: {seed: Seed}}
- {template: Bean Seed, name: Seed, at: [1320, -780], BeanStalkSeed: {keyfishActivation: Lock}}
)");
    AFKeyFish& fish = *FindObject<AFKeyFish>("Fish", Inactive::Include);
    BeanStalk& stalk = *FindObject<BeanStalk>("Stalk", Inactive::Include);
    BeanStalkSeed& seed = *FindObject<BeanStalkSeed>("Seed", Inactive::Include);
    StepUntil([&] { return bool(fish.parentObject); }, 5);
    player->position.x = 1200;
    Step(2);
    Tap(kUp);
    Step();
    // The seed needs the lock open and then has to sink before the stalk starts, hence the longer
    // limit.
    StepUntil([&] { return stalk.growing; }, 100);
    EXPECT_TRUE(FindObject<AFKeyfishLock>("Lock", Inactive::Include)->unlocked);
    Step(60);
    // The key calls the fish back only while the prompt says so. The 60 frames before this already
    // exceed the lock's `timeUntilCallback` of 30.
    StepUntil([&] { return player->buttonPromptAction == "Call"; }, 100);
    // Blasts that are still active from before are taken off, leaving one for each of the three
    // stem pieces.
    const int before = CountActive<Explosion>();
    Tap(kUp);
    Step();
    EXPECT_FALSE(stalk.growing);
    EXPECT_EQ(CountActive<Explosion>() - before, 3) << "one for each stem piece";
    EXPECT_FALSE(Part("Stem 1").object->IsActive());
    StepUntil([&] { return seed.state == &BeanStalkSeed::State_Default; }, 60);
    // `plantPos` keeps the height at which the seed was planted, so it must end where it was
    // before it sank.
    EXPECT_FLOAT_EQ(seed.position.y, seed.plantPos.y) << "it rises back out";
}

TEST_F(BeanStalkTest, AStalkWhosePartsNameEachOtherOrThatALockShouldGrowIsReported) {
    // The crown hangs from a chain that begins at `Stem 1`, so naming that stem as its child
    // closes a loop. The second template has parts of no height.
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Looped Stalk: {template: Bean Stalk, edit: {Crown: {BeanStalkElement: {childElementObjects: [Stem "
        "1]}}}}\n"
        "  Flat Stalk: {template: Bean Stalk, BeanStalk: {segmentHeight: 0}}\n");
    // The flat stalk stands on the third line of the text, counting `templates:` as the first; the
    // split string before it is still one line.
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:3:")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("\"Stem 1\" is reached twice")));
}

}  // namespace
}  // namespace headlong
