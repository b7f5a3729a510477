#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/redadi_lock/redadi_lock.hpp"
#include "game/gimmicks/rotating/rotating_terrain.hpp"
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

using testing::Contains;
using testing::HasSubstr;

class RedadiLockTest : public PlayerTest {
protected:
    /// The imp high over the floor, 700 to the hero's right, where it sleeps on, between spike walls 520 to
    /// either side. `near` brings the hero in, to 300 from it.
    void PlaceIt(std::string_view fields = "", bool near = true) {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: RedadiLock, at: [1700, -380], RedadiLock: {{spikeTerrain: [Spikes L, "
                         "Spikes R], "
                         "{}}}}}\n"
                         "- {{template: Spike Terrain, name: Spikes L, at: [1080, -400], "
                         "PathTerrain: {{path: 'by 100 0, fill -400'}}}}\n"
                         "- {{template: Spike Terrain, name: Spikes R, at: [2220, -400], "
                         "PathTerrain: {{path: 'by 100 0, fill -400'}}}}",
                         fields));
        boss = FindObject<RedadiLock>("RedadiLock", Inactive::Include);
        ASSERT_TRUE(boss);
        ASSERT_FALSE(boss->bossActivated);
        striker = PlaceStriker();
        if (near) player->position.x = boss->position.x - 300;
    }

    /// Puts the hero in the grounded bubble.
    void Swallowed() {
        UntilItLands();
        player->position = boss->position;
        player->invincibilityTime = 0;
        boss->trapCooldown = 0;
        Step();
        ASSERT_TRUE(boss->trappedPlayer.Rider()) << "the grounded bubble swallows a hero who touches it";
    }

    void UntilItHops() {
        ASSERT_GE(StepUntil([&] { return boss->state == &RedadiLock::State_InAir; }, 600), 0)
            << "it never hopped";
    }

    void UntilItLands() {
        StepWhile([&] { return !boss->onGround; }, 300);
    }

    /// A blow of a whole flinch, and the steps until it flinches.
    void Flinch() {
        const float next = boss->flinch.next;
        striker->StrikeTheFoe(*boss, Hit{.damage = 50});
        ASSERT_GE(StepUntil([&] { return boss->flinch.next != next; }, 10), 0) << "no flinch";
    }

    Ref<RedadiLock> boss;
    Ref<TestStriker> striker;
};

// It wakes for a hero below it within 600 across, or 100 when it is to retreat for good.
TEST_F(RedadiLockTest, ItWakesWithinSixHundredOrOnlyAHundredWhenItRetreats) {
    struct Case {
        const char* fields;
        float away;
        bool wakes;
    };
    const Case cases[] = {{"", 590, true},
                          {"", 610, false},
                          {"retreatAtHealth: 100", 90, true},
                          {"retreatAtHealth: 100", 110, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", c.fields, c.away));
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: RedadiLock, at: [1700, -380], RedadiLock: {{{}}}}}", c.fields));
        boss = FindObject<RedadiLock>("RedadiLock", Inactive::Include);
        ASSERT_FALSE(boss->bossActivated);
        player->position.x = boss->position.x - c.away;
        Step(5);
        EXPECT_EQ(boss->bossActivated, c.wakes);
        EXPECT_EQ(boss->scale.y, c.wakes ? 1 : 0) << "hidden until it wakes";
    }
}

// Each hop leaves the ground 22.5 ticks after a landing at 3 across and 4.8 up, half as fast again with a
// hero inside.
TEST_F(RedadiLockTest, ItHopsAtThreeAndFourPointEightTwentyTwoTicksAfterEachLanding) {
    PlaceIt();
    UntilItHops();
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "with a hero inside" : "empty");
        if (loaded) {
            Swallowed();
        } else {
            UntilItLands();
        }
        const int waited = StepWhile([&] { return boss->onGround; }, 60);
        EXPECT_NEAR(waited, 22.5f, 1.5f);
        EXPECT_FLOAT_EQ(Abs(boss->velocity.x), loaded ? 4.5f : 3);
        EXPECT_NEAR(boss->velocity.y, RedadiLock::jumpSpeed, 0.2f);
    }
}

