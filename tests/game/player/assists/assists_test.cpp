/*
 * Calls assists into an arena with one hovering boss and steps frames until they strike, release
 * the boss or leave. The boss is both the AssistCaller they are activated with and the enemy they
 * hit, and it logs the health each wound costs. Call spawns an assist below the floor and
 * activates it; the tests then wait on its state, velocity or flags and check positions, step
 * counts and spawned effects. Two boss flags carry the exchange: waitingForAssist is raised before
 * a call and dropped by the assist, while despawnDog sends Dadaz away.
 */
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/assists/assist_caller.hpp"
#include "game/player/assists/assist_dadaz.hpp"
#include "game/player/assists/assist_dizuz.hpp"
#include "game/player/assists/assist_rerir.hpp"
#include "game/player/assists/assist_vadod.hpp"
#include "game/player/assists/assist_zeriv.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/dadaz/dadaz_shield.hpp"
#include "game/player/moves/vadod/vadod_jump_disc.hpp"
#include "game/player/moves/vadod/warp_effects.hpp"
#include "game/player/moves/zeriv/boost_attacks.hpp"
#include "game/player/moves/zeriv/boost_flame.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

constexpr float kFloor = -800;
constexpr float kEntry = kFloor - AssistCaller::kEntryDepth;
constexpr float kBossX = 1000;

/// Hangs over the arena and takes whatever hits it.
class HoveringBoss final : public StageObject<HoveringBoss, HXBaseEnemy>, public AssistCaller {
public:
    // Health lost per wound, oldest first; hits that DamageCheck does not report as DAMAGED, such
    // as blocked ones, add no entry.
    std::vector<float> wounds;
    // Not a described field, so SetUp has to fill it before an assist is called: AssistedPlayer
    // dereferences it.
    Ref<HXPlayer> targetPlayer;

    static void Describe(Description<HoveringBoss>& type);

    void Tick() override {
        invincibility -= HXStage::deltaTime;
        // DamageCheck lowers health itself, so the loss is the difference across the call.
        const float before = health;
        if (DamageCheck() == DAMAGED) wounds.push_back(before - health);
    }

    HXBaseEnemy& Body() override { return *this; }
    HXPlayer& AssistedPlayer() const override { return *targetPlayer; }
};

DESCRIBE_CLASS(HoveringBoss, HXBaseEnemy) {
    // Both members are inherited; listing them here lets the scene text in SetUp set them by name.
    FIELDS(minY, eyeLaserPos);
}

template <class T>
int CountOf() {
    int count = 0;
    for ([[maybe_unused]] T& each : T::Active()) ++count;
    return count;
}

class AssistsTest : public PlayerTest {
protected:
    void SetUp() override {
        Play(HXCharacterID::ZERIV, R"(
- name: Boss
  layer: 8
  at: [1000, -620]
  HoveringBoss:
    {activationMode: ALWAYS_ACTIVE, faction: Enemy, health: 500, minY: -800, eyeLaserPos: Eye,
     hbWeakpoint: {left: -48, top: 64, right: 48, bottom: -48, enabled: true}}
  children: [{name: Eye, at: [0, 20]}]
)");
        for (HoveringBoss& placed : HoveringBoss::Active()) boss = placed;
        boss->targetPlayer = player;
    }

    template <class Assist>
    Ref<Assist> Call(float x, HXDirection facing = FACING_LEFT) {
        const Ref<Assist> assist = Assist::Spawn(x, kEntry);
        assist->direction = facing;
        assist->Activate(*boss);
        return assist;
    }

    /// On the diagonal below the eye, as her flight needs.
    Ref<AssistZeriv> CallZeriv(float side) {
        boss->waitingForAssist = true;
        // The sideways offset equals the height from entry to eye, which makes the path a 45
        // degree diagonal. With the eye 20 above a boss at -620, that height is 200 plus
        // kEntryDepth; side 1 puts her right of the boss, -1 left.
        return Call<AssistZeriv>(kBossX + side * (boss->eyeLaserPos->Position().y - kEntry));
    }

