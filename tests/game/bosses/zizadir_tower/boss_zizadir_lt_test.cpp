#include "game/bosses/zizadir_tower/boss_zizadir_lt.hpp"
#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/player_test.hpp"
#include "support/stage_bot.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class BossZizadirLTTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayIn("Boss_ZizadirLT", HXCharacterID::ZERIV);
        boss = FindObject<BossZizadirLT>("BossZizadirLT", Inactive::Include);
        ASSERT_TRUE(boss);
        striker = PlaceStriker();
    }

    /// The hero walks into the lift until he has landed and winds up his first dash.
    void StartTheFight() {
        Hold(kRight);
        ASSERT_GE(StepUntil(
                      [&] {
                          KeepTheHeroAlive();
                          return boss->state == &BossZizadirLT::State_Dash;
                      },
                      900),
                  0)
            << "he never came down";
        Release(kRight);
    }

    /// Blows on his body, each of `damage`, until `done`.
    void StrikeHimUntil(float damage, const std::function<bool()>& done, int frames = 1200) {
        StrikeUntil(*striker, *boss, damage, done, frames);
    }

    /// Worn down to the shaft: he drills through the lift floor and waits on his pad below.
    void BringHimToTheShaft() {
        StartTheFight();
        StrikeHimUntil(10, [&] { return boss->phaseB; });
        FollowHimIntoTheShaft();
    }

    /// Worn down, he breaks through the floor and comes down on his pad.
    void FollowHimIntoTheShaft() {
        ASSERT_GE(StepUntil(
                      [&] {
                          KeepTheHeroAlive();
                          return boss->state == &BossZizadirLT::State_JumpPadRotate;
                      },
                      600),
                  0)
            << "he never broke through";
        const float shaftY = boss->phaseBCenter->Position().y;
        ASSERT_GE(StepUntil([&] { return boss->jpos.y <= shaftY; }, 120), 0) << "the pad never came down";
    }

    Ref<BossZizadirLT> boss;
    Ref<TestStriker> striker;
};

// He flinches at 75, 50 and 25 of his 100: each flinch leaves him invincible for 60 ticks and stunned for 20,
// in which neither he nor his pad moves on; the blow that takes him to 0 knocks him out at once, stun or not.
TEST_F(BossZizadirLTTest, HeFlinchesEvery25AndTheStunHoldsHimAndHisPad) {
    StartTheFight();
    for (const float mark : {75.0f, 50.0f, 25.0f}) {
        SCOPED_TRACE(mark);
        boss->health = mark;
        Step();
        EXPECT_FLOAT_EQ(boss->healthToFlinch, mark - BossZizadirLT::kFlinchStep);
        EXPECT_GT(boss->invincibility, BossZizadirLT::kFlinchInvincibility - 2);
        ASSERT_GT(boss->hitStun, 0);
        const Vec2 at = boss->position;
        const Vec2 pad = boss->jumpPad->position;
        int stunned = 0;
        while (boss->hitStun > 0 && stunned < 60) {
            Step();
            ++stunned;
            if (boss->hitStun > 0) {
                EXPECT_EQ(boss->position, at);
                EXPECT_EQ(boss->jumpPad->position, pad);
            }
        }
        EXPECT_NEAR(stunned, BossZizadirLT::kFlinchStun, 1);
        // The shaft's fight waits for its own test.
        boss->phaseB = true;
    }
    boss->health = 0;
    Step();
    EXPECT_EQ(boss->state, &BossZizadirLT::State_KO);
    EXPECT_TRUE(boss->IsDown());
    EXPECT_LE(boss->hitStun, 0);
}

