#include <limits>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/scene/object.hpp"
#include "game/bosses/beast_three/beast_three.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

/// In its own hall: placed at x 2340, walls 820 to its left and 140 to its right, the floor 100 below it.
class BeastThreeTest : public PlayerTest {
protected:
    void KeepTheHeroAlive() {
        player->health = player->healthMax;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    }

    /// Past the title card, with the hero placed just outside its reach.
    void SetUp() override {
        PlayIn("Boss_BeastThree", HXCharacterID::ZERIV);
        boss = FindObject<BeastThree>("BeastThree", Inactive::Include);
        ASSERT_TRUE(boss);
        Step(2);
    }

    void StartTheFight() {
        StepUntil(
            [&] {
                player->position.x = boss->position.x - 600;
                return boss->bossActivated;
            },
            300);
    }

    /// Steps, the hero kept alive and out of its way, until `done`.
    void FightUntil(const std::function<bool()>& done, int limit) {
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                player->position = boss->start + Vec2(-500, -68);
                return done();
            },
            limit);
    }

    int InPlay() const {
        int count = 0;
        for (int i = 0; i < FireballPool::kSize; ++i) count += boss->fireballs.InPlay(i);
        return count;
    }

    static int Sparks() {
        if (!ProjectileRocket::IsRegistered()) return 0;
        int count = 0;
        for (const ProjectileRocket& rocket : ProjectileRocket::Active())
            count += rocket.activationMode != NEVER_ACTIVE;
        return count;
    }

    /// The sign that it holds over where it will land, if one stands.
    const Warning* LandingSign() const {
        for (const Warning& warning : Warning::Active())
            if (warning.parentObject == boss->object) return &warning;
        return nullptr;
    }

    /// Sets the hero, whole and open to a blow, at `at()` before each frame until `done`, for at most
    /// `frames`; returns the frames in which something hurt her there.
    int HurtFramesUntil(const std::function<Vec2()>& at, const std::function<bool()>& done, int frames) {
        int hurt = 0;
        StepUntil(
            [&] {
                hurt += player->health < player->healthMax || player->healthDamage > 0;
                player->health = player->healthMax;
                player->healthDamage = 0;
                player->invincibilityTime = 0;
                player->position = at();
                return done();
            },
            frames);
        return hurt;
    }

    bool Landed(HXObjectState before) const {
        return boss->state == &BeastThree::State_Intro &&
               (before == &BeastThree::State_Jump || before == &BeastThree::State_JumpToWall);
    }

    Ref<BeastThree> boss;
};

TEST_F(BeastThreeTest, AHeroWakesItFromUpTo800PixelsToTheLeft) {
    const float x = boss->position.x;
    boss->activationMode = ALWAYS_ACTIVE;  // In sight or not: the rule is its own.
    StepUntil(
        [&] {
            player->position.x = x - 801;
            return static_cast<bool>(boss->targetPlayer);
        },
        60);
    Step(3);
    EXPECT_FALSE(boss->bossActivated) << "801 to the left is too far";
    StepUntil(
        [&] {
            player->position.x = x - 799;
            return boss->bossActivated;
        },
        3);
    EXPECT_EQ(boss->state, &BeastThree::State_Intro);
    EXPECT_EQ(boss->start, Vec2(boss->object->Position()));
    EXPECT_FLOAT_EQ(boss->centerX, x - 340) << "halfway between its walls";
}

// A hero who turns back once the fight has begun, as a newcomer does, stays in the hall and keeps the machine
// in view: its left wall reaches the floor.
TEST_F(BeastThreeTest, AHeroWhoTurnsBackStaysInTheHallWithTheMachineInView) {
    Hold(kRight);
    StepUntil([&] { return boss->bossActivated; }, 600);
    ASSERT_TRUE(boss->bossActivated);
    Release(kRight);
    Hold(kLeft);
    const HXCamera& camera = *HXCamera::stageCamera;
    const float hallsLeftWall = boss->start.x + boss->leftWallOffset;
    float leftmost = player->position.x;
    int framesOutOfView = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Step();
        leftmost = Min(leftmost, player->position.x);
        framesOutOfView += boss->position.x - boss->halfWidth > camera.right ||
                           boss->position.x + boss->halfWidth < camera.left;
    }
    EXPECT_GE(leftmost, hallsLeftWall) << "she left the hall under its wall";
    EXPECT_EQ(framesOutOfView, 0);
}

