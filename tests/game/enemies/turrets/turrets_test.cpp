/*
 * Plays short scenes with fixed, manned, sliding, growing and muzzle-armoured turrets, and checks
 * their bursts, their resistance to blows and what they leave behind. Scenes are written as
 * content and their objects looked up by name; a `TestStriker` deals blows and freezes at chosen
 * points. Shots are counted in two ways: `FirstBurst` goes by address over one burst, while
 * `NewShotsOf` goes by owner and spawn count, so that it can be called tick after tick. Both keep
 * what they have met in the fixture, so their results depend on earlier calls.
 */
#include <algorithm>

#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/enemies/turrets/bf_fixed_turret.hpp"
#include "game/enemies/turrets/bf_trooper_turret.hpp"
#include "game/enemies/turrets/blast_cone.hpp"
#include "game/enemies/turrets/bonespitter.hpp"
#include "game/enemies/turrets/boom_beth.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class TurretTest : public PlayerTest {
protected:
    /// Counts the shots of the first burst, and checks each one's speed.
    int FirstBurst(const std::function<bool()>& firing) {
        // Shots of any owner end this wait and are counted below, so the scene should hold a
        // single shooter.
        StepUntil([&] { return CountActive<ProjectileBasic>() > 0; }, 600);
        int shots = 0;
        for (int frame = 0; frame < 120; ++frame) {
            for (ProjectileBasic& shot : ProjectileBasic::Active()) {
                // Copies are told apart by address alone, which holds as long as none is used
                // twice within the 120 frames.
                if (seen.insert(&shot).second) {
                    ++shots;
                    EXPECT_NEAR(Length(shot.velocity), 15, 1e-3);
                }
            }
            // Shots are counted before this check, so one that appears on the very tick the firing
            // ends still belongs to the burst.
            if (shots > 0 && !firing()) break;
            Step();
        }
        return shots;
    }

    /// The shots that `owner` has fired since the last call, told apart from earlier uses of their copies.
    std::vector<ProjectileBasic*> NewShotsOf(const HXBaseObject& owner) {
        std::vector<ProjectileBasic*> fresh;
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject.Get() == &owner && spawns.insert({&shot, shot.spawnCount}).second)
                fresh.push_back(&shot);
        }
        return fresh;
    }

    // Addresses met by `FirstBurst`; the rider test also fills it by hand to mark shots already in
    // flight.
    std::set<ProjectileBasic*> seen;
    std::set<std::pair<ProjectileBasic*, std::uint32_t>> spawns;
};

// `burstSize` is set to 2 so that a count of eight cannot have come from it.
TEST_F(TurretTest, TheFixedTurretFiresBurstsOfEightWhateverItsBurstSize) {
    Play(HXCharacterID::ZERIV,
         "- {template: BFFixedTurret, name: Turret, at: [1200, -770], BFFixedTurret: {burstSize: 2}}");
    const Ref<BFFixedTurret> turret = FindObject<BFFixedTurret>("Turret");
    EXPECT_EQ(FirstBurst([&] { return turret->state == &BFFixedTurret::State_Shooting; }), 8);
    EXPECT_EQ(turret->state, &BFFixedTurret::State_Tracking);
}

// At 1400 the turret is still idle, where the ones at 1200 wake up; a blow of 100 against a health
// of 8 would otherwise finish it.
TEST_F(TurretTest, AnIdleFixedTurretTakesNoHits) {
    Play(HXCharacterID::ZERIV,
         "- {template: BFFixedTurret, name: Turret, at: [1400, -770]}\n- {name: Striker, TestStriker: {}}");
    const Ref<BFFixedTurret> turret = FindObject<BFFixedTurret>("Turret");
    FindObject<TestStriker>("Striker")->Strike(turret->position, 100);
    Step(5);
    EXPECT_EQ(turret->state, &BFFixedTurret::State_Idle);
    EXPECT_EQ(turret->health, 8);
}

