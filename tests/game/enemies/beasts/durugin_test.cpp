/*
 * Each test stages a Durugin near the hero, writes its animation and counter fields by hand to
 * bring it to the moment of interest, then steps the game tick by tick and reads back its state,
 * its fists and the number of active objects. The fixture holds the scene and the two references
 * the tests work on. Meet has to run first, since the other helpers go through the brute it finds.
 * A striker waits away from the fight until a test asks it for a blow.
 */
#include "game/enemies/beasts/durugin.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class DuruginTest : public PlayerTest {
protected:
    void Meet(float ahead = 200) {
        // Doubled braces come out of fmt::format as single ones, which leaves plain scene text
        // with only the position filled in. The brute stands `ahead` pixels to the right of
        // kStart.
        Play(HXCharacterID::ZERIV, fmt::format("- {{template: Durugin, name: Subject, at: [{}, {}]}}\n"
                                               "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}",
                                               kStart.x + ahead, kStart.y));
        striker = FindObject<TestStriker>("Striker");
        brute = FindObject<Durugin>("Subject", Inactive::Include);
    }

    /// Ready to slam on its next tick, from `frame` of its punch.
    void ReadyToSlam(int frame) {
        brute->currentAnimFrame = frame;
        // A full launch counter together with resting fists is what lets the next tick go over to
        // State_Slam. A test that wants no slam sets the counter far below this instead.
        brute->genericCounter = brute->numberOfLaunches;
        for (float& height : brute->fistHeight) height = 0;
        for (float& speed : brute->fistVelocity) speed = 0;
    }

    float FistX(int fist) const { return brute->fists[fist]->object->Position().x; }
    /// The middle of a fist's touch box in the world, as the box test places it.
    float TouchX(int fist) const {
        const HXHitBox& box = brute->hbTouch[fist];
        // The box is kept relative to the brute and drawn mirrored when scale.x is negative. A box
        // from 10 to 30 has its middle at 20, which lands 20 pixels left of a mirrored brute.
        const float middle = (box.left + box.right) / 2;
        return brute->position.x + (brute->scale.x < 0 ? -middle : middle);
    }

    Ref<TestStriker> striker;
    Ref<Durugin> brute;
};

TEST_F(DuruginTest, ASlamBegunOnALatePunchFrameShowsItsLastFrameAndKeepsItsTime) {
    Meet();
    const int last = brute->slamFrames.Count() - 1;
    // Guards the premise: only when the punch has more frames than the slam does its last index
    // run past the end of slamFrames.
    ASSERT_GT(brute->shootFrames.Count(), brute->slamFrames.Count());
    ReadyToSlam(brute->shootFrames.Count() - 1);
    brute->animTimer = 0;
    Step();
    ASSERT_EQ(brute->state, &Durugin::State_Slam);
    Step();
    EXPECT_EQ(brute->spriteRenderer->sprite, brute->slamFrames[last]);
    EXPECT_EQ(brute->currentAnimFrame, brute->shootFrames.Count() - 1) << "the frame itself is kept";
    EXPECT_EQ(CountActive<ProjectileBasic>(), 6) << "past the slam frame, it lands at once";
    EXPECT_EQ(CountActive<SmallShockwave>(), 2);
    const int ticks = StepUntil([&] { return brute->currentAnimFrame == 0; }, 10);
    // The second Step above already spent one of the four ticks, so three are left.
    EXPECT_EQ(ticks, 3) << "the frame lasts its four ticks";
    EXPECT_EQ(brute->genericCounter, 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(DuruginTest, TheFirstSlamOfASeriesWindsUpLongerShaking) {
    Meet();
    ReadyToSlam(0);
    brute->animTimer = 0;
    Step();
    ASSERT_EQ(brute->state, &Durugin::State_Slam);
    std::vector<int> windUps;
    int windUp = 0;
    bool shook = false;
    StepUntil(
        [&] {
            // Measures each stay on the frame just before the slam. The run is stored once the
            // frame moves on, and the check for a positive windUp keeps the other frames from
            // adding zeros.
            if (brute->currentAnimFrame == brute->frameOfSlam - 1) {
                ++windUp;
                shook = shook || brute->position != brute->start;
            } else if (windUp > 0) {
                windUps.push_back(windUp);
                windUp = 0;
            }
            return brute->state == &Durugin::State_Default;
        },
        200);
    ASSERT_EQ(windUps.size(), 2u);
    // Subtracting the second wind-up cancels the time both share and leaves just the extra ticks
    // of the first.
    EXPECT_EQ(windUps[0] - windUps[1], Durugin::kFirstWindUp);
    EXPECT_TRUE(shook);
    EXPECT_EQ(CountActive<ProjectileBasic>(), 12);
    for (const auto& fist : brute->fists) EXPECT_TRUE(fist->object->IsActive()) << "its fists come back";
}

TEST_F(DuruginTest, ARisingFistHurtsAndKeepsItsBoxThroughATurn) {
    Meet(40);  // its left fist comes up right where the hero stands
    brute->direction = FACING_LEFT;
    brute->currentAnimFrame = 0;
    brute->animTimer = 0;
    brute->genericCounter = -100;  // no slam
    const float petals = player->health;
    StepUntil([&] { return brute->fistVelocity[Durugin::LEFT_FIST] > 0; }, 60);
    // StepUntil gives back the ticks it took, so a result under the limit means the hero was hurt
    // in time.
    EXPECT_LT(StepUntil([&] { return player->health < petals; }, 10), 10);

    brute->direction = FACING_RIGHT;  // as at the end of a cycle
    Step(2);
    ASSERT_GT(brute->fistVelocity[Durugin::LEFT_FIST], 0);
    EXPECT_NEAR(TouchX(Durugin::LEFT_FIST), FistX(Durugin::LEFT_FIST), 1);
    StepUntil([&] { return brute->fistVelocity[Durugin::LEFT_FIST] <= 0; }, 60);
    Step();
    EXPECT_FALSE(brute->hbTouch[Durugin::LEFT_FIST].enabled) << "a falling fist is harmless";
}

TEST_F(DuruginTest, BeatenItBlastsForASecondThenLeavesCrystalsAndItsShade) {
    Meet();
    brute->invincibility = 0;
    striker->box = HXHitBox::Around(40, 40);
    striker->options.canBeBlocked = false;
    striker->Strike(brute->position, Hit{.damage = 100, .knockback = {2, 4}});
    Step();
    ASSERT_EQ(brute->state, &EnemyBase::State_Death);
    // Fetched now because the brute's own reference to the fist is empty by the end of the test.
    const auto fist = brute->fists[0]->object;
    EXPECT_FALSE(fist->IsActive());
    const int ticks = StepUntil([&] { return !brute->object->IsActive(); }, 100);
    EXPECT_NEAR(ticks, 60, 2);
    EXPECT_EQ(CountActive<ItemCrystal>(), 3);
    EXPECT_EQ(CountActive<Shade>(), 1);
    Step();
    EXPECT_FALSE(brute->fists[0]) << "its fists go with it";
}

}  // namespace
}  // namespace headlong
