#include "game/bosses/zazivire/zazivire.hpp"

#include <cmath>
#include <vector>

#include "game/bosses/zazivire/bk_eye_laser.hpp"
#include "game/bosses/zazivire/knife_missile.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/lighting/sprite_ghost_rt.hpp"
#include "game/player/assists/assist_dadaz.hpp"
#include "game/player/assists/assist_rerir.hpp"
#include "game/player/assists/assist_vadod.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// In its reactor arena, alone, as a rematch.
class ZazivireTest : public PlayerTest {
protected:
    void Begin(HXCharacterID hero = HXCharacterID::ZERIV) {
        PlayIn("Boss_Zazivire", hero);
        boss = FindObject<Zazivire>("Zazivire", Inactive::Include);
        ASSERT_TRUE(boss);
        Hold(kRight);
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                return boss->state == &Zazivire::State_ChooseAttack;
            },
            1800);
        Release(kRight);
        ASSERT_TRUE(boss->bossActivated);
    }

    void TearDown() override {
        HXSaveManager::assistRevive = 0;
        PlayerTest::TearDown();
    }

    /// Steps until it enters `state`, the hero kept alive; false if it never does.
    bool RunUntil(HXObjectState wanted, int frames = 3600) {
        return StepUntil(
                   [&] {
                       KeepTheHeroAlive();
                       return boss->state == wanted;
                   },
                   frames) >= 0;
    }

    void WoundTo(float health) {
        boss->health = health;
        boss->childWeakpoint->health = boss->childWeakpoint->initialHealth = health;
    }

    Ref<Zazivire> boss;
};

TEST_F(ZazivireTest, ItRisesFromBelowAsTheHeroCrossesItsLineAndHoversAtHome) {
    Begin();
    EXPECT_NEAR(boss->object->LocalPosition().x, Zazivire::kHome.x, 1);
    EXPECT_NEAR(boss->object->LocalPosition().y, Zazivire::kHome.y, 1);
    EXPECT_FALSE(player->lockedInput);
    // A rematch never marks the retry of the story's fight.
    EXPECT_TRUE(HXStage::onFinalBoss);
}

// Twice at half health it heals to full as it next chooses; the second heal begins its second phase, and only
// then can blows through its heart beat it.
TEST_F(ZazivireTest, ItHealsTwiceAtHalfHealthAndTheSecondHealBeginsItsSecondPhase) {
    Begin();
    const float full = boss->startHealth;
    for (int heal = 1; heal <= 2; ++heal) {
        SCOPED_TRACE(heal);
        EXPECT_TRUE(boss->childWeakpoint->cannotBeKilled);
        WoundTo(full / 2 + 1);
        Step(30);
        EXPECT_NE(boss->state, &Zazivire::State_Heal) << "above half, no heal";
        WoundTo(full / 2);
        ASSERT_TRUE(RunUntil(&Zazivire::State_Heal));
        ASSERT_TRUE(RunUntil(&Zazivire::State_ChooseAttack, 600));
        EXPECT_EQ(boss->health, full);
        EXPECT_EQ(boss->childWeakpoint->health, full);
        EXPECT_EQ(boss->healCount, heal);
        EXPECT_EQ(boss->phase2, heal == 2);
    }
    EXPECT_FALSE(boss->childWeakpoint->cannotBeKilled);
    EXPECT_FALSE(HXStage::finalBossPhase2) << "a rematch";
    EXPECT_TRUE(boss->assistActive);
    WoundTo(10);
    Step(30);
    EXPECT_NE(boss->state, &Zazivire::State_Heal);
}