TEST_F(TurretTest, ABeatenFixedTurretBlowsUpAndClosesForGoodWithoutACore) {
    Play(HXCharacterID::ZERIV,
         "- {template: BFFixedTurret, name: Turret, at: [1200, -770]}\n- {name: Striker, TestStriker: {}}");
    const Ref<BFFixedTurret> turret = FindObject<BFFixedTurret>("Turret");
    // It has to be awake before the blow, since an idle one takes no damage.
    StepUntil([&] { return turret->canTrack; });
    ASSERT_NE(turret->state, &BFFixedTurret::State_Idle);
    FindObject<TestStriker>("Striker")->Strike(turret->position, 100);
    StepUntil([&] { return turret->state == &BFFixedTurret::State_Off; }, 30);
    ASSERT_EQ(turret->state, &BFFixedTurret::State_Off);

    // The pieces leave in a column, one 16 pixels above the other.
    std::vector<float> heights;
    for (Debris& piece : Debris::Active()) heights.push_back(piece.position.y - turret->position.y);
    // The pool's order says nothing about height, so the pieces are sorted before they are
    // compared.
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ(heights, (std::vector<float>{0, 16, 32, 48}));
    EXPECT_EQ(CountActive<ItemCore>(), 0);
    EXPECT_EQ(CountActive<ItemCrystal>(), 0);

    Step(120);
    EXPECT_EQ(turret->state, &BFFixedTurret::State_Off) << "it never wakes again";
    // The wreck stays in the scene as an active object; what ends is its tracking.
    EXPECT_TRUE(turret->object->IsActive());
    EXPECT_FALSE(turret->canTrack);
}

TEST_F(TurretTest, TheGunnerFiresBurstsOfSeven) {
    Play(HXCharacterID::ZERIV, "- {template: BFTrooperTurret, name: Turret, at: [1180, -776]}");
    const Ref<BFTrooperTurret> turret = FindObject<BFTrooperTurret>("Turret");
    // `shootCount` is -1 between bursts, so any other value counts as still firing.
    EXPECT_EQ(FirstBurst([&] { return turret->shootCount != -1; }), 7);
}

// Death here removes the gunner and not the turret: it goes idle with the trooper's sprite
// switched off and its health set to the value for an empty seat. The object stays active, so the
// hero can still take it over.
TEST_F(TurretTest, KillingAFrozenGunnerEmptiesTheTurret) {
    Play(HXCharacterID::ZERIV,
         "- {template: BFTrooperTurret, name: Turret, at: [1250, -776]}\n- {name: Striker, TestStriker: {}}");
    const Ref<BFTrooperTurret> turret = FindObject<BFTrooperTurret>("Turret");
    const Ref<TestStriker> striker = FindObject<TestStriker>("Striker");
    striker->Freeze(turret->position);
    Step(2);
    ASSERT_EQ(turret->state, &EnemyBase::State_Frozen);
    Step(30);
    striker->Strike(turret->position, 1);
    Step();
    EXPECT_EQ(turret->state, &BFTrooperTurret::State_Idle);
    EXPECT_FALSE(turret->trooper->IsEnabled());
    EXPECT_EQ(turret->health, BFTrooperTurret::kEmptyHealth);
    EXPECT_TRUE(turret->object->IsActive());
}

TEST_F(TurretTest, ARiderFiresWithItsOwnFactionAndJumpsOutForTwentyTicks) {
    Play(HXCharacterID::ZERIV,
         "- {template: BFTrooperTurret, name: Turret, at: [1040, -776]}\n- {name: Striker, TestStriker: {}}");
    const Ref<BFTrooperTurret> turret = FindObject<BFTrooperTurret>("Turret");
    // The gunner has to be beaten first, because the seat can be taken once the turret is idle.
    FindObject<TestStriker>("Striker")->Strike(turret->position, 100);
    StepUntil([&] { return turret->state == &BFTrooperTurret::State_Idle; }, 60);
    player->position = turret->position;
    StepUntil([&] { return turret->state == &BFTrooperTurret::State_Player; }, 60);
    ASSERT_EQ(turret->state, &BFTrooperTurret::State_Player);
    Step();
    EXPECT_EQ(turret->faction, player->faction);
    EXPECT_EQ(player->displayMoveJump, "Dismount");

    seen.clear();
    // Shots already in flight are marked as met, so that `mine` counts what the rider fires and
    // not what the gunner left in the air.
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

    // The jump leaves the seat at once with an upward speed of 12.5, and the prompt and the camera
    // go back to the player's own.
    Tap(kJump);
    Release(kJump);
    EXPECT_EQ(turret->state, &BFTrooperTurret::State_Idle);
    EXPECT_FLOAT_EQ(player->velocity.y, 12.5f);
    EXPECT_TRUE(player->displayMoveJump.empty());
    EXPECT_FALSE(player->manualCamera);
    // Held on the seat, it may not climb back in before twenty ticks have passed.
    for (int tick = 1; tick < 20; ++tick) {
        // The jump carries the hero upward, so it is put back on the seat before every tick;
        // otherwise it could stay out through distance alone.
        player->position = turret->position;
        Step();
        ASSERT_EQ(turret->state, &BFTrooperTurret::State_Idle) << tick;
    }
    // Nineteen ticks have passed in the loop, so the seat opens to the hero within the next three.
    player->position = turret->position;
    StepUntil([&] { return turret->state == &BFTrooperTurret::State_Player; }, 3);
    EXPECT_EQ(turret->state, &BFTrooperTurret::State_Player);
}