    int StepUntilState(const HXAssist& assist, HXObjectState state) {
        return StepUntil([&] { return assist.state == state; });
    }
    void StepUntilGone(const HXAssist& assist) {
        // Ten seconds of frames, whatever the rate: 150 at 15 frames per second, 1440 at 144.
        StepUntil([&] { return !assist.object->IsActiveInScene(); }, ToInt(10 * framesPerSecond));
    }

    Ref<HoveringBoss> boss;
};

TEST_F(AssistsTest, ZerivChargesRamsTheEyeAndLeavesEachTimeSheIsCalled) {
    for (const float side : {1.0f, -1.0f}) {
        boss->wounds.clear();
        const auto zeriv = CallZeriv(side);
        EXPECT_EQ(StepUntilState(*zeriv, &AssistZeriv::State_DragonBoostPt2), 31);
        EXPECT_EQ(zeriv->velocity, Vec2(-12 * side, 12));
        Step(5);
        EXPECT_NEAR(zeriv->angle, side > 0 ? 315 : 45, 0.01);
        EXPECT_EQ(CountOf<BoostFlame>(), 1);
        EXPECT_GT(CountOf<BoostFlameTrail>(), 0);

        StepUntil([&] { return !boss->waitingForAssist; });
        EXPECT_LE(Distance(zeriv->position, Vec2(boss->eyeLaserPos->Position())), 32);
        // On contact her flight changes from 12 by 12 to half the sideways speed and 8 upward,
        // still heading the same way.
        EXPECT_EQ(zeriv->velocity, Vec2(-6 * side, 8));
        EXPECT_EQ(CountOf<BoostFlame>(), 0);
        EXPECT_EQ(CountOf<BoostExplosion>(), 1);
        ASSERT_FALSE(boss->wounds.empty());
        EXPECT_EQ(boss->wounds.front(), 5);
        StepUntilGone(*zeriv);
    }
}

TEST_F(AssistsTest, ZerivReleasesABossWhoseEyeSheMisses) {
    const auto zeriv = CallZeriv(1);
    // The eye moves with its parent, 300 off the diagonal that CallZeriv worked out, so her flight
    // misses it.
    boss->position.x -= 300;
    StepUntil([&] { return !boss->waitingForAssist; });
    StepUntilGone(*zeriv);
}

TEST_F(AssistsTest, ZerivReboundsFromWallsAndCeilingsWhenSheMeetsTerrain) {
    Place(R"({template: Earth Terrain, at: [500, -500], PathTerrain: {path: "to 64 0, fill -300"}})");
    Place(R"({template: Earth Terrain, at: [100, -340], PathTerrain: {path: "to 400 0, fill -64"}})");
    boss->position.y = -250;
    const auto zeriv = Call<AssistZeriv>(400);
    zeriv->position.y = -720;
    zeriv->terrainCollision = true;
    StepUntil([&] { return zeriv->velocity.x < 0; });
    // The wall leaves y at 12 and the ceiling leaves x at -12, so each rebound turns one component
    // and keeps the speed.
    EXPECT_EQ(zeriv->velocity, Vec2(-12, 12));
    EXPECT_EQ(zeriv->direction, FACING_LEFT);
    StepUntil([&] { return zeriv->velocity.y < 0; });
    EXPECT_EQ(zeriv->velocity, Vec2(-12, -12));
}

