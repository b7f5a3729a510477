/*
 * Plays the Blood Moon boss scene step by step through a shared fixture and checks the fight from
 * its opening leap to its exit, then feeds a deliberately broken scene to the placement checks.
 * Tests of the running fight wake the form first, then advance it with helpers that keep the hero
 * from dying or interfering. Most of them sample state from inside the stop condition of a
 * stepping loop, comparing it with the state remembered from the previous check to spot
 * transitions. Bounds on the loops keep a stuck fight from hanging the run, so what was reached is
 * asserted afterwards.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/boss_forms/base/dizuz_animation_params.hpp"
#include "game/boss_forms/blood_moon/dizuz_blood_moon.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/ms/ms_rising_lava.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

bool MusicPlays() {
    return HXAudio::audioRef->audioChannel[HXAudio::CHANNEL_MUSIC]->IsPlaying();
}

/// The Blood Moon's terrace, with the hero kept unhurt at the left of the floor.
class DizuzFormTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayIn("Boss_DizuzBloodMoon", HXCharacterID::ZERIV);
        // Inactive objects are included in both searches, so an object still asleep when the scene
        // opens is found too. The card is the one the beaten form wakes.
        form = FindObject<DizuzBloodMoon>("Blood Moon", Inactive::Include);
        card = FindObject<ItemStarCard>("Moon Card", Inactive::Include);
    }

    // The upkeep is repeated before every frame, since a single step could move or hurt the hero.
    // He is held 300 pixels left of the arena's middle at 1000, and Max only tops invincibility
    // up, so a longer spell is never cut short.
    void StepSafely(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            KeepTheHeroAlive();
            player->position.x = 700;
            player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
            Step();
        }
    }
    // Gives the same upkeep as StepSafely, but from inside the condition, so it happens each time
    // StepUntil asks whether to stop. Reaching the limit is not a failure in itself: callers that
    // depend on the result must assert it.
    int StepSafelyUntil(const std::function<bool()>& done, int limit = 3000) {
        return StepUntil(
            [&] {
                KeepTheHeroAlive();
                player->position.x = 700;
                player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
                return done();
            },
            limit);
    }
    // A failed ASSERT returns from this helper only, and the calling test carries on with its next
    // line.
    void WakeIt() {
        StepSafelyUntil([&] { return form->bossActivated; }, 600);
        ASSERT_TRUE(form->bossActivated);
    }
    // Needs a form that is already awake. Health is emptied only once it is aiming, so the
    // knock-out interrupts the fight proper and not the leap in, and death must then follow within
    // five frames.
    void KnockItOut() {
        StepSafelyUntil([&] { return form->state == &DizuzBloodMoon::State_Aim; });
        form->health = 0;
        StepSafelyUntil([&] { return form->state == &BossBase::State_Death; }, 5);
        ASSERT_EQ(form->state, &BossBase::State_Death);
    }

    Ref<DizuzBloodMoon> form;
    Ref<ItemStarCard> card;
};

TEST_F(DizuzFormTest, ItLeapsInFromFarBelowTheFloorAndStartsTheClock) {
    // Cleared first, so that finding it true after the wake-up shows the activation set it.
    HXStage::timeEnabled = false;
    WakeIt();
    EXPECT_EQ(HXSaveManager::previousBoss, "Dizuz");
    EXPECT_TRUE(HXStage::timeEnabled);
    EXPECT_FLOAT_EQ(form->position.x, 1000);  // the middle of the arena
    // The leap starts at -1200, which is also the height the exit dive is measured against in the
    // next test.
    EXPECT_FLOAT_EQ(form->start.y + form->activationYOffset, -728 - 472);
    // Height grows upward: the form is seen over 400 below its start and still rising fast.
    EXPECT_LT(form->position.y, form->start.y - 400);
    EXPECT_GT(form->velocity.y, 20);
    // At the top of its leap it aims straight down with its flamethrower.
    StepSafelyUntil([&] { return form->state == &DizuzBloodMoon::State_Aim; }, 200);
    EXPECT_FLOAT_EQ(form->targetAngle, 270);
    EXPECT_EQ(form->currentGun, DizuzBloodMoon::GUN_FLAMETHROWER);
}

// The whole exit, tick by tick: the armour off 105 ticks after the knock-out, the dive ended exactly where
// the leap began, the next fight woken and the form parked, with the music still playing for what follows.
TEST_F(DizuzFormTest, BeatenItLosesItsArmourDivesOutAndWakesTheNextFight) {
    WakeIt();
    // The first armour plate; its renderer being switched off marks the moment the armour comes
    // off.
    const Ref<SpriteRenderer> plate = form->parts[0].As<SpriteRenderer>();
    KnockItOut();
    EXPECT_TRUE(form->IsDown());
    EXPECT_TRUE(MusicPlays());
    // Counted in ticks of the game, which runs slow for the first blasts.
    float ticks = 0;
    // Adding deltaTime counts game time and not frames: at a deltaTime of 0.5, two frames would
    // add one tick. The cap of 600 frames ends the loop if the plate never goes.
    for (int frames = 0; plate->IsEnabled() && frames < 600; ++frames) {
        StepSafely();
        ticks += HXStage::deltaTime;
    }
    EXPECT_NEAR(ticks, DizuzForm::kMarks.climax - DizuzForm::kMarks.start, 0.5f);

    const float exitHeight = form->start.y + form->activationYOffset;
    StepSafelyUntil([&] { return form->state == &DizuzForm::State_Death4; }, 600);
    float lastY = form->position.y;
    StepSafelyUntil(
        [&] {
            // The check comes before the sample, so lastY keeps the height from the last look at
            // which the form was still active. That height must be above the exit and the final
            // one at or below it, which pins the parking to the very step that crosses the line.
            if (form->activationMode == NEVER_ACTIVE) return true;
            lastY = form->position.y;
            return false;
        },
        400);
    EXPECT_EQ(form->activationMode, NEVER_ACTIVE);
    EXPECT_GT(lastY, exitHeight);
    EXPECT_LE(form->position.y, exitHeight);
    EXPECT_EQ(card->activationMode, ALWAYS_ACTIVE);
    EXPECT_TRUE(MusicPlays());
    EXPECT_TRUE(HXSaveManager::previousBoss.empty());
    // The activation modes have already changed by now; a few more steps are run before asking
    // whether the objects themselves went to sleep or woke.
    StepSafely(3);
    EXPECT_FALSE(form->object->IsActiveInScene());
    EXPECT_TRUE(card->object->IsActiveInScene());
}

TEST_F(DizuzFormTest, AFormWithNothingToWakeStopsTheMusicAtItsKnockOut) {
    // Both fields are changed before the wake-up, and the music is asserted to be playing before
    // the blow, so the silence afterwards belongs to the knock-out.
    form->activateOnKO = nullptr;
    form->keepsMusicPlaying = false;
    WakeIt();
    ASSERT_TRUE(MusicPlays());
    KnockItOut();
    EXPECT_FALSE(MusicPlays());
}

TEST_F(DizuzFormTest, PetalsLeaveInAFanAtFourPixelsATick) {
    WakeIt();
    // Petals are 67.5 degrees apart starting from 22.5: three give 22.5, 90 and 157.5, evenly
    // spread about straight up. A single petal takes the first place of the fan, not its middle,
    // and zero releases nothing.
    const struct {
        int amount;
        std::vector<float> angles;
    } cases[] = {{3, {22.5f, 90, 157.5f}}, {1, {22.5f}}, {0, {}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.amount);
        // Petals left from the previous case would be counted again, so they are removed first.
        // They are gathered into a list of their own so that nothing is destroyed while Active()
        // is being walked.
        std::vector<Ref<HXBaseObject>> old;
        for (ItemPetal& petal : ItemPetal::Active()) old.emplace_back(&petal);
        for (const Ref<HXBaseObject>& petal : old) HXStage::DestroyStageObject(petal);
        Step();
        form->Action_ReleasePetals(each.amount, 9);
        std::vector<float> angles;
        for (const ItemPetal& petal : ItemPetal::Active()) {
            EXPECT_NEAR(Length(petal.velocity), 4, 1e-4f);
            EXPECT_TRUE(petal.isMagnetic);
            // Rounded to a tenth of a degree so the lists can be compared exactly: 22.4999 becomes
            // 225 after scaling and rounding, then 22.5.
            angles.push_back(std::round(Atan2Deg(petal.velocity.y, petal.velocity.x) * 10) / 10);
        }
        // The order in which Active() yields the petals does not matter to the test.
        std::ranges::sort(angles);
        EXPECT_EQ(angles, each.angles);
    }
}

TEST_F(DizuzFormTest, ItsClipsSetFlagsAndRunTheActionsItRegistered) {
    DizuzAnimationParams& clips = *form->animParams;
    // The clips name the form's own flags.
    clips.SetFlagTrue("ResetCollision");
    EXPECT_TRUE(form->flags.resetCollision);
    clips.SetFlagFalse("ResetCollision");
    EXPECT_FALSE(form->flags.resetCollision);
    clips.AddBool("Boost", true);
    EXPECT_TRUE(form->flags.boost);
    clips.AddBool("Boost", false);  // a flag a clip already set keeps its value
    EXPECT_TRUE(form->flags.boost);
    clips.SetFlagTrue("Bost");  // a misspelt name sets nothing
    // Flag names are case-sensitive, so this leaves the raised `Boost` alone.
    clips.SetFlagFalse("boost");
    EXPECT_TRUE(form->flags.boost);

    // Its hand-over stands in for an action: it parks the form.
    DizuzForm& self = *form;
    // Deactivate makes a handy action to register because its effect shows at once in
    // activationMode.
    clips.Register("PARK", self, &DizuzForm::Deactivate);
    clips.CallNamedAction("NOBODY");  // nothing, and no fault
    EXPECT_NE(form->activationMode, NEVER_ACTIVE);
    clips.CallNamedAction("PARK");
    EXPECT_EQ(form->activationMode, NEVER_ACTIVE);

    // Made active again so that the next parking can be told from the last one.
    form->activationMode = ALWAYS_ACTIVE;
    // A state stored here is run by the next CommonAction and then used up, which is why the
    // second call below leaves the form active.
    clips.actionState = HXObjectState(&self, &DizuzForm::Deactivate);
    clips.CommonAction();
    EXPECT_EQ(form->activationMode, NEVER_ACTIVE);
    form->activationMode = ALWAYS_ACTIVE;
    clips.CommonAction();  // once only
    EXPECT_EQ(form->activationMode, ALWAYS_ACTIVE);
    // Covers the whole test: neither the misspelt flags nor the unregistered action may have
    // reported a fault.
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// A gun is noted on each entry into the aiming state and the bout's length on leaving it: entered
// at tick 200 and left at 290 gives 90. The run ends as the seventh bout begins, so six lengths
// are checked.
TEST_F(DizuzFormTest, ItsGunsComeRoundThreeTwoOneInBoutsOfNinetyTicks) {
    WakeIt();
    std::vector<int> guns;
    std::vector<int> boutTicks;
    int started = 0;
    int tick = 0;
    HXObjectState last = form->state;
    StepSafelyUntil(
        [&] {
            ++tick;
            if (form->state != last) {
                if (form->state == &DizuzBloodMoon::State_Aim) {
                    guns.push_back(form->currentGun);
                    started = tick;
                }
                // Relies on `last` still holding the state being left, so it must come before the
                // update below.
                if (last == &DizuzBloodMoon::State_Aim) boutTicks.push_back(tick - started);
                // The spread gun fires only upward and sideways.
                if (form->currentGun == DizuzBloodMoon::GUN_SPREAD) {
                    EXPECT_LE(form->targetAngle, 180);
                }
                last = form->state;
            }
            return guns.size() >= 7;
        },
        6000);
    EXPECT_EQ(guns, (std::vector<int>{0, 0, 0, 1, 1, 2, 0}));
    for (const int ticks : boutTicks) EXPECT_NEAR(ticks, 90, 1);
}

// Her body hurts no one: a hero who runs into her as she folds her first gun out of her wings, before it
// fires, is not hurt, since it is her fire that hurts.
TEST_F(DizuzFormTest, AHeroWhoRunsIntoHerIsHurtOnlyByHerFire) {
    WakeIt();
    StepSafelyUntil([&] { return form->state == &DizuzBloodMoon::State_Aim; });
    // The wait above may simply run out, so the state is confirmed before her touch is judged.
    ASSERT_EQ(form->state, &DizuzBloodMoon::State_Aim);
    const float health = player->health;
    int inside = 0;
    // StepSafely is avoided here, because its invincibility and fixed position would hide any harm
    // her body did.
    StepInside(*form, [&] {
        ++inside;
        return form->gunAssembly >= 1 || player->healthDamage > 0;
    });
    // Guards against an empty pass: the hero must have been inside her for more than twenty checks
    // before the gun was ready.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(player->healthDamage, 0);
    EXPECT_EQ(player->health, health);
}

// She hovers low over the terrace, where a blow reaches her, but neither her flights nor the recoil of the
// spread aimed straight up take her down into the floor, out of reach.
TEST_F(DizuzFormTest, ItFliesLowButNeverSinksIntoTheFloor) {
    WakeIt();
    int firingUp = 0;
    int bouts = 0;
    HXObjectState last = form->state;
    StepSafelyUntil(
        [&] {
            if (form->state != last) {
                // Every other bout is the spread, straight up.
                if (form->state == &DizuzBloodMoon::State_Fly && ++bouts % 2 == 0) {
                    form->currentGun = DizuzBloodMoon::GUN_SPREAD;
                    form->targetAngle = 90;
                }
                last = form->state;
            }
            // Only these two states are held to the floor, since the leap in starts far beneath
            // it.
            const bool fighting =
                form->state == &DizuzBloodMoon::State_Aim || form->state == &DizuzBloodMoon::State_Fly;
            if (fighting) {
                EXPECT_GE(form->position.y, form->FloorY()) << "bout " << bouts;
            }
            if (form->state == &DizuzBloodMoon::State_Aim && form->targetAngle == 90 &&
                form->gunAssembly >= 1)
                ++firingUp;
            return bouts >= 6;
        },
        6000);
    // With bouts of about ninety ticks, more than 100 cannot come from a single one, so the upward
    // recoil was really put to the test repeatedly.
    EXPECT_GT(firingUp, 100);
}

TEST_F(DizuzFormTest, WornDownItRaisesTheLavaEverySixthBout) {
    WakeIt();
    StepSafelyUntil([&] { return form->state == &DizuzBloodMoon::State_Aim; });
    form->health = form->desperationAttackHealth;
    // Health was lowered by hand and not by blows, so the flinch marks are set again from the new
    // value.
    form->flinch.From(form->health);
    const Ref<MSRisingLava> geyser = form->lavaGeysers[0];
    std::vector<std::string> order;
    HXObjectState last = form->state;
    StepSafelyUntil(
        [&] {
            // Pinned at the threshold on every check, so the form stays worn down for the whole
            // count.
            form->health = form->desperationAttackHealth;
            if (form->state != last) {
                if (form->state == &DizuzBloodMoon::State_Aim) order.emplace_back("aim");
                if (form->state == &DizuzBloodMoon::State_Lava) {
                    order.emplace_back("lava");
                    EXPECT_EQ(geyser->activationMode, ALWAYS_ACTIVE);
                }
                last = form->state;
            }
            return std::ranges::count(order, "lava") >= 2;
        },
        8000);
    // Watching starts in the middle of a bout, and that bout is not recorded, so the list opens
    // with the first lava. Six aims then separate it from the second.
    EXPECT_EQ(order, (std::vector<std::string>{"lava", "aim", "aim", "aim", "aim", "aim", "aim", "lava"}));
}

TEST_F(DizuzFormTest, ABlowHoldsItStillButAFlinchDoesNot) {
    WakeIt();
    // Waits for flight with the gun folded away, when the form would be moving, so that standing
    // still afterwards means something.
    StepSafelyUntil([&] { return form->state == &DizuzBloodMoon::State_Fly && form->gunAssembly <= 0; });
    const Ref<TestStriker> striker = PlaceStriker();
    StepSafely();
    striker->Strike(form->position, Hit{.damage = 2, .invincibility = 20});
    StepSafely();
    ASSERT_EQ(striker->lastResult, DAMAGED);
    const Vec2 held = form->position;
    // Five frames lie well within the blow's invincibility of 20.
    StepSafely(5);
    EXPECT_EQ(form->position, held);
    EXPECT_FLOAT_EQ(form->animator->speed, 0);

    // A blow across its next mark flinches it, and it flies on.
    form->invincibility = 0;
    StepSafely();
    // One point above the mark, so two points of damage cross it: with a mark at 50, health goes
    // from 51 to 49.
    form->health = form->flinch.next + 1;
    striker->Strike(form->position, Hit{.damage = 2, .invincibility = 20});
    StepSafely(2);
    // About 59 is left after two steps, far more than the 20 the hit carries, which tells a flinch
    // from an ordinary blow.
    EXPECT_NEAR(form->invincibility, 59, 1);
    EXPECT_FLOAT_EQ(form->animator->speed, 1);
}

// Each form's scene values that would leave it stuck, harmless or beyond reach are refused where it is
// placed.
TEST_F(DizuzFormTest, PlacementsThatWouldBreakAFormAreRefused) {
    // Nine broken placements share one scene. Aside and Unarmed carry two mistakes each, which
    // makes eleven messages to find. Narrow spans 600 to 1400, hence 800 wide, and Aside stands at
    // 1300, 300 from its middle of 1000.
    const std::vector<std::string> mistakes = MistakesIn(R"(
scenes:
  Test_BrokenForms:
    - {template: Stage Kit}
    - {template: DizuzBloodMoon, name: Narrow, at: [1000, -1510], DizuzBloodMoon: {minX: 600, maxX: 1400}}
    - {template: DizuzBloodMoon, name: Floating, at: [1000, -1510], DizuzBloodMoon: {minX: 200, maxX: 1800, gravity: 0}}
    - {template: DizuzBlueMoon, name: Aside, at: [1300, -1568], DizuzBlueMoon: {minX: 200, maxX: 1800, waterfall: ~}}
    - {template: ArmoredDizuz, name: Speechless, at: [1000, -768]}
    - {template: EclipseArmour, name: Tough, at: [1000, -752], edit: {Core: {BossWeakpoint: {health: 10}}}}
    - {template: DizuzSupermoon, name: Unarmed, at: [1000, -1568], DizuzSupermoon: {minX: 200, maxX: 1800, parts: [.], fakeArmour: ~}}
    - {template: Supermoon Knife, name: Stiff Knife, SupermoonKnife: {useRotation: false}}
    - {template: Supermoon Sword, name: Plain Sword, edit: {Blade: {SpriteRenderer: {drawMode: Simple}}}}
    - {template: Supermoon Cannon, name: Deaf Cannon, Animator: {controller: Supermoon Folding Armour}}
)");
    for (const char* says :
         {"is 800 wide", "`gravity` is 0", "more than 100 from the middle", "`waterfall`", "`introDialog`",
          "must cover the armour's", "`parts` needs nine", "`fakeArmour` is missing", "needs `useRotation`",
          "sliced sprite renderer", "`CannonActivated`"}) {
        // Each fragment may turn up in any message and in any order; the fragment is printed when
        // it is not found.
        EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr(says))) << says;
    }
}

}  // namespace
}  // namespace headlong
