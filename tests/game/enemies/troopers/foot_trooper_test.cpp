/*
 * Plays short stages built from text and checks how sword and rifle troopers hide, return, chase,
 * fall, swing and shoot. Each test goes through Place, which puts one trooper at a fixed spot with
 * a striker beside it in the object list, then steps the game until the trooper reaches a state.
 * The tests steer the trooper from outside, by moving the hero or by blows and freezes dealt
 * through the striker, and read its state, speed, clip and health. Waiting on states rather than
 * fixed tick counts keeps most of the checks free of the exact length of a clip.
 */
#include "engine/animation/animator.hpp"
#include "game/enemies/first/beartle.hpp"
#include "game/enemies/troopers/rifle_trooper.hpp"
#include "game/enemies/troopers/sword_trooper.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

// Where Place sets the trooper. Hero positions are written relative to it, so moving it moves
// those with it, but the Guard and the two Beartles of the sword test have coordinates of their
// own.
constexpr Vec2 kPlace{1300, -776};

class FootTrooperTest : public PlayerTest {
protected:
    // `kind` fills both the template name and the key of the field block, so it must name the same
    // class as the template argument. `fields` lands inside that block's braces, and `more` is
    // appended as it is, so it must hold whole list entries. With "SwordTrooper" and "health: 100"
    // the first entry ends in SwordTrooper: {health: 100}.
    template <class Trooper>
    Ref<Trooper> Place(std::string_view kind, std::string_view fields = "", std::string_view more = "") {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: {0}, name: Trooper, at: [{2}, {3}], {0}: {{{1}}}}}\n"
                         "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}\n{4}",
                         kind, fields, kPlace.x, kPlace.y, more));
        HXStage::timeEnabled = true;  // as the title card leaves
        // Looked up afresh on each call, so that a test that places twice strikes with the striker
        // of the stage it played last.
        striker = FindObject<TestStriker>("Striker");
        return FindObject<Trooper>("Trooper");
    }

    Ref<TestStriker> striker;
};

TEST_F(FootTrooperTest, HidesUntilItsStartIsMoreThan1200PixelsBeyondTheViewAndComesBackThawed) {
    const Ref<SwordTrooper> trooper = Place<SwordTrooper>("SwordTrooper", "respawnEnabled: true");
    // It is frozen before it is killed, so that the check for `frozen` after its return proves
    // that coming back clears the ice.
    striker->Freeze(trooper->position);
    Step();
    ASSERT_EQ(trooper->state, &EnemyBase::State_Frozen);
    Step(2);
    striker->Strike(trooper->position, Hit{.damage = 100, .knockback = {2, 4}});
    StepUntil([&] { return trooper->state == &TrooperBase::State_Hide; });
    ASSERT_EQ(CountActive<Shade>(), 1);
    EXPECT_TRUE(Shade::Active().First()->isEyeball);
    EXPECT_FALSE(trooper->CanBeTargeted());

    // The view walks off to the right a pixel at a time; the check reads the view of the frame before.
    player->position.x = kPlace.x + 1200 + 200;
    HXCamera::stageCamera->object->SetPosition(Vec2(player->position.x, kPlace.y));
    Step(30);
    int checks = 0;
    // The cap ends the loop if the trooper never returns; the assertion on State_Walk below then
    // fails instead of the test hanging.
    while (trooper->state == &TrooperBase::State_Hide && checks < 2000) {
        const float left = HXCamera::stageCamera->View().min.x;
        player->position.x += 1;
        Step();
        ++checks;
        // The two branches close in on the limit from both sides. With the start at 1300, it must
        // stay hidden while the left edge is at 2500 or less, and must be back by the time the
        // edge is at 2501. The one-pixel walk is what makes so narrow a bound possible.
        if (trooper->state == &TrooperBase::State_Hide) {
            EXPECT_GE(kPlace.x, left - 1200) << "still hidden with the view's edge at " << left;
        } else {
            EXPECT_LT(kPlace.x, left - 1200);
            EXPECT_GE(kPlace.x, left - 1201) << "back within a pixel";
        }
    }
    ASSERT_EQ(trooper->state, &FootTrooper::State_Walk);
    EXPECT_EQ(trooper->position, kPlace);
    // The blow of 100 had used up its health, so 4 here means that the return filled it again.
    EXPECT_EQ(trooper->health, 4);
    EXPECT_FALSE(trooper->frozen);
    EXPECT_TRUE(trooper->CanBeTargeted());
    // The hero had walked far off to the right; 300 from the start brings him close enough to be
    // chased, still on the right side.
    player->position.x = kPlace.x + 300;
    StepUntil([&] { return trooper->groundVel > 0; });
    EXPECT_EQ(trooper->direction, FACING_RIGHT) << "it turns to chase the hero again";
}