TEST_F(AssistsTest, VadodThrowsHerDiscFromTheFloorWarpsToItAndLeaves) {
    const auto vadod = Call<AssistVadod>(kBossX + 200, FACING_RIGHT);
    StepUntil([&] { return bool(vadod->vadodJumpDisc); });
    // Held separately because the disc's attackPower is read near the end, after no active disc is
    // left.
    const auto disc = vadod->vadodJumpDisc;
    EXPECT_NEAR(vadod->position.y, kFloor + vadod->halfHeight, 1);
    EXPECT_LT(disc->velocity.x, 0);
    EXPECT_GT(disc->velocity.y, 0);

    StepUntil([&] { return vadod->animator->Finished(); });
    // The count starts when her current animation finishes. She waits 16 steps here, against 1
    // when the target is already defeated in the next test.
    EXPECT_EQ(StepUntilState(*vadod, &AssistVadod::State_JumpDiscWarp), 16);
    EXPECT_FALSE(vadod->Action_Vadod_JumpDiscWarp(disc));
    Step(2);
    EXPECT_EQ(CountOf<VadodSpin>(), 1);
    const Vec2 goal = disc->position;

    StepUntilState(*vadod, &AssistVadod::State_JumpDown);
    EXPECT_LT(Distance(vadod->position, goal), 40);
    EXPECT_EQ(CountOf<VadodJumpDisc>(), 0);
    EXPECT_EQ(CountOf<JumpDiscWarpImpact>(), 1);
    EXPECT_EQ(vadod->velocity.y, 8) << "she springs off a living target";
    EXPECT_LT(vadod->velocity.x, 0);
    StepUntilGone(*vadod);
    EXPECT_THAT(boss->wounds, testing::Contains(disc->attackPower));
    EXPECT_THAT(boss->wounds, testing::Contains(8).Times(1)) << "the impact lands once";
    EXPECT_EQ(CountOf<VadodSpin>(), 0);
}

TEST_F(AssistsTest, VadodDoesNotPauseOverADefeatedTarget) {
    const auto vadod = Call<AssistVadod>(kBossX + 250);
    StepUntil([&] { return bool(vadod->vadodJumpDisc); });
    vadod->vadodJumpDisc->targetEnemy = boss;
    boss->health = 0;
    boss->SetEnabled(false);
    StepUntil([&] { return vadod->animator->Finished(); });
    EXPECT_EQ(StepUntilState(*vadod, &AssistVadod::State_JumpDiscWarp), 1);
}

TEST_F(AssistsTest, VadodLeavesWhenHerDiscIsTakenAway) {
    for (const std::string_view during : {"FightStance", "Rolling"}) {
        const auto vadod = Call<AssistVadod>(kBossX + 250);
        StepUntil([&] { return vadod->currentAnimation == during; });
        Step(2);
        vadod->vadodJumpDisc->Despawn();
        StepUntilGone(*vadod);
    }
}

TEST_F(AssistsTest, DizuzBoostsLevelThenAtTheBossAndBurstsOnHerFifthLaunch) {
    const auto dizuz = Call<AssistDizuz>(700);
    StepUntilState(*dizuz, &AssistDizuz::State_DragonBoostPt1);
    EXPECT_EQ(StepUntilState(*dizuz, &AssistDizuz::State_DragonBoostPt2), 21);
    Step();
    // The first launch is level at 18. From x 700, some 25 steps of that cover up to 450 and carry
    // her past the boss at 1000, which is why the next launch faces left.
    EXPECT_EQ(dizuz->velocity, Vec2(18, 0));

    EXPECT_EQ(StepUntilState(*dizuz, &AssistDizuz::State_DragonBoostPt1), 25);
    EXPECT_EQ(StepUntilState(*dizuz, &AssistDizuz::State_DragonBoostPt2), 31);
    // She aims 64 above the boss's position, and an aimed launch is faster, 30 against 18 for a
    // level one.
    const Vec2 aim = Normalized(boss->position + Vec2(0, 64) - dizuz->position);
    EXPECT_LT(Distance(dizuz->velocity, aim * 30.0f), 0.01);
    EXPECT_EQ(dizuz->direction, FACING_LEFT);

    StepUntil([&] { return dizuz->boostCount == 5; });
    EXPECT_THAT(boss->wounds, testing::Contains(5));
    EXPECT_EQ(StepUntilState(*dizuz, &AssistDizuz::State_DragonBoostPt3), 1);
    EXPECT_EQ(CountOf<BoostExplosion>(), 1);
    StepUntilGone(*dizuz);
    EXPECT_EQ(CountOf<BoostFlame>(), 0);
}

