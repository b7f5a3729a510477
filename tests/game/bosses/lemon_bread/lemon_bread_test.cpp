/*
 * Plays the boss LemonBread against a hero and checks its waking, biting, chewing, spitting and
 * the signs that warn of them. A test starts the stage at a chosen distance or goes straight on to
 * the stalking state, and from there either lets the timers run or sets them by hand to bring on a
 * bite at once. The hero's invincibility steers the boss: a high value keeps the hero from being
 * caught so that the stalking goes on to a volley, and zero lets bites and shots land. Several
 * tests start the stage again for each case, so nothing carries over from one boss to the next.
 */
#include "game/bosses/lemon_bread/lemon_bread.hpp"

#include <fmt/format.h>

#include <vector>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class LemonBreadTest : public PlayerTest {
protected:
    /// The loaf hangs `away` to the right of the hero, at the hero's height.
    void Start(float away) {
        // Doubled braces are format escapes and come out as single ones in the stage text.
        Play(HXCharacterID::ZERIV,
             fmt::format(
                 "- {{template: LemonBread, name: Boss, at: [{}, {}]}}\n- {{template: Boss Star Card}}",
                 kStart.x + away, kStart.y));
        boss = FindObject<LemonBread>("Boss", Inactive::Include);
    }

    /// Wakes it beside the hero and steps it through its intro.
    void StartStalking() {
        // 200 pixels is within the 400 at which it wakes, so the intro starts by itself. It takes
        // about 261 and then 30 ticks, which the limit of 400 covers.
        Start(200);
        StepUntil([&] { return boss->state == &LemonBread::State_Look; }, 400);
        ASSERT_TRUE(boss->state == &LemonBread::State_Look);
    }

    /// Snaps its jaw on the hero, who stands in its mouth.
    void Bite() {
        // Any grace left to the hero would keep the jaw from catching them.
        player->invincibilityTime = 0;
        player->position = boss->position;
        boss->genericTimer = 61;
        // One short of the bite, so that the single step below carries the jaw over `kBiteAt`;
        // with the timer at 61 the jaw is already working.
        boss->mouthAnim = LemonBread::kBiteAt - 1;
        Step();
        ASSERT_TRUE(boss->state == &LemonBread::State_Chew);
    }

    Ref<LemonBread> boss;
};

TEST_F(LemonBreadTest, ItHidesUntilAHeroIsWithin400ThenGathersItsSpiritsAndSwellsToNineTenths) {
    // 100 pixels beyond its reach, so that the 20 ticks must leave it hidden.
    Start(500);
    Step(20);
    EXPECT_FALSE(boss->bossActivated);
    EXPECT_EQ(boss->object->LocalScale().x, 0) << "hidden while it waits";
    player->position.x = boss->position.x - 399;
    Step();
    ASSERT_TRUE(boss->state == &LemonBread::State_Intro);
    // StepUntil gives back the ticks it took, which is how the length of the intro is measured.
    const int intro = StepUntil([&] { return boss->state == &LemonBread::State_Intro2; }, 400);
    EXPECT_NEAR(intro, 261, 1) << "the last spirit arrives at 252, the intro ends after 260";
    EXPECT_NEAR(boss->scale.x, 0.9f, 0.01f) << "and keeps that size";
    EXPECT_EQ(StepUntil([&] { return boss->state == &LemonBread::State_Look; }, 60), 30);
    EXPECT_EQ(boss->bodyCover->LocalScale().x, 0);
}

TEST_F(LemonBreadTest, AChewBitesOnTicks9_27_45And63AndSpitsTheHeroOutOnThe81st) {
    StartStalking();
    Bite();
    const float before = player->health;
    std::vector<int> bites;
    int spat = 0;
    for (int tick = 1; tick <= 90 && !spat; ++tick) {
        // Read before the step, so that a drop is put down to the tick that caused it; tick 1 is
        // the first after the catch.
        const float health = player->health;
        Step();
        if (player->health < health) bites.push_back(tick);
        if (!boss->Chewed()) spat = tick;
    }
    // Bites come 18 ticks apart from the 9th. The next beat, 63 + 18 = 81, is the spit and costs
    // no health, which is why four bites are counted.
    EXPECT_EQ(bites, (std::vector<int>{9, 27, 45, 63}));
    EXPECT_NEAR(player->health, before - 4 * LemonBread::kChewDamage, 1e-4f);
    EXPECT_EQ(spat, 81);
    EXPECT_GT(player->velocity.x, 0) << "out of the side it came from";
    EXPECT_GT(player->invincibilityTime, 55);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    Step();
    EXPECT_TRUE(boss->state == &LemonBread::State_Look);
}

