/*
 * Checks two flying enemies, the Hellpo and the ParachuteBomb, by the exact ticks, heights and
 * speeds at which they move, fire, fall and go off. MeetPlaced sets one at an offset from the
 * hero's start, with optional fields of its own, and the striker lands blows or freezes at chosen
 * points, so a test can hit one part and spare another. Blasts and leavings are counted across the
 * whole stage, so a test that sets off a second blast first waits for the last to fade. Bad
 * content goes through MistakesIn and is matched by line number.
 */
#include "engine/animation/animator.hpp"
#include "engine/render/renderer.hpp"
#include "game/enemies/fliers/hellpo.hpp"
#include "game/enemies/fliers/parachute_bomb.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_resources.hpp"
#include "support/enemy_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class FliersTest : public EnemyTest {
protected:
};

// Hellpo, the copter-tank.

constexpr Vec2 kOverhead{0, 150};

// A shot is noticed by shotsLeft going down across one Step, which gives its exact tick. The burst
// starts on tick 30, with shots on 31, 51 and 71.
TEST_F(FliersTest, AHellpoInViewSweepsThenDropsThreeShotsTwentyTicksApartStraightDownAndRestsSixtyTicks) {
    const auto hellpo = MeetPlaced<Hellpo>("Hellpo", kOverhead);
    ASSERT_TRUE(hellpo->object->IsActive());
    std::vector<int> shotTicks;
    // Copies of the shot's values, so they can be compared after the loop, when the shot itself
    // may be gone.
    struct Leaving {
        Vec2 velocity;
        int element;
        HXExplodeType ending;
        std::string faction;
    };
    std::optional<Leaving> first;
    int shootingFrom = -1;
    int backAt = -1;
    for (int tick = 2; tick <= 200 && backAt < 0; ++tick) {  // it ran its first as it was placed
        const int shotsLeft = hellpo->shotsLeft;
        Step();
        if (shootingFrom < 0 && hellpo->state == &Hellpo::State_Shooting) shootingFrom = tick;
        if (hellpo->shotsLeft < shotsLeft) {
            shotTicks.push_back(tick);
            if (!first) {
                for (ProjectileBasic& shot : ProjectileBasic::Active()) {
                    EXPECT_NEAR(shot.position.x, hellpo->position.x, 4) << "straight below it";
                    // The shot flies 10 a tick, so 11 leaves room for one tick of flight.
                    EXPECT_NEAR(shot.position.y, hellpo->position.y - Hellpo::kMuzzleBelow, 11);
                    first = Leaving{shot.velocity, shot.damageElementType, shot.explodeType, shot.faction};
                }
            }
        }
        // The Hellpo also starts in State_Default, so its return counts only once the burst has
        // been seen to begin.
        if (shootingFrom > 0 && hellpo->state == &Hellpo::State_Default) backAt = tick;
    }
    EXPECT_EQ(shootingFrom, 30) << "30 ticks of patrol first";
    EXPECT_EQ(shotTicks, (std::vector<int>{31, 51, 71})) << "the first, 21st and 41st of its burst";
    ASSERT_TRUE(first);
    EXPECT_EQ(first->velocity, Vec2(0, -10));
    EXPECT_EQ(first->element, HXResources::ELEMENT_WATER);
    EXPECT_EQ(first->ending, HXExplodeType::WATERBURST);
    EXPECT_EQ(first->faction, hellpo->faction);
    EXPECT_GT(backAt, 71) << "the last squeeze plays through";
    EXPECT_EQ(hellpo->shootTimer, Hellpo::kBurstRest);

    const int rest = StepUntil([&] { return hellpo->state == &Hellpo::State_Shooting; }, 200);
    EXPECT_EQ(rest, 60) << "sixty ticks in view between bursts";
}

