#include <fmt/format.h>

#include "engine/audio/audio_source.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/moves/rerir/rerir_freeze.hpp"
#include "game/player/moves/rerir/rerir_ice_wall.hpp"
#include "game/rivals/rerir/player_boss_rerir.hpp"
#include "game/rivals/zeriv/player_boss_zeriv.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/sprite_outline.hpp"
#include "game/save/badges.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;

/// Rerir's double, met on the long floor, with a striker for the blows it takes.
class RivalTest : public PlayerTest {
protected:
    /// The double `offset` from the hero, with `fields` for its own component. A double placed within its
    /// activation box has begun its fight.
    Ref<PlayerBossRerir> Meet(HXCharacterID hero, Vec2 offset, std::string_view fields = "",
                              std::string_view more = "") {
        Play(hero, fmt::format(
                       "- {{template: PlayerBossRerir, name: Rival, at: [{}, {}], PlayerBossRerir: {{{}}}}}\n"
                       "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}\n"
                       "- {{template: Boss Star Card}}\n{}",
                       kStart.x + offset.x, kStart.y + offset.y, fields, more));
        striker = FindObject<TestStriker>("Striker");
        HXStage::timeEnabled = true;
        return FindObject<PlayerBossRerir>("Rival");
    }

    void Strike(PlayerBoss& rival, const Hit& hit) {
        rival.invincibility = 0;
        striker->box = HXHitBox::Around(64, 64);
        striker->options.canBeBlocked = false;
        striker->Strike(rival.position, hit);
    }

    Ref<TestStriker> striker;
};

TEST_F(RivalTest, AHeroOnTheEdgeOfItsBoxStartsNothingAndOneJustInsideStartsTheFight) {
    for (const auto& [apart, starts] : {std::pair{400.0f, false}, {399.5f, true}}) {
        SCOPED_TRACE(apart);
        const Ref<PlayerBossRerir> rival = Meet(ZERIV, {apart, 0}, "bossActivation: [400, 240]");
        Step(30);
        EXPECT_EQ(rival->bossActivated, starts);
        EXPECT_EQ(rival->state == &PlayerBoss::State_Default, !starts);
    }
}

// Against Rerir her double turns cyan and is outlined, so that the two read apart at a glance; against
// another hero it keeps its colours and draws no line, whatever flash it has shown since.
TEST_F(RivalTest, AgainstItsOwnHeroItIsTintedAndOutlinedAndOtherwiseNot) {
    for (const auto& [hero, mirror] : {std::pair{RERIR, true}, {ZERIV, false}}) {
        SCOPED_TRACE(static_cast<int>(hero));
        const Ref<PlayerBossRerir> rival = Meet(hero, {200, 0});
        Step(40);
        Strike(*rival, {.damage = 1});
        Step(10);
        const Ref<Renderer> look = rival->render;
        EXPECT_EQ(look->color, mirror ? Color(0, 1, 1, 1) : kWhite);
        EXPECT_EQ(rival->object->Get<SpriteOutline>()->IsEnabled(), mirror);
        EXPECT_EQ(look->material->Float("_Outline"), mirror ? 1 : 0);
    }
}

// Its blow hands the hero half a petal and half its own speed as knockback; a fresh guard takes no hit stun.
TEST_F(RivalTest, ItsAttackBoxHurtsTheHeroAndAFreshGuardTakesNoHitStun) {
    for (const auto& [guard, stun] : {std::pair{30.0f, 0.0f}, {0.0f, 4.0f}}) {
        SCOPED_TRACE(guard);
        const Ref<PlayerBossRerir> rival = Meet(ZERIV, {40, 0}, "bossActivation: [1, 1]");
        Step(5);
        rival->state = &PlayerBoss::State_Idle;
        Step();
        rival->hbAttack = HXHitBox::Around(60, 40);
        rival->velocity = {6, 2};
        rival->onGround = false;
        player->invincibilityTime = 0;
        player->guardTime = guard;
        player->hitStun = 0;
        rival->Tick();
        EXPECT_EQ(player->healthDamage, 0.5f);
        EXPECT_EQ(player->hitStun, stun);
        EXPECT_EQ(player->hurtKnockbackX, rival->velocity.x / 2);
        EXPECT_EQ(player->hurtKnockbackY, rival->velocity.y / 2);
        EXPECT_GT(player->hurtKnockbackX, 2);
    }
}