TEST_F(LemonBreadTest, AHeroChewedToNothingIsKnockedOutAtTheSpitNotSparedByItsGrace) {
    StartStalking();
    // Set before the catch, so that the chew starts with next to nothing left. The spit grants
    // more than 55 ticks of invincibility, and this checks that the knock-out still comes.
    player->health = 0.5f;
    Bite();
    StepUntil([&] { return !boss->Chewed(); }, 100);
    Step(2);
    EXPECT_TRUE(player->IsKOd());
}

TEST_F(LemonBreadTest, AChewSwaysItAsFarAtThirtySixtyAndAHundredAndFortyFourFramesASecond) {
    std::vector<float> sways;
    for (const float rate : {60.0f, 30.0f, 144.0f}) {
        // The intro is stepped at 60 frames a second in every round, as StartStalking's limit
        // counts steps: at 144 its 291 ticks would need about 700 steps.
        framesPerSecond = 60;
        StartStalking();
        Bite();
        // Changed once the hero is caught, so that the chew alone runs at the other rate.
        framesPerSecond = rate;
        const float x = boss->position.x;
        float farthest = 0;
        StepUntil(
            [&] {
                // Keeps the farthest distance to either side of where the chew began.
                farthest = Max(farthest, Abs(boss->position.x - x));
                return !boss->Chewed();
            },
            static_cast<int>(rate * 3));
        // Three seconds of frames, as the limit counts steps: 90 at 30 frames a second and 432 at
        // 144. The chew takes 81 ticks, or 1.35 seconds.
        sways.push_back(farthest);
    }
    framesPerSecond = 60;
    // Shows that it really sways, since the two comparisons below would also hold if it stood
    // still at all three rates.
    EXPECT_GT(sways[0], 20);
    EXPECT_NEAR(sways[1], sways[0], 4) << "at 30";
    EXPECT_NEAR(sways[2], sways[0], 2) << "at 144";
}

TEST_F(LemonBreadTest,
       ItsTeethGlowRedAndItsMouthIsSignedFromWhenItsJawStartsWorkingHalfASecondBeforeTheFirstSnap) {
    StartStalking();
    const Ref<SpriteRenderer> teeth = boss->jaw->Get<SpriteRenderer>();
    // Red is told by the green channel falling below a half.
    const auto red = [&] { return teeth->color.g < 0.5f; };
    // The sign over its mouth takes in the whole bite box.
    const auto mouthSigned = [&] {
        // The bite box is scaled by the loaf's present size and must lie wholly inside the sign,
        // give or take a pixel on each side. The scale's sign is dropped, so a flipped loaf gives
        // the same box.
        const HXHitBox& bite = boss->hbBlock;
        for (const Warning& each : Warning::Active()) {
            if (each.parentObject != boss->object) continue;
            const Vec2 half = each.warningBoxSize * 0.5f;
            const float s = std::abs(boss->scale.y);
            if (each.position.x - half.x <= boss->position.x + bite.left * s + 1 &&
                each.position.x + half.x >= boss->position.x + bite.right * s - 1 &&
                each.position.y + half.y >= boss->position.y + bite.top * s - 1 &&
                each.position.y - half.y <= boss->position.y + bite.bottom * s + 1)
                return true;
        }
        return false;
    };
    player->invincibilityTime = 10000;  // never caught, so that it keeps stalking
    StepWhile([&] { return boss->genericTimer < 59; });
    EXPECT_FALSE(red()) << "its jaw is still";
    EXPECT_FALSE(mouthSigned());
    // The sign stands over the teeth's place but is drawn behind them, so that their glow still shows.
    const auto teethHidden = [&] {
        for (const Warning& each : Warning::Active())
            if (each.parentObject == boss->object &&
                (each.spriteRenderer->sortingOrder >= teeth->sortingOrder ||
                 each.backSprite->sortingOrder >= teeth->sortingOrder))
                return true;
        return false;
    };
    int warned = 0;
    int signedTicks = 0;
    int hiddenTicks = 0;
    for (float jaw = boss->mouthAnim; warned < 200; jaw = boss->mouthAnim) {
        Step();
        // The jaw's value grows until the snap throws it back, so a value lower than the last
        // marks the snap.
        if (boss->mouthAnim < jaw) break;  // the snap
        warned += red();
        // Counts a tick just when both hold, so being equal to `warned` means that no red tick
        // went without a sign.
        signedTicks += red() && mouthSigned();
        hiddenTicks += teethHidden();
    }
    // Half a second is 30 ticks; 25 leaves a few for the glow to pass the threshold.
    EXPECT_GE(warned, 25) << "red before the first snap";
    EXPECT_EQ(signedTicks, warned) << "a sign over its mouth whenever its teeth are red";
    EXPECT_EQ(hiddenTicks, 0) << "the sign hides the red teeth";
    StepUntil([&] { return boss->state == &LemonBread::State_Shoot; }, 600);
    ASSERT_TRUE(boss->state == &LemonBread::State_Shoot);
    Step();
    EXPECT_FALSE(red()) << "spitting fire, it does not bite";
    EXPECT_FALSE(mouthSigned());
}

