/*
 * Watches the four orbs that circle a Bubblorbiter, first on their ring, then flung loose by its
 * death, and last against the hero. Placement copies the orbs into the fixture, because the
 * orbiter empties its own list when beaten and the tests go on following them. Setting bounceTimer
 * by hand fixes where the ring stands on a chosen tick, which makes the speeds and meetings
 * repeatable. The striker supplies the killing blows and the freeze.
 */
#include "game/enemies/troopers/bubblorbiter.hpp"

#include "engine/animation/animator.hpp"
#include "game/items/effects/white_burst.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class BubblorbiterTest : public PlayerTest {
protected:
    void Place(Vec2 at, std::string_view fields = "") {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: Bubblorbiter, name: Orbiter, at: [{}, {}], Bubblorbiter: {{{}}}}}\n"
                         "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}",
                         at.x, at.y, fields));
        orbiter = FindObject<Bubblorbiter>("Orbiter");
        striker = FindObject<TestStriker>("Striker");
        // Adds to the list without clearing it, so a test that places a second orbiter must empty
        // orbs first.
        for (const Ref<BubblorbiterOrb>& orb : orbiter->orbs) orbs.push_back(orb);
    }

    Ref<Bubblorbiter> orbiter;
    Ref<TestStriker> striker;
    std::vector<Ref<BubblorbiterOrb>> orbs;  ///< Kept after the orbiter lets them go.
};

TEST_F(BubblorbiterTest, ItsRingHoldsItsHeightAndBreathesWithTheBob) {
    Place({1500, -500});
    ASSERT_EQ(orbs.size(), 4u);
    // The starting values lie outside the expected span of -500 to -452, so the first tick
    // replaces them.
    float lowest = 0;
    float highest = -1000;
    float widest = 0;
    float narrowest = 1000;
    for (int tick = 0; tick < 120; ++tick) {
        Step();
        lowest = Min(lowest, orbiter->position.y);
        highest = Max(highest, orbiter->position.y);
        float reach = 0;
        for (const Ref<BubblorbiterOrb>& orb : orbs) {
            EXPECT_EQ(orb->parentObject, orbiter);
            EXPECT_FLOAT_EQ(orb->position.y, -520) << "20 under where it was placed";
            EXPECT_FLOAT_EQ(orb->object->Position().z, orbiter->object->Position().z + orb->zOffset);
            reach = Max(reach, Abs(orb->position.x - orbiter->position.x));
        }
        widest = Max(widest, reach);
        narrowest = Min(narrowest, reach);
    }
    EXPECT_NEAR(lowest, -500, 0.1f);
    EXPECT_NEAR(highest, -452, 0.1f) << "it bobs 48 over its place";
    EXPECT_NEAR(widest, 150, 0.5f);
    EXPECT_LT(narrowest, 60);
}

TEST_F(BubblorbiterTest, BeatenItFlingsItsOrbsOutwardAndEachBurstsOnceItHasDecayed) {
    Place({1500, -500});
    // On the tick of the blow the ring stands at 0, 90, 180 and 270 degrees: offsets 0, 100, 0 and -100.
    orbiter->bounceTimer = 357;
    striker->Strike(orbiter->position, Hit{.damage = 100, .knockback = {2, 4}});
    Step();
    ASSERT_EQ(orbiter->state, &EnemyBase::State_Death);
    EXPECT_TRUE(std::ranges::all_of(orbiter->orbs, [](const auto& orb) { return !orb; }));
    std::vector<float> speeds;
    for (const Ref<BubblorbiterOrb>& orb : orbs) {
        EXPECT_FALSE(orb->parentObject);
        EXPECT_EQ(orb->activationMode, ALWAYS_ACTIVE);
        speeds.push_back(orb->velocity.x);
    }
    // An orb at the centre gets 6 to the left; one 100 out gets 16 towards its own side, that is
    // 10 more.
    EXPECT_THAT(speeds, testing::ElementsAre(-6, 16, -6, -16)) << "outward, faster the further out";

    // Flung orbs fly on in the tick of the blow, which is the first of their free flight.
    std::vector<int> burstTicks(4, 0);
    for (int tick = 2; tick <= 120; ++tick) {
        const int bursts = CountActive<WhiteBurst>();
        Step();
        for (size_t i = 0; i < orbs.size(); ++i) {
            // A recorded tick is never 0, so 0 marks an orb that has yet to burst.
            if (burstTicks[i] || orbs[i]->object->IsActive()) continue;
            burstTicks[i] = tick;
            EXPECT_GT(CountActive<WhiteBurst>(), bursts);
        }
    }
    // The numbers fit a steady decay: 4 a tick stands at 400 after 100 ticks and passes it on the
    // 101st, while 9 a tick stands at 396 after 44 and reaches 405 on the 45th. The faster orbs
    // are thus the first to go.
    EXPECT_THAT(burstTicks, testing::ElementsAre(101, 45, 101, 45)) << "by decay, which must pass 400";
}

