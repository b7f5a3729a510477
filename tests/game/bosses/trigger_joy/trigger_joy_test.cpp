#include "game/bosses/trigger_joy/trigger_joy.hpp"

#include <map>
#include <set>

#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "game/enemies/throwers/peller_bomb.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"
#include "support/signs.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

constexpr float kFloor = -800;
constexpr float kWaitingY = -300;   ///< Of its ambush points, above the floor.
constexpr float kStandingY = -716;  ///< Where it stands on the floor.
constexpr float kShotReach = 30;

class TriggerJoyTest : public PlayerTest {
protected:
    void Start(float y, std::string_view fields = "") {
        Play(HXCharacterID::ZERIV,
             fmt::format(
                 "- {{template: TriggerJoy, name: Boss, at: [1400, {}]{}}}\n- {{template: Boss Star Card}}",
                 y, fields));
        boss = FindObject<TriggerJoy>("Boss", Inactive::Include);
    }

    void KeepTheHeroSafe() {
        player->health = player->healthMax;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    }

    void PutTheHeroAt(float x) {
        player->position = {x, kFloor + 30};
        player->velocity = {};
    }

    /// Keeps the hero a little ahead of it, near enough that no attack is swapped for another.
    void StayAhead() {
        KeepTheHeroSafe();
        PutTheHeroAt(boss->position.x + boss->Facing() * 150);
    }

    bool Attacking() const {
        return boss->state == &TriggerJoy::State_Shoot || boss->state == &TriggerJoy::State_BackShoot ||
               boss->state == &TriggerJoy::State_EggBomb;
    }

    /// The attacks that it goes into, in order, over `frames`.
    std::vector<HXObjectState> AttacksOver(int frames) {
        std::vector<HXObjectState> attacks;
        bool was = false;
        for (int i = 0; i < frames; ++i) {
            StayAhead();
            Step();
            if (Attacking() && !was) attacks.push_back(boss->state);
            was = Attacking();
        }
        return attacks;
    }

    Ref<TriggerJoy> boss;
};

// Each ambush's burst counts on in the fight's order of attacks; the fight must still start that order
// afresh.
TEST_F(TriggerJoyTest, AfterFiveAmbushesTheFightStillAttacksInOrderFromTheStart) {
    Start(kWaitingY,
          ", TriggerJoy: {activationPoint: [[2400, -300], [3400, -300], [4400, -300], [5400, -300], "
          "[6400, -716]], checkCollisionAtY: [-700, -700, -700, -700, -700, -700]}");
    for (int ambush = 0; ambush < 5; ++ambush) {
        SCOPED_TRACE(ambush);
        const float waitingAt = boss->position.x;
        PutTheHeroAt(waitingAt + 100);
        StepUntil([&] { return boss->state == &TriggerJoy::State_Shoot; }, 200);
        EXPECT_FALSE(boss->bossActivated);
        StepUntil(
            [&] {
                KeepTheHeroSafe();
                return boss->state == &BossBase::State_Default && boss->currentActivationPoint == ambush + 1;
            },
            900);
        EXPECT_NEAR(boss->health, boss->startHealth, 0.01f) << "an ambush cannot be won";
    }
    EXPECT_EQ(boss->position, Vec2(6400, kStandingY + boss->startYOffset));
    PutTheHeroAt(6400 - 200);
    StepUntil([&] { return boss->bossActivated; }, 60);
    const std::vector<HXObjectState> attacks = AttacksOver(1500);
    ASSERT_GE(attacks.size(), 2u);
    EXPECT_EQ(attacks[0], &TriggerJoy::State_Shoot);
    EXPECT_EQ(attacks[1], &TriggerJoy::State_BackShoot);
}

// Sprung, it drops 40 px a tick, through what lies above its drop's height and onto the floor below it.
TEST_F(TriggerJoyTest, SprungItDropsFortyPixelsATickOntoTheFloor) {
    Start(kWaitingY,
          ", TriggerJoy: {activationPoint: [[2400, -300], [3400, -716]], checkCollisionAtY: [-700, -700, "
          "-700]}");
    PutTheHeroAt(2500);
    ASSERT_GE(StepUntil([&] { return boss->state == &TriggerJoy::State_Falling; }, 60), 0);
    std::vector<float> drops;
    for (float was = boss->position.y; !boss->onGround && drops.size() < 60; was = boss->position.y) {
        KeepTheHeroSafe();
        Step();
        drops.push_back(was - boss->position.y);
    }
    ASSERT_GE(drops.size(), 5u);
    drops.pop_back();  // the landing's, cut short by the floor
    for (const float drop : drops) EXPECT_FLOAT_EQ(drop, 40);
    EXPECT_NEAR(boss->position.y, kStandingY, 1);
}