// Frozen before any flinch, he is held for 30 ticks and then takes up the very clip that the ice cut short,
// where it left off: a dash frozen in mid-run runs on and ends as any dash does.
TEST_F(BossZizadirLTTest, AFreezeHoldsHim30TicksAndHeResumesTheClipItFroze) {
    StartTheFight();
    ASSERT_GE(
        StepUntil([&] { return boss->animator->IsPlaying("Dash_Loop") && boss->genericTimer > 10; }, 300), 0);
    striker->Freeze(boss->position);
    Step();
    ASSERT_TRUE(boss->frozen);
    EXPECT_NEAR(boss->hitStun, BossZizadirLT::kFreezeStun, 1);
    EXPECT_EQ(boss->prevAnim, "Dash_Loop");
    const float ran = boss->genericTimer;
    ASSERT_GE(StepWhile([&] { return boss->hitStun > 0; }, 60), 0);
    Step(3);
    EXPECT_TRUE(boss->animator->IsPlaying("Dash_Loop"));
    // The dash counts on towards its end again.
    ASSERT_EQ(boss->state, &BossZizadirLT::State_Dash2);
    EXPECT_GT(boss->genericTimer, ran);
}

// Whoever touches him while his box is on takes half a petal and is held for 4 ticks, pushed by half his
// speed; once invincible, the hero takes nothing more.
TEST_F(BossZizadirLTTest, HisTouchHurtsAndHoldsTheHeroOnce) {
    StartTheFight();
    boss->hbAttack.enabled = true;
    boss->velocity = {8, 0};
    boss->onGround = false;
    player->invincibilityTime = 0;
    player->position = boss->position;
    player->healthDamage = 0;
    boss->Tick();
    EXPECT_FLOAT_EQ(player->healthDamage, 0.5f);
    EXPECT_FLOAT_EQ(player->hitStun, 4);
    player->invincibilityTime = 30;
    player->healthDamage = 0;
    boss->Tick();
    EXPECT_FLOAT_EQ(player->healthDamage, 0);
}

// His blaster's three shots fan 20 degrees apart at 20 a tick, and each is set up afresh, whatever the pool's
// copy last did.
TEST_F(BossZizadirLTTest, HisBlasterFiresAFanOfThreeFreshShots) {
    StartTheFight();
    for (ProjectileBasic& shot : ProjectileBasic::Active()) shot.attackPower = 9;
    boss->direction = FACING_LEFT;
    boss->angle = 0;
    boss->Action_FireBlaster(nullptr);
    std::vector<float> headings;
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        if (shot.parentObject.Get() != boss.Get()) continue;
        EXPECT_NEAR(Length(shot.velocity), 20, 0.01f);
        EXPECT_LT(shot.velocity.x, 0);
        EXPECT_FLOAT_EQ(shot.attackPower, Projectile::kDefaultPower);
        EXPECT_TRUE(shot.destroyOnHit);
        headings.push_back(shot.angle);
    }
    std::ranges::sort(headings);
    EXPECT_EQ(headings, (std::vector<float>{-20, 0, 20}));
}

// Worn to his last half he drills through the lift floor: eight blasts, and the floor gives. Below, he waits
// on his pad until the hero has come down to him; the pad loops a figure of eight 160 wide and 200 high in
// 720 ticks.
TEST_F(BossZizadirLTTest, HeDrillsThroughTheFloorAndHisPadLoopsTheShaft) {
    const Ref<Collider> floor = boss->bottomLift;
    StartTheFight();
    StrikeHimUntil(10, [&] { return boss->phaseB; });
    // The blasts' effects come from a small pool, so they are told by his count of them.
    int blasts = 0;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            blasts = Max(blasts, boss->attackCount);
            return !floor->IsEnabled();
        },
        600);
    EXPECT_EQ(blasts, 7) << "seven blasts of his drill leave the floor whole, and it gives in at the eighth";
    FollowHimIntoTheShaft();
    EXPECT_FALSE(boss->bottomLift);
    EXPECT_FALSE(floor && floor->IsEnabled());
    const Vec2 middle = boss->jpos;
    float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
    int ticks = 0;
    const float startOffset = boss->jumpPadOffset;
    bool once = false;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            ++ticks;
            const Vec2 pad = boss->jumpPad->position - middle;
            left = Min(left, pad.x), right = Max(right, pad.x), low = Min(low, pad.y),
            high = Max(high, pad.y);
            once = once || boss->jumpPadOffset < startOffset;
            return once && boss->jumpPadOffset >= startOffset;
        },
        800);
    EXPECT_NEAR(ticks, 720, 2);
    EXPECT_NEAR(right - left, 160, 1);
    EXPECT_NEAR(high - low, 200, 1);
}