// Roar, jump, volley, jump, volley, climb; the climb is five wall jumps, the third stop the air volley, and
// ends on the floor it left.
TEST_F(BeastThreeTest, ItGoesThroughItsCycleAndAClimbLandsAtItsStartHeight) {
    StartTheFight();
    std::vector<HXObjectState> order = {boss->state};
    int wallStops = 0;
    float highest = boss->position.y;
    float leftFrom = 0;
    FightUntil(
        [&] {
            if (order.empty() || order.back() != boss->state) {
                order.push_back(boss->state);
                if (boss->state == &BeastThree::State_Wall) ++wallStops;
                if (boss->state == &BeastThree::State_JumpToWall && wallStops == 0)
                    leftFrom = boss->jumpGroundLevelY;
            }
            highest = Max(highest, boss->position.y);
            return wallStops > 0 && boss->state == &BeastThree::State_Intro;
        },
        3000);
    const std::vector<HXObjectState> expected = {
        &BeastThree::State_Intro,       &BeastThree::State_Roar,       &BeastThree::State_Intro,
        &BeastThree::State_Jump,        &BeastThree::State_Intro,      &BeastThree::State_GroundShoot,
        &BeastThree::State_Intro,       &BeastThree::State_Jump,       &BeastThree::State_Intro,
        &BeastThree::State_GroundShoot, &BeastThree::State_Intro,      &BeastThree::State_JumpToWall,
        &BeastThree::State_Wall,        &BeastThree::State_JumpToWall, &BeastThree::State_Wall,
        &BeastThree::State_JumpToWall,  &BeastThree::State_Wall,       &BeastThree::State_WallShoot,
        &BeastThree::State_Wall,        &BeastThree::State_JumpToWall, &BeastThree::State_Wall,
        &BeastThree::State_JumpToWall,  &BeastThree::State_Intro};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(wallStops, 5);
    EXPECT_FLOAT_EQ(boss->position.y, leftFrom);
    EXPECT_FLOAT_EQ(highest, leftFrom + 480);
    EXPECT_GE(boss->shotsFired, 8) << "the air volley sweeps the floor";
    EXPECT_GT(InPlay(), 8);
    EXPECT_EQ(boss->jumps, 0);
    FightUntil([&] { return boss->state != &BeastThree::State_Intro; }, 200);
    EXPECT_EQ(boss->state, &BeastThree::State_Roar) << "the cycle starts again";
}

// At the top of its climb the view has drawn back and risen far enough to hold the machine and the hero on
// the floor; back on the floor, it returns to the hall's own view.
TEST_F(BeastThreeTest, TheViewRisesWithTheClimbAndKeepsTheHeroInSight) {
    StartTheFight();
    const HXCamera& camera = *HXCamera::stageCamera;
    constexpr float kHallsOwnZoom = 1.5f;
    const auto inView = [&](Vec2 p, float above, float below) {
        return p.x > camera.left && p.x < camera.right && p.y + above < camera.top &&
               p.y - below > camera.bottom;
    };
    FightUntil([&] { return boss->state == &BeastThree::State_WallShoot; }, 3000);
    Step(20);
    EXPECT_GT(camera.GetZoom(), kHallsOwnZoom + 0.3f);
    EXPECT_TRUE(inView(boss->position, 60, 60))
        << "the machine at its top wall stop, y " << boss->position.y << ", view top " << camera.top;
    EXPECT_TRUE(inView(player->position, player->halfHeight, player->halfHeight))
        << "the hero, view bottom " << camera.bottom;
    FightUntil([&] { return boss->state == &BeastThree::State_Roar; }, 1500);
    EXPECT_NEAR(camera.GetZoom(), kHallsOwnZoom, 0.01f);
}