TEST_F(AssistsTest, DizuzBoostsLevelAtATargetThatIsNearlyLevel) {
    struct Case {
        float bearing;
        float speed;
    };
    // Bearings 5 degrees off level, to either side, give the slow level launch; 195 is 15 degrees
    // off and is aimed at full speed. The switch therefore lies somewhere between 5 and 15
    // degrees.
    for (const auto [bearing, speed] : {Case{5, 18}, {175, 18}, {355, 18}, {30, 30}, {195, 30}}) {
        const auto dizuz = Call<AssistDizuz>(700);
        StepUntil([&] { return dizuz->boostCount == 1; });
        StepUntilState(*dizuz, &AssistDizuz::State_DragonBoostPt1);
        // Taking 64 off cancels the height she adds when aiming, so the line from her to the aim
        // point has exactly the tested bearing. The boss has to be moved during the charge, before
        // the launch fixes her course.
        boss->position = dizuz->position + Direction(bearing) * 300.0f - Vec2(0, 64);
        StepUntil([&] { return dizuz->boostCount == 2; });
        Step();
        EXPECT_NEAR(Length(dizuz->velocity), speed, 0.01) << bearing;
        EXPECT_EQ(Sign(dizuz->velocity.x), Sign(CosDeg(bearing))) << bearing;
        dizuz->Despawn();
    }
}

TEST_F(AssistsTest, DadazKeepsAShieldUnderTheBossUntilSheIsSentAway) {
    const auto dadaz = Call<AssistDadaz>(700);
    // She runs without a shield and raises a new one on arrival, so moving the boss from 1000 to
    // 800 makes her drop it, run and shield again.
    for (const float x : {kBossX, 800.0f}) {
        boss->position.x = x;
        StepUntilState(*dadaz, &AssistDadaz::State_Running);
        EXPECT_EQ(CountOf<DadazShield>(), 0);
        StepUntilState(*dadaz, &AssistDadaz::State_Shield);
        Step(60);
        EXPECT_NEAR(dadaz->position.x, x, 16);
        ASSERT_EQ(CountOf<DadazShield>(), 1);
        const Vec2 offset = dadaz->dadazShieldCurrent->position - dadaz->position;
        EXPECT_GT(offset.y, 2 * Abs(offset.x));
    }

    // The shot starts 100 above the shield and falls 6 a step, so it gets there in about 17 steps,
    // inside the limit of 30. The shield turns it upward and over to her side.
    const auto shot = SpawnShot({.at = dadaz->dadazShieldCurrent->position + Vec2(0, 100),
                                 .velocity = {0, -6},
                                 .look = FindAsset<AnimatorController>("Rerir Shard"),
                                 .owner = boss,
                                 .faction = boss->faction});
    StepUntil([&] { return shot->velocity.y > 0; }, 30);
    EXPECT_EQ(shot->faction, dadaz->faction);

    boss->despawnDog = true;
    Step();
    EXPECT_EQ(CountOf<DadazShield>(), 0);
    StepUntilGone(*dadaz);
}

TEST_F(AssistsTest, RerirLeapsUnderTheBossAndRisesOnHerRay) {
    boss->waitingForAssist = true;
    const auto rerir = Call<AssistRerir>(kBossX - 200, FACING_RIGHT);
    EXPECT_EQ(StepUntil([&] { return !boss->waitingForAssist; }), 32);
    Step(25);
    EXPECT_EQ(rerir->velocity.y, 5);
    // Without this check the loop below would pass on an empty list.
    EXPECT_GT(CountOf<ProjectileBasic>(), 0);
    for (const ProjectileBasic& ray : ProjectileBasic::Active()) {
        EXPECT_LT(Distance(ray.velocity, {0, 16}), 0.01);
    }
    StepUntilGone(*rerir);
    EXPECT_FALSE(boss->wounds.empty());
}