// Beaten, he falls and the hero is made to jump; the pad crashes and leaves the card. A landing before the
// push zone would have let go lets it go too.
TEST_F(BossZizadirLTTest, BeatenHeFallsThePusherLetsGoAndThePadLeavesTheCard) {
    BringHimToTheShaft();
    Shoot("zizadir_shaft");
    const Ref<HXPusher> pusher = boss->pusher;
    ASSERT_TRUE(pusher);
    boss->health = 0;
    Step();
    ASSERT_EQ(boss->state, &BossZizadirLT::State_KO);
    Step(8);
    // He lands 10 ticks after the blow, well before the 19 after which the push zone is let go: on the
    // shaft's floor, from just over it.
    const Ref<Collider> floor = FindObject<Collider>("Shaft Floor");
    ASSERT_TRUE(floor);
    boss->position = {boss->jpos.x, floor->object->Position().y + boss->halfHeight + 2};
    boss->velocity = {0, -8};
    Step();
    ASSERT_TRUE(boss->onGround);
    EXPECT_LT(boss->genericTimer, 10);
    EXPECT_FALSE(pusher->pusherEnabled);
    EXPECT_FALSE(pusher->hbTouch.enabled);
    EXPECT_GE(StepUntil([] { return ItemStarCard::IsRegistered() && CountActive<ItemStarCard>() > 0; }, 600),
              0)
        << "the pad left no card";
    EXPECT_FALSE(boss->jumpPad);
}

// Until the hero comes down into the shaft he is not attacked: the boss waits on his pad.
TEST_F(BossZizadirLTTest, InTheShaftHeWaitsUntilTheHeroComesDown) {
    BringHimToTheShaft();
    const float shaftY = boss->phaseBCenter->Position().y;
    // Held up on the landing, over the shaft.
    for (int i = 0; i < 200; ++i) {
        KeepTheHeroAlive();
        player->position = {700, -768};
        player->velocity = {};
        Step();
        ASSERT_EQ(boss->state, &BossZizadirLT::State_JumpPadRotate);
    }
    EXPECT_FALSE(boss->genericFlag);
    EXPECT_NEAR(boss->jpos.y, shaftY, 0.01f);
    player->position = {boss->jpos.x, shaftY - 150};
    EXPECT_GE(StepUntil(
                  [&] {
                      KeepTheHeroAlive();
                      return boss->state == &BossZizadirLT::State_JumpPadWarp;
                  },
                  900),
              0)
        << "he never launched at the hero below";
    Shoot("zizadir_launch");
    EXPECT_TRUE(boss->genericFlag);
    // Only a wall ends a launch, and the shaft has one wherever it may fly.
    EXPECT_GE(StepUntil(
                  [&] {
                      KeepTheHeroAlive();
                      return boss->state == &BossZizadirLT::State_Wall;
                  },
                  200),
              0)
        << "the launch found no wall";
    const bool firstOnTheRight = boss->position.x > boss->jpos.x;
    Step(20);
    Shoot("zizadir_wall");
    // Back on the pad its side flips: the second launch goes to the other wall, and then comes the volley.
    std::vector<bool> wallsOnTheRight;
    bool onAWall = true;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            const bool wall = boss->state == &BossZizadirLT::State_Wall;
            if (wall && !onAWall) wallsOnTheRight.push_back(boss->position.x > boss->jpos.x);
            onAWall = wall;
            return boss->state == &BossZizadirLT::State_JumpPadShoot;
        },
        900);
    EXPECT_EQ(wallsOnTheRight, std::vector<bool>{!firstOnTheRight});
    Step(10);
    Shoot("zizadir_volley");
    EXPECT_TRUE(TakeFaults().empty());
}

}  // namespace
}  // namespace headlong