// Inside, a hero is drawn behind the bubble; the fifth counted press frees them upwards in their guard and
// draws them in front again. Attack presses count during the cooldown between jumps; jumps do not.
TEST_F(RedadiLockTest, TheFifthCountedPressFreesTheHeroUpwards) {
    PlaceIt();
    UntilItHops();
    Swallowed();
    EXPECT_EQ(player->object->Get<SpriteRenderer>()->sortingOrder, boss->trappedLayer);
    EXPECT_EQ(player->state, &HXPlayer::State_Ball);
    Press(kJump);
    Press(kJump);  // within the cooldown: not counted
    EXPECT_EQ(boss->trapEscape, 1);
    Press(kAttack);
    Press(kSpecial);
    Press(kAttack);
    EXPECT_EQ(boss->trapEscape, 4);
    EXPECT_TRUE(boss->trappedPlayer.Rider());
    Press(kAttack);
    EXPECT_FALSE(boss->trappedPlayer.Rider());
    EXPECT_EQ(player->state, &HXPlayer::State_Guard);
    EXPECT_NEAR(player->velocity.y, 2, 0.4f) << "less a tick of its own fall";
    EXPECT_EQ(player->object->Get<SpriteRenderer>()->sortingOrder, boss->escapeLayer);
    EXPECT_FLOAT_EQ(boss->trapCooldown, 60 - 1);
}

// Carried into the spike wall, the hero is thrown back towards the middle at 8, hurt by half a petal, or a
// whole one inside the fire shield, which also blasts the bubble off the wall twice as fast.
TEST_F(RedadiLockTest, ASpikeWallThrowsTheTrappedHeroBackHurt) {
    for (const int shield : {RedadiLock::SHIELD_NONE, RedadiLock::SHIELD_FIRE}) {
        SCOPED_TRACE(shield);
        PlaceIt();
        UntilItHops();
        boss->currentShield = shield;
        Swallowed();
        KeepTheHeroAlive();
        const float before = player->health;
        // It carries the hero away from the middle, to the spikes on that side.
        ASSERT_GE(StepUntil([&] { return !boss->trappedPlayer.Rider(); }, 900), 0)
            << "never reached the spikes";
        const float towardsTheMiddle = player->position.x < boss->start.x ? 1 : -1;
        EXPECT_FLOAT_EQ(player->velocity.x, 8 * towardsTheMiddle);
        EXPECT_GT(boss->velocity.x * towardsTheMiddle, shield == RedadiLock::SHIELD_FIRE ? 5 : 0);
        Step(2);
        EXPECT_FLOAT_EQ(before - player->health, shield == RedadiLock::SHIELD_FIRE ? 1 : 0.5f);
    }
}

// In its own forge hall the bubble carries a hero caught in it to the spikes of either wall, which throw the
// hero out hurt, back towards the middle.
TEST_F(RedadiLockTest, InItsHallTheSpikesOfEitherWallThrowACarriedHeroOutHurt) {
    std::set<int> walls;
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        PlayIn("Boss_RedadiLock", HXCharacterID::ZERIV);
        boss = FindObject<RedadiLock>("RedadiLock", Inactive::Include);
        ASSERT_GE(StepUntil([&] { return boss->bossActivated; }, 600), 0);
        UntilItHops();
        UntilItLands();
        boss->position.x = boss->start.x + side * 200;
        Swallowed();
        KeepTheHeroAlive();
        const float before = player->health;
        ASSERT_GE(StepUntil([&] { return !boss->trappedPlayer.Rider(); }, 900), 0) << "carried for good";
        const float wall = player->position.x < boss->start.x ? -1.0f : 1.0f;
        walls.insert(static_cast<int>(wall));
        EXPECT_FLOAT_EQ(player->velocity.x, -8 * wall) << "thrown back towards the middle";
        Step(2);
        EXPECT_FLOAT_EQ(before - player->health, 0.5f) << "let go without the spikes";
    }
    EXPECT_EQ(walls.size(), 2u) << "carried to one wall only";
}

