#include "game/enemies/turrets/bf_fixed_turret.hpp"
#include "game/enemies/turrets/bf_trooper_turret.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class TurretTest : public PlayerTest {
protected:
    /// Counts the shots of the first burst, and checks each one's speed.
    int FirstBurst(const std::function<bool()>& firing) {
        StepUntil([&] { return CountActive<ProjectileBasic>() > 0; }, 600);
        int shots = 0;
        for (int frame = 0; frame < 120; ++frame) {
            for (ProjectileBasic& shot : ProjectileBasic::Active()) {
                if (seen.insert(&shot).second) {
                    ++shots;
                    EXPECT_NEAR(Length(shot.velocity), 15, 1e-3);
                }
            }
            if (shots > 0 && !firing()) break;
            Step();
        }
        return shots;
    }

    std::set<ProjectileBasic*> seen;
};

TEST_F(TurretTest, TheFixedTurretFiresBurstsOfEightWhateverItsBurstSize) {
    Play(HXCharacterID::ZERIV,
         "- {template: BFFixedTurret, name: Turret, at: [1200, -770], BFFixedTurret: {burstSize: 2}}");
    const Ref<BFFixedTurret> turret = FindObject<BFFixedTurret>("Turret");
    EXPECT_EQ(FirstBurst([&] { return turret->state == &BFFixedTurret::State_Shooting; }), 8);
    EXPECT_EQ(turret->state, &BFFixedTurret::State_Tracking);
}

TEST_F(TurretTest, AnIdleFixedTurretTakesNoHits) {
    Play(HXCharacterID::ZERIV,
         "- {template: BFFixedTurret, name: Turret, at: [1400, -770]}\n- {name: Striker, TestStriker: {}}");
    const Ref<BFFixedTurret> turret = FindObject<BFFixedTurret>("Turret");
    FindObject<TestStriker>("Striker")->Strike(turret->position, 100);
    Step(5);
    EXPECT_EQ(turret->state, &BFFixedTurret::State_Idle);
    EXPECT_EQ(turret->health, 8);
}

TEST_F(TurretTest, TheGunnerFiresBurstsOfSeven) {
    Play(HXCharacterID::ZERIV, "- {template: BFTrooperTurret, name: Turret, at: [1180, -776]}");
    const Ref<BFTrooperTurret> turret = FindObject<BFTrooperTurret>("Turret");
    EXPECT_EQ(FirstBurst([&] { return turret->shootCount != -1; }), 7);
}

TEST_F(TurretTest, ARiderFiresWithItsOwnFactionAndJumpsOutForTwentyTicks) {
    Play(HXCharacterID::ZERIV,
         "- {template: BFTrooperTurret, name: Turret, at: [1040, -776]}\n- {name: Striker, TestStriker: {}}");
    const Ref<BFTrooperTurret> turret = FindObject<BFTrooperTurret>("Turret");
    FindObject<TestStriker>("Striker")->Strike(turret->position, 100);
    StepUntil([&] { return turret->state == &BFTrooperTurret::State_Idle; }, 60);
    player->position = turret->position;
    StepUntil([&] { return turret->state == &BFTrooperTurret::State_Player; }, 60);
    ASSERT_EQ(turret->state, &BFTrooperTurret::State_Player);
    Step();
    EXPECT_EQ(turret->faction, player->faction);
    EXPECT_EQ(player->displayMoveJump, "Dismount");

    seen.clear();
    for (ProjectileBasic& shot : ProjectileBasic::Active()) seen.insert(&shot);
    Hold(kAttack);
    Step(2);
    Release(kAttack);
    int mine = 0;
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        if (seen.contains(&shot)) continue;
        ++mine;
        EXPECT_EQ(shot.faction, player->faction);
    }
    EXPECT_GE(mine, 1);

    Tap(kJump);
    Release(kJump);
    EXPECT_EQ(turret->state, &BFTrooperTurret::State_Idle);
    EXPECT_FLOAT_EQ(player->velocity.y, 12.5f);
    EXPECT_TRUE(player->displayMoveJump.empty());
    EXPECT_FALSE(player->manualCamera);
    // Held on the seat, it may not climb back in before twenty ticks have passed.
    for (int tick = 1; tick < 20; ++tick) {
        player->position = turret->position;
        Step();
        ASSERT_EQ(turret->state, &BFTrooperTurret::State_Idle) << tick;
    }
    player->position = turret->position;
    StepUntil([&] { return turret->state == &BFTrooperTurret::State_Player; }, 3);
    EXPECT_EQ(turret->state, &BFTrooperTurret::State_Player);
}

}  // namespace
}  // namespace headlong
