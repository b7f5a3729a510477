/*
 * Drives the boss Kakugan through its fight tick by tick and checks the states, timers, sprites
 * and positions that come out. The fixture loads the boss's stage, and its helpers build on one
 * another: waking comes before climbing, and a measured cycle starts from a climb under way. Most
 * waiting is done by predicates that also move the hero, so they act on the scene in each tick as
 * well as reading it. The last two tests leave the boss alone and feed content text to the
 * checker, reading the mistakes it reports.
 */
#include "game/bosses/kakugan/kakugan.hpp"

#include <algorithm>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/animation/animator.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/gimmicks/hazards/falling_column.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/charge_beam.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// In its own hall: floor, ceiling and walls round it, the hero coming in from the left.
class KakuganTest : public PlayerTest {
protected:
    // Builds the whole scene anew, so a test may call it again by hand to get a boss with full
    // health and armour for its next case.
    void SetUp() override {
        PlayIn("Boss_Kakugan", HXCharacterID::ZERIV);
        boss = FindObject<Kakugan>("Kakugan", Inactive::Include);
        ASSERT_TRUE(boss);
        Step(2);
    }

    // The place is worked out from where the boss is now, so this has to run in each tick while
    // the boss moves. At 700 pixels the hero is also far beyond the 300 at which it wakes.
    void KeepAway() {
        KeepTheHeroAlive();
        player->position = {boss->position.x - 700, -768};
    }

    /// Wakes it with the hero beside it.
    void WakeIt() {
        StepUntil(
            [&] {
                // 200 pixels is inside the waking distance, which ends just short of 300.
                player->position.x = boss->position.x - 200;
                return boss->bossActivated;
            },
            200);
        ASSERT_TRUE(boss->bossActivated);
    }

    /// Wakes it, then keeps the hero out of its reach until it climbs.
    void StartClimbing() {
        WakeIt();
        StepUntil(
            [&] {
                KeepAway();
                return boss->state == &Kakugan::State_Climb;
            },
            200);
        ASSERT_TRUE(boss->state == &Kakugan::State_Climb);
    }

    /// From its reappearance to its vanish: the ticks of its appear and its climb, and its slashes.
    struct Cycle {
        // Ticks spent in a slash are left out, so a shorter count means that the climb itself was
        // cut.
        int ticks = 0;
        // Counts entries into the slash state, not the ticks spent in it.
        int slashes = 0;
        // Stays 0 when the cycle has no slash.
        int firstSlashAt = 0;  ///< Of `ticks`.
    };
    // Waits for the next appearance before it measures, so the rest of a climb already under way
    // is skipped. Climbs alternate between plain and beam ones, so which kind is measured depends
    // on how many cycles came before.
    Cycle NextCycle(bool slashAtItsStart) {
        StepUntil(
            [&] {
                KeepAway();
                return boss->state == &Kakugan::State_Appear;
            },
            400);
        Cycle cycle;
        bool slashing = false;
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                const bool climbing = boss->state == &Kakugan::State_Climb;
                // Into its claws once, as the first chance to slash comes, then away.
                if (slashAtItsStart && climbing && boss->slashTimer <= 0 && cycle.slashes == 0) {
                    // The hero stays in the claws until the slash has been counted, since
                    // `slashes` is still 0 until then; after that the branch below takes the hero
                    // away, and a second slash is not provoked.
                    player->position = boss->position;
                } else {
                    player->position = {boss->position.x - 700, -768};
                }
                // The boolean adds 1 in a tick of either state and 0 in the others.
                cycle.ticks += climbing || boss->state == &Kakugan::State_Appear;
                const bool nowSlashing = boss->state == &Kakugan::State_Slash;
                // Acts just on the tick that enters the slash: a slash of 30 ticks counts once.
                // The increment comes last in the condition, so it runs on an entry alone, and its
                // old value of 0 picks out the first slash.
                if (nowSlashing && !slashing && cycle.slashes++ == 0) cycle.firstSlashAt = cycle.ticks;
                slashing = nowSlashing;
                return boss->state == &Kakugan::State_Vanish;
            },
            800);
        return cycle;
    }

    Ref<Kakugan> boss;
};