// Its cycle: two teleport runs that end in a laser, three rings of sixteen shots, the knives, the dashes,
// and in its first phase the charge.
TEST_F(ZazivireTest, ItsCycleRunsLasersTwiceThreeRingsKnivesDashesAndTheCharge) {
    Begin();
    std::vector<HXObjectState> seen;
    int ringShots = 0;
    std::vector<float> angles;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            if (seen.empty() || seen.back() != boss->state) seen.push_back(boss->state);
            if (boss->state == &Zazivire::State_BulletRing && boss->genericCount == 1 && angles.empty()) {
                for (ProjectileBasic& shot : ProjectileBasic::Active()) {
                    if (shot.parentObject.Get() != boss.Get()) continue;
                    ++ringShots;
                    angles.push_back(Atan2Deg(shot.velocity.y, shot.velocity.x));
                    EXPECT_NEAR(Length(shot.velocity), 8, 0.01f);
                }
            }
            return boss->state == &Zazivire::State_ChargeDash;
        },
        3600);
    std::vector<HXObjectState> attacks;
    for (const HXObjectState& state : seen) {
        if (state != &Zazivire::State_ChooseAttack) attacks.push_back(state);
    }
    const std::vector<HXObjectState> expected{
        &Zazivire::State_TeleportSpam, &Zazivire::State_AngelLaserDiagonal,
        &Zazivire::State_TeleportSpam, &Zazivire::State_AngelLaserDiagonal,
        &Zazivire::State_BulletRing,   &Zazivire::State_KnifeMissiles,
        &Zazivire::State_Dash1,        &Zazivire::State_Dash2,
        &Zazivire::State_ChargeDash};
    std::vector<HXObjectState> distinct;
    for (const HXObjectState& state : attacks) {
        if (distinct.empty() || distinct.back() != state) distinct.push_back(state);
    }
    EXPECT_EQ(distinct, expected);
    EXPECT_EQ(ringShots, 16);
    std::ranges::sort(angles);
    for (int i = 1; i < static_cast<int>(angles.size()); ++i)
        EXPECT_NEAR(angles[i] - angles[i - 1], 22.5f, 0.01f);
}

// Its afterimages are pictured as the frame is drawn, never in its steps, so that a game without a window
// draws none of them; once drawn, every one left since shows it.
TEST_F(ZazivireTest, ItsAfterimagesArePicturedWhenTheFrameIsDrawnAndNeverInItsSteps) {
    Begin();
    ASSERT_TRUE(RunUntil(&Zazivire::State_TeleportSpam));
    Step(20);
    const auto afterimages = [] {
        std::vector<Ref<SpriteGhostRT>> all;
        for (SpriteGhostRT& ghost : SpriteGhostRT::Active()) all.emplace_back(&ghost);
        return all;
    };
    ASSERT_FALSE(afterimages().empty()) << "its flurry leaves afterimages";
    for (const Ref<SpriteGhostRT>& ghost : afterimages()) EXPECT_FALSE(ghost->HasPicture());
    Screenshot();
    for (const Ref<SpriteGhostRT>& ghost : afterimages()) EXPECT_TRUE(ghost->HasPicture());
}

// The kill line runs at 45 degrees through where the hero stood; nearer than `lethalDistance` is caught.
TEST_F(ZazivireTest, AHeroJustUnderSixPixelsFromTheKillLineIsCaughtAndOneJustOverIsMissed) {
    Begin();
    boss->state = &Zazivire::State_ChooseAttack;
    player->groundVel = 0;
    player->velocity = {};
    StepUntil([&] {
        KeepTheHeroAlive();
        return player->onGround && player->groundVel == 0;
    });
    struct Case {
        float off;
        bool caught;
    };
    for (const Case c : {Case{5.9f, true}, Case{6.1f, false}}) {
        SCOPED_TRACE(c.off);
        player->invincibilityTime = 0;
        const Vec2 across = Normalized(Vec2(1, -1));
        boss->killOrigin = player->position - across * c.off;
        boss->state = &Zazivire::State_ChargeDash2;
        boss->genericTimer = 1;
        boss->dBWarn->SetActive(true);
        Step();
        EXPECT_EQ(boss->didHitPlayer, c.caught);
        // Out of the strike without finishing it.
        boss->didHitPlayer = false;
        boss->state = &Zazivire::State_ChooseAttack;
        player->state = &HXPlayer::State_Ground;
        KeepTheHeroAlive();
        Step(2);
    }
}