TEST_F(FliersTest, AHellpoHoversOnASineSweepAndDriftsBetweenItsHeightsWithItsBobOnTop) {
    const auto hellpo = MeetPlaced<Hellpo>(
        "Hellpo", kOverhead, "patrolWidth: 100, patrolHeight: 10, patrolSpeedX: 3, patrolSpeedY: 1");
    const Vec2 start = hellpo->start;
    EXPECT_EQ(hellpo->velocity.y, -1) << "down first";
    float lowest = start.y;
    float highest = start.y;
    for (int tick = 0; tick < 200; ++tick) {
        Step();
        // The place across is worked out afresh from `start` and the sweep angle, not added up
        // tick by tick, so no error builds up over the 200 ticks.
        EXPECT_NEAR(hellpo->position.x, start.x + SinDeg(hellpo->patrolOffsetX) * 100, 1e-3f);
        EXPECT_NEAR(hellpo->position.y - hellpo->actualY, SinDeg(hellpo->patrolOffsetY) * Hellpo::kBobHeight,
                    1e-3f);
        EXPECT_GE(hellpo->patrolOffsetX, 0);
        EXPECT_LT(hellpo->patrolOffsetX, 360);
        // Taken from actualY, the height before the bob is added, so that the bob does not blur
        // where the drift turns.
        lowest = Min(lowest, hellpo->actualY);
        highest = Max(highest, hellpo->actualY);
    }
    // At a drift of 1 a tick it may reach 11 below its start before it turns, hence the 1.01.
    EXPECT_NEAR(lowest, start.y - 10, 1.01f) << "it turns once past its height, by at most a tick's drift";
    EXPECT_NEAR(highest, start.y + 10, 1.01f);
}

TEST_F(FliersTest, AHellpoOutOfViewHoldsItsBurstUntilSixtyTicksAfterItComesIn) {
    // ALWAYS_ACTIVE keeps it running out of view, and a patrol width of 0 keeps it from sweeping
    // into view by itself.
    const auto hellpo =
        MeetPlaced<Hellpo>("Hellpo", {900, 150}, "activationMode: ALWAYS_ACTIVE, patrolWidth: 0");
    Step(100);
    EXPECT_EQ(hellpo->state, &Hellpo::State_Default);
    // After 100 ticks the rest is still whole: its timer does not run while it is out of view.
    EXPECT_EQ(hellpo->shootTimer, Hellpo::kBurstRest);
    // Both must move, because the next tick works out the position from `start` and would carry it
    // straight back.
    hellpo->start.x = hellpo->position.x = kStart.x;
    EXPECT_EQ(StepUntil([&] { return hellpo->state == &Hellpo::State_Shooting; }, 200), 60);
}

TEST_F(FliersTest, ABeatenHellpoFallsWithItsKoClipAndBreaksWithAShakeLeavingAGhostAndNoCore) {
    const auto hellpo = MeetPlaced<Hellpo>("Hellpo", kOverhead);
    Step(5);
    striker->Strike(hellpo->position, 1);
    Step();
    for (const Ref<Renderer>& part : hellpo->parts)
        EXPECT_EQ(part->material, HXResources::material[HXResources::MATERIAL_FLASH]) << "every part flashes";

    // Lets the light blow wear off before the killing one.
    Step(30);
    Kill(*hellpo);
    Step(2);
    ASSERT_EQ(hellpo->state, &EnemyBase::State_Death);
    EXPECT_EQ(hellpo->animator->StateName(), "KO");
    float shake = 0;
    StepUntil([&] {
        // The shake fades from tick to tick, so its peak is kept rather than its value at the end.
        shake = Max(shake, HXCamera::stageCamera->screenShake);
        return !hellpo->object->IsActive();
    });
    EXPECT_GE(shake, 9) << "10, less the tick in which it was seen";
    EXPECT_EQ(CountActive<Shade>(), 1);
    EXPECT_EQ(CountActive<ItemCore>(), 0);
    EXPECT_EQ(CountActive<Debris>(), 4);
}