// Its own hall shuts the hero in with it: one who backs off to the left, as a newcomer hurt by a slash does,
// comes up against the wall and keeps the machine in view.
TEST_F(KakuganTest, AHeroWhoBacksOffStaysInItsHallAndKeepsItInView) {
    WakeIt();
    Hold(kLeft);
    int inView = 0;
    for (int i = 0; i < 600; ++i) {
        KeepTheHeroAlive();
        Step();
        const HXCamera& view = *HXCamera::stageCamera;
        // Adds 1 for a tick in which the boss's position lies strictly inside all four edges of
        // the view.
        inView += view.left < boss->position.x && boss->position.x < view.right &&
                  view.bottom < boss->position.y && boss->position.y < view.top;
    }
    Release(kLeft);
    constexpr float kHallLeft = 600;  ///< The inner face of its left wall.
    EXPECT_GT(player->position.x, kHallLeft) << "out under the wall";
    // Of the 600 ticks, up to 99 may pass without the boss in view, which leaves the camera time
    // to catch up.
    EXPECT_GT(inView, 500);
}

TEST_F(KakuganTest, AHeroExactly300PixelsAwayDoesNotWakeItButOneNearerDoes) {
    const float x = boss->position.x;
    // Set active wherever the hero is, so that the ticks below test its own waking distance.
    boss->activationMode = ALWAYS_ACTIVE;
    for (int i = 0; i < 30; ++i) {
        // Put back before each step, so that the distance is exactly 300 whatever the hero does in
        // between.
        player->position.x = x - 300;
        Step();
    }
    EXPECT_FALSE(boss->bossActivated);
    EXPECT_FALSE(boss->childWeakpoint->hbWeakpoint.enabled) << "nothing can be struck while it waits";
    player->position.x = x - 299;
    // One step is enough both to wake it and to bring it into its appearance.
    Step();
    EXPECT_TRUE(boss->bossActivated);
    EXPECT_TRUE(boss->state == &Kakugan::State_Appear);
    EXPECT_EQ(boss->parts[0]->material, HXResources::material[HXResources::MATERIAL_ADD]) << "it glows in";
}

TEST_F(KakuganTest, WithAColumnItWaitsForTheColumnToFallWhereverTheHeroIs) {
    const Ref<FallingColumn> column = Place<FallingColumn>("{template: Falling Column, at: [300, -400]}");
    ASSERT_TRUE(column);
    // With a column set, the hero's distance no longer counts: standing on the boss does not wake
    // it, and 2000 pixels away does not keep it asleep.
    boss->parentColumn = column;
    boss->activationMode = ALWAYS_ACTIVE;
    for (int i = 0; i < 30; ++i) {
        player->position.x = boss->position.x;
        Step();
    }
    EXPECT_FALSE(boss->bossActivated);
    column->hasFallen = true;
    player->position.x = boss->position.x - 2000;
    Step();
    EXPECT_TRUE(boss->bossActivated);
}

TEST_F(KakuganTest, AClimbLasts300TicksFromItsAppearanceLess20ForEachSlash) {
    StartClimbing();
    // The first climb, which StartClimbing ends in, is plain and goes unmeasured. The three calls
    // then take the second climb with beams, the third without and the fourth with beams again, so
    // their order must stay.
    const Cycle beams = NextCycle(false);
    const Cycle plain = NextCycle(true);
    const Cycle beamsSlashed = NextCycle(true);
    EXPECT_EQ(beams.slashes, 0);
    EXPECT_NEAR(beams.ticks, 301, 1);
    EXPECT_EQ(plain.slashes, 1);
    EXPECT_LT(plain.firstSlashAt, 120) << "a plain climb slashes as soon as its rest is over";
    // One slash takes 20 from the 301 of an unslashed climb.
    EXPECT_NEAR(plain.ticks, 281, 1);
    EXPECT_EQ(beamsSlashed.slashes, 1);
    // 240 ticks of beams and a rest of 10 make 250 the earliest tick for a slash.
    EXPECT_GE(beamsSlashed.firstSlashAt, 240 + 10)
        << "none in a beam climb's first 240 ticks and its rest after";
    EXPECT_NEAR(beamsSlashed.ticks, 281, 1);
}

