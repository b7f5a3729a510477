#include "game/bosses/rail_driver/rail_driver.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/gimmicks/rides/hamster_ball.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

constexpr float kFloor = -800;  ///< Of its own fight's bay.

class RailDriverTest : public PlayerTest {
protected:
    // The machine of its own fight, whose hero starts 450 to its left and wakes it at once.
    void Fight() {
        PlayIn("Boss_RailDriver", HXCharacterID::ZERIV);
        driver = FindFirst<RailDriver>(Inactive::Include);
        ASSERT_TRUE(driver);
    }
    /// Steps, the hero kept alive, until the machine is in `state`; the ticks that took.
    int StepUntilIn(HXObjectState state, int limit = 1200) {
        return StepWhile([&] { return driver->state != state; }, limit);
    }

    Ref<RailDriver> driver;
};

// It waits 400 under its place, and wakes for a hero strictly within 800 across, and below that place's 400
// above where it waits.
TEST_F(RailDriverTest, WakesOnlyForAHeroWithinEightHundredAcrossAndBelowItsPlace) {
    struct Case {
        float across, below;
        bool wakes;
    };
    for (const Case& c : {Case{799, 100, true}, Case{800, 100, false}, Case{-800, 100, false},
                          Case{0, 0, false}, Case{0, 1, true}}) {
        SCOPED_TRACE(fmt::format("{} across, {} below its place", c.across, c.below));
        const Vec2 place = kStart + Vec2(c.across, c.below - RailDriver::kHiddenBelow);
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: RailDriver, name: Driver, at: [{}, {}]}}", place.x, place.y));
        driver = FindObject<RailDriver>("Driver", Inactive::Include);
        Step(3);
        EXPECT_EQ(driver->bossActivated, c.wakes);
    }
}

// It builds itself and its music starts, then it pauses a step, steps across and up or down in 30 ticks each
// and spreads its wheels for a volley after every second one; worn below `phaseCHealth`, a step takes 20.
TEST_F(RailDriverTest, StepsAlongItsGridInThirtyTicksAndFiresAfterEverySecondStep) {
    Play(HXCharacterID::ZERIV, "- {template: RailDriver, name: Driver, at: [1900, -658]}");
    driver = FindObject<RailDriver>("Driver", Inactive::Include);
    Step(5);
    ASSERT_FALSE(driver->bossActivated);
    player->position.x += 200;
    StepUntil([&] { return driver->bossActivated; }, 5);
    EXPECT_NEAR(StepUntilIn(&RailDriver::State_Slide), 205, 2) << "its wheels, then its body";
    EXPECT_EQ(driver->position, driver->start) << "risen to its place";
    std::vector<Vec2> ends;
    int ticks = 0;
    while (driver->state == &RailDriver::State_Slide && ticks < 200) {
        const Vec2 end = driver->nodeEnd;
        ticks +=
            StepWhile([&] { return driver->nodeEnd == end && driver->state == &RailDriver::State_Slide; });
        ends.push_back(driver->nodeEnd);
    }
    EXPECT_EQ(ticks, 90) << "a pause and two steps";
    EXPECT_TRUE(driver->state == &RailDriver::State_Expand);
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(ends[0].y, driver->start.y) << "across first";
    EXPECT_EQ(Abs(ends[0].x - driver->start.x), RailDriver::kStep);
    EXPECT_EQ(ends[1], ends[0] + Vec2(0, RailDriver::kStep)) << "then up, the hero being below";

    StepUntilIn(&RailDriver::State_Slide);
    driver->health = driver->phaseCHealth;
    driver->flinch.next = 0;
    const Vec2 end = driver->nodeEnd;
    EXPECT_EQ(StepWhile([&] { return driver->nodeEnd == end; }), 20);
}

// The beams charge thin, hurt only from the 51st to the 60th tick of the volley although they stay wide
// until the 70th, and set the hurt to 1 however many of them meet the hero.
TEST_F(RailDriverTest, ABeamHurtsOnlyWhileTheVolleyIsPastFiftyAndAtMostSixty) {
    Fight();
    StepUntilIn(&RailDriver::State_Laser);
    const Object& beam = *driver->lasers[1]->object;
    std::vector<int> hurtAt;
    while (driver->state == &RailDriver::State_Laser) {
        player->position = {beam.Position().x, -768};
        player->velocity = {};
        player->invincibilityTime = 0;
        player->healthDamage = 0;
        player->health = player->healthMax;
        Step();
        if (player->healthDamage > 0) {
            EXPECT_EQ(player->healthDamage, 1);
            hurtAt.push_back(
                static_cast<int>(driver->state == &RailDriver::State_Laser ? driver->genericTimer : 81));
        }
        player->invincibilityTime = 0;
    }
    ASSERT_FALSE(hurtAt.empty());
    EXPECT_GT(hurtAt.front(), 50);
    EXPECT_LE(hurtAt.back(), 60);
}