// Killed mid-stride it falls in its knock-out, not its run; frozen, its clip stands still inside the ice.
TEST_F(FootTrooperTest, KilledWhileRunningItFallsInItsKnockOutAndFrozenItsClipStandsStill) {
    for (const bool rifle : {false, true}) {
        SCOPED_TRACE(rifle);
        // Both arms are wrapped in Ref<TrooperBase>, since a conditional needs one common type for
        // the two kinds of trooper.
        const Ref<TrooperBase> trooper = rifle ? Ref<TrooperBase>(Place<RifleTrooper>("RifleTrooper"))
                                               : Ref<TrooperBase>(Place<SwordTrooper>("SwordTrooper"));
        // With the hero 600 to the left it has room to pick up speed, and the wait for more than 2
        // makes sure that the blow lands mid-run.
        player->position.x = kPlace.x - 600;
        StepUntil([&] { return trooper->state == &FootTrooper::State_Walk && Abs(trooper->groundVel) > 2; },
                  300);
        striker->Strike(trooper->position, Hit{.damage = 100, .knockback = {2, 6}});
        Step(3);
        ASSERT_EQ(trooper->state, &EnemyBase::State_Death);
        EXPECT_EQ(trooper->animator->StateName(), "KO");
        EXPECT_EQ(trooper->animator->speed, 1);

        // A second stage with a fresh trooper, since the first one is dying.
        const Ref<TrooperBase> frozen = rifle ? Ref<TrooperBase>(Place<RifleTrooper>("RifleTrooper"))
                                              : Ref<TrooperBase>(Place<SwordTrooper>("SwordTrooper"));
        striker->Freeze(frozen->position);
        Step(2);
        ASSERT_EQ(frozen->state, &EnemyBase::State_Frozen);
        frozen->animator->speed = 1;  // as a blow that leaves it in the ice would
        Step();
        // One step must bring the speed from 1 back to 0, so the frozen state has to hold the clip
        // on every tick; stopping it once on entry would not pass.
        EXPECT_EQ(frozen->animator->speed, 0);
    }
}

TEST_F(FootTrooperTest, ABlowHoldsAWalkingTrooperStillButNotOneInTheMiddleOfItsSwing) {
    // Health of 100 lets it live through the two blows of 1, so that the hold is tested and not
    // its death.
    const Ref<SwordTrooper> trooper = Place<SwordTrooper>("SwordTrooper", "health: 100");
    // It must be moving already, or standing still after the blow would prove nothing.
    StepUntil([&] { return trooper->state == &FootTrooper::State_Walk && trooper->groundVel != 0; });
    striker->Strike(trooper->position, Hit{.damage = 1, .invincibility = 12});
    // The blow needs to have landed before the place it holds is noted.
    Step(2);
    const Vec2 held = trooper->position;
    while (trooper->invincibility > 4) {
        EXPECT_EQ(trooper->animator->speed, 0);
        Step();
        // Asked again after the step, because the step that brings the count down to 4 or below
        // ends the hold and may already move it.
        if (trooper->invincibility > 4) {
            EXPECT_EQ(trooper->position, held);
        }
    }
    StepUntil([&] { return trooper->state == &FootTrooper::State_Attack; });
    EXPECT_TRUE(trooper->animator->IsPlaying("Attack1"));
    // The same blow as the one that stopped the walk, so the state it lands in is what makes the
    // difference.
    striker->Strike(trooper->position, Hit{.damage = 1, .invincibility = 12});
    Step(3);
    EXPECT_EQ(trooper->animator->speed, 1) << "a swing goes on through blows";
    StepUntil([&] { return trooper->state == &FootTrooper::State_Walk; });
    StepUntil([&] { return trooper->state == &FootTrooper::State_Attack; });
    EXPECT_TRUE(trooper->animator->IsPlaying("Attack2")) << "the slashes take turns";
    // The hero was never moved or hurt by the test itself, so the loss comes from the stage, where
    // the trooper has been swinging at him.
    EXPECT_LT(player->health, player->healthMax);
}

