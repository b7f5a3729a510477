#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/physics/collider.hpp"
#include "engine/scene/object.hpp"
#include "game/bosses/zev2000/zev2000.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/zev2000_dash.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

/// In its own hall: its arena 700 to either side of where it starts, the floor section 250 below.
class ZEV2000Test : public PlayerTest {
protected:
    void SetUp() override {
        PlayIn("Boss_ZEV2000", HXCharacterID::ZERIV);
        boss = FindObject<ZEV2000>("ZEV2000", Inactive::Include);
        ASSERT_TRUE(boss);
    }

    void KeepTheHeroAlive() {
        player->health = player->healthMax;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    }

    /// Straight into `state`, the intro over, the hero kept alive.
    void EnterFight(HXObjectState state) {
        StepUntil([&] { return boss->bossActivated; }, 700);
        boss->state = state;
        boss->genericTimer = 0;
        boss->genericFlag = false;
    }

    void Fight(int frames) {
        for (int i = 0; i < frames; ++i) {
            KeepTheHeroAlive();
            Step();
        }
    }

    float FloorY() const { return boss->colliderFloor->object->Position().y; }

    Ref<ZEV2000> boss;
};

// A cutscene holds it back by writing its timer: its bar slides in 330 ticks later, its intro 200 after that,
// and only at the intro's end can it be hurt and does the stage's clock run.
TEST_F(ZEV2000Test, AStartTimerOfMinus500BringsItsBarOnTick331AndItsIntroOn531) {
    boss->state = &ZEV2000::State_Default;
    boss->genericTimer = -500;
    boss->genericFlag = false;
    int hudOn = 0;
    int introOn = 0;
    for (int tick = 1; tick <= 531 && !introOn; ++tick) {
        Step();
        if (!hudOn && boss->genericFlag) hudOn = tick;
        if (boss->state == &ZEV2000::State_Intro) introOn = tick;
    }
    EXPECT_EQ(hudOn, 331);
    EXPECT_EQ(introOn, 531);
    EXPECT_FALSE(boss->childWeakpoint->hbWeakpoint.enabled);
    HXStage::timeEnabled = false;
    const int intro = StepUntil([&] { return boss->state != &ZEV2000::State_Intro; }, 400);
    EXPECT_EQ(intro, 270);
    EXPECT_EQ(boss->state, &ZEV2000::State_DashPt1);
    EXPECT_TRUE(boss->bossActivated);
    EXPECT_TRUE(HXStage::timeEnabled);
    EXPECT_TRUE(boss->childWeakpoint->hbWeakpoint.enabled);
}

TEST_F(ZEV2000Test, ItFlinchesAtEveryEighthOfItsHealthOneStepATick) {
    EnterFight(&ZEV2000::State_DashPt1);
    const float full = boss->startHealth;
    const float eighth = full / 8;
    boss->health = full - eighth / 2;
    Fight(1);
    EXPECT_FLOAT_EQ(boss->flinch.next, full - eighth);
    boss->health = full - eighth * 2.1f;
    Fight(1);
    EXPECT_FLOAT_EQ(boss->flinch.next, full - eighth * 2);
    EXPECT_GT(boss->childWeakpoint->invincibility, 55);
    Fight(1);
    EXPECT_FLOAT_EQ(boss->flinch.next, full - eighth * 3) << "the second step on the next tick";
}

// Twelve shots up from two muzzles in turn; one muzzle's shots stay 160 apart.
// Its beam burns along its lance, ahead of it at the height it aimed at: a hero behind it or above the line
// is spared, one ahead on the line is struck.
TEST_F(ZEV2000Test, ItsBeamStrikesOnlyAHeroInItsPath) {
    EnterFight(&ZEV2000::State_BeastLaserPt1);
    Fight(10);  // aiming, turned to the right
    const struct {
        Vec2 from;  ///< Of the hero, from the machine.
        bool struck;
    } cases[] = {{{-200, 0}, false}, {{0, 200}, false}, {{400, 0}, true}};
    for (const auto& spot : cases) {
        boss->state = &ZEV2000::State_BeastLaserPt1;
        boss->genericTimer = 100;  // burning
        boss->position = {boss->start.x - 300, player->position.y};
        player->invincibilityTime = 0;
        player->healthDamage = 0;
        player->position = boss->position + spot.from;
        Step();
        EXPECT_EQ(player->healthDamage > 0, spot.struck) << spot.from.x << ", " << spot.from.y;
    }
}