TEST_F(TurretTest, TheBlastConeLobsTwoShellsACycleFromAlternatingPerches) {
    Play(HXCharacterID::ZERIV, "- {template: BlastCone, name: Cone, at: [1150, -740]}");
    const Ref<BlastCone> cone = FindObject<BlastCone>("Cone");
    // Its first cycle began as the hero arrived; watch the next one whole.
    StepUntil([&] { return cone->state == &BlastCone::State_Default; }, 150);
    StepUntil([&] { return cone->state == &BlastCone::State_Shooting; }, 60);
    ASSERT_EQ(cone->state, &BlastCone::State_Shooting);
    // The range check is lifted while a cycle runs and comes back as `XY_RANGE` when it ends, as
    // checked after the loop.
    EXPECT_EQ(cone->activationMode, ALWAYS_ACTIVE);

    std::vector<float> perches;
    for (int tick = 0; tick < 150 && cone->state == &BlastCone::State_Shooting; ++tick) {
        Step();
        for (ProjectileBasic* shell : NewShotsOf(*cone)) {
            // The gun slides between its perches, so its height is read on the tick a shell
            // appears.
            perches.push_back(cone->turretY);
            EXPECT_FLOAT_EQ(shell->velocity.x, -7) << "toward the hero, on its left";
            EXPECT_FLOAT_EQ(shell->velocity.y, 6);
            EXPECT_FLOAT_EQ(shell->gravityStrength, -0.5f);
            EXPECT_EQ(shell->explodeType, HXExplodeType::METALBURST);
            EXPECT_EQ(shell->damageElementType, HXResources::ELEMENT_METAL);
            EXPECT_FLOAT_EQ(shell->attackPower, 5);
        }
    }
    // The gun starts a cycle from where the last one left it: having ended at 32, it fires there
    // first and then from 96.
    EXPECT_EQ(perches, (std::vector<float>{32, 96})) << "the first cycle ended at the low perch";
    EXPECT_EQ(cone->state, &BlastCone::State_Default);
    EXPECT_EQ(cone->activationMode, XY_RANGE);
}

TEST_F(TurretTest, TheBlastConesGunStillSlidesInTheIce) {
    Play(HXCharacterID::ZERIV,
         "- {template: BlastCone, name: Cone, at: [1250, -740]}\n- {name: Striker, TestStriker: {}}");
    const Ref<BlastCone> cone = FindObject<BlastCone>("Cone");
    FindObject<TestStriker>("Striker")->Freeze(cone->position);
    StepUntil([&] { return cone->state == &EnemyBase::State_Frozen; }, 10);
    ASSERT_EQ(cone->state, &EnemyBase::State_Frozen);
    // Ten ticks without a change of target show that the gun rests at 96 before it is sent off.
    Step(10);
    ASSERT_FLOAT_EQ(cone->turretY, 96);
    cone->turretTargetY = -cone->turretTargetY;
    Step(5);
    // Reversing the target sends it down by 4 a tick, even while frozen: 96 - 5 * 4 = 76.
    EXPECT_FLOAT_EQ(cone->turretY, 76);
}

// Runs the same scene before each test: a spitter to fight and a second one, `Buried`, placed 30
// lower so that its mouth is not clear of the ground. The body and the bulb are aimed at
// separately, because a blow on one is not a blow on the other.
class BonespitterTest : public TurretTest {
protected:
    void SetUp() override {
        Play(HXCharacterID::ZERIV,
             "- {template: Bonespitter, name: Spitter, at: [1150, -800]}\n"
             "- {template: Bonespitter, name: Buried, at: [1280, -830]}\n"
             "- {name: Striker, TestStriker: {}}");
        spitter = FindObject<Bonespitter>("Spitter");
        striker = FindObject<TestStriker>("Striker");
    }

    // The spitter's position is at its foot, so blows and freezes meant for the body are aimed 50
    // above it.
    Vec2 Body() const { return spitter->position + Vec2(0, 50); }
    Vec2 Bulb() const { return Vec2(spitter->weakpoint->object->Position()); }
    // The flash is read from the material of the first part, which stands for the body as a whole.
    bool BodyFlashes() const {
        return spitter->parts[0]->material == HXResources::material[HXResources::MATERIAL_FLASH];
    }

    Ref<Bonespitter> spitter;
    Ref<TestStriker> striker;
};