TEST_F(RivalTest, EveryTwentyFiveLostItFlinchesStillForTwentyTicksThenFightsOn) {
    const Ref<PlayerBossRerir> rival = Meet(ZERIV, {200, 0}, "health: 100");
    Step(40);
    ASSERT_TRUE(rival->bossActivated);
    Strike(*rival, {.damage = 25});
    StepUntil([&] { return rival->state == &PlayerBoss::State_Hurt; }, 5);
    ASSERT_TRUE(rival->state == &PlayerBoss::State_Hurt);
    EXPECT_NEAR(rival->invincibility, 60, 1);
    const Vec2 held = rival->position;
    Step(19);
    EXPECT_EQ(rival->position, held);
    EXPECT_TRUE(rival->state == &PlayerBoss::State_Hurt);
    Step(2);
    EXPECT_FALSE(rival->state == &PlayerBoss::State_Hurt);

    // A blow past two marks flinches on two steps, one each.
    Step(60);
    Strike(*rival, {.damage = 55});
    StepUntil([&] { return rival->state == &PlayerBoss::State_Hurt; }, 5);
    EXPECT_FLOAT_EQ(rival->flinch.next, 25);
    StepUntil([&] { return rival->state != &PlayerBoss::State_Hurt; }, 30);
    StepUntil([&] { return rival->state == &PlayerBoss::State_Hurt; }, 5);
    EXPECT_FLOAT_EQ(rival->flinch.next, 0);
}

// The knock-out throws it up under double gravity, slows the game, lays it in a row of dust where it lands
// and bounces it once, as its card comes out above where it stood. The hero who beat her own double earns the
// badge, also when the double lands before its timer has run.
TEST_F(RivalTest, KnockedOutItFliesLandsInDustBouncesAndLeavesItsCardAboveWhereItStood) {
    for (const auto& [hero, earnsBadge] : {std::pair{RERIR, true}, {ZERIV, false}}) {
        SCOPED_TRACE(static_cast<int>(hero));
        Badges::badges.assign(Badges::kBadgeCount, 0);
        const Ref<PlayerBossRerir> rival = Meet(hero, {200, 0});
        Step(40);
        const Vec2 start = rival->start;
        Strike(*rival, {.damage = 200});
        StepUntil([&] { return rival->state == &PlayerBoss::State_KO; }, 5);
        ASSERT_TRUE(rival->slowMotion.request);
        EXPECT_EQ(rival->slowMotion.request->speed, 0.25f);
        EXPECT_EQ(rival->slowMotion.request->duration, 20);
        EXPECT_GT(rival->velocity.y, 7);

        StepUntil([&] { return rival->onGround; }, 120);
        Step();
        std::vector<Vec2> dust;
        for (const Dust& puff : Dust::Active()) dust.emplace_back(puff.xOffset, puff.yOffset);
        EXPECT_THAT(dust, testing::UnorderedElementsAre(Vec2(-24, -32), Vec2(-12, -32), Vec2(0, -32),
                                                        Vec2(12, -32), Vec2(24, -32)));
        EXPECT_FALSE(rival->slowMotion.request);
        EXPECT_EQ(Badges::badges[Badges::BADGE_MIRRORFIGHT] != 0, earnsBadge);

        StepUntil([&] { return rival->genericTimer >= 20; }, 30);
        EXPECT_FALSE(rival->onGround);
        EXPECT_NEAR(rival->velocity.y, 6, 1);
        int cards = 0;
        for (const ItemStarCard& card : ItemStarCard::Active()) cards += card.position == start + Vec2(0, 80);
        EXPECT_EQ(cards, 1);
        EXPECT_GE(CountActive<WhiteBurst>(), 1);
    }
}

// Knocked out off a ledge it lands at once, long before its timer would have run: the hero still earns it.
TEST_F(RivalTest, ARivalThatLandsBeforeItsTimerHasRunStillGivesItsHeroTheBadge) {
    Badges::badges.assign(Badges::kBadgeCount, 0);
    const Ref<PlayerBossRerir> rival = Meet(RERIR, {200, 0});
    Step(40);
    Strike(*rival, {.damage = 200});
    StepUntil([&] { return rival->state == &PlayerBoss::State_KO; }, 5);
    rival->velocity = {0, -8};
    StepUntil([&] { return rival->onGround; }, 60);
    Step();
    EXPECT_LT(rival->genericTimer, 10);
    EXPECT_NE(Badges::badges[Badges::BADGE_MIRRORFIGHT], 0);
}

