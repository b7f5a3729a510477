/*
 * Drives a placed grave through its whole cycle, sunk, risen and firing, then sunk again, in steps
 * of one tick. `PlaceGrave` builds the object from a line of stage content, and `ShotOf` finds its
 * shell by the shot's parent. The tick counts run on from one wait to the next, so an extra `Step`
 * between them would shift the later expectations.
 */
#include "game/enemies/turrets/tombstone_turretus.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class TombstoneTurretusTest : public PlayerTest {
protected:
    // `fields` is pasted in straight after the position, so it has to begin with a comma.
    Ref<TombstoneTurretus> PlaceGrave(float ahead, std::string_view fields = "") {
        const Ref<TombstoneTurretus> grave = Place<TombstoneTurretus>(
            fmt::format("{{template: TombstoneTurretus, at: [{}, -770]{}}}", kStart.x + ahead, fields));
        HXStage::ValidateStageListPos(grave);
        return grave;
    }
    Ref<ProjectileBasic> ShotOf(const TombstoneTurretus& grave) {
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject.Get() == &grave) return Ref<ProjectileBasic>(&shot);
        }
        // An empty `Ref` converts to false, which lets the tests wait on `bool(ShotOf(...))`.
        return {};
    }
};

TEST_F(TombstoneTurretusTest, SunkItTakesNoBlowsAndWaitsForAHeroWithinItsReach) {
    Play(HXCharacterID::ZERIV, "- {name: Striker, TestStriker: {}}");
    const Ref<TombstoneTurretus> grave = PlaceGrave(260);
    const Ref<TestStriker> striker = FindObject<TestStriker>("Striker");
    Step(60);
    EXPECT_EQ(grave->state, &TombstoneTurretus::State_Default);
    EXPECT_EQ(grave->position, grave->start + Vec2(0, -44));
    striker->Strike(grave->position, 5);
    Step(2);
    EXPECT_EQ(grave->health, 3);
    EXPECT_EQ(grave->state, &TombstoneTurretus::State_Default);
    // `start` moves along with `position` because the grave's place is reckoned from `start`; 260
    // ahead was beyond its reach, while 150 wakes it on the next tick.
    grave->start.x = grave->position.x = kStart.x + 150;
    Step();
    EXPECT_EQ(grave->state, &TombstoneTurretus::State_Shooting);
    EXPECT_EQ(grave->direction, FACING_LEFT);
}

TEST_F(TombstoneTurretusTest, RisenItLobsOneShellFromOverItsShoulderAndSinksBack) {
    Play(HXCharacterID::ZERIV);
    // Without an offset it is up at once.
    const Ref<TombstoneTurretus> grave = PlaceGrave(150, ", TombstoneTurretus: {groundOffset: [0, 0]}");
    StepUntil([&] { return grave->state == &TombstoneTurretus::State_Shooting; }, 30);
    Step();
    EXPECT_EQ(grave->movementTimer, 1);
    EXPECT_EQ(grave->position, grave->start);
    // One tick has already gone by in `Step`, so the shell leaves on the 32nd tick after the wait
    // for the shooting state ended.
    EXPECT_EQ(StepUntil([&] { return bool(ShotOf(*grave)); }, 60), 31);
    const Ref<ProjectileBasic> shot = ShotOf(*grave);
    EXPECT_EQ(Vec2(shot->position), grave->start + Vec2(8, 20)) << "facing left, 8 behind it";
    EXPECT_EQ(shot->velocity, Vec2(-7, 6));
    EXPECT_EQ(StepUntil([&] { return grave->state == &TombstoneTurretus::State_Default; }, 60), 31);
    EXPECT_EQ(grave->shootTimer, TombstoneTurretus::kSunkRest);
}

}  // namespace
}  // namespace headlong