TEST_F(LemonBreadTest, ASnapCatchesAHeroUnderItsMouthButNotOneStrikingItsRimFromBeside) {
    struct Case {
        Vec2 from;
        bool caught;
    };
    for (const Case c :
         {Case{{0, 0}, true}, Case{{60, 0}, false}, Case{{-60, 0}, false}, Case{{0, 70}, false}}) {
        StartStalking();
        player->invincibilityTime = 0;
        player->position = boss->position + c.from;
        boss->genericTimer = 61;
        boss->mouthAnim = LemonBread::kBiteAt - 1;
        // A copy is switched on for the check, so that the boss's own box stays as it was.
        HXHitBox body = boss->hbWeakpoint;
        body.enabled = true;
        // Checked before the step, while the hero still stands at the chosen offset. The hero is
        // in reach of the body in all four cases, so a miss below is due to the smaller bite.
        EXPECT_TRUE(HXCollision::CheckOOBB(*boss, body, *player, player->hbTouch))
            << c.from.x << "," << c.from.y << ": within a blow of its body";
        Step();
        EXPECT_EQ(boss->state == &LemonBread::State_Chew, c.caught) << c.from.x << "," << c.from.y;
    }
}

// From its lunge a sign stands over its spit's way to the hero and follows; the spit flies along where the
// sign stands as it leaves, and the sign stays there until the spit has passed. A hero who steps out of the
// sign is missed; one who steps toward its mouth under a level spit is still in the sign, and is hit.
TEST_F(LemonBreadTest, ASpitIsSignedOverItsWayToTheHeroAndMissesOnlyAHeroWhoLeavesTheSign) {
    struct Case {
        float above;  ///< Of the loaf over the hero as its volley starts.
        float step;   ///< Of the hero as the spit leaves, toward the loaf when positive.
        bool hit;
    };
    // The hero stands 200 to the left, so 90 is a step toward the loaf under a nearly level spit
    // and stays in the sign, while -120 and -280 lead away and out of it.
    for (const Case c :
         {Case{150, 0, true}, Case{150, -120, false}, Case{40, 90, true}, Case{40, -280, false}}) {
        StartStalking();
        player->invincibilityTime = 10000;  // never caught, so that it stalks on to its volley
        StepUntil([&] { return boss->state == &LemonBread::State_Shoot; }, 600);
        ASSERT_TRUE(boss->state == &LemonBread::State_Shoot);
        // Taken away again now that the volley has begun, or the spit could not hurt the hero.
        player->invincibilityTime = 0;
        player->position.x = boss->position.x - 200;
        boss->position.y = player->position.y + c.above;
        // Looked up afresh at each call, and null while the boss has no sign up.
        const auto sign = [&]() -> const Warning* {
            for (const Warning& each : Warning::Active())
                if (each.parentObject == boss->object) return &each;
            return nullptr;
        };
        const auto inSign = [&] {
            const Warning* s = sign();
            return s && std::abs(player->position.x - s->position.x) <= s->warningBoxSize.x / 2 &&
                   std::abs(player->position.y - s->position.y) <= s->warningBoxSize.y / 2;
        };
        const std::string what = fmt::format("{} over, stepped {}", c.above, c.step);
        StepUntil([&] { return sign() != nullptr; }, 120);
        ASSERT_TRUE(sign()) << what;
        EXPECT_FALSE(FindFirst<ProjectileBasic>()) << "signed before it spits";
        // A small move before the spit leaves, to see that the sign comes along.
        player->position.x -= 10;
        Step();
        EXPECT_TRUE(inSign()) << what << ": it follows the hero";
        StepUntil([&] { return static_cast<bool>(FindFirst<ProjectileBasic>()); }, 60);
        ASSERT_TRUE(sign()) << what;
        const float health = player->health;
        player->position.x += c.step;
        // Compared before any further step, so that the hero's new place is held against the sign
        // as it stood when the spit left.
        EXPECT_EQ(inSign(), c.hit) << what;
        Step(40);
        EXPECT_EQ(player->health < health, c.hit) << what;
    }
}

TEST_F(LemonBreadTest, ItsFireShotsCarryTheirOwnPowerWhateverTheirPooledCopyLastCarried) {
    StartStalking();
    // Called directly, so that the shot can be read as it was set up, before a tick has moved it.
    boss->Action_Fire();
    const Ref<ProjectileBasic> shot = FindFirst<ProjectileBasic>();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->attackPower, Projectile::kDefaultPower);
    EXPECT_TRUE(shot->destroyOnHit);
    EXPECT_FALSE(shot->ignoreTerrain);
    EXPECT_EQ(shot->faction, "Enemy");
    EXPECT_NEAR(Length(shot->velocity), LemonBread::kShotSpeed, 1e-4f);
}

}  // namespace
}  // namespace headlong