TEST_F(BonespitterTest, ItsBodyFlashesWithItsBulbEvenInTheIce) {
    striker->Freeze(Body());
    Step(2);
    ASSERT_EQ(spitter->state, &EnemyBase::State_Frozen);
    Step(30);
    // The freeze must leave no flash of its own by now, or the one seen below could not be put
    // down to the bulb.
    ASSERT_FALSE(BodyFlashes());
    striker->Strike(Bulb(), 1);
    Step();
    ASSERT_GT(spitter->weakpoint->flash.time, 0);
    // The body follows the bulb one tick later: the first tick starts the bulb's flash, the second
    // shows it on the body.
    Step();
    EXPECT_TRUE(BodyFlashes()) << "it takes up the bulb's flash";
    Step(3);
    EXPECT_FALSE(BodyFlashes());
    EXPECT_EQ(spitter->state, &EnemyBase::State_Frozen);
}

// The blow lands on the bulb alone, yet the whole enemy goes into its death state, is switched off
// within 30 ticks and leaves one core.
TEST_F(BonespitterTest, BeatingTheBulbBlowsTheBodyApart) {
    striker->Strike(Bulb(), 100);
    StepUntil([&] { return spitter->state == &EnemyBase::State_Death; }, 5);
    ASSERT_EQ(spitter->state, &EnemyBase::State_Death);
    StepUntil([&] { return !spitter->object->IsActive(); }, 30);
    EXPECT_FALSE(spitter->object->IsActive());
    EXPECT_EQ(CountActive<ItemCore>(), 1);
}

TEST_F(BonespitterTest, GasIsSpitOnlyFromAMouthClearOfTheGround) {
    const Ref<Bonespitter> buried = FindObject<Bonespitter>("Buried");
    // Warnings are compared with this count, so any already showing do not matter.
    const int warnings = CountActive<Warning>();
    buried->Action_PoisonGas();
    EXPECT_TRUE(NewShotsOf(*buried).empty());
    EXPECT_EQ(CountActive<Warning>(), warnings);

    spitter->direction = FACING_LEFT;
    // The action is called directly and no tick follows, so the gas is still where it was spat out
    // and its place can be compared exactly.
    spitter->Action_PoisonGas();
    const std::vector<ProjectileBasic*> gas = NewShotsOf(*spitter);
    ASSERT_EQ(gas.size(), 1u);
    EXPECT_EQ(gas[0]->velocity, Vec2(-4, -4));
    EXPECT_EQ(gas[0]->position, Bulb() - Vec2(32, 32));
    EXPECT_EQ(gas[0]->numberOfRebounds, 10);
    EXPECT_EQ(gas[0]->explodeType, HXExplodeType::SMOKEBLAST);
    EXPECT_EQ(CountActive<Warning>(), warnings + 1) << "a warning that follows the gas";
}

// Two of them stand at the same distance but 270 apart in height, so that height alone decides
// which one fires. The blow on the muzzle comes first, while the level one is not yet shooting,
// and is blocked without costing any of its 10 health.
TEST_F(TurretTest, BoomBethFiresAtAPlayerLevelWithItAndTurnsBlowsOnItsMuzzle) {
    Play(HXCharacterID::ZERIV,
         "- {template: BoomBeth, name: Level, at: [1300, -770]}\n"
         "- {template: BoomBeth, name: High, at: [1300, -500]}\n"
         "- {name: Striker, TestStriker: {}}");
    const Ref<BoomBeth> level = FindObject<BoomBeth>("Level");
    const Ref<BoomBeth> high = FindObject<BoomBeth>("High");

    const Ref<TestStriker> striker = FindObject<TestStriker>("Striker");
    striker->Strike(level->position + Vec2(-28, 5), 1);  // its muzzle ring, on its left
    Step();
    EXPECT_EQ(striker->lastResult, BLOCKED);
    EXPECT_EQ(level->health, 10);

    StepUntil([&] { return level->state == &BoomBeth::State_Shooting; }, 120);
    ASSERT_EQ(level->state, &BoomBeth::State_Shooting);
    std::vector<size_t> volleys;
    // Ten is above the six volleys expected, so a cycle that ran on too long would show up as
    // extra entries in the list.
    while (level->state == &BoomBeth::State_Shooting && volleys.size() < 10) {
        Step();
        // Shells that appear in the same tick make up one volley, and ticks without any are left
        // out.
        if (const size_t shots = NewShotsOf(*level).size()) volleys.push_back(shots);
    }
    // Two weaving shells a volley, and a fan of three more with every third, the first included.
    EXPECT_EQ(volleys, (std::vector<size_t>{5, 2, 2, 5, 2, 2}));
    EXPECT_EQ(level->state, &BoomBeth::State_Default);
    EXPECT_EQ(high->state, &BoomBeth::State_Default) << "the hero is below its band";
    EXPECT_TRUE(NewShotsOf(*high).empty());
}

}  // namespace
}  // namespace headlong