// From the first tick of the spread a red box stands under each wheel, from where its curtain will hang down
// to the floor, and the boxes go once the beams stop hurting.
TEST_F(RailDriverTest, ARedBoxMarksEachCurtainFromTheSpreadUntilTheBeamsStopHurting) {
    const auto curtainBoxes = [] {
        int tall = 0;
        for (const Warning& box : Warning::Active()) tall += box.warningBoxSize.y > box.warningBoxSize.x;
        return tall;
    };
    Fight();
    StepUntilIn(&RailDriver::State_Expand);
    Step();
    ASSERT_EQ(curtainBoxes(), RailDriver::kWheels);
    StepUntilIn(&RailDriver::State_Laser);
    for (int i = 1; i <= RailDriver::kWheels; ++i) {
        const Vec3 beam = driver->lasers[i]->object->Position();
        int marking = 0;
        for (const Warning& box : Warning::Active()) {
            const float bottom = box.position.y - box.warningBoxSize.y / 2;
            const float top = box.position.y + box.warningBoxSize.y / 2;
            marking += Abs(box.position.x - beam.x) < 1 && Abs(bottom - kFloor) < 1 && Abs(top - beam.y) < 1;
        }
        EXPECT_EQ(marking, 1) << "beam " << i;
    }
    StepWhile([&] { return driver->state == &RailDriver::State_Laser && driver->genericTimer < 60; });
    EXPECT_EQ(curtainBoxes(), RailDriver::kWheels) << "shown while the beams hurt";
    Step();
    EXPECT_EQ(curtainBoxes(), 0);
}

// As the cannon stops turning, a red box stands where its next shots will strike, and those shots fly into
// it: in a volley, and in each of the hatch's aimed bursts, the hero having moved off between them.
TEST_F(RailDriverTest, WhereItsCannonIsAboutToFireIsMarkedAsItStopsTurning) {
    Fight();
    int bursts = 0;
    for (const HXObjectState fires : {&RailDriver::State_Laser, &RailDriver::State_Attack}) {
        StepUntilIn(fires, 1500);
        const float lock = fires == &RailDriver::State_Laser ? 35 : -20;
        StepWhile([&] { return driver->state == fires && driver->genericTimer < lock; });
        Step();
        const Warning* box = nullptr;
        for (const Warning& sign : Warning::Active()) {
            if (sign.warningBoxSize.x == sign.warningBoxSize.y) box = &sign;
        }
        ASSERT_TRUE(box) << "no box as the cannon stops turning";
        const Vec2 mark = box->position;
        StepUntil([] { return CountActive<ProjectileBasic>() > 0; }, 60);
        for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
            const Vec2 reaches =
                shot.position + shot.velocity * ((mark.y - shot.position.y) / shot.velocity.y);
            EXPECT_LT(Abs(reaches.x - mark.x), box->warningBoxSize.x / 2);
        }
        ++bursts;
        player->position.x += 150;
    }
    EXPECT_EQ(bursts, 2);
}

// Two volleys are followed by steps along the rails, the third by the hatch, which bares the cockpit and
// turns blows on the rest away until it shuts again.
TEST_F(RailDriverTest, EveryThirdVolleyOpensTheHatch) {
    Fight();
    int volleys = 0;
    bool inVolley = false;
    StepWhile(
        [&] {
            const bool now = driver->state == &RailDriver::State_Laser;
            volleys += now && !inVolley;
            inVolley = now;
            return driver->state != &RailDriver::State_Attack;
        },
        1500);
    EXPECT_EQ(volleys, 3);
    EXPECT_TRUE(driver->hbWeakpoint.enabled);
    EXPECT_FALSE(driver->hbBlock.enabled);
    EXPECT_EQ(driver->top->sprite, driver->topSprites[0]);
    EXPECT_EQ(driver->stepsToBombThrow, RailDriver::kVolleysPerHatch);
    // Opened, the pilot and the glow show through: both are drawn over the body's window.
    const int body = driver->object->Get<SpriteRenderer>()->sortingOrder;
    Step();
    ASSERT_TRUE(driver->glow->IsActive());
    EXPECT_GT(driver->glow->Get<SpriteRenderer>()->sortingOrder, body);
    EXPECT_GT(driver->pilot->object->Get<SpriteRenderer>()->sortingOrder, body);
    StepUntilIn(&RailDriver::State_Slide, 600);
    EXPECT_FALSE(driver->hbWeakpoint.enabled);
    EXPECT_TRUE(driver->hbBlock.enabled);
}