// Both leaps across are signed where it comes down, short of the far wall, through its wait in the hub and
// its flight, so that a hero there can leave before it sweeps over; the sign goes as it lands.
TEST_F(BeastThreeTest, EachLeapAcrossIsSignedWhereItLandsFromItsWaitUntilItLands) {
    StartTheFight();
    const auto sign = [&] { return LandingSign(); };
    for (int leap = 0; leap < 2; ++leap) {
        SCOPED_TRACE(leap);
        const int before = boss->nextAttack;
        FightUntil([&] { return boss->state == &BeastThree::State_Intro && boss->nextAttack == before + 1; },
                   600);
        int signedBeforeTakeOff = 0;
        FightUntil(
            [&] {
                signedBeforeTakeOff += sign() != nullptr;
                return boss->state == &BeastThree::State_Jump;
            },
            300);
        ASSERT_TRUE(sign());
        EXPECT_GE(signedBeforeTakeOff, 30) << "signed through the hub's wait";
        const Vec2 signedAt = sign()->position;
        const float signedWidth = sign()->warningBoxSize.x;
        bool signedInFlight = true;
        FightUntil(
            [&] {
                signedInFlight &= boss->state != &BeastThree::State_Jump || sign();
                return boss->state != &BeastThree::State_Jump;
            },
            300);
        EXPECT_TRUE(signedInFlight);
        EXPECT_NEAR(boss->position.x, signedAt.x, 2) << "it came down where it was signed";
        EXPECT_GE(signedWidth, 2 * boss->halfWidth);
        EXPECT_NEAR(signedAt.y, boss->position.y - boss->halfHeight, 30) << "on the floor";
        Step(3);
        EXPECT_FALSE(sign()) << "the sign goes as it lands";
    }
}

// Wherever it comes down, from a leap across or from its climb, it lands turned to the middle of its hall:
// its firebox to a hero who has followed it there, its back to the wall.
TEST_F(BeastThreeTest, ItComesDownFromItsLeapsAndItsClimbWithItsFireboxTurnedToTheMiddle) {
    StartTheFight();
    int landings = 0;
    HXObjectState before = boss->state;
    FightUntil(
        [&] {
            if (Landed(before)) {
                ++landings;
                const float toTheMiddle = boss->centerX - boss->position.x;
                const float toTheFirebox = boss->childWeakpoint->object->Position().x - boss->position.x;
                EXPECT_GT(toTheFirebox * toTheMiddle, 0)
                    << "landing " << landings << " at x " << boss->position.x;
            }
            before = boss->state;
            return landings == 3;
        },
        3000);
    EXPECT_EQ(landings, 3) << "two leaps across and a climb";
}

