#include <algorithm>

#include "game/items/projectiles/projectile_basic.hpp"
#include "game/rivals/vezar/player_boss_vezar.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

/// Vezar's rival in his stone yard, woken by the hero, with a striker for the blows he takes.
class VezarRivalTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        PlayIn("Boss_PlayerBossVezar", HXCharacterID::ZERIV);
        rival = FindFirst<PlayerBossVezar>();
        striker = Place<TestStriker>("{TestStriker: {}, at: [0, -200]}");
        striker->box = HXHitBox::Around(64, 64);
        player->position.x = rival->position.x - 300;
        StepUntil([&] { return rival->bossActivated; }, 400);
        ASSERT_TRUE(rival->bossActivated);
    }

    /// The clips that it shows until `last`, or for `frames`.
    std::vector<std::string> ShownUntil(std::string_view last, int frames = 1200) {
        std::vector<std::string> shown;
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                if (shown.empty() || shown.back() != rival->currentAnimation)
                    shown.push_back(rival->currentAnimation);
                return shown.back() == last;
            },
            frames);
        return shown;
    }

    void Wound(float to) {
        rival->health = to;
        rival->flinch.next = to - 25;
    }

    Ref<PlayerBossVezar> rival;
    Ref<TestStriker> striker;
};

// Left alone he goes round his whole cycle, and every move hands back to the next: none leaves him waiting.
TEST_F(VezarRivalTest, LeftAloneHePoundsThenJabsDashPunchesAndHookPunchesInTurn) {
    const std::vector<std::string> shown = ShownUntil("HookPunch_End", 2400);
    EXPECT_THAT(shown,
                testing::IsSupersetOf({"Jumping", "GroundPound", "GroundPound_Loop", "GroundPound_End",
                                       "TopSpeed", "JabCombo", "DashPunch", "HookPunch", "HookPunch_End"}));
    StepUntil([&] { return rival->state == &PlayerBossVezar::State_Jumping; }, 600);
    EXPECT_EQ(rival->state, &PlayerBossVezar::State_Jumping) << "the hub after the hook punch chose again";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// The three rocks of the jab leave one by one at half the tabled speed, (13, 4) facing right.
TEST_F(VezarRivalTest, TheJabThrowsItsHeldRocksAtHalfTheirSpeed) {
    rival->Action_SummonAllRocks();
    rival->direction = FACING_RIGHT;
    rival->currentAnimation = "JabCombo";
    rival->grabbedRocks = 3;
    rival->Action_ThrowRocks(1);
    int rocksLeft = 0;
    for (int i = 0; i < PlayerBossVezar::kRocks; ++i) rocksLeft += rival->RockInPlay(i) ? 1 : 0;
    EXPECT_EQ(rocksLeft, PlayerBossVezar::kRocks - 1);
    EXPECT_EQ(rival->grabbedRocks, 2);
    const Ref<ProjectileBasic> rock = FindFirst<ProjectileBasic>();
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->velocity, Vec2(13, 4));
    EXPECT_FLOAT_EQ(rock->gravityStrength, -0.7f);
}

// Held in a row over his head, three rocks settle at x + 48, x and x - 48, 96 above him.
TEST_F(VezarRivalTest, HeldRocksSettleInARowAboveHisHead) {
    rival->Action_SummonAllRocks();
    rival->state = &PlayerBossVezar::State_Transition;
    rival->rockPattern = 0;
    for (int i = 0; i < 200; ++i) {
        rival->grabbedRocks = 3;
        rival->rockPattern = 0;
        rival->genericTimer = 0;
        KeepTheHeroAlive();
        Step();
    }
    const Vec2 at = rival->position;
    const auto rockAt = [&](int slot) { return rival->RockAt(slot); };
    EXPECT_NEAR(rockAt(0).x, at.x + 48, 0.5f);
    EXPECT_NEAR(rockAt(1).x, at.x, 0.5f);
    EXPECT_NEAR(rockAt(2).x, at.x - 48, 0.5f);
    EXPECT_NEAR(rockAt(1).y, at.y + 96, 0.5f);
}

// Half beaten he dashes to the middle and raises the spires; a quarter, and the storm of rocks falls until
// he is knocked out, when his rocks go up in smoke.
TEST_F(VezarRivalTest, WoundedHeRaisesTheSpiresThenTheStormWhichEndsWithHim) {
    Wound(30);
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return rival->state == &PlayerBossVezar::State_RockSpire;
        },
        1200);
    ASSERT_EQ(rival->state, &PlayerBossVezar::State_RockSpire);
    for (const Ref<HXBaseObject>& spire : rival->rockSpires) {
        EXPECT_GT(spire->position.y, rival->start.y + 100) << "each spire stands above the floor";
    }
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return rival->rockSpiresSummoned;
        },
        200);

    Wound(15);
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return rival->rockStormSummoned;
        },
        1200);
    ASSERT_TRUE(rival->rockStormSummoned);
    EXPECT_TRUE(rival->rockStorm->IsActive());
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return CountActive<ProjectileBasic>() > 3;
        },
        300);
    EXPECT_GT(CountActive<ProjectileBasic>(), 3) << "the storm rains rocks";

    rival->health = 0;
    StepUntil([&] { return rival->state == &PlayerBoss::State_KO; }, 30);
    Step();
    for (int i = 0; i < PlayerBossVezar::kRocks; ++i) EXPECT_FALSE(rival->RockInPlay(i));
    EXPECT_EQ(CountActive<ProjectileBasic>(), 0);
    Step(60);
    EXPECT_EQ(CountActive<ProjectileBasic>(), 0) << "the storm has stopped";
}

// A jump that lands before it has begun to fall goes back to choosing, not to standing in the jump for good.
TEST_F(VezarRivalTest, AJumpThatLandsEarlyGoesBackToTheHub) {
    StepUntil([&] { return rival->onGround && rival->state == &PlayerBossVezar::State_BeginFight; }, 600);
    rival->Action_Jump(1);
    StepUntil([&] { return rival->state != &PlayerBossVezar::State_Jumping; }, 60);
    EXPECT_EQ(rival->state, &PlayerBossVezar::State_Transition);
    StepUntil([&] { return rival->state != &PlayerBossVezar::State_Transition; }, 120);
    EXPECT_NE(rival->state, &PlayerBossVezar::State_Transition);
}

// Ice does not hold him: a freezing blow neither freezes nor hurts him.
TEST_F(VezarRivalTest, AFreezingBlowNeitherFreezesNorHurtsHim) {
    const float health = rival->health;
    rival->invincibility = 0;
    striker->Freeze(rival->position);
    Step(3);
    EXPECT_FALSE(rival->frozen);
    EXPECT_NE(rival->state, &PlayerBoss::State_Frozen);
    EXPECT_EQ(rival->health, health);
}

}  // namespace
}  // namespace headlong