TEST_F(KakuganTest, EverySecondClimbFiresBeamsStraightDownFromEitherSideOfItsLoweredEye) {
    StartClimbing();
    // Holds one count for a climb and opens with the one already under way; a vanish closes it and
    // adds the next.
    std::vector<int> beamsPerClimb{0};
    std::vector<float> sides;
    float lowest = 0;
    float side = boss->laserOffset;
    bool wasVanishing = false;
    StepUntil(
        [&] {
            KeepAway();
            const bool vanishing = boss->state == &Kakugan::State_Vanish;
            if (vanishing && !wasVanishing) beamsPerClimb.push_back(0);
            wasVanishing = vanishing;
            lowest = Min(lowest, boss->head->LocalPosition().y);
            // A beam shows itself by the change of `laserOffset`, so the shots are looked at just
            // in the tick in which one was fired.
            if (boss->laserOffset != side) {
                side = boss->laserOffset;
                ++beamsPerClimb.back();
                for (ChargeBeam& shot : ChargeBeam::Active()) {
                    if (shot.parentObject != boss->head) continue;
                    // A beam still active when the next one fires is added again, so the list is
                    // checked for the values it holds and not for their number or order.
                    sides.push_back(shot.parentOffset.x);
                    EXPECT_EQ(shot.angle, 90);
                    EXPECT_EQ(shot.direction, FACING_LEFT);
                    EXPECT_EQ(shot.faction, boss->faction);
                }
            }
            // The third entry is opened by the second vanish, so it is still 0 when the wait ends.
            return beamsPerClimb.size() == 3;
        },
        1200);
    // From 40 to 240 there are 200 ticks, which hold six whole spans of 31, or 186 ticks; a
    // seventh would end at 217.
    EXPECT_EQ(beamsPerClimb, (std::vector<int>{0, 6, 0}))
        << "in the second, one each 31 ticks from the end of its appearance, 40 in, until 240";
    EXPECT_THAT(sides, testing::Contains(-16));
    EXPECT_THAT(sides, testing::Contains(16));
    EXPECT_THAT(sides, testing::Each(testing::AnyOf(-16, 16)));
    // Four segments of 24 pixels below the resting height of -56 come to -152.
    EXPECT_NEAR(lowest, -24 * 4 - 56, 0.01f) << "its eye lowers 24 pixels a segment";
    EXPECT_EQ(boss->head->LocalPosition().y, -56) << "and is back once the beams are over";
}

TEST_F(KakuganTest, ItsArmourBurstsOffOnceAtItsDesperationLevelAndItGuardsUnlessItIsComingOrGoing) {
    struct Case {
        const char* during;
        HXObjectState state;
        bool guards;
    };
    for (const Case& c :
         {Case{"a climb", &Kakugan::State_Climb, true}, Case{"a vanish", &Kakugan::State_Vanish, false}}) {
        SCOPED_TRACE(c.during);
        // The first case has burst the armour and brought the health down, so the second needs a
        // fresh boss.
        SetUp();
        StartClimbing();
        StepUntil(
            [&] {
                KeepAway();
                return boss->state == c.state;
            },
            800);
        // Counted beforehand, so that the difference holds just the pieces thrown off by the
        // burst.
        const int debris = CountActive<Debris>();
        // Health equal to the level is already enough; it need not fall below it.
        boss->health = boss->desperationAttackHealth;
        Step();
        EXPECT_TRUE(boss->destroyArmor);
        EXPECT_EQ(CountActive<Debris>() - debris, boss->armor.Count());
        EXPECT_EQ(boss->armor[0]->sprite, boss->unarmoredSprites[0]);
        EXPECT_FALSE(boss->activateLasers);
        EXPECT_EQ(boss->state == &Kakugan::State_Block, c.guards);
        // A boss caught vanishing drops its armour but does not guard, so the guard's checks below
        // do not apply to it.
        if (!c.guards) continue;
        Step();
        EXPECT_GT(boss->childWeakpoint->invincibility, 55) << "it cannot be hurt while it guards";
        StepUntil(
            [&] {
                KeepAway();
                return boss->state == &Kakugan::State_Climb;
            },
            200);
        // The guard's invincibility has run out by the time it climbs again, so it can be hurt
        // from then on.
        EXPECT_LE(boss->childWeakpoint->invincibility, 0);
        Step();
        EXPECT_TRUE(boss->animator->IsPlaying("ClimbFast"));
    }
}

TEST_F(KakuganTest, AnOrdinaryBlowHoldsItsClimbButAFlinchDoesNot) {
    StartClimbing();
    Step(5);
    const Vec2 at = boss->position;
    // The fields are set by hand in place of a real blow. A short flash of 2 stands for an
    // ordinary blow and one of 60 for a flinch.
    boss->childWeakpoint->invincibility = 20;
    boss->childWeakpoint->flash.time = 2;
    Step(3);
    EXPECT_EQ(boss->position, at);
    boss->childWeakpoint->flash.time = 60;
    Step();
    // Just the flash was set anew before this step, so its length is what lets the climb go on.
    EXPECT_NE(boss->position, at);
}