// Each landing on the floor, from a leap across or at the end of a climb, is signed over the floor that its
// shockwaves sweep, well before it comes down: a hero who stands just outside the sign is not touched, and
// one just inside it is.
TEST_F(BeastThreeTest, ItsLandingsShockwavesSweepTheSignedFloorAndNoFurther) {
    StartTheFight();
    const float standing = boss->start.y - 68;
    const float heroHalf = player->hbTouch.right;
    HXObjectState before = boss->state;
    // Two rounds of its cycle: two leaps and a climb with the hero just outside each sign, then just inside.
    for (int landing = 0; landing < 6; ++landing) {
        const bool inside = landing >= 3;
        SCOPED_TRACE(fmt::format("landing {}, {}", landing, inside ? "inside" : "outside"));
        FightUntil([&] { return LandingSign() != nullptr; }, 1500);
        ASSERT_TRUE(LandingSign());
        const Warning& sign = *LandingSign();
        // At the sign's edge toward the middle of the hall.
        const float out = sign.position.x < boss->centerX ? 1.0f : -1.0f;
        const float edge = sign.position.x + out * sign.warningBoxSize.x / 2;
        const Vec2 at{edge + out * (inside ? -heroHalf - 2 : heroHalf + 2), standing};
        int signedTicks = 0;
        HurtFramesUntil([&] { return at; },
                        [&] {
                            signedTicks += LandingSign() != nullptr;
                            const bool landed = Landed(before);
                            before = boss->state;
                            return landed;
                        },
                        900);
        EXPECT_GE(signedTicks, 40);
        int ticks = 0;
        const int hurtFrames = HurtFramesUntil([&] { return at; }, [&] { return ++ticks > 60; }, 60);
        EXPECT_EQ(hurtFrames > 0, inside) << hurtFrames << " frames hurt, landed at x " << boss->position.x;
    }
}

// Its ring turns over the hall, above a hero who strikes its firebox from the floor: where it lands from a
// leap and turns its firebox to the middle, she clears the ring at the top of her jump, small or wide.
TEST_F(BeastThreeTest, ItsRingTurnsClearOfAHeroWhoJumpsAtItsFireboxWhereItLands) {
    // Her jump, on the hall's floor before the machine wakes.
    const float standing = player->position.y;
    float highest = standing;
    int tick = 0;
    StepUntil(
        [&] {
            SetHeld(kJump, ++tick % 8 < 4);
            return !player->onGround;
        },
        600);
    Hold(kJump);
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        highest = Max(highest, player->position.y);
    }
    Release(kJump);
    ASSERT_GT(highest, standing + 100) << "she jumped";
    StartTheFight();
    FireballPool& pool = boss->fireballs;
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "the wide ring" : "the small ring");
        if (wide) {
            boss->health = boss->desperationAttackHealth;
            boss->flinch.next = boss->health - 50;
        }
        FightUntil([&] { return boss->state == &BeastThree::State_Roar; }, 1500);
        FightUntil([&] { return boss->state != &BeastThree::State_Roar; }, 300);
        // A fireball in each of the ring's places, 15 degrees apart.
        for (int i = 0; i < 24; ++i) ASSERT_TRUE(pool.Launch(boss->start + Vec2(0, 40), Vec2(20, 0)));
        const auto open = [&](int i) {
            return pool.fireballState[i] == BeastThree::CIRCLING &&
                   pool.fireballMovement[i] >= boss->ringSize;
        };
        FightUntil(
            [&] {
                for (int i = 0; i < 24; ++i)
                    if (!open(i)) return false;
                return true;
            },
            300);
        HXObjectState before = boss->state;
        FightUntil(
            [&] {
                const bool landed = Landed(before);
                before = boss->state;
                return landed;
            },
            600);
        const auto leaves = [&] {
            return boss->state == &BeastThree::State_Jump || boss->state == &BeastThree::State_JumpToWall;
        };
        // Over its firebox, until it leaves the floor again: the ring turns far more than the 15 degrees
        // between its places.
        const int hurtFrames = HurtFramesUntil(
            [&] { return Vec2(boss->childWeakpoint->object->Position().x, highest); }, leaves, 600);
        EXPECT_EQ(hurtFrames, 0) << "beside it at x " << boss->position.x;
    }
}

