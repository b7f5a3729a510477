/*
 * Follows the tower through its cycle of turning, firing a burst and waiting, and through a spell
 * out of view. `PlaceTower` sets it beside the hero, and `NewShotsOf` hands over its fresh shots
 * after a tick, so that their firing ticks and starting places can be read before they fly on.
 */
#include "game/enemies/turrets/tower_cannon.hpp"
#include "engine/animation/animator.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class TowerCannonTest : public PlayerTest {
protected:
    Ref<TowerCannon> PlaceTower(float ahead, std::string_view fields = "") {
        const Ref<TowerCannon> tower = Place<TowerCannon>(
            fmt::format("{{template: TowerCannon, at: [{}, -760]{}}}", kStart.x + ahead, fields));
        HXStage::ValidateStageListPos(tower);
        return tower;
    }
    // A shot counts as new when its address and spawn count have not been met together before; the
    // pair goes into `seen`, so a second call in the same tick returns nothing.
    std::vector<ProjectileBasic*> NewShotsOf(const TowerCannon& tower) {
        std::vector<ProjectileBasic*> fresh;
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject.Get() == &tower && seen.insert({&shot, shot.spawnCount}).second)
                fresh.push_back(&shot);
        }
        return fresh;
    }

    std::set<std::pair<ProjectileBasic*, std::uint32_t>> seen;
};

TEST_F(TowerCannonTest, EachCycleItTurnsAndFiresItsBurstFromTheSpoutOnTheNewSide) {
    Play(HXCharacterID::ZERIV);
    const Ref<TowerCannon> tower =
        PlaceTower(-250, ", TowerCannon: {direction: FACING_LEFT, shotVelocityY: 1}");
    EXPECT_EQ(StepUntil([&] { return tower->state == &TowerCannon::State_Shooting; }, 200), 71);
    // It was placed facing left and has already changed sides when the shooting state is first
    // seen, so the muzzle offset and speed below are those of the right side.
    EXPECT_EQ(tower->direction, FACING_RIGHT);
    EXPECT_TRUE(tower->animator->IsPlaying("Left_Turn")) << "named for the side it turns from";
    std::vector<int> shotTicks;
    for (int tick = 1; tick <= 60 && tower->state == &TowerCannon::State_Shooting; ++tick) {
        Step();
        for (ProjectileBasic* shot : NewShotsOf(*tower)) {
            shotTicks.push_back(tick);
            EXPECT_EQ(Vec2(shot->position), tower->position + Vec2(40, 16));
            // The upward 1 is the `shotVelocityY` given when it was placed.
            EXPECT_EQ(shot->velocity, Vec2(7, 1));
            EXPECT_EQ(shot->damageElementType, HXResources::ELEMENT_WATER);
        }
    }
    // Ticks count from the start of the shooting state: the first shot comes on the 31st, and the
    // others follow 6 ticks apart.
    EXPECT_EQ(shotTicks, (std::vector<int>{31, 37, 43}));
    EXPECT_TRUE(tower->animator->IsPlaying("Right_Shoot"));
    EXPECT_EQ(tower->position, Vec2(kStart.x - 250, -760)) << "fixed, it never moves";
}

TEST_F(TowerCannonTest, WithNoShotsToFireItOnlyTurnsAndOutOfViewItWaits) {
    Play(HXCharacterID::ZERIV);
    const Ref<TowerCannon> tower = PlaceTower(200, ", TowerCannon: {shotsToFire: 0}");
    // Waiting for both sides in turn shows that it goes on turning to and fro, although the hero
    // stays on its left.
    for (const HXDirection side : {FACING_LEFT, FACING_RIGHT}) {
        StepUntil([&] { return tower->direction == side; }, 120);
        StepUntil([&] { return tower->state == &TowerCannon::State_Default; }, 10);
    }
    EXPECT_TRUE(NewShotsOf(*tower).empty());
    tower->position.x = kStart.x + 600;  // out of view, not yet out of its range
    Step();
    // Out of view the timer is held at a fixed value, not stopped where it was, which is why the
    // wait after its return is an exact 16 ticks.
    EXPECT_EQ(tower->shootTimer, TowerCannon::kHeldCycle);
    tower->position.x = kStart.x + 200;
    EXPECT_EQ(StepUntil([&] { return tower->state == &TowerCannon::State_Shooting; }, 60), 16);
}

}  // namespace
}  // namespace headlong
