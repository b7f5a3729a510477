#include "game/bosses/herald/herald.hpp"

#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

constexpr float kFloor = -800;
constexpr float kSplitAt = 220;  ///< Ticks of its death timeline.

class HeraldTest : public PlayerTest {
protected:
    void Start(std::string_view heraldFields = "") {
        Play(HXCharacterID::ZERIV,
             fmt::format(
                 "- {{template: Herald, name: Boss, at: [2400, -720]{}}}\n- {{template: Boss Star Card}}",
                 heraldFields));
        herald = FindObject<Herald>("Boss", Inactive::Include);
    }

    void KeepTheHeroSafe() {
        player->health = player->healthMax;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    }

    /// The hero walks up, it drops in and lands, and the hero is put out of its way.
    void StartTheFight() {
        player->position = {herald->position.x - 300, kFloor + 30};
        StepUntil([&] { return herald->state == &Herald::State_Running; }, 300);
        KeepTheHeroSafe();
    }

    std::vector<Ref<Herald>> Copies() const {
        std::vector<Ref<Herald>> copies;
        for (Herald& other : Herald::Active()) {
            if (&other != herald.Get() && other.state != &BossBase::State_Death) copies.push_back(&other);
        }
        return copies;
    }

    /// Knocks it out, and steps to the moment its copies burst from it.
    void KnockOutAndSplit(Herald& boss) {
        boss.health = 0;
        StepUntil(
            [&] {
                KeepTheHeroSafe();
                return boss.state == &BossBase::State_Death && boss.genericTimer >= kSplitAt;
            },
            600);
    }

    /// The fight goes on, the hero kept clear, until it stands still on the floor to fetch its ball with none
    /// of its shockwaves left running.
    void StepUntilItStandsForItsBall() {
        StartTheFight();
        StepUntil(
            [&] {
                KeepTheHeroSafe();
                player->position = {herald->position.x - 260, kFloor + 30};
                return herald->state == &Herald::State_GetBall && herald->groundVel == 0 &&
                       herald->onGround && SmallShockwave::Active().begin() == SmallShockwave::Active().end();
            },
            1800);
        ASSERT_EQ(herald->state, &Herald::State_GetBall);
    }

    /// Sets the hero down standing still, open to hurt, `ahead` pixels from its middle on the side it faces.
    void StandTheHeroAt(float ahead) {
        player->health = player->healthMax;
        player->invincibilityTime = 0;
        player->state = &HXPlayer::State_Ground;
        player->velocity = {};
        player->groundVel = 0;
        player->position = {herald->position.x + herald->Facing() * ahead, kFloor + 32};
    }

    Ref<Herald> herald;
};

