/*
 * Runs the boss in a small stage built from text, steps the game, and reads the boss's own fields
 * to check its waking, its round of attacks, its weak head, its lances and flames, and its two
 * ways of leaving. Start builds the stage and fills `boss` and `striker`, so it has to come before
 * the other helpers, which read them. WakeIt then leads the hero in and out again and leaves the
 * boss in State_Appear, from where a test waits for the state it needs. The blow sizes count on a
 * boss of 200 health that flinches at 150 and makes its last stand at 100, as it is for Zeriv.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "game/bosses/ruvude/ruvude.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

// The same place is written as plain numbers in the stage text in Start, so the two have to change
// together. Heroes are put at kFloor + 30, which is -770.
constexpr Vec2 kBossAt{3000, -736};
constexpr float kFloor = -800;

// Holds the stage and the helpers that the tests share. A test may call Start several times, once
// for each hero or setting, and each call looks up `boss` and `striker` afresh.
class RuvudeTest : public PlayerTest {
protected:
    // `bossFields` is spliced into the boss's entry as the inside of a `Ruvude: {...}` block:
    // "extraAttacks: true" becomes ", Ruvude: {extraAttacks: true}", and an empty string adds no
    // block. The text goes through fmt, so a literal brace in it is written twice.
    void Start(std::string_view bossFields = "", HXCharacterID hero = HXCharacterID::ZERIV) {
        Play(hero, fmt::format(
                       "- {{template: Ruvude, name: Boss, at: [3000, -736]{}}}\n"
                       "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}\n"
                       "- {{template: Boss Star Card}}\n"
                       "- template: Boss Alert Zone\n"
                       "  at: [2200, -704]\n"
                       "  HXBossAlertZone: {{bossToChange: Boss, bossHealth: 300, bossHealthToFlinch: 250,\n"
                       "                    bossDesperationHealth: 150, bossHudMaxHealth: 300, "
                       "bossHudMaxPetals: 12}}",
                       bossFields.empty() ? "" : fmt::format(", Ruvude: {{{}}}", bossFields)));
        boss = FindObject<Ruvude>("Boss", Inactive::Include);
        striker = FindObject<TestStriker>("Striker");
        striker->options.canBeBlocked = false;
    }

    // Puts the hero at x 1500, out of the fight, with full health. The place is counted from
    // kBossAt and not from where the boss is now. It lasts for one step at most, so the waits that
    // need the hero gone call it again on each step.
    void KeepTheHeroAway() {
        player->position = {kBossAt.x - 1500, kFloor + 30};
        player->health = player->healthMax;
    }

    /// Through the alert zone to where it wakes, then away while it lands.
    void WakeIt() {
        // Counted from `start`, which moves when the boss changes its waiting place, so this also
        // works after such a move. The asserts below return from this helper alone, which is why
        // it has to return void.
        player->position = {boss->start.x - 300, kFloor + 30};
        StepUntil([&] { return boss->bossActivated; }, 5);
        ASSERT_TRUE(boss->bossActivated);
        KeepTheHeroAway();
        StepUntil([&] { return boss->state == &Ruvude::State_Appear; }, 120);
        ASSERT_EQ(boss->state, &Ruvude::State_Appear);
    }

    /// Once its head is open again after the flinch that the last blow may have brought.
    void StrikeHead(float damage) {
        // This step lets a flinch from the last blow begin. Without it the wait below could end at
        // once on a head that is still open and about to shut.
        Step();
        // Death ends the wait too, since the last blow may have felled the boss and its head need
        // not open again.
        StepUntil([&] { return boss->head->IsOpen() || boss->state == &BossBase::State_Death; }, 90);
        // An earlier blow leaves up to 10 ticks of invincibility on the head, which would swallow
        // this one.
        boss->head->invincibility = 0;
        StrikeHeadAtOnce(damage);
    }
    /// Open or not.
    void StrikeHeadAtOnce(float damage) {
        // The blow is dealt in the step that follows, so callers can read the boss's health on
        // return. Invincibility is left as it is, so a shut head can be tested with this helper
        // but not with StrikeHead.
        striker->Strike(boss->head->position, Hit{.damage = damage, .invincibility = 10});
        Step();
    }

    /// The states that it goes into over `frames`, each time it enters one.
    std::vector<HXObjectState> StatesEntered(int frames) {
        std::vector<HXObjectState> entered;
        for (int i = 0; i < frames; ++i) {
            KeepTheHeroAway();
            Step();
            // Compares with the last state recorded, so a state held for many steps is listed
            // once: Walking, Walking, Shooting gives Walking, Shooting. The first entry is
            // whatever state the first step ends in, and a state left and entered again within one
            // step is not seen.
            if (entered.empty() || entered.back() != boss->state) entered.push_back(boss->state);
        }
        return entered;
    }

    Ref<Ruvude> boss;
    Ref<TestStriker> striker;
};

TEST_F(RuvudeTest, ItWakesStrictlyInsideItsEngageBoxAndUntilThenKeepsAheadOfTheHeroToItsLastPlace) {
    Start("engageRange: [-100, 200, 100, -200], activationPoint: [[4200, -176], [5400, -176]]");
    const float waitingY = kBossAt.y + boss->startYOffset;
    EXPECT_FLOAT_EQ(boss->position.y, waitingY);

    // This offset of exactly 100 equals the right side of engageRange, so it shows that the edge
    // itself does not count. The offset of 50 further down does wake it.
    player->position = {kBossAt.x + 100, kFloor + 30};  // on the edge
    Step(3);
    EXPECT_FALSE(boss->bossActivated);

    // Each time the hero gets 600 past it, it moves on to its next place, which its fight centres under.
    for (const float next : {4200.0f, 5400.0f, 5400.0f}) {
        // The third pass starts from the last place, 5400, and expects 5400 again: with no place
        // left to go to, it stays.
        player->position = {boss->position.x + boss->activationPointCyclingRange + 50, kFloor + 30};
        Step();
        EXPECT_FLOAT_EQ(boss->position.x, next);
        EXPECT_FLOAT_EQ(boss->start.x, next);
        EXPECT_FLOAT_EQ(boss->position.y, waitingY);
        // The activation points carry a y of -176, yet start.y keeps the -736 it was placed at, so
        // a point moves the boss along x alone.
        EXPECT_FLOAT_EQ(boss->start.y, kBossAt.y);
        EXPECT_FALSE(boss->bossActivated);
    }

    player->position = {boss->start.x + 50, kFloor + 30};
    Step();
    EXPECT_TRUE(boss->bossActivated);
    EXPECT_EQ(boss->state, &Ruvude::State_Falling);
    StepUntil([&] { return boss->state == &Ruvude::State_Appear; }, 60);
    EXPECT_FLOAT_EQ(boss->position.y, kBossAt.y);
}

// Its round: a move (a march, or for a strong foe every other time a charge), the lances, a somersault.
TEST_F(RuvudeTest, LeftAloneItMarchesThrowsItsLancesAndSomersaultsAndChargesOnlyWithExtraAttacks) {
    for (const bool extra : {false, true}) {
        SCOPED_TRACE(extra);
        Start(extra ? "extraAttacks: true" : "");
        WakeIt();
        std::vector<HXObjectState> moves;
        int volleys = 0;
        for (const HXObjectState& state : StatesEntered(2400)) {
            if (state == &Ruvude::State_Walking || state == &Ruvude::State_Dash) moves.push_back(state);
            if (state == &Ruvude::State_Shooting) ++volleys;
        }
        ASSERT_GE(moves.size(), 3u);
        // The time may run out after a move and before its lances, so one volley fewer than moves
        // is allowed.
        EXPECT_GE(volleys, static_cast<int>(moves.size()) - 1);
        for (size_t i = 0; i < moves.size(); ++i) {
            // Counting from 0, the odd moves are the charges: march, charge, march. The three
            // moves asked for above are enough to see it go there and back.
            const bool charge = extra && i % 2 == 1;
            EXPECT_EQ(moves[i], charge ? &Ruvude::State_Dash : &Ruvude::State_Walking) << i;
        }
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

// The alert zone makes it stronger for Vadod alone, and only while it still waits.
TEST_F(RuvudeTest, ForVadodTheAlertZoneGivesItMoreHealthAndChargesButForOthersNothing) {
    struct Case {
        HXCharacterID hero;
        float health;
        float flinchAt;
        float lastStand;
        bool charges;
    };
    // Vadod's row repeats the numbers of the alert zone in Start; Zeriv's row holds the boss's
    // own. Vadod has to come last, because the checks after the loop use the stage of the last
    // pass and expect 300 health.
    for (const Case& c : {Case{HXCharacterID::ZERIV, 200, 150, 100, false},
                          Case{HXCharacterID::VADOD, 300, 250, 150, true}}) {
        SCOPED_TRACE(static_cast<int>(c.hero));
        Start("", c.hero);
        // On the alert zone but 800 short of the boss, so the zone acts while the boss is still
        // waiting.
        player->position = {2200, kFloor + 30};
        Step(2);
        EXPECT_FLOAT_EQ(boss->startHealth, c.health);
        EXPECT_FLOAT_EQ(boss->flinch.next, c.flinchAt);
        EXPECT_FLOAT_EQ(boss->desperationAttackHealth, c.lastStand);
        EXPECT_EQ(boss->extraAttacks, c.charges);
        EXPECT_FLOAT_EQ(boss->object->Get<HXBossHud>()->maxHealth, c.health);
    }
    WakeIt();
    EXPECT_FALSE(boss->OverrideStartHealth(50, 0));
    EXPECT_FLOAT_EQ(boss->health, 300);
}

// At its last stand, where the stage needs it to, it flies off with its head shut, and leaves nothing.
TEST_F(RuvudeTest, WithRetreatItsLastStandSendsItUpAndAwayWithNoCardAndItsBarSlidingOut) {
    Start("retreatAtDesperationAttack: true");
    WakeIt();
    // From 200 health the first blow leaves 140, under the flinch mark of 150, and the second
    // leaves 80, under the last stand at 100. StrikeHead waits out the flinch between them.
    StrikeHead(60);
    StrikeHead(60);
    StepUntil([&] { return boss->state == &Ruvude::State_Retreat; }, 10);
    ASSERT_EQ(boss->state, &Ruvude::State_Retreat);
    EXPECT_GT(boss->head->invincibility, 500);
    Step();
    EXPECT_EQ(boss->object->Get<HXBossHud>()->GetState(), HXBossHud::STATE_MOVE_OUT);
    const float healthLeft = boss->health;
    // Has to be the helper that leaves invincibility alone; the other would clear it first and the
    // blow would land. At 200 the blow is larger than the health left, so any leak would show.
    StrikeHeadAtOnce(200);
    EXPECT_FLOAT_EQ(boss->health, healthLeft);
    StepUntil([&] { return !boss->object->IsActiveInScene(); }, 600);
    EXPECT_FALSE(boss->object->IsActiveInScene());
    // Time for a late card or shade to appear before they are counted.
    Step(120);
    EXPECT_EQ(CountActive<ItemStarCard>(), 0);
    EXPECT_EQ(CountActive<Shade>(), 0);
}

// Each lance hurts along its aim, mirrored when it faces left, and not on its other side.
TEST_F(RuvudeTest, ALanceOutHurtsAHeroAlongItsAimOnWhicheverSideItFaces) {
    for (const HXDirection facing : {FACING_RIGHT, FACING_LEFT}) {
        SCOPED_TRACE(static_cast<int>(facing));
        Start();
        WakeIt();
        StepUntil(
            [&] {
                KeepTheHeroAway();
                // The hero waits far to the left in both passes, so the facing is set by hand
                // while the boss stands before its throw.
                if (boss->state == &Ruvude::State_Appear && boss->nextAction == 1) boss->direction = facing;
                return boss->state == &Ruvude::State_Hold;
            },
            900);
        ASSERT_EQ(boss->state, &Ruvude::State_Hold);
        const RuvudeBlade& blade = boss->lance[0];
        ASSERT_TRUE(blade.loaded);
        const float s = facing == FACING_RIGHT ? 1.0f : -1.0f;
        const float a = boss->lanceAnglesOriginal[0];
        const Vec2 tip = boss->position + Vec2(blade.parent->xOffset, blade.parent->yOffset);
        // Facing left flips the x part of the aim and keeps the y part: at 30 degrees the
        // direction is (0.87, 0.5) to the right and (-0.87, 0.5) to the left. The point lies 80
        // along that direction from the blade's offset.
        const Vec2 alongTheBlade = tip + Vec2(s * CosDeg(a), SinDeg(a)) * 80.0f;

        // The same point mirrored through the boss's middle: an offset of (100, 40) becomes (-100,
        // -40). It is tried first, while the hero's health is still full.
        const Vec2 behind = boss->position + (boss->position - alongTheBlade);
        player->position = behind;
        // Cleared so that a hero left unhurt means the lance missed, and not that a hit was
        // ignored.
        player->invincibilityTime = 0;
        Step(2);
        EXPECT_FLOAT_EQ(player->health, player->healthMax);

        player->position = alongTheBlade;
        player->invincibilityTime = 0;
        Step(2);
        EXPECT_LT(player->health, player->healthMax);
    }
}

// A pooled shot keeps what its last shooter gave it; its flames must all burn alike.
TEST_F(RuvudeTest, ItsFlamesHurtAndVanishOnAHitWhateverTheirPooledCopiesLastCarried) {
    Start();
    std::vector<Ref<ProjectileBasic>> spent;
    for (int i = 0; i < ProjectileBasic::kPoolSize; ++i) {
        // Fills the pool with shots whose values are the opposite of those checked below, so a
        // flame that fails to set one of them shows it.
        if (const Ref<ProjectileBasic> shot = SpawnShot(
                {.at = {100, -100}, .attackPower = 0, .destroyOnHit = false, .ignoreTerrain = true}))
            spent.push_back(shot);
    }
    // Given back only after the whole pool has been taken; returning each shot at once could hand
    // the same copy out again and leave the others unmarked.
    for (const Ref<ProjectileBasic>& shot : spent) shot->Despawn();
    WakeIt();
    int flames = 0;
    StepUntil(
        [&] {
            KeepTheHeroAway();
            for (ProjectileBasic& shot : ProjectileBasic::Active()) {
                if (shot.parentObject != boss) continue;
                // Counts a flame once for each check in which it is in flight, so 40 is not a
                // number of separate flames: one seen in ten checks adds ten.
                ++flames;
                EXPECT_FLOAT_EQ(shot.attackPower, 5);
                EXPECT_TRUE(shot.destroyOnHit);
                EXPECT_FALSE(shot.ignoreTerrain);
                EXPECT_EQ(shot.damageElementType, 3);
            }
            return flames > 40;
        },
        600);
    EXPECT_GT(flames, 40);
}

TEST_F(RuvudeTest, ABlowOnItsHeadHoldsItStillExceptInASomersault) {
    Start();
    WakeIt();
    StepUntil([&] { return boss->state == &Ruvude::State_Walking; }, 300);
    // The two blows of 10 in this test leave 180 health, over the flinch mark of 150, so no flinch
    // gets in the way of the animation speeds.
    StrikeHead(10);
    Step();
    EXPECT_FLOAT_EQ(boss->animator->speed, 0);
    StepUntil([&] { return boss->head->invincibility <= Ruvude::kHitStop; }, 20);
    Step();
    EXPECT_FLOAT_EQ(boss->animator->speed, 1);

    StepUntil([&] { return boss->animator->IsPlaying("Flip"); }, 600);
    ASSERT_TRUE(boss->animator->IsPlaying("Flip"));
    StrikeHead(10);
    Step();
    // The hit does register as a hold during the somersault; what differs is that the animation
    // keeps running at speed 1.
    EXPECT_TRUE(boss->HeldByAHit());
    EXPECT_FLOAT_EQ(boss->animator->speed, 1);
}

// Its helmet is out of reach of a blow from the deck while it stands; after each volley it drops to one knee
// to haul its lances in, turned to the hero, and then the same blow lands.
TEST_F(RuvudeTest, AfterEachVolleyItKneelsWithItsHelmetWithinReachOfABlowFromTheDeck) {
    Start();
    WakeIt();
    // The hero stands on the deck a whip's length to one side of its middle, facing it, and strikes once.
    const auto strikeFromTheDeck = [&](float side) {
        player->position = {boss->position.x + side, kFloor + 30};
        player->health = player->healthMax;
        // One step with the key towards the boss turns the hero to face it: left when standing on
        // its right, right when on its left. The steps after the release let the hero settle
        // before health is read.
        Hold(side > 0 ? kLeft : kRight);
        Step();
        ReleaseAll();
        Step(3);
        const float before = boss->health;
        Tap(kAttack);
        Step(20);
        return before - boss->health;
    };

    StepUntil([&] { return boss->state == &Ruvude::State_Walking; }, 300);
    ASSERT_EQ(boss->state, &Ruvude::State_Walking);
    EXPECT_EQ(strikeFromTheDeck(-60), 0) << "standing, its helmet is over the blow";

    StepUntil([&] { return boss->state == &Ruvude::State_Retract; }, 600);
    ASSERT_EQ(boss->state, &Ruvude::State_Retract);
    // Moved to the other side while the boss hauls in its lances, so that facing right afterwards
    // can be put down to the hero's place.
    player->position = {boss->position.x + 60, kFloor + 30};
    StepUntil([&] { return boss->state == &Ruvude::State_Appear; }, 60);
    Step(30);
    EXPECT_EQ(boss->direction, FACING_RIGHT) << "it turned to the hero";
    EXPECT_GT(strikeFromTheDeck(60), 0) << "kneeling, its helmet takes the blow";
}

// Fought from its first tick, as where a scene skips its arrival, its fall keeps the game's pace.
TEST_F(RuvudeTest, KnockedOutTheGameSlowsUnlessItSkippedItsArrival) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        Start(skip ? "skipIntro: true" : "");
        if (skip) {
            Step();
            EXPECT_EQ(boss->state, &Ruvude::State_Dash);
        } else {
            WakeIt();
        }
        // Five blows of 40 use up 200 health; the sixth is to spare, and the loop stops as soon as
        // the boss is down.
        for (int i = 0; i < 6 && boss->state != &BossBase::State_Death; ++i) StrikeHead(40);
        ASSERT_EQ(boss->state, &BossBase::State_Death);
        for (const RuvudeBlade& blade : boss->lance) EXPECT_FALSE(blade.loaded);
        Step(2);
        // Read two steps into the fall: a quarter of normal speed after a full arrival, normal
        // speed when the arrival was skipped.
        EXPECT_FLOAT_EQ(HXStage::deltaTime, skip ? 1.0f : 0.25f);
        StepUntil([] { return CountActive<ItemStarCard>() > 0; }, 1200);
        EXPECT_EQ(CountActive<ItemStarCard>(), 1);
    }
}

TEST_F(RuvudeTest, ContentThatWouldStartItsChainFireBeforeTheChainOrThrowAMissingPieceIsRefused) {
    // Empties the list of faults, so that what is read further down comes from this content alone.
    TakeFaults();
    // The expectations name these templates by their row in the text, so their order matters:
    // "test:2:" is the lance distance of 40, which is refused, and "test:3:" is 48, which passes.
    Define(
        "templates:\n"
        "  Short Lances: {template: Ruvude, Ruvude: {lanceDistance: 40}}\n"
        "  Just Long Enough: {template: Ruvude, Ruvude: {lanceDistance: 48}}\n"
        "  Few Pieces: {template: Ruvude, Ruvude: {debrisSprites: [Ruvude Plate, Ruvude Feather]}}\n");
    engine.CheckContent({.everyClassPlaced = false});
    const std::vector<std::string> mistakes = TakeFaults();
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:2:")));
    EXPECT_THAT(mistakes, testing::Not(testing::Contains(HasSubstr("test:3:"))));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("throws piece 3 of `debrisSprites`, which has 2")));
}

}  // namespace
}  // namespace headlong