// Shots leave 64 ahead of the eye: level fireballs at 12 with the fire shield, else at -60 degrees, each
// under a warning; the shot of the shield past the last look clamps to it.
TEST_F(RedadiLockTest, ItsShotsFlyByItsShield) {
    PlaceIt();
    UntilItHops();
    struct Case {
        int shield;
        Vec2 velocity;
    };
    const Case cases[] = {{RedadiLock::SHIELD_NONE, {6, -5 * SinDeg(60)}},
                          {RedadiLock::SHIELD_FIRE, {12, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shield);
        boss->currentShield = c.shield;
        boss->direction = FACING_RIGHT;
        boss->ShootProjectile();
        Ref<ProjectileBasic> shot;
        for (ProjectileBasic& out : ProjectileBasic::Active()) {
            if (out.position.x > 0) shot = &out;
        }
        ASSERT_TRUE(shot);
        EXPECT_NEAR(shot->velocity.x, c.velocity.x, 0.01f);
        EXPECT_NEAR(shot->velocity.y, c.velocity.y, 0.01f);
        EXPECT_NEAR(shot->position.x, boss->childWeakpoint->position.x + 64, 0.01f);
        HXStage::DestroyStageObject(shot);
        Step();
    }
}

// Blown on a hop, while its bubble still bobs from the landing, each shot leaves 32 below the keyhole as it
// is drawn and 64 ahead of it.
TEST_F(RedadiLockTest, InPlayItsShotsLeaveJustBelowAndAheadOfItsKeyhole) {
    PlayIn("Boss_RedadiLock", HXCharacterID::ZERIV);
    boss = FindObject<RedadiLock>("RedadiLock", Inactive::Include);
    KeepTheHeroAlive();
    std::set<const ProjectileBasic*> seen;
    int shots = 0;
    for (int tick = 0; tick < 1800 && shots < 2; ++tick) {
        Step();
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject.Get() != boss.Get() || !seen.insert(&shot).second) continue;
            SCOPED_TRACE(fmt::format("shot {} at tick {}", ++shots, tick));
            const Vec2 keyhole = Vec2(boss->childWeakpoint->object->Position());
            const float ahead = boss->direction == FACING_RIGHT ? 64 : -64;
            EXPECT_NEAR(shot.position.x, keyhole.x + ahead, 1.5f);
            EXPECT_NEAR(shot.position.y, keyhole.y - 32, 1.5f);
        }
    }
    EXPECT_EQ(shots, 2) << "it blew fewer than two shots in half a minute";
}

// Its hall is always in view, so the sign of each shot, first over its landing and then on the shot, stands
// where it is rather than waiting at the edge of the screen.
TEST_F(RedadiLockTest, InItsHallTheSignsOfItsShotsShowBesideIt) {
    PlayIn("Boss_RedadiLock", HXCharacterID::ZERIV);
    boss = FindObject<RedadiLock>("RedadiLock", Inactive::Include);
    KeepTheHeroAlive();
    const auto onTheBoss = [&](const Object& parent) { return &parent == boss->object; };
    const auto onAShot = [](const Object& parent) { return bool(parent.Get<ProjectileBasic>()); };
    const auto shownSign = [&](const char* what, const auto& parentIs) {
        SCOPED_TRACE(what);
        const auto sign = [&]() -> Ref<Warning> {
            for (Warning& out : Warning::Active()) {
                if (out.parentObject && parentIs(*out.parentObject)) return &out;
            }
            return {};
        };
        ASSERT_GE(StepUntil([&] { return bool(sign()); }, 1200), 0) << "no sign";
        Step(2);
        ASSERT_TRUE(sign());
        EXPECT_TRUE(sign()->backSprite->IsEnabled()) << "hidden while it is in view";
    };
    shownSign("over its landing", onTheBoss);
    shownSign("on its shot", onAShot);
}

