/*
 * Checks the balloons of a stage and the crate they hold up: popping, dipping, falling, crushing,
 * bouncing and coming back. The fixture plays a crate with three balloons and gathers them in a
 * list, and Pop puts one of them into its death state and steps once, so that the crate can count
 * it. Enough pops turn the held crate into a falling one, which then lands, slides or strikes what
 * is below. The tests of sinking and sliding are repeated at several frame rates, since the
 * distances must not depend on the rate.
 */
#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "game/stage_objects/zl/zl_balloon_anchor.hpp"
#include "game/stage_objects/zl/zl_balloon_block.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class ZLBalloonsTest : public PlayerTest {
protected:
    /// A crate held by three balloons, two of which must pop for it to fall.
    void PlayWithCrate(Vec2 at, HXCharacterID hero = HXCharacterID::ZERIV) {
        Play(hero, fmt::format("- {{template: Balloon Crate, name: Hanging, at: [{}, {}]}}", at.x, at.y));
        // The crate is a part within the template, so it is found by its own name and not by the
        // name given to the whole.
        crate = FindObject<ZLBalloonBlock>("Crate");
        balloons.clear();
        // Gathers every active balloon, so the scene may hold no others or the count below fails.
        // The list is emptied first because one test plays the scene twice.
        for (ZLBalloonAnchor& balloon : ZLBalloonAnchor::Active()) balloons.emplace_back(&balloon);
        ASSERT_EQ(balloons.size(), 3u);
    }
    void Pop(int balloon) {
        // Setting the state skips the blow that would normally cause it; the step then lets the
        // balloon finish and the crate take notice.
        balloons[balloon]->state = &ZLBalloonAnchor::State_Death;
        Step();
    }

    Ref<ZLBalloonBlock> crate;
    std::vector<Ref<ZLBalloonAnchor>> balloons;
};

TEST_F(ZLBalloonsTest, EachPopLowersTheCrateFourPixelsAndTheDecidingOneDropsIt) {
    PlayWithCrate({1400, -500});
    const float hung = crate->position.y;
    Step(30);
    EXPECT_EQ(crate->position.y, hung) << "held, it hangs still";

    // A hero standing on it goes down with it.
    StandOn(crate->position + Vec2(0, 32), crate->object->Get<Collider>());
    // Measured before the pop, so that the hero's own drop can be set against the crate's.
    const float feet = player->position.y;
    Pop(0);
    EXPECT_EQ(balloons[0]->state, &ZLBalloonAnchor::State_Inactive);
    EXPECT_EQ(balloons[0]->object->LocalScale(), Vec3(0));
    EXPECT_EQ(crate->balloonsPopped, 1);
    // Four pixels at a quarter a tick take 16 ticks, so 20 are enough, and the second 20 show that
    // the crate stops there.
    Step(20);
    EXPECT_NEAR(crate->position.y, hung - ZLBalloonBlock::kDipPerPop, 0.01f) << "at a quarter pixel a tick";
    Step(20);
    EXPECT_NEAR(crate->position.y, hung - ZLBalloonBlock::kDipPerPop, 0.01f);
    EXPECT_NEAR(player->position.y, feet - ZLBalloonBlock::kDipPerPop, 1);

    // The second pop starts the fall, at 1/40 a tick, and the quarter pixel of the new weight while it lasts.
    Pop(1);
    const float v1 = crate->velocity.y;
    Step();
    // While the dip lasts each tick adds 0.025 and 0.25, together 0.275. Twenty ticks later the 16
    // ticks of the dip are over and only 0.025 is left.
    EXPECT_NEAR(crate->velocity.y - v1, -(1.0f / 40 + 0.25f), 1e-4f);
    Step(20);
    const float v2 = crate->velocity.y;
    Step();
    EXPECT_NEAR(crate->velocity.y - v2, -1.0f / 40, 1e-4f);
    StepUntil([&] { return crate->onGround; }, 600);
    // The crate touches the ground on one tick and changes its state by the next.
    Step();
    EXPECT_EQ(crate->state, &ZLBalloonBlock::State_Ground);
}

TEST_F(ZLBalloonsTest, AFallingCrateCrushesAHeroBeneathItButOnlyStopsOneBesideIt) {
    // The first pass hangs the crate at x 1000 and the second 42 to the right, where it comes down
    // beside the hero.
    for (const float aside : {0.0f, 42.0f}) {
        SCOPED_TRACE(aside);
        PlayWithCrate({1000 + aside, -600}, HXCharacterID::DADAZ);
        Pop(0);
        Pop(1);
        // Stops at whichever comes first, as a crushed hero may be hit before the crate has
        // landed.
        StepUntil([&] { return crate->onGround || player->IsKOd(); }, 300);
        EXPECT_EQ(player->koStatus == HXPlayerKOStatus::KO_CRUSH, aside == 0);
    }
}

TEST_F(ZLBalloonsTest, AFallingCrateStrikesAnEnemyBelowItForFiveAndIsCheckedByIt) {
    PlayWithCrate({1300, -500});
    const Ref<TestEnemy> target = PlaceTarget({300, 200});
    Pop(0);
    Pop(1);
    float before = 0;
    int hitTick = -1;
    for (int tick = 0; tick < 120 && hitTick < 0; ++tick) {
        // Taken before the step, because the blow sets the speed to 0 in the same tick and the
        // fall could not be proved afterwards.
        before = crate->velocity.y;
        StepWith(*target, 1);
        if (target->health < 1000) hitTick = tick;
    }
    ASSERT_GE(hitTick, 0) << "the crate never struck";
    // The target starts with 1000 health, so 995 means one blow of five and no second one.
    EXPECT_EQ(target->health, 995);
    EXPECT_LT(before, 0);
    EXPECT_EQ(crate->velocity.y, 0) << "the blow stops its fall for the moment";
}