TEST_F(KakuganTest, BeatenItBreaksApartAt280AndItsCardFliesOverWhereItStoodAt330) {
    StartClimbing();
    boss->health = 0;
    Step();
    ASSERT_TRUE(boss->state == &BossBase::State_Death);
    StepUntil([&] { return boss->bossDismantled; }, 400);
    EXPECT_NEAR(boss->genericTimer, 280, 1);
    EXPECT_FALSE(boss->animator->IsEnabled());
    // The card is looked for once the boss itself has left the scene.
    StepUntil([&] { return !boss->object->IsActiveInScene(); }, 200);
    const Ref<ItemStarCard> card = FindFirst<ItemStarCard>();
    ASSERT_TRUE(card);
    // The card heads for the x at which the boss started, not for where its climb had brought it.
    EXPECT_EQ(card->targetPosition.x, boss->start.x);
}

TEST_F(KakuganTest, ItsDoubleGlowsAsItsClipsSayButMakesNoneOfTheirSounds) {
    const Ref<KakuganCutsceneDummy> double_ =
        Place<KakuganCutsceneDummy>("{template: Kakugan Cutscene Dummy, at: [900, -600]}");
    Step();
    const Ref<Animator> clips = double_->object->Get<Animator>();
    clips->Play("Appear");
    Step(2);
    EXPECT_EQ(double_->parts[0]->material, HXResources::material[HXResources::MATERIAL_ADD]);
    Step(40);
    EXPECT_EQ(double_->parts[0]->material, HXResources::material[HXResources::MATERIAL_DEFAULT]);
    // Sounds add up over the whole test, so this count has to be taken before the boss appears;
    // the 1 below then belongs to the boss alone.
    EXPECT_EQ(std::count(soundsPlayed.begin(), soundsPlayed.end(), "Kakugan Materialise"), 0);
    StartClimbing();
    EXPECT_EQ(std::count(soundsPlayed.begin(), soundsPlayed.end(), "Kakugan Materialise"), 1)
        << "where the boss itself does";
}

// Its core's glow is drawn over the shell and the core, so that a player sees where to strike as it bounces.
TEST_F(KakuganTest, ItsCoresGlowIsDrawnInFrontOfTheShellAndTheCore) {
    StartClimbing();
    const Ref<Object> glow = boss->childWeakpoint->glow;
    ASSERT_TRUE(glow);
    const int front = glow->Get<SpriteRenderer>()->sortingOrder;
    for (const char* covering : {"Look/Shell", "Look/Head", "Look/Plate L", "Look/Crest", "Core"}) {
        SCOPED_TRACE(covering);
        // The order must be strictly greater, so a part given the same order as the glow fails
        // here.
        EXPECT_GT(front, boss->object->FindChild(covering)->Get<SpriteRenderer>()->sortingOrder);
    }
}

TEST_F(KakuganTest, ItsContentCheckWantsTwoSpritesForEachArmourPiece) {
    // The template gives one flying sprite and no sprite for what is left, against three armour
    // pieces, so both lists fall short and each gives its own mistake.
    const std::vector<std::string> mistakes = MistakesIn(R"(
templates:
  Bare Kakugan:
    template: Kakugan
    Kakugan: {armoredSprites: [Kakugan Plate Flying], unarmoredSprites: []}
)");
    ASSERT_EQ(mistakes.size(), 2u);
    EXPECT_THAT(mistakes[0],
                testing::HasSubstr("3 armour pieces needs the sprite of it flying off; there are 1"));
    EXPECT_THAT(mistakes[1], testing::HasSubstr("needs the sprite left after the break; there are 0"));
}

// A clip it waits on that loops, or a climb that never moves, would hold it for good.
TEST_F(KakuganTest, ItsContentCheckRefusesAWaitedClipThatLoopsAndAStillClimbThatNoClipWakes) {
    // Both templates switch `canMove` off. The keyed one turns it on again at tick 0 of both its
    // climbing clips and so passes; the stuck one has no such key and also loops its Block clip.
    const std::vector<std::string> mistakes = MistakesIn(R"(
templates:
  Stuck Kakugan:
    template: Kakugan
    Animator: {controller: Stuck Kakugan}
    Kakugan: {canMove: false}
  Keyed Kakugan:
    template: Kakugan
    Animator: {controller: Keyed Kakugan}
    Kakugan: {canMove: false}
animators:
  Stuck Kakugan: {extends: Kakugan, states: {Block: {length: 40, loop: true}}}
  Keyed Kakugan:
    extends: Kakugan
    states:
      Climb: {length: 24, loop: true, keys: {canMove: {0: true}}}
      ClimbFast: {length: 12, loop: true, keys: {canMove: {0: true}}}
)");
    // Exactly two mistakes, both fitting the stuck template, also show that the keyed one is
    // accepted.
    ASSERT_EQ(mistakes.size(), 2u) << fmt::format("{}", fmt::join(mistakes, "\n"));
    EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr("\"Block\" must not loop")));
    EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr("with `canMove` off")));
}

}  // namespace
}  // namespace headlong