TEST_F(RivalTest, FrozenItHangsWhereItIsForSixtyTicksAlsoInTheAir) {
    const Ref<PlayerBossRerir> rival = Meet(ZERIV, {200, 0});
    Step(40);
    rival->onGround = false;
    rival->position.y += 100;
    rival->velocity = {};
    rival->state = &PlayerBossRerir::State_Jumping;
    Strike(*rival, {.freezeTime = 300});
    StepUntil([&] { return rival->state == &PlayerBoss::State_Frozen; }, 5);
    const Vec2 held = rival->position;
    Step(58);
    EXPECT_EQ(rival->position, held);
    EXPECT_TRUE(rival->frozen);
    Step(4);
    EXPECT_FALSE(rival->state == &PlayerBoss::State_Frozen);
    EXPECT_FALSE(rival->frozen);
    Step(10);
    EXPECT_LT(rival->position.y, held.y);
}

// Sprinting, Rerir's double leaves one patch of ice a tick, however the ticks fall into frames.
TEST_F(RivalTest, PastFourteenAPixelTickItLaysOneIcePatchEachTick) {
    for (const float rate : {60.0f, 30.0f}) {
        SCOPED_TRACE(rate);
        framesPerSecond = rate;
        const Ref<PlayerBossRerir> rival = Meet(ZERIV, {200, 0});
        StepUntil([&] { return rival->onGround && rival->onGroundLastFrame; }, 60);
        rival->state = &PlayerBoss::State_Idle;
        const int before = CountActive<IceFloor>();
        rival->groundVel = 14.5f;
        Step(5);
        EXPECT_EQ(CountActive<IceFloor>() - before, ToInt(5 * 60 / rate));
        rival->groundVel = 13.5f;
        const int sprinted = CountActive<IceFloor>();
        Step(5);
        EXPECT_EQ(CountActive<IceFloor>(), sprinted);
    }
}

// The slam fans four icicles at 25, 40, 55 and 70 degrees; a wall just ahead turns them back twice as fast.
// They strike as authored, whatever their pooled copies did last.
TEST_F(RivalTest, TheSlamFansFourIciclesAndAWallJustAheadThrowsThemBack) {
    for (const bool walled : {false, true}) {
        SCOPED_TRACE(walled);
        const std::string wall = fmt::format(
            "- {{template: Earth Terrain, at: [{}, {}], PathTerrain: {{path: 'by 0 300, by 100 0, by 0 -300, "
            "close'}}}}",
            kStart.x + 600 + 48, kStart.y - 32);
        const Ref<PlayerBossRerir> rival =
            Meet(ZERIV, {600, 0}, "bossActivation: [1, 1], direction: FACING_RIGHT", walled ? wall : "");
        Step(10);
        // Every pooled shot was last a piercing, harmless one that went through walls.
        std::vector<Ref<ProjectileBasic>> used;
        for (int i = 0; i < ProjectileBasic::kPoolSize; ++i) {
            const Ref<ProjectileBasic> shot = SpawnShot({.at = rival->position + Vec2(0, 400)});
            shot->attackPower = 0;
            shot->destroyOnHit = false;
            shot->ignoreTerrain = true;
            used.push_back(shot);
        }
        for (const Ref<ProjectileBasic>& shot : used) shot->Despawn();
        Step();
        rival->direction = FACING_RIGHT;
        rival->SetPlayerAnimation("SpecialDown");
        rival->state = &PlayerBossRerir::State_Attack;
        StepUntil([&] { return CountActive<ProjectileBasic>() >= 4; }, 60);
        std::vector<Vec2> tosses;
        for (const ProjectileBasic& shard : ProjectileBasic::Active()) tosses.push_back(shard.velocity);
        ASSERT_EQ(tosses.size(), 4u);
        std::ranges::sort(tosses, [](Vec2 a, Vec2 b) { return a.y / Abs(a.x) < b.y / Abs(b.x); });
        for (int i = 0; i < 4; ++i) {
            const float t = (25.0f + 15 * i) * kDegToRad;
            const float forward = (8 - 2 * i) * std::cos(t) * (walled ? -2 : 1);
            EXPECT_NEAR(tosses[i].x, forward, 0.3f) << i;
        }
        for (const ProjectileBasic& shard : ProjectileBasic::Active()) {
            EXPECT_EQ(shard.attackPower, 5);
            EXPECT_TRUE(shard.destroyOnHit);
            EXPECT_FALSE(shard.ignoreTerrain);
        }
    }
}

