/*
 * Plays the stage Boss_DiravidDoor under scripted input and checks how the door breaks, how it
 * throws a hero off its roof and how it attacks. The tests load the stage, most through Meet, then
 * move the hero and step the game until a condition holds or a limit runs out. The door's state,
 * timer and health are read between steps, so a check describes the very tick on which its wait
 * ended.
 */
#include "game/bosses/diravid/diravid_door.hpp"

#include "engine/physics/collider.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/as_cannon_laser.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/stage_objects/ph/ph_drill_ride.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class DiravidDoorTest : public PlayerTest {
protected:
    void Meet() {
        PlayIn("Boss_DiravidDoor", HXCharacterID::DADAZ);
        door = FindObject<DiravidDoor>("Door");
        ASSERT_TRUE(door);
    }

    Ref<DiravidDoor> door;
};

TEST_F(DiravidDoorTest, ARidePastItBreaksItAtOnceItsPanelsFlyApartAndItIsGoneFiftyTicksLater) {
    Meet();
    const Ref<PHDrillRide> ride = FindObject<PHDrillRide>("Ramp Drill");
    // Taken while the door is whole, so that the same collider can be checked again once the
    // panels have flown apart.
    const Ref<Collider> panel = door->doorSegments[0]->Get<Collider>();
    EXPECT_TRUE(panel->IsEnabled());
    Hold(kLeft);
    StepUntil([&] { return ride->TargetPlayer() != nullptr; }, 120);
    Release(kLeft);
    StepUntil([&] { return door->state == &BossBase::State_Death; }, 300);
    EXPECT_GT(ride->position.x, door->start.x - DiravidDoor::kKOReach);
    Step();
    EXPECT_TRUE(door->isDismantled) << "the first tick of its death is its climax";
    EXPECT_FALSE(panel->IsEnabled());
    EXPECT_EQ(door->genericTimer, 220);
    // An empty reference or an inactive object counts as gone. The wait starts one tick into the
    // death, so the 50 are counted from there.
    const int left = StepUntil([&] { return !door || !door->object->IsActiveInScene(); }, 120);
    EXPECT_EQ(left, 50);
}

// A hero who lands on its roof, behind its face, where only its rockets meet her, is thrown off down the ramp
// before its face, unhurt: on foot and on the bike alike.
TEST_F(DiravidDoorTest, AHeroOnItsRoofIsThrownOffDownTheRampBeforeItsFace) {
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV}) {
        SCOPED_TRACE(NameOf(hero));
        // Meet always plays DADAZ, so the stage is loaded here instead, afresh for each hero.
        PlayIn("Boss_DiravidDoor", hero);
        door = FindObject<DiravidDoor>("Door");
        ASSERT_TRUE(door);
        const Rect roof = door->object->Get<Collider>()->Bounds();
        const float health = player->health;
        player->position = {door->position.x, roof.max.y + player->halfHeight + 2};
        player->velocity = {};
        int onTheRoof = 0;
        const int off = StepUntil(
            [&] {
                // `position` is the hero's middle, so it lies above roof.max.y while she stands on
                // the roof. The count sits in the condition because that runs on every step.
                if (player->onGround && player->position.y > roof.max.y) ++onTheRoof;
                return player->onGround && player->position.x < roof.min.x && player->position.y < roof.max.y;
            },
            120);
        EXPECT_GE(off, 0) << "she stays on its roof";
        EXPECT_LT(onTheRoof, 10);
        EXPECT_EQ(player->health, health) << "the throw hurt her";
    }
}

TEST_F(DiravidDoorTest, ItsOwnDrillBitesFortyAndItLasersAHeroWellBelowIt) {
    Meet();
    Hold(kRight);
    StepUntil([&] { return door->bossActivated; }, 240);
    Release(kRight);
    StepUntil([&] { return door->state == &DiravidDoor::State_Laser; }, 120);
    EXPECT_LT(player->position.x, door->position.x - DiravidDoor::kLaserReach);
    const auto beam = Await<ASCannonLaser>(120);
    ASSERT_TRUE(beam);
    EXPECT_EQ(beam->faction, door->faction);
    EXPECT_LT(beam->velocity.x, 0) << "down its ramp at the hero";
    // At the foot of the ramp, where its drill comes down.
    player->position = {1120, -768};
    StepUntil([&] { return door->drill->state == &PHDrillRide::State_Projectile; }, 600);
    EXPECT_LT(door->position.x, door->start.x) << "it launches from the low end of its patrol";
    // The wait ends on the first tick with less health, so the difference is one bite and not a
    // sum.
    StepUntil([&] { return door->health < door->startHealth; }, 400);
    EXPECT_EQ(door->startHealth - door->health, DiravidDoor::kDrillDamage);
}

// Each of its rockets rises under a sign that goes with it, as the train's do.
TEST_F(DiravidDoorTest, EachOfItsRocketsRisesUnderASignThatGoesWithIt) {
    Meet();
    Hold(kRight);
    // The hero is kept alive inside the condition, so throughout the wait. A negative result means
    // that the limit ran out.
    ASSERT_GE(StepUntil(
                  [&] {
                      KeepTheHeroAlive();
                      return door->state == &DiravidDoor::State_Missile;
                  },
                  900),
              0);
    const auto rocket = Await<ProjectileRocket>(60);
    ASSERT_TRUE(rocket);
    Step();
    bool signedRocket = false;
    // Other signs may be up as well, so one match among them is enough.
    for (const Warning& sign : Warning::Active())
        signedRocket = signedRocket || sign.parentObject == rocket->object;
    EXPECT_TRUE(signedRocket);
}

}  // namespace
}  // namespace headlong
