/*
 * Checks when the spy turret opens for the hero, the timing and places of its two shots, and how
 * its activation mode is lent and given back. PlacePod needs the stage to be playing already,
 * since it measures from the hero, and it switches off patrol so that distances stay as set. The
 * volley test follows one opening from first shot to rest, and the last test breaks a volley off
 * by freezing.
 */
#include "game/enemies/turrets/spy_turretus.hpp"
#include "engine/animation/animator.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class SpyTurretusTest : public PlayerTest {
protected:
    /// A pod at `offset` from the hero, who stands still, that neither sways nor patrols: only its bob moves
    /// it.
    Ref<SpyTurretus> PlacePod(Vec2 offset) {
        const Vec2 at = player->position + offset;
        const Ref<SpyTurretus> pod =
            Place<SpyTurretus>(fmt::format("{{template: SpyTurretus, at: [{}, {}], SpyTurretus: "
                                           "{{patrolWidth: 0, patrolSpeedY: 0, shootTimer: 0}}}}",
                                           at.x, at.y));
        HXStage::ValidateStageListPos(pod);
        return pod;
    }
    /// Where each shot that `pod` has fired since the last call is, told apart from earlier uses of its copy.
    std::vector<Vec2> NewShotsOf(const SpyTurretus& pod) {
        std::vector<Vec2> fresh;
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            // The position is the one at the time of the call, so a caller has to ask after every
            // step to catch a shot where it first appears. Each firing is returned once and is
            // then spent.
            if (shot.parentObject.Get() == &pod && seen.insert({&shot, shot.spawnCount}).second)
                fresh.push_back(Vec2(shot.position));
        }
        return fresh;
    }

    std::set<std::pair<ProjectileBasic*, std::uint32_t>> seen;
};

TEST_F(SpyTurretusTest, OpensOnlyForAHeroStrictlyLevelWithItAndNear) {
    struct Case {
        Vec2 offset;
        bool opens;
    };
    // Pairs on both sides of each limit: 249 across opens and 250 does not, 19.5 up opens and 20
    // does not. The negative offsets check that left and below follow the same limits.
    for (const Case& c : {Case{{249, 0}, true}, Case{{250, 0}, false}, Case{{-249, 0}, true},
                          Case{{100, 19.5f}, true}, Case{{100, 20}, false}, Case{{100, -20}, false}}) {
        SCOPED_TRACE(fmt::format("{} {}", c.offset.x, c.offset.y));
        // Each case gets a stage of its own, so no pod from an earlier case is left in it.
        Play(HXCharacterID::ZERIV);
        const Ref<SpyTurretus> pod = PlacePod(c.offset);
        bool opened = false;
        for (int frame = 0; frame < 60 && !opened; ++frame) {
            Step();
            opened = pod->state == &SpyTurretus::State_Shooting;
        }
        EXPECT_EQ(opened, c.opens);
    }
}

TEST_F(SpyTurretusTest, AVolleyFiresFrontThenRearHoldingItsLineAndShutsAwake) {
    Play(HXCharacterID::ZERIV);
    const Ref<SpyTurretus> pod = PlacePod({-200, 0});
    StepUntil([&] { return pod->state == &SpyTurretus::State_Shooting; }, 60);
    EXPECT_EQ(pod->activationMode, ALWAYS_ACTIVE);
    // The pod stands 200 to the left of the hero, so facing him means facing right.
    EXPECT_EQ(pod->direction, FACING_RIGHT);
    // Its height as it opens; the exact comparison after the volley shows that the bob stood still
    // throughout.
    const float line = pod->actualY;
    std::vector<Vec2> shots;
    // The condition stores each step's shots, so when the wait ends `shots` holds the ones that
    // ended it. StepUntil gives the ticks it took: 23 to the first shot, 18 more to the second and
    // 21 more to shutting, 62 in all.
    EXPECT_EQ(StepUntil([&] { return !(shots = NewShotsOf(*pod)).empty(); }, 60), 23);
    ASSERT_EQ(shots.size(), 1u);
    // The front shot is seen 60 to the right of the pod and the rear one 16, both with the same 32
    // added to their starting points.
    EXPECT_FLOAT_EQ(shots[0].x, pod->position.x + 28 + 32);
    EXPECT_EQ(StepUntil([&] { return !(shots = NewShotsOf(*pod)).empty(); }, 60), 18);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0].x, pod->position.x - 16 + 32);
    EXPECT_EQ(StepUntil([&] { return pod->state == &SpyTurretus::State_Default; }, 60), 21);
    EXPECT_EQ(pod->actualY, line);
    EXPECT_TRUE(pod->animator->IsPlaying("Close"));
    EXPECT_EQ(pod->activationMode, ALWAYS_ACTIVE) << "awake until it has shut and rested";
    pod->targetSensitivity = 0;  // so that it sees no one to open for again
    // The mode it was placed with comes back 30 ticks after it has shut, not at the moment of
    // closing.
    EXPECT_EQ(StepUntil([&] { return pod->activationMode == XY_RANGE; }, 60), 30);
    EXPECT_FALSE(pod->shootingActivationModeOn);
}

TEST_F(SpyTurretusTest, FrozenInAVolleyItGetsItsOwnActivationBackAtOnce) {
    Play(HXCharacterID::ZERIV, "- {name: Striker, TestStriker: {}}");
    const Ref<SpyTurretus> pod = PlacePod({150, 0});
    StepUntil([&] { return pod->state == &SpyTurretus::State_Shooting; }, 60);
    FindObject<TestStriker>("Striker")->Freeze(pod->position);
    // Two steps are far fewer than the 30 ticks of rest after a full volley, so the mode must be
    // given back by the freeze itself.
    Step(2);
    EXPECT_EQ(pod->state, &EnemyBase::State_Frozen);
    EXPECT_EQ(pod->activationMode, XY_RANGE);
    EXPECT_FALSE(pod->shootingActivationModeOn);
}

}  // namespace
}  // namespace headlong
