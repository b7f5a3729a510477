/*
 * Measures how long visual effects live and what they leave behind, in a stage that has nothing
 * but a strip of ground. Most tests spawn an effect at one fixed spot and count the ticks until
 * its reference turns empty. Effects come from pools of fixed size, so a copy that is used again
 * must behave like a fresh one, and comparing its lifetime with the first shows whether anything
 * was left over from its earlier use.
 */
#include "engine/content/value_type.hpp"
#include "game/items/effects/confetti.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/ember.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/falling_leaf.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/items/effects/hx_explode_type.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/effects/spark.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/effects/vapor.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/effects/white_flash.hpp"
#include "game/lighting/sprite_ghost.hpp"
#include "game/runtime/stage_object.hpp"
#include "support/stage_test.hpp"
#include "support/test_player.hpp"

namespace headlong {
namespace {

class EffectsTest : public StageTest {
protected:
    EffectsTest() {
        // The ground's surface is at -300, which leaves 100 of free fall below kSpot.
        LoadStage("- {template: Earth Terrain, at: [0, -300], PathTerrain: {path: 'by 640 0, fill -100'}}");
    }

    /// Spawns one, and returns how many frames it lives.
    template <class Effect>
    int LifeOf(std::function<void(Effect&)> prepare = [](Effect&) {}) {
        const SpawnRef<Effect> effect = Effect::Spawn(kSpot);
        // Runs before the first step, so whatever it sets applies to the effect's whole life.
        prepare(*effect);
        return StepUntil([&] { return !effect; }, 400);
    }

    /// Once every copy of the pool has been used, one still plays as long as the first did.
    template <class Effect>
    void ExpectPlaysFullyWhenReused() {
        // Names the effect in a failure message, as the same lines check all of them.
        SCOPED_TRACE(typeid(Effect).name());
        const int firstLife = LifeOf<Effect>();
        EXPECT_GT(firstLife, 5);
        // Spawning as many as the pool holds leaves no unused copy, so the one measured at the end
        // has certainly been played before.
        for (int i = 0; i < Effect::kPoolSize; ++i) Effect::Spawn(kSpot);
        // Waits until all of those have ended; any that were still active would show that some
        // copy outlives the first.
        Step(firstLife + 2);
        EXPECT_EQ(CountActive<Effect>(), 0);
        EXPECT_EQ(LifeOf<Effect>(), firstLife);
    }

    template <class... Effects>
    void ExpectEachPlaysFullyWhenReused() {
        (ExpectPlaysFullyWhenReused<Effects>(), ...);
    }