// A flinch rolls it up in earth, sinks it 150 ticks after it starts to dig and brings it up elsewhere, the
// same way however it was hopping; at its retreat health it digs in for good, which beats it.
TEST_F(RedadiLockTest, AFlinchSinksItAndAtItsRetreatHealthItLeavesForGood) {
    for (const bool forGood : {false, true}) {
        SCOPED_TRACE(forGood ? "for good" : "and back");
        PlaceIt(forGood ? "retreatAtHealth: 250" : "", false);
        player->position.x = boss->position.x - 90;
        UntilItHops();
        boss->currentShield = RedadiLock::SHIELD_FIRE;
        Flinch();
        ASSERT_GE(StepUntil([&] { return boss->state == &RedadiLock::State_RetreatB; }, 400), 0);
        EXPECT_EQ(boss->currentShield, RedadiLock::SHIELD_EARTH) << "a flinch gives earth whatever the cycle";
        StepUntil([&] { return boss->genericTimer >= 30; }, 100);
        const int sinking = StepWhile(
            [&] { return boss->object->IsActiveInScene() && boss->state == &RedadiLock::State_RetreatB; },
            300);
        EXPECT_NEAR(sinking, 150, 2);
        if (forGood) {
            EXPECT_FALSE(boss->object->IsActiveInScene());
            EXPECT_TRUE(boss->IsBeaten());
            EXPECT_FALSE(Foe::Find() && Foe::Find() == Ref<HXBaseEnemy>(boss.Get()));
        } else {
            EXPECT_EQ(boss->state, &RedadiLock::State_Rise);
            EXPECT_FALSE(boss->IsBeaten());
            EXPECT_GE(StepUntil([&] { return boss->state == &RedadiLock::State_Boulder; }, 300), 0);
        }
    }
}

// Beaten, it bursts its bubble as it lands, lies dazed, burrows at 130 of its timeline (which skips to 260)
// and is gone at 350; every boss scene's test sees its card.
TEST_F(RedadiLockTest, BeatenItBurstsItsBubbleAndBurrowsAway) {
    PlaceIt();
    UntilItHops();
    boss->health = 1;
    boss->childWeakpoint->health = 1;
    boss->flinch.next = -100;
    striker->StrikeTheFoe(*boss, Hit{.damage = 5});
    ASSERT_GE(StepUntil([&] { return boss->state == &BossBase::State_Death; }, 60), 0);
    EXPECT_TRUE(boss->IsDown());
    ASSERT_GE(StepUntil([&] { return boss->animator->IsPlaying("Burrow"); }, 600), 0);
    EXPECT_FLOAT_EQ(boss->genericTimer, 260);
    EXPECT_FALSE(boss->bubble->sprite) << "its bubble burst as it landed";
    const int burrowing = StepWhile([&] { return boss->object->IsActiveInScene(); }, 200);
    EXPECT_NEAR(burrowing, 90, 1);
}

// Blows that land while it retreats are answered once it fights again; and its death waits, before 110 of
// its timeline, while it lies below the view.
TEST_F(RedadiLockTest, ItAnswersBlowsAfterItsRetreatAndItsDeathWaitsBelowTheView) {
    PlaceIt();
    UntilItHops();
    Flinch();
    ASSERT_GE(StepUntil([&] { return boss->state == &RedadiLock::State_RetreatB; }, 400), 0);
    const float mark = boss->flinch.next;
    boss->childWeakpoint->invincibility = 0;
    striker->StrikeTheFoe(*boss, Hit{.damage = 50});
    Step(2);
    EXPECT_FLOAT_EQ(boss->health, mark);
    ASSERT_GE(StepUntil([&] { return boss->state == &RedadiLock::State_Boulder; }, 600), 0);
    EXPECT_EQ(boss->flinch.next, mark) << "it flinched before it fought again";
    ASSERT_GE(StepUntil([&] { return boss->flinch.next != mark; }, 5), 0) << "the blow was never answered";

    boss->health = 0;
    ASSERT_GE(StepUntil([&] { return boss->state == &BossBase::State_Death; }, 600), 0);
    StepUntil([&] { return boss->genericTimer >= 75; }, 300);
    boss->position.y = HXCamera::stageCamera->View().min.y - 300;
    const float waiting = boss->genericTimer;
    Step(30);
    EXPECT_FLOAT_EQ(boss->genericTimer, waiting) << "its death went on out of sight";
}