TEST_F(FootTrooperTest, TheSwordBitesAnEnemyOfAnotherSideButNotOneOfItsOwn) {
    // Far beyond its waking range, so that it stands still, its blade out.
    Place<SwordTrooper>("SwordTrooper", "",
                        "- {template: SwordTrooper, name: Guard, at: [2400, -776], SwordTrooper: "
                        "{activationMode: ALWAYS_ACTIVE}}\n"
                        "- {template: Beartle, name: Foe, at: [2430, -772], "
                        "Beartle: {faction: Alien, health: 20, activationMode: ALWAYS_ACTIVE}}\n"
                        "- {template: Beartle, name: Friend, at: [2430, -772], Beartle: {health: 20, "
                        "activationMode: ALWAYS_ACTIVE}}");
    const Ref<SwordTrooper> guard = FindObject<SwordTrooper>("Guard");
    const Ref<Beartle> foe = FindObject<Beartle>("Foe");
    const Ref<Beartle> friendly = FindObject<Beartle>("Friend");
    // In its default state it neither turns nor swings by itself, which is why the facing and the
    // blade's hitbox are set by hand below.
    ASSERT_EQ(guard->state, &FootTrooper::State_Default);
    guard->direction = FACING_RIGHT;
    guard->scale.x = 1;
    guard->hbAttack.enabled = true;
    // Both stand on the same spot in front of the blade, with equal health, so reach cannot
    // explain why one is hurt and the other is not.
    foe->position = friendly->position = guard->position + Vec2(30, 4);
    // A single step gives the blade one bite: 20 - 10 leaves the foe 10.
    Step();
    EXPECT_EQ(foe->health, 10);
    EXPECT_EQ(friendly->health, 20);
}

TEST_F(FootTrooperTest, TheRifleFiresAFanOfThreeAndWarnsAtTheEdgeOfTheScreen) {
    const Ref<RifleTrooper> trooper = Place<RifleTrooper>("RifleTrooper");
    StepUntil([&] { return trooper->state == &FootTrooper::State_Attack; });
    // Checked as the attack begins, before a shot is out: the warning has to come ahead of the
    // fire.
    ASSERT_EQ(CountActive<Warning>(), 1);
    EXPECT_EQ(Warning::Active().First()->duration, RifleTrooper::kWarningTicks);
    // Stops on the first tick with a shot, so a count of three means that the fan leaves all at
    // once.
    StepUntil([&] { return CountActive<ProjectileBasic>() > 0; });
    ASSERT_EQ(CountActive<ProjectileBasic>(), 3);
    std::vector<float> climbs;
    for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
        EXPECT_NEAR(Length(shot.velocity), RifleTrooper::kShotSpeed, 1e-3f);
        EXPECT_LT(shot.velocity.x, 0) << "towards the hero";
        EXPECT_EQ(shot.faction, "Enemy");
        EXPECT_TRUE(shot.destroyOnHit);
        climbs.push_back(shot.velocity.y);
    }
    // The order of the active shots need not be the order of the fan, so the climbs are sorted
    // before they are compared.
    std::ranges::sort(climbs);
    // 20 * sin 6° is about 2.09, so the three climbs are -2.09, 0 and 2.09: one shot level and one
    // 6° to either side.
    EXPECT_NEAR(climbs[0], -20 * SinDeg(6), 1e-3f);
    EXPECT_NEAR(climbs[1], 0, 1e-3f);
    EXPECT_NEAR(climbs[2], 20 * SinDeg(6), 1e-3f);
}

}  // namespace
}  // namespace headlong