TEST_F(FliersTest, AFrozenHellpoHangsStillInIceThatKeepsItsOwnPlace) {
    const auto hellpo = MeetPlaced<Hellpo>("Hellpo", kOverhead);
    // This is between the first shot, on tick 31, and the second, on 51, so the burst is under way
    // when the ice comes.
    Step(40);
    striker->Freeze(hellpo->position);
    Step(2);
    ASSERT_EQ(hellpo->state, &EnemyBase::State_Frozen);
    ASSERT_TRUE(hellpo->iceBlock);
    EXPECT_EQ(hellpo->iceBlock->yOffset, 0);
    const Vec2 held = hellpo->position;
    const int shotsLeft = hellpo->shotsLeft;
    // Long enough to cover ticks 51 and 71, when the other two shots would have left.
    Step(60);
    EXPECT_EQ(hellpo->position, held);
    EXPECT_EQ(hellpo->state, &EnemyBase::State_Frozen) << "it never thaws";
    EXPECT_EQ(hellpo->shotsLeft, shotsLeft) << "nor shoots";
}

TEST_F(FliersTest, AHellpoWhosePatrolCouldNeverSettleIsReportedWhereItIsWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n  Bad Hellpo:\n    template: Hellpo\n    Hellpo:\n      patrolHeight: -5\n"
        "      patrolSpeedX: 400\n");
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:5: a negative `patrolHeight`")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:6: `patrolSpeedX` must be")));
}

// The mine under its parachute.

class ParachuteBombTest : public FliersTest {
protected:
    // Waits up to 10 ticks for the view to switch the bomb on, and returns it even if that has not
    // happened.
    Ref<ParachuteBomb> Drop(Vec2 offset, std::string_view fields = "") {
        const auto bomb = MeetPlaced<ParachuteBomb>("ParachuteBomb", offset, fields);
        StepUntil([&] { return bomb->object->IsActive(); }, 10);
        return bomb;
    }

    // True for any blast on the stage, whichever bomb made it, and for as long as the blast lasts.
    bool WentOff() const { return CountActive<BigExplosion>() > 0; }
};

TEST_F(ParachuteBombTest, ItSwaysDownAndGoesOffWhereItsBombMeetsTheGround) {
    const auto bomb = Drop({-300, 200});
    ASSERT_TRUE(bomb->object->IsActive()) << "the view switches it on";
    const Vec2 start = bomb->position;
    Step(45);
    // It sinks 2 a tick, so 90 in 45 ticks, give or take one tick.
    EXPECT_NEAR(bomb->position.y, start.y - 2 * 45, 2.01f);
    EXPECT_NEAR(bomb->angle, 30 * CosDeg(bomb->movementTimer), 1e-3f);
    EXPECT_LT(bomb->position.x, start.x) << "its sway takes it one way first";
    EXPECT_FALSE(WentOff());

    Vec2 bombAt;
    StepUntil(
        [&] {
            // Followed only while the bomb is active, so that bombAt keeps its last place before
            // it went off.
            if (bomb->object->IsActive()) bombAt = Vec2(bomb->bombSprite->Position());
            return WentOff();
        },
        200);
    EXPECT_FALSE(bomb->object->IsActive()) << "gone for good, without respawning";
    EXPECT_NEAR(bombAt.y, -800 + ParachuteBomb::kTerrainProbe, 3)
        << "its bomb, not its shackle, meets the ground";
    EXPECT_GE(HXCamera::stageCamera->screenShake, 14) << "15, less a tick";
}

TEST_F(ParachuteBombTest, ShotThroughTheParachuteItDropsWithItsDriftAndAnAttackOnTheBombSetsItOff) {
    const auto bomb = Drop({-300, 250});
    Step(20);
    // Small enough to touch the parachute without reaching the bomb that hangs below it.
    striker->box = HXHitBox::Around(10, 10);
    striker->Strike(Vec2(bomb->parachute->object->Position()), 5);
    Step(2);
    ASSERT_EQ(bomb->state, &ParachuteBomb::State_Fall);
    // The parachute is shrunk to nothing rather than removed, so a respawning bomb can have it
    // back at scale 1.
    EXPECT_EQ(bomb->parachute->object->LocalScale(), Vec3(0));
    EXPECT_EQ(CountActive<SmokeBlast>(), 1);
    EXPECT_FALSE(WentOff()) << "the parachute is not the bomb";
    const float drift = bomb->velocity.x;
    EXPECT_NE(drift, 0);
    Step(3);
    // Exactly equal after three ticks: the fall neither slows the drift nor sways any more.
    EXPECT_EQ(bomb->velocity.x, drift);
    EXPECT_LT(bomb->velocity.y, -2) << "it falls faster than it sank";

    const auto blocked = Drop({-300, 250});
    Step(5);
    // Cleared so that this blow, on the bomb itself, counts at once.
    blocked->invincibility = 0;
    striker->box = HXHitBox::Around(20, 20);
    striker->Strike(Vec2(blocked->bombSprite->Position()), 1);
    Step(2);
    EXPECT_TRUE(WentOff()) << "any blow that lands";
    EXPECT_FALSE(blocked->object->IsActive());
}