// With revivals, a caught hero held curled up is knocked out as any blow would, even if it was guarding or
// flashing when the strike lands, rather than left hidden for good.
TEST_F(ZazivireTest, WithRevivalsACaughtHeroIsKnockedOutEvenIfItGuardsAsTheStrikeLands) {
    Begin();
    HXSaveManager::assistRevive = 1;
    player->invincibilityTime = 0;
    boss->killOrigin = player->position;
    boss->state = &Zazivire::State_ChargeDash2;
    boss->genericTimer = 1;
    Step();
    ASSERT_TRUE(boss->didHitPlayer);
    player->invincibilityTime = 40;
    player->guardTime = 20;
    StepUntil([&] { return boss->state == &Zazivire::State_ChooseAttack; }, 120);
    EXPECT_EQ(player->health, 0);
    EXPECT_TRUE(player->IsKOdRecoverably() || player->IsIn(&HXPlayer::State_KO));
}

// Playing as Dadaz, her own kind never comes; Vadod comes at the knives and Rerir at the dashes.
TEST_F(ZazivireTest, AsDadazVadodComesAtTheKnivesAndRerirAtTheDashes) {
    Begin(HXCharacterID::DADAZ);
    boss->assistActive = true;
    boss->attackId = 1;
    boss->subAttackId = 0;
    boss->state = &Zazivire::State_ChooseAttack;
    Step(2);
    EXPECT_EQ(CountActive<AssistDadaz>(), 0);
    boss->attackId = 2;
    boss->state = &Zazivire::State_ChooseAttack;
    Step(2);
    EXPECT_EQ(CountActive<AssistVadod>(), 1);
    boss->attackId = 3;
    boss->state = &Zazivire::State_ChooseAttack;
    Step(2);
    ASSERT_EQ(CountActive<AssistRerir>(), 1);
    for (AssistRerir& rerir : AssistRerir::Active()) {
        const float behind = boss->direction == FACING_LEFT ? 100 : -100;
        EXPECT_NEAR(rerir.position.x, boss->position.x + behind, 24);
    }
}

// Its eye laser is signed where it will burn at the hero's feet, from its charge until the beam has gone.
TEST_F(ZazivireTest, ItsEyeLaserIsSignedWhereItBurnsAtTheHerosFeet) {
    Begin();
    ASSERT_TRUE(RunUntil(&Zazivire::State_AngelLaserDiagonal));
    Step(2);
    ASSERT_EQ(CountActive<BKEyeLaser>(), 1);
    const BKEyeLaser& laser = *BKEyeLaser::Active().begin();
    std::vector<Vec2> signs;
    for (const Warning& sign : Warning::Active()) {
        if (sign.parentObject == boss->object) signs.push_back(sign.position);
    }
    ASSERT_EQ(signs.size(), 1u);
    const Vec2 from(laser.object->Position());
    const Vec2 along(CosDeg(laser.angle), SinDeg(laser.angle));
    const Vec2 off = signs[0] - from;
    EXPECT_LT(std::abs(off.x * along.y - off.y * along.x), 40) << "on the beam's line";
    EXPECT_GT(Dot(off, along), 0) << "ahead of the eye";
    EXPECT_LT(signs[0].y, player->position.y + 8) << "at the hero's feet";
    // Past its half second of charge the beam burns, and the sign still stands.
    for (int tick = 0; tick < 40; ++tick) {
        KeepTheHeroAlive();
        Step();
    }
    ASSERT_EQ(CountActive<BKEyeLaser>(), 1);
    int standing = 0;
    for (const Warning& sign : Warning::Active()) standing += sign.parentObject == boss->object;
    EXPECT_EQ(standing, 1);
}

// Playing as Zeriv no Zeriv comes to ram its eye, so its laser never waits for one.
TEST_F(ZazivireTest, AsZerivItsLaserNeverWaitsForAnAssist) {
    Begin();
    boss->assistActive = true;
    ASSERT_TRUE(RunUntil(&Zazivire::State_AngelLaserDiagonal));
    EXPECT_FALSE(boss->waitingForAssist);
    EXPECT_TRUE(RunUntil(&Zazivire::State_ChooseAttack, 120));
}