TEST_F(BubblorbiterTest, AKilledOrbiterKilledAgainFromTheIceReleasesNothingMore) {
    Place({1500, -500});
    striker->Strike(orbiter->position, Hit{.damage = 100, .knockback = {2, 4}});
    Step();
    const std::vector<Vec2> flung = {orbs[0]->velocity, orbs[1]->velocity, orbs[2]->velocity,
                                     orbs[3]->velocity};
    // The first blow leaves it invincible for a while, and the freeze has to wait for that to end.
    StepUntil([&] { return orbiter->invincibility <= 0; });
    striker->Freeze(orbiter->position);
    Step();
    ASSERT_EQ(orbiter->state, &EnemyBase::State_Frozen);
    Step(2);
    EXPECT_EQ(orbiter->animator->speed, 1) << "it wobbles on in the ice";
    orbiter->invincibility = 0;
    striker->Strike(orbiter->position, Hit{.damage = 100, .knockback = {2, 4}});
    Step();
    ASSERT_EQ(orbiter->state, &EnemyBase::State_Death);
    // A second release would give the orbs new speeds, so the old ones must still stand.
    for (size_t i = 0; i < orbs.size(); ++i) EXPECT_EQ(orbs[i]->velocity, flung[i]);
}

/// An orb on the hero: it hurts only a hero of another side who is not invincible.
struct OrbMeeting {
    const char* faction;
    float invincibility;
    bool hurts;
};

TEST_F(BubblorbiterTest, AnOrbBurstsOnAVulnerableHeroOfAnotherSideWithAWaterBlow) {
    for (const OrbMeeting& meeting :
         {OrbMeeting{"Enemy", 0, true}, OrbMeeting{"Enemy", 30, false}, OrbMeeting{"Player", 0, false}}) {
        SCOPED_TRACE(fmt::format("{} {}", meeting.faction, meeting.invincibility));
        orbs.clear();
        Place({1400, -740}, fmt::format("faction: {}", meeting.faction));
        ASSERT_EQ(player->health, player->healthMax);
        player->invincibilityTime = meeting.invincibility;
        orbiter->position.x = 1140;
        orbiter->bounceTimer = 87;  // The third orb swings out to the hero's side.
        int tick = 0;
        bool hurt = false;
        // Ends on the first loss, so the health read below shows a single hit of half a point.
        for (; tick < 40 && !hurt; ++tick) {
            Step();
            // Topped up after the step so that the protection cannot run out during the 40 ticks;
            // with a value of 0 the hero stays open to harm.
            if (player->invincibilityTime < meeting.invincibility)
                player->invincibilityTime = meeting.invincibility;
            hurt = player->health < player->healthMax;
        }
        EXPECT_EQ(hurt, meeting.hurts);
        EXPECT_EQ(orbs[2]->object->IsActive(), !meeting.hurts);
        if (meeting.hurts) {
            EXPECT_EQ(player->health, player->healthMax - 0.5f);
        }
    }
}

}  // namespace
}  // namespace headlong