TEST_F(RivalTest, ItsBlowsHurtEnemiesOfAnotherFactionWithTheMovesRowAndHoldItForItsHitStop) {
    for (const std::string_view faction : {"Enemy", "Rivals"}) {
        SCOPED_TRACE(faction);
        const Ref<PlayerBossRerir> rival =
            Meet(ZERIV, {600, 0}, fmt::format("bossActivation: [1, 1], faction: {}", faction));
        Step(10);
        const Ref<TestEnemy> target = PlaceTarget({640, 0});
        rival->state = &PlayerBoss::State_Idle;
        rival->attackStats = &PlayerBossRerir::AttackStats_RerirForward;
        Step();
        rival->hbAttack = HXHitBox::Around(80, 40);
        const float before = target->health;
        target->DamageCheck();
        const bool foe = faction != "Enemy";
        EXPECT_EQ(before - target->health, foe ? 6 : 0);
        EXPECT_EQ(rival->hitStun, foe ? 4 : 0);
    }
}

// Left alone, Rerir's double runs through its three patterns in turn: the ground swipe and spear, a jump with
// the air swipe and the icicle rain, a jump with the air swipe and the spear.
TEST_F(RivalTest, RerirsDoubleGoesThroughItsPatternsInTurn) {
    const Ref<PlayerBossRerir> rival = Meet(ZERIV, {300, 0}, "energy: 0");
    std::vector<std::string> moves;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            rival->energy = 0;
            const std::string& shown = rival->currentAnimation;
            const bool isMove = shown.starts_with("Attack") || shown.starts_with("AirAttack");
            if (isMove && (moves.empty() || moves.back() != shown)) moves.push_back(shown);
            return moves.size() >= 8;
        },
        1800);
    EXPECT_THAT(moves, testing::ElementsAre("AttackNeutral", "AttackForward", "AirAttackNeutral",
                                            "AirAttackNeutral_Loop", "AirAttackNeutral", "AirAttackForward",
                                            "AttackNeutral", "AttackForward"));
}

// From empty its meter is full after 250 ticks of fighting, and its next grounded step throws the ring of
// frost, which lasts 120 ticks.
TEST_F(RivalTest, RerirsDoubleThrowsItsFrostRingOnceItsMeterHasFilled) {
    const Ref<PlayerBossRerir> rival = Meet(ZERIV, {300, 0}, "energy: 0");
    StepUntil([&] { return rival->bossActivated; }, 10);
    rival->energy = 0;
    const int filled = StepUntil(
        [&] {
            KeepTheHeroAlive();
            return rival->energy >= PlayerBoss::kFullEnergy || rival->currentAnimation == "Freeze";
        },
        400);
    EXPECT_NEAR(filled, 250, 2);
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return RerirFreeze::IsRegistered() && CountActive<RerirFreeze>() > 0;
        },
        300);
    EXPECT_EQ(rival->currentAnimation, "Freeze");
    ASSERT_EQ(CountActive<RerirFreeze>(), 1);
    for (const RerirFreeze& ring : RerirFreeze::Active()) EXPECT_NEAR(ring.explodeTimer, 120, 2);
    EXPECT_LT(rival->energy, 5);
}

// A rival that waits out of the hero's reach, so that only its body's forces move it.
class RivalBodyTest : public RivalTest {
protected:
    Ref<PlayerBossRerir> OnLevelGround(std::string_view fields = "") {
        const Ref<PlayerBossRerir> rival =
            Meet(ZERIV, {300, 0}, fmt::format("bossActivation: [1, 1], {}", fields));
        Step(10);
        rival->groundAngle = 0;
        rival->groundVel = 0;
        rival->quadrant = HXBaseObject::QUADRANT_FLOOR;
        return rival;
    }
};

// Sliding, it ignores what it holds for the lock's 30 ticks, pulled down the slope even on all but level
// ground, and steers again once its own ground forces have run the lock out.
TEST_F(RivalBodyTest, ASlidesLockRunsOutInItsGroundForcesAndThenItSteers) {
    const Ref<PlayerBossRerir> rival = OnLevelGround();
    rival->groundAngle = 3;
    rival->inputLock = 30;
    rival->input.right = true;
    for (int tick = 0; tick < 30; ++tick) rival->ApplyGroundForces(Steering::Obeyed);
    EXPECT_NEAR(rival->groundVel, -SinDeg(3) * 0.1875f * 30, 1e-4f);
    EXPECT_LE(rival->inputLock, 0);
    const float slid = rival->groundVel;
    rival->ApplyGroundForces(Steering::Obeyed);
    EXPECT_GT(rival->groundVel, 0) << "it turns to the right it holds, from " << slid;
}