// A figure that fades after the knock-out reports late; the dying boss's timeline does not start over.
TEST_F(ZazivireTest, AHologramThatReportsAfterTheKnockOutLeavesItsDeathAlone) {
    Begin();
    boss->childWeakpoint->cannotBeKilled = false;
    boss->phase2 = true;
    WoundTo(1);
    boss->health = 0;
    StepUntil([&] { return boss->IsKnockedOut(); }, 600);
    ASSERT_TRUE(boss->IsKnockedOut());
    Step(20);
    const float timeline = boss->genericTimer;
    const int count = boss->genericCount;
    boss->HologramDespawn();
    EXPECT_EQ(boss->genericTimer, timeline);
    EXPECT_EQ(boss->genericCount, count);
    EXPECT_FALSE(HXStage::onFinalBoss);
}

// Knocked out just after a ring or a beam has left it, nothing of that attack is left a tick later to strike
// the hero, who stands in its way open to harm through the death, and no sign of it stays.
TEST_F(ZazivireTest, WhatItHasFiredGoesAtItsKnockOutAndSparesTheHero) {
    const struct {
        const char* attack;
        HXObjectState state;
    } cases[] = {{"ring", &Zazivire::State_BulletRing}, {"laser", &Zazivire::State_AngelLaserDiagonal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attack);
        Begin();
        ASSERT_GE(StepUntil(
                      [&] {
                          KeepTheHeroAlive();
                          return boss->state == c.state && boss->genericCount == 1;
                      },
                      3600),
                  0);
        int shots = 0;
        for (const ProjectileBasic& shot : ProjectileBasic::Active())
            shots += shot.parentObject.Get() == boss.Get();
        ASSERT_GT(shots + CountActive<BKEyeLaser>(), 0) << "it has fired";
        boss->childWeakpoint->cannotBeKilled = false;
        boss->phase2 = true;
        WoundTo(1);
        boss->health = 0;
        KeepTheHeroAlive();
        player->invincibilityTime = 0;
        Step();
        ASSERT_TRUE(boss->IsKnockedOut());
        shots = 0;
        for (const ProjectileBasic& shot : ProjectileBasic::Active())
            shots += shot.parentObject.Get() == boss.Get();
        EXPECT_EQ(shots, 0);
        EXPECT_EQ(CountActive<BKEyeLaser>(), 0);
        int signs = 0;
        for (const Warning& sign : Warning::Active()) signs += sign.parentObject == boss->object;
        EXPECT_EQ(signs, 0);
        for (int tick = 0; tick < 120 && player->health == player->healthMax; ++tick) {
            player->invincibilityTime = 0;
            Step();
        }
        EXPECT_EQ(player->health, player->healthMax) << "hurt after the knock-out";
    }
}

// A knife locks on as its wind-up begins and stabs 64 past that mark, hurting along the whole line.
TEST_F(ZazivireTest, AKnifeStabEnds64PastItsMark) {
    Begin();
    boss->state = &Zazivire::State_Idle;
    const Vec2 from = player->position + Vec2(-200, 150);
    const Ref<KnifeMissile> knife = KnifeMissile::Spawn(from);
    ASSERT_TRUE(knife);
    knife->parent = boss;
    knife->target = player;
    knife->targetPosition = from;
    knife->Activate();
    StepUntil([&] { return knife->inPosition; }, 60);
    const Vec2 mark = player->position;
    knife->Fire();
    player->invincibilityTime = 0;
    const float health = player->health;
    StepUntil([&] { return knife->state == &KnifeMissile::State_Attack; }, 120);
    const Vec2 end = mark + Normalized(mark - from) * 64.0f;
    EXPECT_NEAR(knife->position.x, end.x, 1.5f);
    EXPECT_NEAR(knife->position.y, end.y, 1.5f);
    Step(2);
    EXPECT_LT(player->health, health);
}

}  // namespace
}  // namespace headlong