// Beaten, it breaks at its breech: the last blast, the card and the shade come from there, not its middle.
TEST_F(TriggerJoyTest, ItsCardAndShadeComeFromItsBreech) {
    Start(kStandingY);
    PutTheHeroAt(boss->start.x - 200);
    ASSERT_GE(StepUntil([&] { return boss->state == &TriggerJoy::State_Walking; }, 300), 0);
    boss->health = 0;
    Vec2 breech;
    ASSERT_GE(StepUntil(
                  [&] {
                      KeepTheHeroSafe();
                      if (boss->object && boss->object->IsActiveInScene())
                          breech = Vec2(boss->childWeakpoint->object->Position());
                      return ItemStarCard::IsRegistered() &&
                             ItemStarCard::Active().begin() != ItemStarCard::Active().end();
                  },
                  600),
              0);
    ASSERT_GT(Distance(breech, boss->position), 20) << "the breech lies away from its middle";
    for (const ItemStarCard& card : ItemStarCard::Active()) EXPECT_LT(Distance(card.position, breech), 20);
    for (const Shade& shade : Shade::Active()) EXPECT_LT(Distance(shade.position, breech), 1);
}

// Its spent casings jump out of the breech on its back and rain down round it, where a hero leaps to strike
// the breech: they are brass, not shots, and a hero there through a whole burst is not hurt by them.
TEST_F(TriggerJoyTest, ItsSpentCasingsRainHarmlesslyOnAHeroAtItsBreech) {
    Start(kStandingY);
    PutTheHeroAt(boss->start.x - 200);
    ASSERT_GE(StepUntil([&] { return boss->state == &TriggerJoy::State_Walking; }, 300), 0);
    boss->nextAction = 0;
    boss->genericTimer = 180;
    int casingsOnHer = 0;
    bool burst = false;
    for (int frame = 0; frame < 200 && (!burst || boss->state == &TriggerJoy::State_Shoot); ++frame) {
        burst = burst || boss->state == &TriggerJoy::State_Shoot;
        player->position = boss->childWeakpoint->position;
        player->velocity = {};
        Step();
        for (const ProjectileBasic& shot : ProjectileBasic::Active())
            if (shot.explodeType == HXExplodeType::SMOKEBLAST &&
                Abs(shot.position.x - player->position.x) < player->halfWidth &&
                Abs(shot.position.y - player->position.y) < player->halfHeight)
                ++casingsOnHer;
    }
    ASSERT_TRUE(burst);
    ASSERT_GT(casingsOnHer, 0) << "casings fell through where she stood";
    EXPECT_EQ(player->health, player->healthMax);
    EXPECT_LE(player->invincibilityTime, 0) << "she was hurt";
}

TEST_F(TriggerJoyTest, EggBombsLeaveThirtyOneTicksApartAtMostFive) {
    Start(kStandingY);
    PutTheHeroAt(boss->start.x - 200);
    StepUntil([&] { return boss->state == &TriggerJoy::State_Walking; }, 300);
    boss->nextAction = 2;
    boss->genericTimer = 180;
    std::set<std::pair<const ProjectileBasic*, std::uint32_t>> seen;
    std::vector<int> thrownAt;
    for (int frame = 0; frame < 400; ++frame) {
        StayAhead();
        Step();
        for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.explodeType != HXExplodeType::EGGBOMB) continue;
            if (seen.insert({&shot, shot.spawnCount}).second) thrownAt.push_back(frame);
        }
    }
    ASSERT_GE(thrownAt.size(), 2u);
    EXPECT_LE(thrownAt.size(), 5u);
    for (size_t i = 1; i < thrownAt.size(); ++i) EXPECT_EQ(thrownAt[i] - thrownAt[i - 1], 31) << i;
}