// What burns to the touch is the fire over its stacks: a hero who walks up to it and stands beside it, at its
// front, its firebox, its middle or its back, is unhurt, and so is one who leaps over its front; one who
// leaps into the flames over its back is burnt.
TEST_F(BeastThreeTest, OnlyTheFlamesOverItsStacksBurnAHeroWhoTouchesIt) {
    StartTheFight();
    ASSERT_EQ(boss->direction, FACING_LEFT);
    const float standing = boss->start.y - 68;
    const float atTheTopOfAJump = standing + 147;
    const auto beside = [&](float height) {
        return [&, height](float ahead) { return Vec2(boss->position.x - ahead, height); };
    };
    ExpectHurtOnlyAt({{"at its maw", 110, false},
                      {"at its firebox", 64, false},
                      {"at its middle", 0, false},
                      {"under its dome", -30, false},
                      {"at its stacks", -90, false},
                      {"behind it", -130, false}},
                     beside(standing), 6);
    ExpectHurtOnlyAt({{"over its firebox", 64, false}, {"over its stacks", -90, true}},
                     beside(atTheTopOfAJump), 6);
    EXPECT_EQ(boss->state, &BeastThree::State_Intro) << "still winding up its roar";
}

// A hero who waits at the far wall as it leaps across stands in the room that it leaves there: it lands short
// of her, turns its back to her and goes on to its volley without touching her.
TEST_F(BeastThreeTest, AHeroWaitingAtTheFarWallIsClearOfBothLeapsAndTheTurnAfter) {
    StartTheFight();
    for (int leap = 0; leap < 2; ++leap) {
        SCOPED_TRACE(leap);
        FightUntil([&] { return boss->state == &BeastThree::State_Jump; }, 900);
        ASSERT_EQ(boss->state, &BeastThree::State_Jump);
        const bool goesLeft = boss->position.x > boss->centerX;
        const float wall = boss->start.x + (goesLeft ? boss->leftWallOffset : boss->rightWallOffset);
        const float besideTheWall = player->hbTouch.right + 4;
        const Vec2 waiting{goesLeft ? wall + besideTheWall : wall - besideTheWall, boss->start.y - 68};
        const int hurtFrames = HurtFramesUntil(
            [&] { return waiting; }, [&] { return boss->state == &BeastThree::State_GroundShoot; }, 600);
        EXPECT_EQ(boss->state, &BeastThree::State_GroundShoot);
        EXPECT_EQ(hurtFrames, 0) << "landed at x " << boss->position.x << ", the wall at " << wall;
        EXPECT_EQ(boss->direction, goesLeft ? FACING_RIGHT : FACING_LEFT) << "its back to her";
    }
}

// A fireball that meets terrain gathers above the arena's middle and circles there; one that meets none
// flies on, keeping its slot. A roar in desperation bursts the ring into sparks and widens the next.
TEST_F(BeastThreeTest, FireballsGatherIntoTheRingAndADesperateRoarBurstsAndWidensIt) {
    StartTheFight();
    boss->nextAttack = 1;  // Past the first roar.
    FireballPool& pool = boss->fireballs;
    const Vec2 ringCentre{boss->centerX, boss->start.y + BeastThree::kRingSize + boss->ringOffsetY};
    const std::optional<int> stray = pool.Launch(boss->start + Vec2(0, 5000), Vec2(0, 20));
    const std::optional<int> first = pool.Launch(boss->start + Vec2(0, 40), Vec2(20, 0));
    const std::optional<int> second = pool.Launch(boss->start + Vec2(0, 40), Vec2(20, 0));
    ASSERT_TRUE(stray && first && second);
    EXPECT_EQ(*second, *first + 1);
    FightUntil(
        [&] {
            return pool.fireballState[*second] == BeastThree::CIRCLING &&
                   pool.fireballMovement[*second] >= 160;
        },
        400);
    EXPECT_EQ(pool.fireballEnd[*first], ringCentre);
    EXPECT_FLOAT_EQ(pool.fireballMovement[*first], 160) << "the ring's radius";
    EXPECT_NEAR(Distance(pool.At(*first), ringCentre), 160, 4.01f);
    EXPECT_NEAR(DeltaAngle(AngleOf(pool.At(*first) - ringCentre), AngleOf(pool.At(*second) - ringCentre)), 15,
                0.5f);
    EXPECT_EQ(pool.fireballState[*stray], BeastThree::FLYING);
    EXPECT_TRUE(pool.InPlay(*stray));

    boss->health = boss->desperationAttackHealth;
    boss->flinch.next = boss->health - 50;
    boss->nextAttack = 0;
    const int sparksBefore = Sparks();
    FightUntil([&] { return boss->state == &BeastThree::State_Roar; }, 600);
    EXPECT_FLOAT_EQ(boss->ringSize, 320);
    Step();
    EXPECT_FALSE(pool.InPlay(*first));
    EXPECT_FALSE(pool.InPlay(*second));
    EXPECT_TRUE(pool.InPlay(*stray)) << "only the ring bursts";
    EXPECT_GE(Sparks(), sparksBefore + 4) << "a pair of sparks from each";

    const std::optional<int> late = pool.Launch(boss->start + Vec2(0, 40), Vec2(20, 0));
    ASSERT_TRUE(late);
    FightUntil([&] { return pool.fireballState[*late] == BeastThree::CIRCLING; }, 200);
    EXPECT_EQ(pool.fireballEnd[*late], ringCentre + Vec2(0, BeastThree::kWideRing - BeastThree::kRingSize));
}