class ZLCrateAtFrameRate : public ZLBalloonsTest, public testing::WithParamInterface<int> {};

TEST_P(ZLCrateAtFrameRate, EachPopSinksAHeldCrateFourPixels) {
    // Set before the scene is played, so that the whole run goes at the rate under test.
    framesPerSecond = static_cast<float>(GetParam());
    PlayWithCrate({1400, -500});
    const float hung = crate->position.y;
    Pop(0);
    // The dip takes 16 ticks, or about 0.27 seconds, so half a second covers it at each rate.
    StepSeconds(0.5f);
    EXPECT_NEAR(crate->position.y, hung - ZLBalloonBlock::kDipPerPop, 0.05f);
}

TEST_P(ZLCrateAtFrameRate, ACrateOnTheGroundSlidesAsFar) {
    framesPerSecond = static_cast<float>(GetParam());
    // With no pops needed the crate falls from the start, which brings it to the ground without
    // touching a balloon.
    Play(HXCharacterID::ZERIV, R"(- template: Balloon Crate
  at: [1400, -700]
  edit: {Crate: {ZLBalloonBlock: {balloonsToFall: 0}}})");
    crate = FindObject<ZLBalloonBlock>("Crate");
    StepUntil([&] { return crate->state == &ZLBalloonBlock::State_Ground; }, 600);
    // Lets the landing settle, so that none of it is counted in the slide.
    StepSeconds(0.2f);
    const float from = crate->position.x;
    crate->groundVel = 7;
    StepSeconds(0.5f);
    EXPECT_EQ(crate->groundVel, 0);
    // 7 pixels a tick slowing by 0.875 a tick: 8 ticks and 24.5 pixels at one tick a frame, a few less in
    // the coarser steps of 30 frames a second. Slowing by frames, it went half as far at 144 and twice at 30.
    EXPECT_NEAR(crate->position.x - from, 24.5f, 4);
}

// One rate slower than the 60 ticks a second, one equal to it and one faster.
INSTANTIATE_TEST_SUITE_P(FrameRates, ZLCrateAtFrameRate, testing::Values(30, 60, 144));

TEST_F(ZLBalloonsTest, AHeroDroppingOntoABounceBalloonPopsItAndIsThrownUpButNotOneComingFromBelow) {
    Play(HXCharacterID::VADOD, "- {template: Bounce Balloon, name: Bouncer, at: [1300, -600]}");
    const auto balloon = FindObject<ZLBalloonAnchor>("Bouncer");
    const auto fly = [&](Vec2 at, Vec2 velocity) {
        player->position = at;
        player->velocity = velocity;
        player->onGround = false;
        player->state = &HXPlayer::State_InAir;
        Step();
    };
    // The try from below comes first, since a balloon that has popped could not show that it
    // ignores a rising hero.
    fly(balloon->position + Vec2(0, -30), {0, 2});
    EXPECT_EQ(balloon->state, &ZLBalloonAnchor::State_Default);
    fly(balloon->position + Vec2(0, 30), {0, -2});
    EXPECT_EQ(player->currentAnimation, "Spring");
    EXPECT_NEAR(player->velocity.y, balloon->bounceStrength, 0.5f);
    Step();
    EXPECT_EQ(balloon->state, &ZLBalloonAnchor::State_Inactive);
    // Either of two sounds may be played for a pop, so both are counted together.
    EXPECT_GE(
        std::ranges::count(soundsPlayed, "Balloon Pop") + std::ranges::count(soundsPlayed, "Balloon Pop Low"),
        1);
}

TEST_F(ZLBalloonsTest, AFreeBalloonComesBackOnceTheViewHasLeftItButAHeldOneNever) {
    // The held balloon is given respawnEnabled as well, so it has to be the crate's hold, and not
    // this switch, that keeps it from coming back.
    Play(HXCharacterID::RERIR, R"(- {template: Bounce Balloon, name: Free, at: [1300, -600]}
- template: Balloon Crate
  at: [900, -600]
  edit: {Crate Balloon: {ZLBalloonAnchor: {respawnEnabled: true}}})");
    const auto free = FindObject<ZLBalloonAnchor>("Free");
    const auto held = FindObject<ZLBalloonAnchor>("Crate Balloon");
    ASSERT_TRUE(held->parentObject);
    // As a killing blow pops them.
    for (const Ref<ZLBalloonAnchor>& balloon : {free, held}) {
        balloon->SetDeath(0, kDeathLift);
        balloon->state = &ZLBalloonAnchor::State_Death;
    }
    Step(2);
    EXPECT_EQ(free->state, &ZLBalloonAnchor::State_Inactive);
    StepSeconds(1);
    EXPECT_EQ(free->state, &ZLBalloonAnchor::State_Inactive) << "not while it is in view";

    // The hero goes far off to draw the view away from the balloons and then returns, since a
    // balloon popped in view stays gone while it is watched.
    player->position = {3000, -768};
    StepSeconds(2);
    player->position = {1000, -768};
    StepSeconds(2);
    EXPECT_EQ(free->state, &ZLBalloonAnchor::State_Default);
    // Popping shrinks a balloon to nothing, so coming back has to restore its size and its health
    // as well as its state.
    EXPECT_EQ(free->object->LocalScale(), Vec3(1));
    EXPECT_EQ(free->health, 1);
    EXPECT_EQ(held->state, &ZLBalloonAnchor::State_Inactive);
    EXPECT_EQ(held->object->LocalScale(), Vec3(0));
}

}  // namespace
}  // namespace headlong