// In its hall, beaten, it leaves its card floating low over where it burrowed, under where it stood (high
// above the floor, from where it fell in), within a jump of the floor.
TEST_F(RedadiLockTest, ItsCardFloatsWithinReachOfTheFloor) {
    PlayIn("Boss_RedadiLock", HXCharacterID::ZERIV);
    boss = FindObject<RedadiLock>("RedadiLock", Inactive::Include);
    striker = PlaceStriker();
    ASSERT_GE(StepUntil([&] { return boss->bossActivated; }, 600), 0);
    StepUntil(
        [&] {
            striker->StrikeTheFoe(*boss, Hit{.damage = 40});
            return boss->state == &BossBase::State_Death;
        },
        3600);
    ASSERT_GE(StepUntil([&] { return !boss->object->IsActiveInScene(); }, 900), 0);
    ASSERT_EQ(CountActive<ItemStarCard>(), 1);
    for (ItemStarCard& card : ItemStarCard::Active()) {
        EXPECT_FLOAT_EQ(card.targetPosition.x, boss->start.x);
        EXPECT_LT(card.targetPosition.y, player->position.y + 100) << "out of reach";
        EXPECT_GT(card.targetPosition.y, player->position.y - 40) << "in the floor";
    }
}

// What its fight cannot do without is refused at the line that lacks it.
TEST_F(RedadiLockTest, ContentThatWouldOverrunItsArraysOrStallItIsRefused) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Short Lock: {template: RedadiLock, RedadiLock: {bubbleSprites: [Redadi Bubble Clear], sfxShoot: "
        "[]}}\n"
        "  Shaft Lock:\n"
        "    template: RedadiLock\n"
        "    RedadiLock: {freefallArena: true, freefallWidth: 600, freefallHeight: [0, -600], pushers: []}\n"
        "  Bad Clips Lock: {template: RedadiLock, Animator: {controller: Bad Clips Lock}}\n"
        "animators:\n"
        "  Bad Clips Lock:\n"
        "    extends: RedadiLock\n"
        "    states:\n"
        "      Turn: {frames: Redadi Turn, ticks: 12, events: [[0, Turn], [6, Turn]]}\n"
        "      Burrow: {frames: Redadi Dig 0, ticks: 40, loop: true, events: [[0, MakeBurrowSound]]}\n"
        "      Blow: {frames: Redadi Blow, ticks: 10}\n");
    EXPECT_THAT(mistakes,
                Contains(HasSubstr("`bubbleSprites` needs an entry for each of its 5 looks, not 1")));
    EXPECT_THAT(mistakes, Contains(HasSubstr("`sfxShoot` needs an entry for each of its 6 looks, not 0")));
    EXPECT_THAT(mistakes, Contains(HasSubstr("`rotatingTerrain` needs 3")));
    EXPECT_THAT(mistakes, Contains(HasSubstr("`freefallHeight` needs 3")));
    EXPECT_THAT(mistakes, Contains(HasSubstr("its pusher")));
    EXPECT_THAT(mistakes, Contains(HasSubstr("\"Turn\" calls `Turn` at 0.00 of its length")));
    EXPECT_THAT(mistakes, Contains(HasSubstr("\"Turn\" calls `Turn` more than once")));
    EXPECT_THAT(mistakes, Contains(HasSubstr("\"Burrow\" must play to its end once")));
    EXPECT_THAT(mistakes, Contains(HasSubstr("\"Blow\" must call `ShootProjectile`")));
    EXPECT_EQ(mistakes.size(), 9u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

// The shaft: level 0 on the floor, level 1 on a turning floor far below it, a pusher on each; it sweeps each
// level 300 above its floor.
class RedadiLockShaftTest : public RedadiLockTest {
protected:
    void SetUp() override {
        Play(HXCharacterID::ZERIV,
             "- {template: RedadiLock, at: [1300, 0], RedadiLock: {health: 150, freefallArena: true, "
             "freefallWidth: 600, freefallHeight: [-500, -1600, -2300], rotatingTerrain: [Turn 0, Turn 1, "
             "Turn 2], "
             "pushers: [Push 0, Push 1, Push 2]}}\n"
             "- {template: Rotating Terrain, name: Turn 0, at: [3000, -700]}\n"
             "- {template: Rotating Terrain, name: Turn 1, at: [1300, -1900]}\n"
             "- {template: Rotating Terrain, name: Turn 2, at: [3600, -2700]}\n"
             "- {template: Pusher, name: Push 0, at: [2400, -768]}\n"
             "- {template: Pusher, name: Push 1, at: [2400, -1860]}\n"
             "- {template: Pusher, name: Push 2, at: [2400, -2660]}");
        boss = FindObject<RedadiLock>("RedadiLock", Inactive::Include);
        ASSERT_TRUE(boss);
        striker = PlaceStriker();
        UntilItHops();
    }
};

// Its first flinch turns the level's floor and starts the metal form, whose count waits for the level's
// pusher; a sweep 600 wide lights for 240 ticks, and its return pass comes down 240, within a blow from the
// floor, before it climbs back.
TEST_F(RedadiLockShaftTest, ItsLightningWaitsForThePusherAndSweepsTheLevel) {
    Flinch();
    ASSERT_GE(StepUntil([&] { return boss->state == &RedadiLock::State_Lightning; }, 60), 0);
    EXPECT_EQ(boss->currentShield, RedadiLock::SHIELD_METAL);
    const Ref<RotatingTerrain> floor = boss->rotatingTerrain[0];
    EXPECT_EQ(floor->state, &RotatingTerrain::State_Rotating);
    Step(120);
    EXPECT_LT(boss->genericTimer, 30) << "the count ran without the pusher";
    boss->pushers[0]->pusherActivated = true;
    int lit = 0;
    StepWhile(
        [&] {
            lit += boss->lightning->IsActiveInScene();
            return boss->state == &RedadiLock::State_Lightning;
        },
        600);
    EXPECT_NEAR(lit, 240, 2);
    const float level = boss->start.y + boss->freefallHeight[0];
    float lowest = boss->position.y;
    const float before = boss->health;
    bool struck = false;
    StepWhile(
        [&] {
            lowest = Min(lowest, boss->position.y);
            // A standing blow from the floor, as it passes lowest.
            if (!struck && boss->position.y <= level - 240) {
                striker->Strike({boss->position.x, kStart.y + 8}, 5);
                struck = true;
            }
            return boss->state == &RedadiLock::State_Lightning2;
        },
        600);
    EXPECT_NEAR(lowest, level - 240, 0.5f);
    EXPECT_FLOAT_EQ(boss->health, before - 5) << "out of reach of the floor";
    EXPECT_EQ(boss->state, &RedadiLock::State_Lightning);
    EXPECT_NEAR(boss->position.y, level, 0.5f);
}

// A flinch in the metal form sends it up off the level; once the hero has dropped below the next floor it
// falls in there with the water shield.
TEST_F(RedadiLockShaftTest, ASecondFlinchDropsItToTheNextLevelAfterTheHero) {
    Flinch();
    StepUntil([&] { return boss->state == &RedadiLock::State_Lightning; }, 60);
    boss->childWeakpoint->invincibility = 0;
    Flinch();
    EXPECT_EQ(boss->state, &RedadiLock::State_EndFreefall);
    Step(120);
    EXPECT_EQ(boss->state, &RedadiLock::State_EndFreefall) << "it waits for the hero";
    EXPECT_EQ(boss->currentShield, RedadiLock::SHIELD_WATER);
    // Through the turned floor, below its middle.
    player->position = {1200, -2000};
    Step();
    EXPECT_EQ(boss->state, &RedadiLock::State_Intro);
    EXPECT_EQ(boss->currentTerrain, 1);
    EXPECT_FALSE(boss->freefallMode);
    ASSERT_GE(StepUntil([&] { return boss->onGround; }, 300), 0);
    EXPECT_NEAR(boss->position.y, boss->rotatingTerrain[1]->position.y + 24 + boss->halfHeight, 2);
}

}  // namespace
}  // namespace headlong
