#include <optional>

#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/shooter_test.hpp"

namespace headlong {
namespace {

class PlayerShipTest : public ShooterTest {
protected:
    /// An enemy shot that lands on the ship in the next frame.
    void ShootAtShip() { segment->SpawnProjectile(Vec2(ship->weakPoint->object->Position()), {}); }

    void StepUntilDown() {
        StepUntil([&] {
            return ship->state == &PlayerShip::State_Null || ship->state == &PlayerShip::State_Revive;
        });
    }
};

TEST_F(PlayerShipTest, HeldAttackFiresBurstsOfFive) {
    Fly();
    Board();
    const auto ownShots = [] {
        int count = 0;
        for (const ProjectileBasic& shot : ProjectileBasic::Active()) count += shot.faction == "Player";
        return count;
    };
    Hold(kAttack);
    std::vector<int> firedOn;
    for (int frame = 0, before = ownShots(); frame < 40; ++frame) {
        Step();
        if (const int now = ownShots(); now > before) {
            firedOn.push_back(frame);
            before = now;
        }
    }
    // Every fourth frame at 60 a second, then a rest of a quarter of a second and a tick, since the timer
    // is not run below nothing.
    EXPECT_EQ(firedOn, (std::vector<int>{0, 4, 8, 12, 16, 32, 36}));
}

// At either end of its reach the whole ship, nose and flame, is in the camera's view.
TEST_F(PlayerShipTest, ItsReachKeepsTheWholeShipInView) {
    Fly();
    Board();
    const Ref<SpriteRenderer> picture = ship->object->Get<SpriteRenderer>();
    const Ref<HXCamera> camera = HXCamera::stageCamera;
    for (const KeyCode way : {KeyCode::RightArrow, KeyCode::LeftArrow}) {
        Hold(way);
        StepSeconds(3);
        Release(way);
        const float middle = segment->ProxyPosition().x;  // The camera follows the view.
        const Rect drawn = picture->Bounds();
        EXPECT_GE(drawn.min.x, middle - camera->xSize / 2) << "the flame is cut off";
        EXPECT_LE(drawn.max.x, middle + camera->xSize / 2) << "the nose is cut off";
    }
}

// Jump, attack and special all fire, so the guide names the cannons once and shows the other keys idle.
TEST_F(PlayerShipTest, TheMoveGuideNamesTheCannonsOnce) {
    Fly();
    Board();
    Step();
    EXPECT_EQ(hero->displayMoveAttack, "Cannons");
    for (const std::string* idle :
         {&hero->displayMoveJump, &hero->displayMoveSpecial, &hero->displayMoveGuard})
        EXPECT_EQ(*idle, "-");
}

TEST_F(PlayerShipTest, EachHitCostsOnePetalHoweverManyLandAtOnceAndHoweverHard) {
    // A weak point that one enemy shot would empty, which would then take no more hits.
    Fly("", kStraight);
    ship->weakPoint->health = ship->weakPoint->initialHealth = Projectile::kDefaultPower;
    ship->weakPoint->cannotBeKilled = false;
    ship->Begin();
    Board();
    const float full = hero->health;
    ShootAtShip();
    ShootAtShip();
    Step(3);
    EXPECT_EQ(hero->health, full - 1);
    Step(PlayerShip::kHitInvincibility);
    ShootAtShip();
    Step(3);
    EXPECT_EQ(hero->health, full - 2) << "the weak point has been knocked out for good";
}

TEST_F(PlayerShipTest, WhileASceneHasTheHeroOutOfPlayTheShipHoldsFireAndIsNotHurt) {
    Fly();
    Board();
    const float full = hero->health;
    hero->activationMode = NEVER_ACTIVE;
    hero->object->SetActive(false);
    Hold(kAttack);
    ShootAtShip();
    Step(40);
    EXPECT_EQ(hero->health, full);
    for (const ProjectileBasic& shot : ProjectileBasic::Active()) EXPECT_NE(shot.faction, "Player");
}

TEST_F(PlayerShipTest, AMirroredScaledHullIsWhereItsColliderIs) {
    struct Case {
        float
            hullOffset;  ///< From the ship; the collider lies 120 px back towards it, the way it is flipped.
        bool crashes;
    };
    for (const Case test : {Case{120, true}, Case{-120, false}}) {
        Fly();
        Board();
        const float full = hero->health;
        const Vec2 at = ship->position + Vec2(test.hullOffset, 0);
        Place(fmt::format(
            "{{at: [{}, {}], scale: [-2, 1], layer: 9, BoxCollider: {{size: [40, 40], offset: [60, 0]}}, "
            "SchmupDamageTerrain: }}",
            at.x, at.y));
        Step(3);
        EXPECT_EQ(hero->health < full, test.crashes) << "a hull placed " << test.hullOffset << " px away";
    }
}

TEST_F(PlayerShipTest, AHullThrowsTheShipBackOutAndItsInvincibilityLetsItGetClear) {
    Fly();
    Board();
    const float full = hero->health;
    // A wall that rides the view 150 px ahead, as a boss's carapace does once the view stops.
    const Ref<Object> wall = Place(
        fmt::format("{{at: [{}, {}], layer: 9, BoxCollider: {{size: [40, 400]}}, SchmupDamageTerrain: }}",
                    ship->position.x + 150, ship->position.y));
    wall->SetParent(segment->cameraProxy);
    const auto deepestInside = [&](int frames) {
        float deepest = -1000;
        for (int i = 0; i < frames; ++i) {
            Step();
            const float shipRight =
                ship->weakPoint->object->Position().x + ship->weakPoint->hbWeakpoint.right;
            deepest = Max(deepest, shipRight - (wall->Position().x - 20));
        }
        return deepest;
    };

    Hold(KeyCode::RightArrow);
    const int toCrash = StepUntil([&] { return hero->health < full; }, 120);
    ASSERT_LT(toCrash, 120) << "the ship never reached the wall";
    // Held into it, it is thrown back out as it is hurt, and never gets inside.
    EXPECT_LT(deepestInside(PlayerShip::kRecoilTicks), 0);
    EXPECT_EQ(hero->health, full - 1);
    Release(KeyCode::RightArrow);
    // Let go within the hurt's invincibility, the ship is clear and takes no further hit.
    EXPECT_LT(deepestInside(120), 0);
    EXPECT_EQ(hero->health, full - 1);
}

TEST_F(PlayerShipTest, AKeelComingInAtTheShipsHeightHurtsItOnceAndPutsItOverOrUnder) {
    // The flight at three times the speed and a tender's keel coming in at the ship's height, with the stick
    // let go, or held back so that the ship waits at the back of its reach, whence it cannot be thrown back.
    for (const std::optional<KeyCode> held : {std::optional<KeyCode>(), std::optional(KeyCode::LeftArrow)}) {
        Fly("", "{position: [400, -100], speed: 520}, {position: [20400, -100]}");
        Board();
        if (held) Hold(*held);
        const float full = hero->health;
        const Ref<Object> keel = Place(
            fmt::format("{{at: [{}, {}], layer: 9, BoxCollider: {{size: [480, 36]}}, SchmupDamageTerrain: }}",
                        ship->position.x + 600, ship->position.y));
        bool everInside = false;
        for (int frame = 0; frame < 200; ++frame) {
            Step();
            const Vec2 at(ship->weakPoint->object->Position());
            const float keelLeft = keel->Position().x - 240;
            everInside |=
                at.x > keelLeft + 30 && at.x < keelLeft + 480 && Abs(at.y - keel->Position().y) < 18;
        }
        EXPECT_EQ(hero->health, full - 1) << (held ? "held back" : "let go");
        EXPECT_FALSE(everInside) << (held ? "held back" : "let go");
        if (held) Release(*held);
    }
}

TEST_F(PlayerShipTest, ItsShotsBurstIntoSparksThatRideTheViewOnAHull) {
    Fly();
    Board();
    Place(fmt::format("{{at: [{}, {}], layer: 8, BoxCollider: {{size: [20, 200]}}}}", ship->position.x + 250,
                      ship->position.y));
    Tap(kAttack);
    const int frames = StepUntil([] { return CountActive<FireworkExplosion>() > 0; }, 60);
    EXPECT_LT(frames, 30);
    EXPECT_EQ(CountActive<FireworkExplosion>(), 4);
    for (const FireworkExplosion& spark : FireworkExplosion::Active())
        EXPECT_EQ(spark.object->Parent(), segment->cameraProxy);
}

TEST_F(PlayerShipTest, AShipShotDownFliesBackWholeOnALifeAndTheLastLifeEndsTheFlight) {
    Fly();
    Board();
    hero->lives = 1;
    hero->health = 0;
    ShootAtShip();
    StepUntilDown();
    EXPECT_EQ(hero->lives, 0);
    EXPECT_EQ(hero->health, hero->healthMax) << "a new ship has every petal";
    StepUntil([&] { return ship->state == &PlayerShip::State_Moving; });
    EXPECT_TRUE(ship->weakPoint->hbWeakpoint.enabled);

    hero->health = 0;
    Step(PlayerShip::kReturnInvincibility);
    ShootAtShip();
    StepUntil([&] { return ship->state == &PlayerShip::State_Null; });
    EXPECT_FALSE(ship->targetPlayer);
    EXPECT_TRUE(hero->IsKOdUnrecoverably());
}

TEST_F(PlayerShipTest, OnlyTheHeroAboardIsHidden) {
    Fly("- {template: Vadod, name: Second Hero, at: [600, -260]}\n");
    Board();
    const Array<Ref<HXPlayer>> heroes = FindAll<HXPlayer>();
    ASSERT_EQ(heroes.Count(), 2);
    int hidden = 0;
    for (const Ref<HXPlayer>& each : heroes) {
        const bool isHidden = !each->hbTouch.enabled || each->render->color == Color{0, 0, 0, 1};
        hidden += isHidden;
        EXPECT_EQ(isHidden, each == ship->targetPlayer);
    }
    EXPECT_EQ(hidden, 1);
}

}  // namespace
}  // namespace headlong