TEST_F(BeastThreeTest, AFireballHurtsAHeroWhoIsNotInvincibleForAPetal) {
    StartTheFight();
    const std::optional<int> ball = boss->fireballs.Launch(player->position, Vec2(0, 0));
    ASSERT_TRUE(ball);
    player->invincibilityTime = 0;
    player->healthDamage = 0.25f;
    boss->FireballUpdate();
    EXPECT_FLOAT_EQ(player->healthDamage, 1) << "raised, not added";
    player->healthDamage = 0;
    player->invincibilityTime = 3;
    boss->FireballUpdate();
    EXPECT_FLOAT_EQ(player->healthDamage, 0);
}

TEST_F(BeastThreeTest, BeatenItFizzlesItsFireballsAndItsPilotJumpsOutAndDashesOffToTheRight) {
    StartTheFight();
    boss->fireballs.Launch(boss->start + Vec2(0, 5000), Vec2(0, 20));
    boss->childWeakpoint->health = 1;
    boss->health = 1;
    boss->health = 0;
    Step();
    ASSERT_EQ(boss->state, &BossBase::State_Death);
    Step();
    EXPECT_EQ(InPlay(), 0);
    const Ref<Object> pilot = boss->zuvuv->object;
    EXPECT_FALSE(pilot->IsActive()) << "hidden in the wreck";
    FightUntil([&] { return boss->state == &BeastThree::State_ZuvuvEscape; }, 1200);
    EXPECT_TRUE(pilot->IsActive());
    // It hops out away from the arena's middle, then dashes off to the right.
    Step(40);
    const float from = pilot->Position().x;
    Step(20);
    EXPECT_GT(pilot->Position().x, from + 200);
    StepUntil([&] { return !Foe::Find(); }, 120);
}

TEST_F(BeastThreeTest, ContentThatWouldStallItOrLeaveItHarmlessIsRefused) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Backwards Kiln: {template: BeastThree, BeastThree: {leftWallOffset: 200}}\n"
        "  Lit Kiln: {template: BeastThree, children: [{name: Lit Ball}], BeastThree: {pfBeastFireball: Lit "
        "Ball}}\n"
        "  Endless Kiln: {template: BeastThree, Animator: {controller: Endless Kiln}}\n"
        "animators:\n"
        "  Endless Kiln:\n"
        "    extends: Beast Three\n"
        "    states:\n"
        "      Roar: {frames: Beast Three Roar, ticks: 4, loop: true}\n"
        "      Wall_Shoot_Start: {frames: Beast Three Cling, ticks: 5, loop: true}\n");
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("leftWallOffset")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("authored hidden")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("\"Roar\" must play through once")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("\"Wall_Shoot_Start\" must call `Action_AirSpark`")));
    EXPECT_EQ(mistakes.size(), 4u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