    static constexpr Vec2 kSpot{200, -200};
};

TEST_F(EffectsTest, EveryOneShotReturnsToItsPoolAndPlaysFullyWhenReused) {
    ExpectEachPlaysFullyWhenReused<HitSpark, HitBlock, GuardFlash, Sparkle, WhiteBurst, Spark, Dust,
                                   MovementDust, Ember, VaporCloud, VaporRing, Explosion, ShapedExplosion,
                                   SmokeBlast, FireworkExplosion, ShadeTrail, WhiteFlash>();
    // Each element has its own look, and none may cut the burst short.
    for (int element = 0; element < 5; ++element)
        EXPECT_GT(LifeOf<WhiteBurst>([&](WhiteBurst& burst) { burst.SetType(BurstOfElement(element)); }), 5);
    EXPECT_GT(LifeOf<Sparkle>([](Sparkle& sparkle) { sparkle.Restart("SparkleSmall"); }), 5);
}

TEST_F(EffectsTest, AnchoredDustStaysWhereItWasSpawnedTurnedAsItsParentWas) {
    const auto parent = Place<TestPlayer>("{at: [200, -200], TestPlayer: {useRotation: true, angle: 90}}");
    // The offset (0, -32) turned by the parent's 90 degrees becomes (32, 0), which puts the dust
    // at (232, -200). The half pixels in at don't show in the result, and neither does the
    // parent's later move and turn.
    const Ref<Dust> dust = Dust::Blow({.at = {200.5f, -199.5f}, .anchor = parent.Get(), .offset = {0, -32}});
    Step();
    parent->position.x += 100;
    parent->angle = 180;
    Step();
    EXPECT_EQ(dust->position, Vec2(232, -200));
}

TEST_F(EffectsTest, DebrisEndsInSmokeOnTheGroundAndSilentlyOutsideTheStage) {
    const auto thrownFrom = [&](Vec2 at) {
        // Forgets the sounds of the throw before, so that each one is heard alone.
        soundsPlayed.clear();
        const SpawnRef<Debris> debris = Debris::Throw(at, {0, 4}, nullptr);
        return StepUntil([&] { return !debris; });
    };
    EXPECT_LT(thrownFrom(kSpot), 40);
    EXPECT_EQ(CountActive<SmokeBlast>(), 1);
    EXPECT_EQ(soundsPlayed.size(), 1u);

    // At x -50 there is no ground below, so the piece lives about 121 ticks and ends without a
    // sound.
    EXPECT_NEAR(thrownFrom({-50, -200}), 121, 1);
    EXPECT_THAT(soundsPlayed, testing::IsEmpty());
}

TEST_F(EffectsTest, GlassOutlastsItsFirstTenTicksInsideTerrainAndSolidDebrisComesToRest) {
    // Starts 5 below the surface. Shards are spared by the terrain for ten ticks, so this one ends
    // on about the eleventh instead of at once.
    const SpawnRef<Glass> shard = Glass::Throw({200, -305}, {}, nullptr, -0.01f);
    EXPECT_NEAR(StepUntil([&] { return !shard; }), 11, 1);
    EXPECT_EQ(CountActive<Dust>(), 1);

    const Ref<DebrisSolid> piece = DebrisSolid::Spawn(kSpot);
    piece->velocity = {3, 4};
    // Ninety ticks are enough for it to fall and settle; the next 30 must not move it at all.
    Step(90);
    const Vec2 restingPlace = piece->position;
    Step(30);
    EXPECT_TRUE(piece->onGround);
    EXPECT_EQ(piece->position, restingPlace);
}

TEST_F(EffectsTest, TimedEffectsLastAsLongAsTheyAreToldAndAShadeLeavesTheView) {
    EXPECT_NEAR(LifeOf<FallingLeaf>([](FallingLeaf& leaf) { leaf.duration = 70; }), 70, 1);
    // The same duration of 70 shrinks to 10 when hardSlow is set.
    EXPECT_NEAR(LifeOf<FallingLeaf>([](FallingLeaf& leaf) { leaf.duration = 70, leaf.hardSlow = true; }), 10,
                1);
    // A life of 0.2 seconds is 12 ticks at 60 a second.
    EXPECT_NEAR(
        LifeOf<SpriteGhost>([](SpriteGhost& ghost) { ghost.SetUp(nullptr, kWhite, kClear, 0.2f, 0); }), 12,
        1);
    // Three phases of 25, 30 and 50 ticks add up to 105.
    EXPECT_NEAR(LifeOf<WhiteFlash>(), 25 + 30 + 50, 3);
    EXPECT_GT(LifeOf<Shade>(), 25);
    EXPECT_GT(CountActive<ShadeTrail>(), 0);

    const Ref<Object> pillar = Place("{template: BossExplosion, at: [200, -200]}");
    EXPECT_NEAR(StepUntil([&] { return !pillar; }), 81, 1);
}

TEST_F(EffectsTest, ConfettiFansOutEachPieceFurtherRoundAndFasterAndFlyFaster) {
    const Color pink{1, 0.4f, 0.7f, 1};
    ConfettiBurst(kSpot, 16, nullptr, pink);
    ASSERT_EQ(CountActive<FallingLeaf>(), 16);
    float lastSpeed = 0;
    for (FallingLeaf& leaf : FallingLeaf::Active()) {
        // No step has run since the burst, so the pieces are still where they were spawned, one
        // pixel further out for each. The distance from kSpot therefore tells which piece this is,
        // whatever order the pool returns them in.
        const int place = static_cast<int>(std::round(Length(leaf.position - kSpot)));
        SCOPED_TRACE(place);
        EXPECT_GE(leaf.duration, 50);
        EXPECT_LE(leaf.duration, 100);
        EXPECT_EQ(leaf.leafColor, pink);
        // Piece 0 lies on the spot itself and is left out of the checks on speed and direction.
        if (place == 0) continue;
        EXPECT_NEAR(Length(leaf.floatingSpeed), 8 + place / 8.0f, 0.01f);
        // Each piece is turned 55 degrees further than the last: piece 2 flies at 110 degrees with
        // a speed of 8.25. A dot product of 1 means that the directions agree, even past a full
        // turn.
        EXPECT_NEAR(Dot(Normalized(leaf.floatingSpeed), Direction(55.0f * place)), 1, 0.001f);
        lastSpeed = std::max(lastSpeed, Length(leaf.floatingSpeed));
    }
    // Piece 15 is the fastest, at 9.875. Finding it shows that the pieces really were spread out
    // to the last place, and not skipped by the loop.
    EXPECT_NEAR(lastSpeed, 8 + 15 / 8.0f, 0.01f);
}

}  // namespace

}  // namespace headlong