// Its multiplier raises the speed up to which it gains, not what it gains a tick.
TEST_F(RivalBodyTest, ItsSpeedMultiplierRaisesItsTopSpeedButNotItsAcceleration) {
    constexpr float kTop = 7.5f, kAcceleration = 0.09f;
    for (const auto& [from, gain] : {std::pair{1.5f * kTop, kAcceleration}, {2 * kTop + 1, 0.0f}}) {
        SCOPED_TRACE(from);
        const Ref<PlayerBossRerir> rival = OnLevelGround("speedMultiplier: 2");
        rival->groundVel = from;
        rival->input.right = true;
        rival->ApplyGroundForces(Steering::Obeyed);
        EXPECT_NEAR(rival->groundVel - from, gain, 1e-5f);
    }
}

// A silent double skids as any rival does, without a sound.
TEST_F(RivalBodyTest, ASkidSoundsUnlessTheRivalIsSilent) {
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent);
        const Ref<PlayerBossRerir> rival = OnLevelGround(fmt::format("silent: {}", silent));
        rival->groundVel = 10;
        rival->input.left = true;
        rival->ApplyGroundForces(Steering::Obeyed);
        EXPECT_EQ(rival->skidTimer, 16);
        EXPECT_EQ(rival->audioChannel[PlayerBoss::CHANNEL_SFX]->IsPlaying(), !silent);
    }
}

// An authored `hideChildObject` keeps the tail hidden through every clip; without it the tail shows in a
// clip that it has.
TEST_F(RivalTest, AnAuthoredHiddenTailStaysHiddenThroughAClipChange) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        Play(ZERIV, fmt::format("- {{template: PlayerBossZeriv, name: Rival, at: [{}, {}], "
                                "PlayerBossZeriv: {{bossActivation: [1, 1], hideChildObject: {}}}}}",
                                kStart.x + 300, kStart.y, hidden));
        const Ref<PlayerBossZeriv> rival = FindObject<PlayerBossZeriv>("Rival");
        Step(10);
        rival->SetPlayerAnimation("Cyclone");  // the one clip of its tail's
        rival->hitStun = 10;                   // which its state keeps while held
        Step(2);
        EXPECT_EQ(rival->hideChildObject, hidden);
        EXPECT_EQ(rival->tail->object->IsActive(), !hidden);
    }
}

// The rows are the hero's, but a rival's quicker clips change nothing, it boosts and strikes down harder, and
// its cyclone always throws to the right.
TEST(AttackRows, ARivalsRowsDifferFromTheHerosOnlyWhereTheyShould) {
    const AttackMotion leftward{
        .prevVelocity = {-6, 2}, .velocityX = -6, .direction = FACING_LEFT, .clipSpeed = 2};
    struct Case {
        AttackMove move;
        float heroPower, rivalPower, heroInvincibility, rivalInvincibility, heroThrowX, rivalThrowX;
    };
    for (const Case& c :
         {Case{AttackMove::HairWhip, 3, 3, 2.5f, 5, -9, -9}, Case{AttackMove::Cyclone, 2, 2, 6, 6, -9, 9},
          Case{AttackMove::Dragonboost, 4, 5, 6, 6, -9, -9},
          Case{AttackMove::VadodAttackDown, 5, 6, 10, 20, -12, -12}}) {
        SCOPED_TRACE(static_cast<int>(c.move));
        const AttackValues hero = AttackRow(c.move, Striker::Hero, leftward);
        const AttackValues rival = AttackRow(c.move, Striker::Rival, leftward);
        EXPECT_EQ(hero.power, c.heroPower);
        EXPECT_EQ(rival.power, c.rivalPower);
        EXPECT_EQ(hero.enemyInvTime, c.heroInvincibility);
        EXPECT_EQ(rival.enemyInvTime, c.rivalInvincibility);
        EXPECT_EQ(hero.knockback.x, c.heroThrowX);
        EXPECT_EQ(rival.knockback.x, c.rivalThrowX);
    }
}

}  // namespace
}  // namespace headlong