TEST_F(HeraldTest, BeatenItBurstsIntoCopiesFannedOutWithTheirOwnBarsAndStaggeredBalls) {
    struct Case {
        int splitCount;
        std::vector<float> angles;  ///< Of their flight, in degrees.
        std::vector<float> barOffsets;
        std::vector<float> ballTimers;
    };
    // A lone copy goes straight up, from the middle of the fan.
    const Case cases[] = {{2, {45, 135}, {-100, 100}, {0, 100}}, {1, {90}, {0}, {50}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.splitCount);
        Start(fmt::format(", Herald: {{splitCount: {}}}", c.splitCount));
        StartTheFight();
        KnockOutAndSplit(*herald);
        std::vector<Ref<Herald>> copies = Copies();
        ASSERT_EQ(copies.size(), c.angles.size());
        std::ranges::sort(copies, {}, [](const Ref<Herald>& copy) { return -copy->velocity.x; });
        for (size_t i = 0; i < copies.size(); ++i) {
            const Herald& copy = *copies[i];
            EXPECT_NEAR(AngleOf(copy.velocity), c.angles[i], 2);
            EXPECT_FLOAT_EQ(copy.startScale, 0.5f);
            EXPECT_EQ(copy.splitCount, 0);
            EXPECT_FLOAT_EQ(copy.health, 50);
            EXPECT_NEAR(copy.crosshairTimer, c.ballTimers[i], 2);
            const HXBossHud& bar = *copy.object->Get<HXBossHud>();
            EXPECT_FLOAT_EQ(bar.healthBarOffset.x, c.barOffsets[i]);
            EXPECT_FLOAT_EQ(bar.maxHealth, 50);
            EXPECT_EQ(bar.maxPetals, 1);
        }
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

// The fight, and its clock, go on while any copy stands; the last to fall slows the game and drops the card.
TEST_F(HeraldTest, OnlyTheLastToFallStopsTheClockSlowsTheGameAndDropsTheCard) {
    Start();
    StartTheFight();
    HXStage::timeEnabled = true;
    KnockOutAndSplit(*herald);
    const std::vector<Ref<Herald>> copies = Copies();
    ASSERT_EQ(copies.size(), 2u);
    // No balls: a burst hurts whoever it meets, Heralds too.
    for (const Ref<Herald>& copy : copies) copy->crosshairTimer = -100000;
    StepUntil([&] { return !herald->object->IsActiveInScene(); }, 200);
    EXPECT_TRUE(HXStage::timeEnabled);
    EXPECT_EQ(CountActive<ItemStarCard>(), 0);

    copies[0]->health = 0;
    Step(2);
    EXPECT_FLOAT_EQ(HXStage::deltaTime, 1) << "slowed while its twin fights on";
    StepUntil([&] { return !copies[0]->object->IsActiveInScene(); }, 400);
    EXPECT_TRUE(HXStage::timeEnabled);
    EXPECT_EQ(CountActive<ItemStarCard>(), 0);

    copies[1]->health = 0;
    Step(2);
    EXPECT_LT(HXStage::deltaTime, 1);
    EXPECT_FALSE(HXStage::timeEnabled);
    StepUntil([&] { return ItemStarCard::IsRegistered() && CountActive<ItemStarCard>() > 0; }, 600);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// Its fall is not the end of the fight: as a foe it is beaten only once no Herald is left.
TEST_F(HeraldTest, AsAFoeItIsBeatenOnlyOnceTheLastOfItsCopiesHasGone) {
    Start();
    StartTheFight();
    const Foe& fight = *Foe::Of(*herald);
    EXPECT_TRUE(fight.FightGoesOnWithoutIt());
    KnockOutAndSplit(*herald);
    EXPECT_TRUE(fight.IsDown());
    const std::vector<Ref<Herald>> copies = Copies();
    ASSERT_EQ(copies.size(), 2u);
    for (const Ref<Herald>& copy : copies) copy->crosshairTimer = -100000;
    StepUntil([&] { return !herald->object->IsActiveInScene(); }, 200);
    EXPECT_FALSE(fight.IsBeaten());
    copies[0]->health = 0;
    StepUntil([&] { return KeepTheHeroSafe(), !copies[0]->object->IsActiveInScene(); }, 400);
    EXPECT_FALSE(fight.IsBeaten()) << "its other copy stands";
    EXPECT_FALSE(Foe::Of(*copies[1])->IsBeaten());
    copies[1]->health = 0;
    StepUntil([&] { return KeepTheHeroSafe(), fight.IsBeaten(); }, 400);
    EXPECT_TRUE(Foe::Of(*copies[1])->IsBeaten());
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// However its copies fall, one blow each to exactly no health, together, or while it still bursts, the last
// Herald to go leaves the one card.
TEST_F(HeraldTest, TheLastHeraldToGoLeavesTheCardHoweverItsCopiesFall) {
    enum class Fall { OneAfterTheOther, Together, WhileItBursts };
    for (const Fall fall : {Fall::OneAfterTheOther, Fall::Together, Fall::WhileItBursts}) {
        SCOPED_TRACE(static_cast<int>(fall));
        Start();
        const Ref<TestStriker> striker = PlaceStriker();
        StartTheFight();
        KnockOutAndSplit(*herald);
        const std::vector<Ref<Herald>> copies = Copies();
        ASSERT_EQ(copies.size(), 2u);
        for (const Ref<Herald>& copy : copies) copy->crosshairTimer = -100000;
        const auto fell = [&](Herald& copy) {
            StepUntil(
                [&] {
                    KeepTheHeroSafe();
                    copy.childWeakpoint->invincibility = 0;
                    striker->Strike(copy.childWeakpoint->position, Hit{.damage = copy.health});
                    return copy.state == &BossBase::State_Death;
                },
                120);
            ASSERT_EQ(copy.state, &BossBase::State_Death);
        };
        if (fall == Fall::Together) {
            for (const Ref<Herald>& copy : copies) copy->health = 0;
        } else {
            if (fall == Fall::OneAfterTheOther) Step(300);
            fell(*copies[0]);
            if (fall == Fall::OneAfterTheOther) Step(300);
            fell(*copies[1]);
        }
        StepUntil(
            [&] {
                KeepTheHeroSafe();
                return Herald::Active().begin() == Herald::Active().end();
            },
            900);
        EXPECT_EQ(CountActive<Herald>(), 0);
        EXPECT_EQ(CountActive<ItemStarCard>(), 1);
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

TEST_F(HeraldTest, ItsBallBurstsWhereTheCrosshairLockedNotWhereTheHeroWent) {
    Start();
    StartTheFight();
    Ref<ProjectileBasic> ball;
    Vec2 locked;
    StepUntil(
        [&] {
            KeepTheHeroSafe();
            for (ProjectileBasic& shot : ProjectileBasic::Active()) {
                if (shot.parentObject == herald.Get()) ball = &shot;
            }
            locked = herald->lockOn.Position();
            return static_cast<bool>(ball);
        },
        1200);
    ASSERT_TRUE(ball);
    EXPECT_TRUE(herald->lockOn.Crosshair()->IsActiveInScene());
    // The hero runs off; the ball flies on to the mark and bursts there.
    player->position.x -= 300;
    const Vec2 heading = Normalized(locked - ball->position);
    EXPECT_NEAR(Dot(Normalized(ball->velocity), heading), 1, 1e-3);
    const float flight = ball->explodeTimer;
    Step(static_cast<int>(flight) - 1);
    ASSERT_TRUE(ball->object->IsActiveInScene());
    EXPECT_LT(Distance(ball->position, locked), herald->baseballThrowSpeed * 2);
    Step(3);
    EXPECT_FALSE(ball->object->IsActiveInScene());
    EXPECT_EQ(ball->explodeType, HXExplodeType::BIGEXPLOSION);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// Its clips drive its attacks: the jump leaves the ground only from the clip, and the ball comes and goes
// with the clips of fetching and throwing it.
TEST_F(HeraldTest, LeftAloneItSlidesJumpsDashesAndFetchesAndThrowsItsBall) {
    Start();
    StartTheFight();
    const std::vector<std::pair<HXObjectState, const char*>> attacks = {{&Herald::State_Slide, "slide"},
                                                                        {&Herald::State_Charge, "air dash"},
                                                                        {&Herald::State_GetBall, "ball"},
                                                                        {&Herald::State_ThrowBall, "throw"},
                                                                        {&Herald::State_Landing, "landing"}};
    std::vector<bool> seen(attacks.size());
    int throws = 0;
    for (int i = 0; i < 3600; ++i) {
        KeepTheHeroSafe();
        player->position = {herald->position.x - 260, kFloor + 30};
        const bool held = herald->hasBaseball;
        Step();
        if (held && !herald->hasBaseball) ++throws;
        for (size_t a = 0; a < attacks.size(); ++a) seen[a] = seen[a] || herald->state == attacks[a].first;
    }
    for (size_t a = 0; a < attacks.size(); ++a) EXPECT_TRUE(seen[a]) << attacks[a].second;
    EXPECT_GE(throws, 3);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong

namespace headlong {
namespace {

// Its legs hurt as they are drawn standing, from the heel behind to the shin in front; the lamp sticks out
// past them on the side it faces.
TEST_F(HeraldTest, StandingOnlyItsLegsAsDrawnHurtToTouch) {
    const struct {
        float ahead;  ///< Of the hero's middle from its middle, on the side it faces.
        bool hurts;
    } cases[] = {{34, true}, {41, false}, {-30, true}, {-37, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} pixels ahead", c.ahead));
        Start();
        StepUntilItStandsForItsBall();
        StandTheHeroAt(c.ahead);
        Step(3);
        EXPECT_EQ(player->health < player->healthMax, c.hurts);
    }
}

// It stands still as it fetches its ball: its touch must still throw the hero clear of its legs, or she stays
// against them and is hurt again each time her invincibility runs out.
TEST_F(HeraldTest, ATouchOfItsStandingLegsThrowsTheHeroClearOfThem) {
    for (const float ahead : {30.0f, -26.0f}) {
        SCOPED_TRACE(ahead > 0 ? "in front" : "behind");
        Start();
        StepUntilItStandsForItsBall();
        StandTheHeroAt(ahead);
        const float stood = herald->position.x;
        const float away = ahead * herald->Facing() > 0 ? 1.0f : -1.0f;
        ASSERT_GE(StepUntil([&] { return player->state == &HXPlayer::State_Hurt; }, 3), 0);
        EXPECT_GE(player->velocity.x * away, 3) << "knocked away from its legs";
        StepUntil([&] { return player->onGround && player->state != &HXPlayer::State_Hurt; }, 120);
        EXPECT_GT((player->position.x - stood) * away, 28 + 12 + 8) << "landed clear of where it stood";
    }
}

}  // namespace
}  // namespace headlong
