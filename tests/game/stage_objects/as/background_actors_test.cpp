/*
 * Checks two background actors that play along with the stage: a giant that walks and fires
 * volleys, and a carrier whose deck figure stands in for the boss Ruvude. The carrier follows the
 * hero's progress and the boss's state through its own numbered states, which the tests wait on: 1
 * as the figure crouches, 2 once it is hidden, 4 when it is back and the ship sails off. The last
 * test runs the same course in a real stage scene.
 */
#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "game/bosses/ruvude/ruvude.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/as/as_background_laser.hpp"
#include "game/stage_objects/as/as_background_ship.hpp"
#include "game/stage_objects/as/as_background_zerazed.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

constexpr float kFloor = -800;

int Bolts() {
    return FindAll<ASBackgroundLaser>().Count();
}

using BackgroundZerazed = PlayerTest;

// Its pace is per tick: a second's walk takes it as far at any frame rate.
TEST_F(BackgroundZerazed, ItStepsForwardAsFarInASecondAtAnyFrameRate) {
    std::vector<float> distances;
    for (const float rate : {30.0f, 60.0f, 144.0f}) {
        // Each run loads at 60 frames a second and changes rate only afterwards, so that the three
        // differ in nothing but the measured second.
        framesPerSecond = 60;
        Play(HXCharacterID::ZERIV,
             "- {template: AS Background Zerazed, name: Giant, layer: 16, at: [1000, -100],\n"
             "   ASBackgroundZerazed: {moveLocations: [0, 90000]}}");
        const Ref<ASBackgroundZerazed> giant = FindObject<ASBackgroundZerazed>("Giant");
        ASSERT_TRUE(giant);
        framesPerSecond = rate;
        const float before = giant->object->Position().x;
        StepSeconds(1);
        distances.push_back(giant->object->Position().x - before);
    }
    // The rate belongs to the fixture, so it is put back before the results are judged and a
    // failed check cannot leave it changed.
    framesPerSecond = 60;
    // A giant that never moved would give three equal distances and pass the comparisons below.
    ASSERT_GT(distances[0], 20);
    EXPECT_NEAR(distances[1], distances[0], 2);
    EXPECT_NEAR(distances[2], distances[0], 2);
}

TEST_F(BackgroundZerazed, WithoutTheStageClockItFiresOnlyItsOpeningVolleyAndGoesPastItsLastMark) {
    Play(HXCharacterID::ZERIV,
         "- {template: AS Background Zerazed, name: Giant, layer: 16, at: [1000, -100],\n"
         "   ASBackgroundZerazed: {stageTimer: false, moveLocations: [5000]}}");
    const Ref<ASBackgroundZerazed> giant = FindObject<ASBackgroundZerazed>("Giant");
    // The head rises for 25 / 0.3 ticks, then bolts fly for the rest of the volley, each for 120 ticks.
    StepUntil([] { return Bolts() > 0; }, 120);
    EXPECT_GT(Bolts(), 0);
    EXPECT_FLOAT_EQ(giant->headOffset, ASBackgroundZerazed::kHeadRaised);
    // A bolt fired on the volley's last tick has also run out its lifetime by then.
    Step(ASBackgroundZerazed::kVolleyTicks + ASBackgroundLaser::kLifetime);
    EXPECT_EQ(Bolts(), 0);
    // Time for another volley, which must not come with stageTimer off.
    Step(600);
    EXPECT_EQ(Bolts(), 0);
    EXPECT_FLOAT_EQ(giant->headOffset, 0);

    // This is 100 pixels past the only mark, at 5000.
    player->position = {5100, kFloor + 30};
    Step(2);
    // The reference turns false once the giant is gone.
    EXPECT_FALSE(giant);
}

class BackgroundShip : public PlayerTest {
protected:
    // The given fields are pasted into the ASBackgroundShip entry, so each test chooses whether
    // the carrier is tied to the boss and how far it may drift. Doubled braces are fmt's way of
    // writing one brace.
    void Start(std::string_view shipFields) {
        Play(HXCharacterID::ZERIV,
             fmt::format(
                 "- {{template: Ruvude, name: Boss, at: [3000, -736], Ruvude: {{retreatAtDesperationAttack: "
                 "true}}}}\n"
                 "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}\n"
                 "- {{template: AS Ruvude Carrier, name: Carrier, layer: 16, at: [100, -100],\n"
                 "   ASBackgroundShip: {{{}}}}}",
                 shipFields));
        ship = FindObject<ASBackgroundShip>("Carrier");
        boss = FindObject<Ruvude>("Boss", Inactive::Include);
    }

    // Local to the ship, so that the ship's own movement does not show in it.
    float FigureY() const { return ship->ruvude->LocalPosition().y; }

    Ref<ASBackgroundShip> ship;
    Ref<Ruvude> boss;
};