// Its shots fly straight from the muzzle, sloping down over a hero near it, through one who leaps there, and
// into one who stands far ahead. Each burst, in the arena or at an ambush, is signed over that line of fire
// for half a second before the first shot can meet her; behind the walker, at its breech, is the way out,
// under no sign.
TEST_F(TriggerJoyTest, EveryBurstIsSignedAlongItsLineOfFireBeforeItsFirstShotMeetsAHeroAhead) {
    struct Case {
        float ahead;
        float overTheFloor;  ///< Of her middle: as she stands, or at the top of a leap.
    };
    for (const Case& where : {Case{300, 110}, Case{900, 32}, Case{-60, 32}}) {
        SCOPED_TRACE(where.ahead);
        Start(kStandingY);
        PutTheHeroAt(boss->start.x - 200);
        ASSERT_GE(StepUntil([&] { return boss->state == &TriggerJoy::State_Walking; }, 300), 0);
        boss->nextAction = 3;  // the burst that the fight gives no warning of its own
        boss->genericTimer = 180;
        SignHistory signs;
        int leastSigned = 1000;
        int shotsThroughHer = 0;
        bool burst = false;
        for (int frame = 0; frame < 300 && (!burst || boss->state == &TriggerJoy::State_Shoot); ++frame) {
            burst = burst || boss->state == &TriggerJoy::State_Shoot;
            KeepTheHeroSafe();
            player->position = {boss->position.x + boss->Facing() * where.ahead, kFloor + where.overTheFloor};
            player->velocity = {};
            Step();
            signs.Look();
            // A shot bursts on her at its own box's reach from her.
            const Rect her = Rect::Around(player->position, {2 * player->halfWidth, 2 * player->halfHeight})
                                 .Grown({kShotReach, kShotReach});
            for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
                if (shot.explodeType != HXExplodeType::EXPLOSION) continue;
                bool through = false;  // at 20 pixels a tick, along its way over the tick
                for (float part = 0; part <= 1; part += 0.25f)
                    through = through || her.Contains(shot.position - shot.velocity * part);
                if (!through) continue;
                ++shotsThroughHer;
                leastSigned = std::min(leastSigned, signs.StoodFor([&](const Rect& sign) {
                    return sign.Contains(player->position);
                }));
            }
        }
        ASSERT_TRUE(burst);
        if (where.ahead < 0) {
            EXPECT_EQ(shotsThroughHer, 0);
            EXPECT_EQ(signs.StoodFor([&](const Rect& sign) { return sign.Contains(player->position); }), 0);
            continue;
        }
        EXPECT_GT(shotsThroughHer, 0) << "the burst met her";
        EXPECT_GE(leastSigned, 30) << "ticks that a sign stood over her before a shot met her";
    }
}

// Its eggs leave the hatch under its tail at the height of a hero who leaps at its breech, just over it. The
// stretch behind it is signed from its squat, half a second before the first egg can meet her there.
TEST_F(TriggerJoyTest, AHeroLeapingAtTheBreechIsUnderASignBeforeTheFirstEggMeetsHer) {
    Start(kStandingY);
    PutTheHeroAt(boss->start.x - 200);
    ASSERT_GE(StepUntil([&] { return boss->state == &TriggerJoy::State_Walking; }, 300), 0);
    boss->nextAction = 2;
    boss->genericTimer = 180;
    SignHistory signs;
    int leastSigned = 1000;
    int eggsAtHer = 0;
    for (int frame = 0; frame < 200; ++frame) {
        KeepTheHeroSafe();
        player->position = boss->childWeakpoint->position;
        player->velocity = {};
        Step();
        signs.Look();
        const Rect her = Rect::Around(player->position, {2 * player->halfWidth, 2 * player->halfHeight})
                             .Grown({kShotReach, kShotReach});
        for (const ProjectileBasic& egg : ProjectileBasic::Active()) {
            if (egg.explodeType != HXExplodeType::EGGBOMB || !her.Contains(egg.position)) continue;
            ++eggsAtHer;
            leastSigned =
                std::min(leastSigned,
                         signs.StoodFor([&](const Rect& sign) { return sign.Contains(player->position); }));
        }
    }
    ASSERT_GT(eggsAtHer, 0) << "its eggs came by her";
    EXPECT_GE(leastSigned, 30) << "ticks that a sign stood over her before an egg met her";
}

// Each egg bursts into a score of little bombs that bounce about and go off a second or two later, wherever
// they have got to. Each is signed where it is, a sign following it, for at least half a second before it
// can hurt.
TEST_F(TriggerJoyTest, EachBombThatAnEggScattersIsSignedWhereItIsBeforeItGoesOff) {
    Start(kStandingY);
    PutTheHeroAt(boss->start.x - 200);
    StepUntil([&] { return boss->state == &TriggerJoy::State_Walking; }, 300);
    boss->nextAction = 2;
    boss->genericTimer = 180;
    std::map<std::pair<const PellerBomb*, std::uint32_t>, int> signedFor;
    std::set<std::pair<const PellerBomb*, std::uint32_t>> goneOff;
    std::vector<int> signedWhenLive;
    for (int frame = 0; frame < 700; ++frame) {
        StayAhead();
        Step();
        const std::vector<Rect> signs = SignsShown();
        for (const PellerBomb& bomb : PellerBomb::Active()) {
            const auto which = std::make_pair(&bomb, bomb.spawnCount);
            bool under = false;
            for (const Rect& sign : signs) under = under || sign.Contains(bomb.position);
            int& ticks = signedFor[which];
            ticks = under ? ticks + 1 : 0;
            if (bomb.hbTouch.enabled && goneOff.insert(which).second) signedWhenLive.push_back(ticks);
        }
    }
    ASSERT_GE(signedWhenLive.size(), 20u) << "an egg's bombs went off";
    for (const int ticks : signedWhenLive) EXPECT_GE(ticks, 30);
}