TEST_F(ParachuteBombTest, AFreezeSetsItOffAndAHeroItTouchesIsCaughtInTheBlast) {
    const auto frozen = Drop({-300, 250});
    Step(5);
    striker->Freeze(Vec2(frozen->bombSprite->Position()));
    Step(2);
    EXPECT_TRUE(WentOff());

    // WentOff would still be true from the first blast, and the wait for the second would end
    // before it began.
    StepUntil([&] { return !WentOff(); }, 200);
    // Straight above the hero; at 2 a tick it covers the 120 in 60 ticks, within the wait of 100.
    const auto bomb = Drop({0, 120});
    const float health = player->health;
    StepUntil([&] { return WentOff(); }, 100);
    ASSERT_TRUE(WentOff());
    EXPECT_EQ(CountActive<BigExplosion>(), 1) << "one blast, however it was touched";
    EXPECT_FALSE(bomb->object->IsActive());
    Step(5);
    EXPECT_LT(player->health, health);
}

TEST_F(ParachuteBombTest,
       ARespawningBombHidesWhereItWentOffAndReturnsWholeOnlyAfterTheViewHasLeftAndComeBack) {
    // The health of 4 is there to show that the bomb comes back with 1, not with what it was
    // given.
    const auto bomb = Drop({-300, 250}, "respawnEnabled: true, health: 4");
    striker->box = HXHitBox::Around(10, 10);
    Step(10);
    striker->Strike(Vec2(bomb->parachute->object->Position()), 5);
    StepUntil([&] { return WentOff(); }, 200);
    Step();
    ASSERT_EQ(bomb->state, &ParachuteBomb::State_Hide);
    EXPECT_TRUE(bomb->object->IsActive());
    EXPECT_EQ(bomb->scale.y, 0) << "flat and unseen";
    Step(200);
    EXPECT_EQ(bomb->state, &ParachuteBomb::State_Hide) << "the view has not left it";

    const Vec2 wentOffAt = bomb->position;
    const Vec2 margin = ReturnMargin(*bomb);
    // One past the right edge and the margin, the nearest place that counts as out of view. The
    // tick there arms the return, and the tick back at its old place carries it out, so neither
    // Step can be left out.
    bomb->position.x = HXCamera::stageCamera->right + margin.x + 1;  // as though the view had gone left
    Step();
    EXPECT_TRUE(bomb->comeBack.readyToReset);
    bomb->position = wentOffAt;
    Step();
    EXPECT_EQ(bomb->state, &ParachuteBomb::State_Default);
    EXPECT_EQ(bomb->position, bomb->start);
    EXPECT_EQ(bomb->health, 1) << "whatever it was placed with";
    EXPECT_FALSE(bomb->parachute->KO);
    EXPECT_EQ(bomb->parachute->object->LocalScale(), Vec3(1));
    EXPECT_EQ(bomb->activationMode, XY_RANGE) << "it waits for the view again";
    Step();
    EXPECT_EQ(bomb->scale.y, 1);
}

TEST_F(ParachuteBombTest, ARespawningBombWhoseRangeIsInsideItsBandIsReportedWhereItIsWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n  Bad Bomb:\n    template: ParachuteBomb\n    ParachuteBomb:\n"
        "      respawnEnabled: true\n      activationRange: [30, 300]\n");
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:6: a bomb that respawns needs")));
}

}  // namespace
}  // namespace headlong
