/*
 * Flies the shooter segment over stages written as short scene text and checks how HXSchmupManager
 * moves the view, signs hulls, wakes parked enemies and fires. A test gives Fly its objects and
 * its nodes, steps frames until the segment or an enemy reaches a state, then measures against the
 * position of the camera proxy. Times are counted in frames, so the frame rate and the start pause
 * have to be allowed for. Tests that need a ship call Board after Fly.
 */
#include <fmt/format.h>

#include <cmath>

#include "engine/render/sprite_renderer.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/projectiles/as_cannon_laser.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/shooter/cow_horn_schmup.hpp"
#include "game/shooter/schmup_mine.hpp"
#include "game/story/player_dialog_zone.hpp"
#include "support/shooter_test.hpp"

namespace headlong {
namespace {

class FlightTest : public ShooterTest {
protected:
    /// Frames from the end of the start pause until the view rests on the last node.
    int FramesOfFlight() {
        // The start pause is stepped through first, so that the count returned covers the flight
        // alone.
        StepUntil([&] { return segment->state == &HXSchmupManager::State_Moving; }, 400);
        return StepUntil([&] { return segment->state == &HXSchmupManager::State_Idle; }, 1200);
    }
};

TEST_F(FlightTest, AStretchTakesItsLengthOverItsSpeedAtAnyFrameRate) {
    for (const float fps : {30.0f, 60.0f, 144.0f}) {
        framesPerSecond = fps;
        // 600 px at 600 px/s take one second, which is 30, 60 or 144 frames.
        Fly("", "{position: [400, -100], speed: 600}, {position: [1000, -100]}");
        // A frame and a half of tolerance, 0.05 s at 30 frames a second, since a state change is
        // only seen at whole frames.
        EXPECT_NEAR(FramesOfFlight() / fps, 1, 1.5 / fps) << fps << " frames a second";
        // Compared exactly: the view must end on the node itself and not overshoot by part of a
        // frame.
        EXPECT_EQ(segment->ProxyPosition(), Vec2(1000, -100));
        EXPECT_EQ(segment->nodeTimer, 0);
    }
}

TEST_F(FlightTest, AStretchOfNoLengthIsCrossedAtOnceWithoutLosingTheView) {
    // The first two nodes share one place, so that stretch takes 0 / 150 = 0 seconds. Progress
    // worked out as time over duration would be 0 / 0, which is not a number and would spread into
    // the position.
    Fly("",
        "{position: [400, -100], speed: 150}, {position: [400, -100], speed: 150}, {position: [500, -100]}");
    StepUntil([&] { return segment->nodeIndex == 1; }, 400);
    const Vec2 view = segment->ProxyPosition();
    EXPECT_FALSE(std::isnan(view.x) || std::isnan(view.y));
    EXPECT_EQ(view, Vec2(400, -100));
}

TEST_F(FlightTest, KillsSpeedTheFlightUpForFortyTicksEach) {
    Fly();
    StepUntil([&] { return segment->state == &HXSchmupManager::State_Moving; }, 400);
    segment->EnemyDied();
    Step(10);
    segment->EnemyDied();
    // Kills add their time instead of starting it again: 40 - 10 + 40 = 70.
    EXPECT_EQ(segment->boostTimer, 70);
    const float before = segment->ProxyPosition().x;
    // These 60 frames all fall within the 70 ticks of boost, so the view covers 150 * 1.5 = 225
    // px.
    Step(60);
    // 70 ticks at 1.5 times 150 px/s, then the rest of the second at 150.
    EXPECT_NEAR(segment->ProxyPosition().x - before, 150 * (1.5f * 60 / 60), 1);
}

TEST_F(FlightTest, AHullComingInIsSignedAtTheFrontEdgeOverItsLaneBeforeItComes) {
    // At three times the speed, a mast standing up into the low lane far ahead, and a hull that rides the
    // view, as a boss's carapace does.
    Fly("- {name: Mast, at: [2400, -230], layer: 9, BoxCollider: {size: [36, 160]}, SchmupDamageTerrain: }\n"
        "- {name: Carapace, at: [500, -100], layer: 9, BoxCollider: {size: [40, 40]}, SchmupDamageTerrain: "
        "}\n",
        "{position: [400, -100], speed: 520}, {position: [20400, -100]}");
    const Ref<Object> mast = FindObject("Mast");
    // As a child of the camera proxy it moves with the view, so it never comes in from ahead.
    FindObject("Carapace")->SetParent(segment->cameraProxy);
    StepUntil([&] { return segment->state == &HXSchmupManager::State_Moving; }, 400);
    const HXCamera& view = *HXCamera::stageCamera;
    int signedFor = 0;
    // The condition runs once a frame, so it also serves to check the sign and to count the frames
    // in which it shows, up to the one where the mast comes into view.
    const int toView = StepUntil(
        [&] {
            const Ref<Warning> sign = Warning::Active().First();
            // From its first step, when it has gone onto the screen.
            if (sign && sign->spawnChild && sign->spriteRenderer->IsEnabled()) {
                ++signedFor;
                EXPECT_EQ(sign->parentObject, mast);
                // At the right edge of the screen, over the part of the low lane that the mast blocks.
                EXPECT_GT(sign->position.x, view.xSize - 40);
                // The mast reaches from -230 - 80 = -310 up to -230 + 80 = -150. The box of the
                // sign must span that height, measured from the top of the view and cut off at its
                // bottom.
                EXPECT_NEAR(sign->position.y + sign->warningBoxSize.y / 2, -150 - view.top, 1);
                EXPECT_NEAR(sign->position.y - sign->warningBoxSize.y / 2,
                            Max(-310.0f, view.bottom) - view.top, 1);
            }
            // 18 is half the width of the mast, so this is its left edge passing the right edge of
            // the view.
            return mast->Position().x - 18 < view.right;
        },
        600);
    ASSERT_LT(toView, 600);
    // Less its first step, and the last half of its width, in which the mast is as good as in view.
    EXPECT_NEAR(signedFor, HXSchmupManager::kHullWarningSeconds * 60, 4);
    EXPECT_EQ(CountActive<Warning>(), 1) << "the carapace riding the view is never signed";
}

TEST_F(FlightTest, AnEnemyWakesAsTheViewCrossesItsBandHoweverFastTheViewGoes) {
    // At 30 frames a second and 2400 px/s the view steps 80 px a frame, twice the width of a band.
    framesPerSecond = 30;
    Fly("- {template: CowHornSchmup, at: [2000, -100]}\n"
        "- {template: CowHornSchmup, at: [700, -100]}\n",
        "{position: [400, -100], speed: 2400}, {position: [20400, -100]}");
    Ref<CowHornSchmup> ahead;
    // Parked enemies are inactive, and a plain search would miss them.
    for (const Ref<CowHornSchmup>& drifter : FindAll<CowHornSchmup>(Inactive::Include)) {
        // The two differ only in where they were placed; the one at 2000 has its band still ahead
        // of the view.
        if (drifter->screenPosition.x == 2000) ahead = drifter;
    }
    Step(120);
    EXPECT_EQ(ahead->state, HXObjectState(&CowHornSchmup::State_Active));
    // One placed within 320 px ahead of the start is already past its band, and stays parked.
    for (const Ref<HXSchmupEnemy>& waiting : segment->inactiveEnemies) EXPECT_NE(waiting, ahead);
    // The one left is at 700, only 300 px ahead of the start at 400.
    EXPECT_EQ(segment->inactiveEnemies.Count(), 1);
}

TEST_F(FlightTest, AnEnemyFromAboveWakesByTheViewsHeightAloneHoweverFarAheadItIs) {
    // The drifter is 8600 px ahead, and the view climbs without moving sideways. If the distance
    // ahead counted for the UP mode, it would not wake.
    Fly("- {template: CowHornSchmup, at: [9000, 150], CowHornSchmup: {screenActivationMode: UP}}\n",
        "{position: [400, -100], speed: 150}, {position: [400, 900]}");
    const Ref<CowHornSchmup> drifter = FindFirst<CowHornSchmup>(Inactive::Include);
    StepUntil([&] { return drifter->state == &CowHornSchmup::State_Active; }, 600);
    // With the next line, this checks that the view was below the drifter by a distance between
    // the start and the end of the upper band when it woke.
    EXPECT_GT(segment->ProxyPosition().y, 150 - HXSchmupManager::kUpBandEnd);
    EXPECT_LT(segment->ProxyPosition().y, 150 - HXSchmupManager::kUpBandStart);
    EXPECT_EQ(drifter->screenPosition.y, HXSchmupManager::kUpBandStart + segment->screenBuffer);
}

TEST_F(FlightTest, OnlyPlacedEnemiesWaitNotThePoolOfMinesNorItsModel) {
    // The pools bring shooter objects that are in the scene without being placed for the flight.
    // Only the mine at 3000 may be in the waiting list.
    Fly("- {name: Shooter Pools, at: [-2000, 0], layer: 8, children: [everyIn: Shooter Pools]}\n"
        "- {template: SchmupMine, at: [3000, -100], SchmupMine: {activationMode: XY_RANGE}}\n");
    ASSERT_EQ(segment->inactiveEnemies.Count(), 1);
    EXPECT_EQ(segment->inactiveEnemies[0]->object->Position().x, 3000);
}

TEST_F(FlightTest, TheSegmentIsForgottenWithItsScene) {
    Fly();
    ASSERT_TRUE(HXSchmupManager::current);
    // The pointer to the current segment is static and so outlives a stage; unless it is cleared,
    // it would still name the segment of the stage just left.
    LoadStage(kHeroOnFloor);
    EXPECT_FALSE(HXSchmupManager::current);
}

TEST_F(FlightTest, AimedShotsWaitForTheShipAndTheView) {
    Fly();
    EXPECT_FALSE(segment->ShootAtPlayer({500, -100}, 3)) << "no ship has flown in yet";
    Board();
    // Taken after boarding, as the view has moved on by then. No frame is stepped between here and
    // the shots, so it holds for all of them.
    const Vec2 view = segment->ProxyPosition();
    EXPECT_TRUE(segment->ShootAtPlayer(view + Vec2(200, 0), 3));
    EXPECT_FALSE(segment->ShootAtPlayer(view + Vec2(360, 0), 3)) << "the edge of the view is outside it";
    // A shot at a given angle needs no target, and is not held back by the view: 900 px is far
    // outside it.
    EXPECT_TRUE(segment->ShootAtAngle(view + Vec2(900, 0), 3, 180)) << "from anywhere";
}

TEST_F(FlightTest, TheAirshipsSmallGunFiresOnlyIntoTheView) {
    struct Case {
        float ahead;  ///< Of the middle of the view.
        bool fires;
    };
    for (const Case test : {Case{200, true}, Case{900, false}}) {
        // The cannon stands at 600 or at 1300, and the view starts at 400. Doubled braces come out
        // of fmt as single ones.
        Fly(fmt::format("- {{template: ASCannon Tiny, at: [{}, -100], angle: 180}}\n", 400 + test.ahead),
            "{position: [400, -100], speed: 0}, {position: [20400, -100]}");
        StepSeconds(4);
        EXPECT_EQ(CountActive<ASCannonLaser>() > 0, test.fires) << test.ahead << " px ahead";
    }
}

TEST_F(FlightTest, AReusedShotCarriesNothingOfItsLastUser) {
    Fly();
    Board();
    // As many rounds as the pool has shots, so that the bolt below gets a used one whether the
    // pool hands out the latest or the oldest first.
    for (int i = 0; i < ProjectileBasic::kPoolSize; ++i) {
        const Ref<ProjectileBasic> shot = ProjectileBasic::Spawn(0, 0);
        shot->attackPower = 0;
        shot->destroyOnHit = false;
        shot->ignoreTerrain = true;
        // Bound to the ship. If it stayed on the shot, an enemy's explosion would call the ship's
        // handler.
        shot->onExplodeAction = {ship.Get(), &PlayerShip::ProjectileExplode};
        shot->Despawn();
    }
    const Ref<ProjectileBasic> bolt = segment->SpawnProjectile(segment->ProxyPosition(), {-3, 0});
    EXPECT_EQ(bolt->attackPower, Projectile::kDefaultPower);
    EXPECT_TRUE(bolt->destroyOnHit);
    EXPECT_FALSE(bolt->ignoreTerrain);
    // Exploding the bolt is what would set off a handler left behind; the fields checked above
    // would not reveal it.
    bolt->CreateExplosion();
    EXPECT_EQ(CountActive<FireworkExplosion>(), 0) << "the ship's fireworks went off for an enemy's shot";
}

TEST_F(FlightTest, AZoneThatAnEarlierRunHadSeenWaitsForTheShip) {
    // Set before the stage is loaded, so that the zone finds itself already seen when it starts.
    HXSaveManager::activatedDialogZones[3] = true;
    LoadStage(fmt::format("{}{}", kHeroOnFloor, R"(
- {name: Zone, at: [1200, -100], PlayerDialogZone: {range: [40, 200], zoneID: 3}}
- name: Flight
  template: Schmup Manager
  HXSchmupManager: {nodes: [{position: [400, -100], speed: 300}, {position: [4000, -100]}], dialogZones: [Zone]}
- {template: Player Ship, at: [-200, -100]}
)"));
    const Ref<PlayerDialogZone> zone = FindFirst<PlayerDialogZone>();
    // A zone listed in the segment's dialogZones looks for ships even though its number is marked
    // as seen, and it must not take the ship as in range before it arrives.
    EXPECT_TRUE(zone->checkForShips);
    EXPECT_FALSE(zone->playerInRange);
    StepUntil([&] { return zone->playerInRange; }, 900);
}

}  // namespace
}  // namespace headlong