// The end hall is dark but for its floor, plating and lamps, which keep their colours; the dark drew the hero
// at under half her own, duller than all round her, so that a player lost her against the walking gun. She
// keeps a glow of her own and reads in her colours.
TEST_F(TriggerJoyTest, InTheDarkHallTheHeroIsDrawnNearlyInHerOwnColours) {
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV}) {
        SCOPED_TRACE(static_cast<int>(hero));
        PlayIn("Boss_TriggerJoy", hero);
        Hold(kRight);
        StepSeconds(1.5f);
        Release(kRight);
        Step(30);
        const Camera& view = *HXCamera::stageCamera->parallaxLayers[0].cam;
        const auto around = [&](const Image& picture) {
            const float scale = static_cast<float>(picture.Width()) / view.ViewSize().x;
            const Vec2 at = view.WorldToScreen(player->position) * scale;
            const int reach = ToInt(player->halfHeight * 0.8f * scale);
            long sum = 0;
            for (int y = -reach; y <= reach; ++y)
                for (int x = -reach / 2; x <= reach / 2; ++x) {
                    const Pixel p = picture.At(ToInt(at.x) + x, picture.Height() - 1 - ToInt(at.y) + y);
                    sum += p.r + p.g + p.b;
                }
            return sum;
        };
        const long lit = around(Screenshot());
        HXLighting::current->SwitchLightingOff();
        const long own = around(Screenshot());
        ASSERT_GT(own, 0);
        EXPECT_GT(static_cast<double>(lit) / static_cast<double>(own), 0.8) << "of her own colours' light";
    }
}

// Its beat and the hall's right wall lie in one drawn-back view. A view that drew in to follow a hero who
// rode on to the wall would leave the walker at its edge or out of it, and its breech's glow drawn wider than
// a glow is.
TEST_F(TriggerJoyTest, UpToTheHallsRightWallTheViewKeepsTheWalkerAndTheHeroDrawnBack) {
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV}) {
        SCOPED_TRACE(static_cast<int>(hero));
        PlayIn("Boss_TriggerJoy", hero);
        const Ref<TriggerJoy> walker = FindObject<TriggerJoy>("Trigger Joy", Inactive::Include);
        Hold(kRight);
        float zoomInTheMiddle = 0;
        float narrowest = kInfinity;
        int outOfView = 0;
        for (int frame = 0; frame < 900; ++frame) {
            KeepTheHeroSafe();
            Step();
            if (!walker->bossActivated) continue;
            const HXCamera& view = *HXCamera::stageCamera;
            if (Abs(player->position.x - 1800) < 100) zoomInTheMiddle = view.GetZoom();
            if (zoomInTheMiddle <= 0) continue;
            narrowest = std::min(narrowest, view.GetZoom());
            for (const Vec2 at : {player->position, walker->position})
                if (at.x < view.left || at.x > view.right) ++outOfView;
        }
        Release(kRight);
        ASSERT_GT(zoomInTheMiddle, 0) << "she rode through the middle of its beat";
        EXPECT_GE(narrowest, zoomInTheMiddle * 0.9f)
            << "drawn back in the middle of its beat: " << zoomInTheMiddle;
        EXPECT_EQ(outOfView, 0) << "frames with the walker or the hero out of the view";
    }
}

// Long frames, on a busy machine, step its drop over several ticks at once: it still comes down onto the
// hall's floor, and does not sink into it and slide out of the hall, where no hero could reach it.
TEST_F(TriggerJoyTest, AtLowFrameRatesItStillLandsOnTheHallsFloor) {
    for (const float rate : {15.0f, 17.74f, 20.5f, 26.0f, 31.0f}) {
        SCOPED_TRACE(rate);
        PlayIn("Boss_TriggerJoy", HXCharacterID::DIZIRADAV);
        framesPerSecond = rate;
        const Ref<TriggerJoy> walker = FindObject<TriggerJoy>("Trigger Joy", Inactive::Include);
        Hold(kRight);
        ASSERT_GE(StepUntil([&] { return walker->bossActivated; }, 600), 0);
        Release(kRight);
        ASSERT_GE(StepUntil([&] { return walker->state == &TriggerJoy::State_Walking; }, 120), 0);
        StepSeconds(1);
        EXPECT_NEAR(walker->position.y, kStandingY, 2);
        EXPECT_GT(walker->position.x, 0);
        EXPECT_LT(walker->position.x, 2500) << "short of the hall's right wall";
    }
}

TEST_F(TriggerJoyTest, ContentThatWouldLeaveItWithNowhereToGoIsRefused) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Hasty Walker: {template: TriggerJoy, TriggerJoy: {skipIntro: true}}\n"
        "  Lost Walker: {template: TriggerJoy, TriggerJoy: {activationPoint: [[0, 0]], checkCollisionAtY: "
        "[0]}}\n");
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("skipIntro")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:3:")));
    EXPECT_EQ(mistakes.size(), 2u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