TEST_F(ZEV2000Test, ItsBarrageFiresTwelveTopGunShotsInSixtyTicks) {
    EnterFight(&ZEV2000::State_LiftPlatformPt2);
    boss->attackPhase = 2;
    boss->topProjectilesFiringTimer = 0;
    std::map<const void*, std::uint32_t> seen;
    for (int tick = 0; tick < 60; ++tick) {
        KeepTheHeroAlive();
        Step();
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject == boss) seen.emplace(&shot, shot.spawnCount);
        }
    }
    EXPECT_EQ(seen.size(), 12u);
    std::map<float, std::vector<float>> byMuzzle;
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        if (shot.parentObject == boss) byMuzzle[shot.position.x].push_back(shot.position.y);
    }
    ASSERT_EQ(byMuzzle.size(), 2u);
    for (auto& [x, heights] : byMuzzle) {
        std::sort(heights.begin(), heights.end());
        for (size_t i = 1; i < heights.size(); ++i) EXPECT_NEAR(heights[i] - heights[i - 1], 160, 0.01f) << x;
    }
}

// The second hologram is placed only after 50 ticks: until then it is neither shown nor able to hurt.
TEST_F(ZEV2000Test, TheSecondHologramStaysHiddenUntilPlacedAndEachIsAnnounced) {
    EnterFight(&ZEV2000::State_LiftPlatformPt2);
    boss->attackPhase = 0;
    const Ref<ZEV2000Dash> second = boss->rivalShadow[1];
    second->position = player->position;
    const Vec2 parked = second->position;
    soundsPlayed.clear();
    for (int tick = 1; tick <= 50; ++tick) {
        KeepTheHeroAlive();
        player->invincibilityTime = 0;
        player->healthDamage = 0;
        Step();
        ASSERT_EQ(second->activationMode, NEVER_ACTIVE) << tick;
        ASSERT_EQ(second->position, parked) << tick;
        ASSERT_FLOAT_EQ(player->healthDamage, 0) << tick;
    }
    Fight(250);
    EXPECT_EQ(std::count(soundsPlayed.begin(), soundsPlayed.end(), "ZEV2000 Hologram"), 3);
}

// Knocked out with the floor up, it presses the floor down and starts its blaze over; its card comes from 800
// above where it started and lands 200 below.
TEST_F(ZEV2000Test, KnockedOutWithTheFloorUpItLowersItFirstAndItsCardDropsIntoTheArena) {
    EnterFight(&ZEV2000::State_LiftPlatformPt3);
    boss->position.y = boss->start.y + 420;
    const float rest = boss->floorStartY;
    boss->colliderFloor->object->SetPosition(Vec2(boss->colliderFloor->object->Position().x, rest + 96));
    boss->health = 0;
    Fight(1);
    ASSERT_EQ(boss->state, &ZEV2000::State_Death);
    float lastFloor = FloorY();
    float restartedAt = -1;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            if (FloorY() < lastFloor) {
                EXPECT_LE(lastFloor - FloorY(), 24.01f);
            }
            lastFloor = FloorY();
            if (FloorY() == rest) restartedAt = boss->genericTimer;
            return FloorY() == rest;
        },
        40);  // In the knock-out's slow motion.
    EXPECT_LT(restartedAt, 2) << "its blaze starts over";
    EXPECT_EQ(boss->state, &ZEV2000::State_Death);
    const Vec2 start = boss->start;
    const float middle = boss->centerX;
    StepUntil(
        [&] {
            return ItemStarCard::IsRegistered() &&
                   ItemStarCard::Active().begin() != ItemStarCard::Active().end();
        },
        1200);
    const ItemStarCard& card = *ItemStarCard::Active().begin();
    EXPECT_NEAR(card.position.y, start.y + 800, 30);
    EXPECT_EQ(card.targetPosition, Vec2(middle, start.y - 200));
}

TEST_F(ZEV2000Test, ContentThatWouldLeaveItWithoutItsArenaOrOpenTooSoonIsRefused) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Backwards Machine: {template: ZEV2000, ZEV2000: {leftBoundary: 300}}\n"
        "  Lonely Machine: {template: ZEV2000, ZEV2000: {rivalShadow: [Hologram Left]}}\n"
        "  Silent Machine: {template: ZEV2000, Animator: {controller: Silent Machine}}\n"
        "animators:\n"
        "  Silent Machine: {extends: ZEV2000, states: {Lift: {frames: ZEV2000 Stand, ticks: 8, loop: "
        "true}}}\n");
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("leftBoundary")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("three `rivalShadow`")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("must call `PlayMusic`")));
    EXPECT_EQ(mistakes.size(), 3u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