// The figure on the deck is the knight itself: it leaps off as the knight drops in, and is back aboard as
// it flies off; then the carrier leaves one way and its missiles the other.
TEST_F(BackgroundShip, ItsKnightLeapsOffAsTheBossDropsInAndComesBackAsItFliesOff) {
    // The far target keeps the carrier's drift from reaching its end during the fight.
    Start("ruvudeBoss: Boss, ruvudeTargetX: 20000");
    const float aboard = FigureY();
    for (const Ref<Object>& missile : ship->missiles) EXPECT_FALSE(missile->IsActive());

    player->position = {boss->start.x - 300, kFloor + 30};
    StepUntil([&] { return ship->state == 1; }, 10);
    ASSERT_EQ(ship->state, 1);
    // It crouches before it springs.
    Step(20);
    EXPECT_FLOAT_EQ(FigureY(), aboard);
    EXPECT_TRUE(ship->ruvudeAnimator->IsPlaying("BG_Launch"));
    StepUntil([&] { return ship->state == 2; }, 200);
    EXPECT_FLOAT_EQ(FigureY(), ASBackgroundShip::kHidden);

    const Ref<TestStriker> striker = FindObject<TestStriker>("Striker");
    striker->options.canBeBlocked = false;
    StepUntil([&] { return boss->state != &Ruvude::State_Falling; }, 120);
    // At most three blows of 60, each waiting for the head to open; the loop ends early once the
    // knight retreats.
    for (int blow = 0; blow < 3 && boss->state != &Ruvude::State_Retreat; ++blow) {
        StepUntil([&] { return boss->head->IsOpen(); }, 90);
        player->position = {1000, kFloor + 30};
        // A blow leaves 10 ticks of invincibility and the loop steps only 2 after it, so the next
        // could otherwise be ignored.
        boss->head->invincibility = 0;
        striker->Strike(boss->head->position, Hit{.damage = 60, .invincibility = 10});
        Step(2);
    }
    StepUntil([&] { return ship->state == 4; }, 600);
    ASSERT_EQ(ship->state, 4);
    EXPECT_FLOAT_EQ(FigureY(), aboard);
    EXPECT_TRUE(ship->ruvudeAnimator->IsPlaying("BG_Land"));

    const float shipX = ship->start.x;
    const float missileX = ship->missiles[0]->Position().x;
    EXPECT_TRUE(ship->missiles[0]->IsActive());
    Step(10);
    EXPECT_NEAR(ship->start.x - shipX, 10 * ASBackgroundShip::kSailSpeed, 0.01f);
    // The missiles are carried by the ship while they fly the other way, so their speed in the
    // world is their own less the ship's.
    EXPECT_NEAR(missileX - ship->missiles[0]->Position().x,
                10 * (ASBackgroundShip::kMissileSpeed - ASBackgroundShip::kSailSpeed), 1.5f);
}

TEST_F(BackgroundShip, ItDriftsAfterHalfTheHerosWayButNeverBackNorPastItsMark) {
    Start("ruvudeTargetX: 3000");
    player->position = {2400, kFloor + 30};
    Step(300);
    // Half of the hero's 2400.
    EXPECT_NEAR(ship->start.x, 1200, 1);
    player->position = {6000, kFloor + 30};
    Step(300);
    // Half of the mark at 3000, not half of the hero's 6000.
    EXPECT_NEAR(ship->start.x, 1500, 1);
    player->position = {400, kFloor + 30};
    Step(60);
    // The hero at 400 would call for 200, but the carrier keeps the furthest point it has reached.
    EXPECT_NEAR(ship->start.x, 1500, 1);
}

// The stage's skirmish as it stands on the deck, with the fleet behind it: the knight flies off at its last
// stand with no card, the bar slides out, and its figure is back aboard the carrier as it sails away.
TEST_F(BackgroundShip, TheStagesSkirmishEndsInTheKnightsFlightAndTheCarrierSailingOff) {
    PlayIn("FleetCourse", HXCharacterID::ZERIV);
    const Ref<Ruvude> knight = FindObject<Ruvude>("Ruvude", Inactive::Include);
    const Ref<ASBackgroundShip> carrier = FindObject<ASBackgroundShip>("Knight Carrier");
    ASSERT_TRUE(knight && carrier);
    // The link between the two comes from the scene here; the earlier tests set it in their own
    // YAML.
    ASSERT_EQ(carrier->ruvudeBoss, knight);
    Hold(kRight);
    StepUntil([&] { return knight->state == &Ruvude::State_Appear; }, 600);
    Release(kRight);
    const Ref<TestStriker> striker = Place<TestStriker>("{TestStriker: {}, at: [0, -200]}");
    striker->options.canBeBlocked = false;
    Step();
    ASSERT_TRUE(HXStage::ValidateStageListPos(striker));
    StepUntil(
        [&] {
            // A new strike is set only when the last one is spent and the head is open, so the
            // blows land one at a time however long the openings are.
            if (!striker->armed && knight->head->IsOpen()) {
                knight->head->invincibility = 0;
                striker->Strike(knight->head->position, Hit{.damage = 40, .invincibility = 10});
            }
            return knight->state == &Ruvude::State_Retreat;
        },
        900);
    ASSERT_EQ(knight->state, &Ruvude::State_Retreat);
    // The wait needs both conditions together and can also end by running out of ticks, hence the
    // separate checks after it.
    StepUntil([&] { return carrier->state == 4 && !knight->object->IsActiveInScene(); }, 900);
    EXPECT_EQ(carrier->state, 4);
    EXPECT_FALSE(knight->object->IsActiveInScene());
    EXPECT_EQ(CountActive<ItemStarCard>(), 0);
    // Any fault reported since the stage was loaded fails the test, even if the fight itself went
    // well.
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
