/*
 * Keeps a hero inside or outside a sniper zone and watches when balls are thrown, where they are
 * aimed and what the screens show. Each test begins with a fresh zone from SetUp, then alternates
 * KeepTheHeroAt with Step. Throws are not reported by the zone: they are inferred from the active
 * projectiles, which Balls filters by their kind of explosion.
 */
#include "game/stage_objects/zl/zl_sniper_zone.hpp"

#include "engine/animation/animator.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/stage/hx_object_pool.hpp"
#include "game/runtime/stage/stage_registry.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

constexpr float kFloor = -800;
constexpr float kZoneX = 3000;  ///< Its middle; it reaches 1000 to either side.

class ZLSniperZoneTest : public PlayerTest {
protected:
    void SetUp() override {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: Zaz Edud Sniper Stretch, at: [{}, {}]}}", kZoneX, kFloor));
        zone = FindObject<ZLSniperZone>("Zone");
    }

    // Called before each step that matters, since it also undoes what the last tick did to the
    // hero: any drift is reset and the health refilled, so a hit cannot end a long run.
    void KeepTheHeroAt(float x) {
        player->position = {x, kFloor + 32};
        player->health = player->healthMax;
    }

    std::vector<Ref<ProjectileBasic>> Balls() const {
        std::vector<Ref<ProjectileBasic>> balls;
        for (ProjectileBasic& ball : ProjectileBasic::Active()) {
            // The projectiles are shared with other shooters; the big explosion is what marks the
            // zone's balls here.
            if (ball.explodeType == HXExplodeType::BIGEXPLOSION) balls.push_back(&ball);
        }
        return balls;
    }

    /// The frames, from now, on which a ball is thrown, while the hero is where `at` says.
    std::vector<int> ThrowsOver(int frames, const std::function<float(int)>& at) {
        std::vector<int> throws;
        size_t flying = Balls().size();
        for (int i = 0; i < frames; ++i) {
            KeepTheHeroAt(at(i));
            Step();
            const size_t now = Balls().size();
            // A rise in the count marks a throw. When a ball bursts the count falls, and that just
            // lowers the number the next frame is compared with.
            if (now > flying) throws.push_back(i);
            flying = now;
        }
        return throws;
    }

    Ref<ZLSniperZone> zone;
};

TEST_F(ZLSniperZoneTest, AHeroWhoStaysIsThrownAtEvery240TicksAndOneWhoComesBackSoonerIsNot) {
    // Three throws 240 apart span 480 frames, so the first has to come within the first 120 of the
    // 600.
    const std::vector<int> staying = ThrowsOver(600, [](int) { return kZoneX; });
    ASSERT_EQ(staying.size(), 3u);
    EXPECT_EQ(staying[1] - staying[0], 240);
    EXPECT_EQ(staying[2] - staying[1], 240);

    // Out and back within the cycle: the next throw keeps its time.
    const std::vector<int> hopping =
        ThrowsOver(480, [](int i) { return i % 100 < 50 ? kZoneX + 2000 : kZoneX; });
    ASSERT_FALSE(hopping.empty());
    // A throw may come later than 240 frames, as the hero can be outside when it falls due, but
    // never sooner.
    for (size_t i = 1; i < hopping.size(); ++i) EXPECT_GE(hopping[i] - hopping[i - 1], 240);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// The edge itself is outside.
TEST_F(ZLSniperZoneTest, AHeroOnTheEdgeIsOutside) {
    // The edge itself, then one pixel inside it.
    for (const float x : {zone->edgeRight, zone->edgeRight - 1}) {
        KeepTheHeroAt(x);
        Step();
        // Placed again, so that the second tick also sees the hero at exactly this x.
        KeepTheHeroAt(x);
        Step();
        EXPECT_EQ(zone->playerInRange, x < zone->edgeRight);
    }
}

// It follows the hero, even one who leaves, until it locks; the ball bursts there, wherever the hero has
// gone.
TEST_F(ZLSniperZoneTest, TheBallBurstsWhereTheCrosshairLockedEvenOnAHeroWhoLeft) {
    KeepTheHeroAt(kZoneX);
    Step();
    ASSERT_TRUE(zone->lockOn.Crosshair()->IsActiveInScene());
    Ref<ProjectileBasic> ball;
    Vec2 locked;
    for (int i = 0; i < 120 && !ball; ++i) {
        // Starts at 3900 and moves 2 a frame, reaching the edge at 4000 after 50 frames, so the
        // crosshair is led outside while still following.
        KeepTheHeroAt(kZoneX + 900 + static_cast<float>(i) * 2);
        Step();
        if (!Balls().empty()) ball = Balls()[0];
        // Updated on each pass up to the one that finds the ball, so it ends as the crosshair's
        // place at the throw.
        locked = zone->lockOn.Position();
    }
    ASSERT_TRUE(ball);
    EXPECT_GT(locked.x, kZoneX + 1000) << "it followed the hero out";
    KeepTheHeroAt(kZoneX - 500);
    // Stops one tick before the ball's timer runs out, while its position can still be read; it
    // may then be up to two ticks of flight from the locked point.
    Step(static_cast<int>(ball->explodeTimer) - 1);
    EXPECT_LT(Distance(ball->position, locked), ZLSniperZone::kBallSpeed * 2);
    // The health was refilled when the hero was moved away, so any loss since then would show.
    EXPECT_EQ(player->health, player->healthMax);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(ZLSniperZoneTest, ItsScreensLightUpForEachThrowAndGoDarkOnceTheyHavePlayed) {
    const Ref<Animator> screen = FindObject<Animator>("Screen B");
    EXPECT_TRUE(screen->IsPlaying("ZL_TV_off"));
    KeepTheHeroAt(kZoneX);
    Step(2);
    EXPECT_TRUE(screen->IsPlaying("ZL_TV_on"));
    EXPECT_TRUE(zone->tvsAreOn);
    StepUntil([&] { return !zone->tvsAreOn; }, 200);
    // The flag clears first; the dark picture is checked a tick later.
    Step();
    EXPECT_TRUE(screen->IsPlaying("ZL_TV_off"));
}

// Pooled shots keep what their last shooter left: a ball must not fly harmless, or stop at the first wall.
TEST_F(ZLSniperZoneTest, ABallFromThePoolIsThrownWithItsOwnPowerWhateverTheLastShotLeft) {
    // Spoils each pooled shot with values a ball must not keep, so whichever copy is drawn, the
    // right ones can only come from the throw itself.
    for (const Ref<HXBaseObject>& copy : StageRegistry::PoolOf(ProjectileBasic::classID)->list) {
        const Ref<ProjectileBasic> shot = copy.As<ProjectileBasic>();
        if (!shot) continue;
        shot->attackPower = 0;
        shot->destroyOnHit = false;
        shot->ignoreTerrain = false;
    }
    std::vector<Ref<ProjectileBasic>> balls;
    for (int i = 0; i < 120 && balls.empty(); ++i) {
        KeepTheHeroAt(kZoneX);
        Step();
        balls = Balls();
    }
    // The loop above stops at the first throw, so exactly one ball is in flight.
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->attackPower, Projectile::kDefaultPower);
    EXPECT_TRUE(balls[0]->destroyOnHit);
    EXPECT_TRUE(balls[0]->ignoreTerrain);
}

}  // namespace
}  // namespace headlong