TEST_F(AssistsTest, AStrikeHurtsOnlyTheOtherSideAndStunsHerEvenWhenBlocked) {
    struct Case {
        const char* faction;
        bool isArmoured;
        float hitStun;
        size_t wounds;
    };
    const HXHitBox body = boss->hbWeakpoint;
    // The last case keeps a pointer into this string, so it has to outlive the loop.
    const std::string playersSide = player->faction;
    for (const Case& each :
         {Case{"Enemy", false, 4, 1}, {"Enemy", true, 4, 0}, {playersSide.c_str(), false, 0, 0}}) {
        boss->faction = each.faction;
        boss->hbWeakpoint = each.isArmoured ? HXHitBox() : body;
        boss->hbBlock = body;
        boss->wounds.clear();
        const auto zeriv = CallZeriv(1);
        StepUntil([&] { return Distance(zeriv->position, boss->position) < 60; });
        EXPECT_EQ(zeriv->hitStun, each.hitStun);
        EXPECT_EQ(boss->wounds.size(), each.wounds);
        StepUntilGone(*zeriv);
    }
}

TEST_F(AssistsTest, ThoseWhoAreTakenAwayLeaveNoShieldAndNoWaitingBoss) {
    const auto dadaz = Call<AssistDadaz>(900);
    StepUntilState(*dadaz, &AssistDadaz::State_Shield);
    // Both checks follow Despawn without a step between, so the clean-up has to be done by the
    // despawning itself.
    dadaz->Despawn();
    EXPECT_EQ(CountOf<DadazShield>(), 0);
    CallZeriv(1)->Despawn();
    EXPECT_FALSE(boss->waitingForAssist);
}

TEST_F(AssistsTest, ATailShowsOnlyInTheStatesThatItHas) {
    // The tail's controller knows just the Jumping state. The tail shows while Dadaz jumps in, and
    // once she runs there is no matching state and it is hidden.
    Define(R"(
animators: {Test Tail: {states: {Jumping: {frames: Rerir Shard, ticks: 3}}}}
templates: {Test Tail: {SpriteRenderer: {}, Animator: {controller: Test Tail}, HXChildSprite: {}}}
)");
    const auto dadaz = Place<AssistDadaz>(
        "{template: Assist Dadaz, at: [700, -928], AssistDadaz: {childSprite: {template: Test Tail}}}");
    dadaz->activationMode = ALWAYS_ACTIVE;
    Step();
    dadaz->Activate(*boss);
    Step(5);
    EXPECT_TRUE(dadaz->tail->object->IsActiveInScene());
    EXPECT_EQ(Vec2(dadaz->tail->object->Position()), Floor(dadaz->position));
    StepUntilState(*dadaz, &AssistDadaz::State_Running);
    EXPECT_FALSE(dadaz->tail->object->IsActive());
}

TEST_F(AssistsTest, EveryoneComesAndGoesAtAnyFrameRate) {
    for (const float rate : {15.0f, 30.0f, 144.0f}) {
        framesPerSecond = rate;
        // The previous round left this set, and with it Dadaz would leave before the shield is
        // counted.
        boss->despawnDog = false;
        const Ref<HXAssist> called[] = {CallZeriv(1), Call<AssistVadod>(kBossX + 250), Call<AssistDizuz>(700),
                                        Call<AssistDadaz>(900), Call<AssistRerir>(kBossX + 100)};
        StepSeconds(3);
        EXPECT_FALSE(boss->waitingForAssist) << rate;
        EXPECT_EQ(CountOf<DadazShield>(), 1) << rate;
        boss->despawnDog = true;
        for (const Ref<HXAssist>& assist : called) StepUntilGone(*assist);
    }
}

}  // namespace
}  // namespace headlong