// A big blast knocks the hatch wide open: for a moment the whole machine is bare, then its cockpit, until the
// recoil has run out. Two blasts at once give one recoil, and none starts again while one lasts.
TEST_F(RailDriverTest, ABigBlastBaresItOnceUntilTheRecoilRunsOut) {
    Fight();
    StepUntilIn(&RailDriver::State_Slide);
    const HXHitBox cockpit = driver->hbWeakpoint;
    BigExplosion::Spawn(driver->position);
    BigExplosion::Spawn(driver->position);
    Step();
    EXPECT_NEAR(driver->recoilTimer, RailDriver::kRecoilTicks - 1, 1);
    EXPECT_EQ(driver->hbWeakpoint.top, driver->hbTouch.top) << "all of it bare";
    EXPECT_TRUE(driver->hbWeakpoint.enabled);
    const float recoil = driver->recoilTimer;
    BigExplosion::Spawn(driver->position);
    Step();
    EXPECT_LT(driver->recoilTimer, recoil) << "not started again";
    Step(RailDriver::kBareTicks + 1);
    EXPECT_EQ(driver->hbWeakpoint.top, cockpit.top) << "then only its cockpit";
    StepWhile([&] { return driver->recoilTimer > 0; }, 200);
    EXPECT_FALSE(driver->hbWeakpoint.enabled);
    EXPECT_TRUE(driver->hbBlock.enabled);
}

// A hamster ball that bounces into it knocks it open for 10 of its health, bursting on the spot; the ball's
// own blow, which would flatten any enemy, is turned away.
TEST_F(RailDriverTest, ABouncingHamsterBallKnocksItOpenForTenOfItsHealth) {
    Fight();
    StepUntilIn(&RailDriver::State_Slide);
    const Ref<HamsterBall> ball = FindFirst<HamsterBall>();
    ASSERT_TRUE(ball);
    player->position = ball->position;
    ASSERT_GE(StepWhile([&] { return ball->state != &HamsterBall::State_Bouncing; }, 120), 0);
    ball->position = driver->position;
    Step();
    EXPECT_FLOAT_EQ(driver->health, driver->startHealth - RailDriver::kHamsterDamage);
    EXPECT_GT(driver->recoilTimer, 0);
    EXPECT_EQ(ball->bounceNum, 0);
}

// Worn down, it rises and its walls slide apart; while the hero stays high they stop, each having opened
// half the distance, rather than slide on for ever. Once the hero is low again it comes down further on.
TEST_F(RailDriverTest, WornDownItsWallsStopHalfTheirWayApartWhileTheHeroStaysHigh) {
    Fight();
    StepUntilIn(&RailDriver::State_Slide);
    const float wallFrom = driver->walls[1]->Position().x;
    const Vec2 oldStart = driver->start;
    driver->health = driver->terrainChangeHealth;
    Step();
    ASSERT_TRUE(driver->state == &RailDriver::State_TerrainChange);
    const Vec2 high{1700, oldStart.y + RailDriver::kHiddenBelow + 40};
    for (int i = 0; i < 600; ++i) {
        KeepTheHeroAlive();
        player->position = high;
        player->velocity = {};
        Step();
    }
    EXPECT_TRUE(driver->state == &RailDriver::State_TerrainChange) << "it waits for the hero";
    EXPECT_FLOAT_EQ(driver->walls[1]->Position().x - wallFrom, driver->wallDistance / 2);
    player->position = {1700, -700};
    StepUntilIn(&RailDriver::State_Slide, 30);
    EXPECT_EQ(driver->start, oldStart + driver->terrainChangeOffset);
    EXPECT_EQ(driver->nodeEnd, driver->start);
}

// The scoreboard shows the hero's crystals, the clock and the machine's health, never below nothing, and its
// end when it falls.
TEST_F(RailDriverTest, TheMarqueeKeepsScoreAndSaysGameOverWhenItFalls) {
    Fight();
    StepUntilIn(&RailDriver::State_Slide);
    player->totalCrystals = 7;
    driver->health = 42.5f;
    EXPECT_THAT(driver->MarqueeText(),
                testing::MatchesRegex(R"(\* AVU \* SCORE:0007 \* TIME:00'[0-9][0-9] \* LIFE:042)"));
    driver->health = -3;
    Step();
    EXPECT_EQ(driver->marquee[0]->Text(), "*** GAME OVER *** GAME OVER *** GAME OVER ");
}

TEST_F(RailDriverTest, FormationsNotOfFourOffsetsAreReported) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Three Wheels: {template: RailDriver, RailDriver: {laserPatterns: [{pattern: [[0, 0], [1, 0], [2, "
        "0]]}]}}\n"
        "  No Formation: {template: RailDriver, RailDriver: {laserPatterns: []}}\n"
        "  Open Hatch: {template: RailDriver, RailDriver: {hbWeakpoint: {enabled: true}}}\n"
        "  Lost Walls: {template: RailDriver, RailDriver: {walls: [~, ~], wallDistance: 200}}\n");
    for (const int line : {2, 3, 4, 5})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line))));
    EXPECT_EQ(mistakes.size(), 4u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
