#include <cmath>
#include <set>

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/ruved_ezurave/ruved_ezurave.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/charge_beam.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/bf/bf_vertical_drop.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class LunarCommandTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        PlayIn("Boss_RuvedEzurave", HXCharacterID::ZERIV);
        boss = FindObject<RuvedEzurave>("Ruved Ezurave", Inactive::Include);
        ASSERT_TRUE(boss);
    }

    /// Walks in until the jaws shut and the console takes over, then stands the hero clear.
    void WakeIt() {
        Hold(kRight);
        StepUntil([&] { return boss->bossActivated; }, 1500);
        Release(kRight);
        ASSERT_TRUE(boss->bossActivated);
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                return boss->state == &RuvedEzurave::State_Crosshair;
            },
            1500);
        ASSERT_EQ(boss->state, &RuvedEzurave::State_Crosshair);
    }

    /// Colours seen on a grid over the console's window, which is the middle of the view inside its frame.
    int ColoursInTheWindow() {
        const Image screen = Screenshot();
        std::set<std::uint32_t> seen;
        constexpr int kAcross = 28;
        constexpr int kDown = 12;
        for (int i = 0; i < kAcross; ++i) {
            for (int j = 0; j < kDown; ++j) {
                const int x = screen.Width() * (8 + i * 104 / (kAcross - 1)) / 120;
                const int y = screen.Height() * (8 + j * 40 / (kDown - 1)) / 72;
                const Pixel p = screen.At(x, y);
                seen.insert(p.r << 16 | p.g << 8 | p.b);
            }
        }
        return static_cast<int>(seen.size());
    }

    Ref<RuvedEzurave> boss;
};

TEST_F(LunarCommandTest, TheHeroIsHeldFromTwoHundredBeforeItUntilTheJawsShutAndLetGoOnceBack) {
    player->position.x = boss->position.x - 150;
    Step(2);
    EXPECT_TRUE(player->lockedInput);
    ASSERT_FALSE(boss->jaws->IsClosed());
    EXPECT_FALSE(boss->bossActivated) << "it waits for the jaws";
    player->position.x = boss->position.x - 260;
    Step(2);
    EXPECT_FALSE(player->lockedInput);
}

// Four volleys of ten from tick 120, ten ticks apart, with rests of 90 after the first two; a hero far from
// the core is aimed at by all forty, a near one by the first twenty only.
TEST_F(LunarCommandTest, ABarrageIsFourVolleysOfTenAndTheLastTwoFallAboutTheCoreOfANearHero) {
    WakeIt();
    for (const float away : {410.0f, 0.0f}) {
        SCOPED_TRACE(away);
        boss->explodeTimer = 0;
        boss->shootTimer = 0;
        boss->currentCannonball = 0;
        boss->state = &RuvedEzurave::State_Crosshair;
        std::vector<int> throws;
        int atTheHero = 0;
        int reflected = 0;
        int tick = 0;
        while (boss->state == &RuvedEzurave::State_Crosshair && tick < 1200) {
            const int before = boss->currentCannonball;
            KeepTheHeroAlive();
            player->invincibilityTime = 100;
            player->position = {boss->start.x + away, boss->position.y};
            boss->position.x = boss->start.x;
            const int beams = ChargeBeam::IsRegistered() ? CountActive<ChargeBeam>() : 0;
            Step();
            ++tick;
            if (boss->currentCannonball != before || boss->state != &RuvedEzurave::State_Crosshair) {
                throws.push_back(tick);
                const int c = (boss->currentCannonball + RuvedEzurave::MAX_CANNONBALLS - 1) % 10;
                if (Length(boss->cannonballTargetOffset[c] - player->position) < 5) ++atTheHero;
            }
            if (ChargeBeam::IsRegistered() && CountActive<ChargeBeam>() > beams) ++reflected;
        }
        ASSERT_EQ(throws.size(), 40u);
        EXPECT_EQ(throws[0], 121);
        EXPECT_EQ(throws[1] - throws[0], 10);
        EXPECT_EQ(throws[10] - throws[9], 91) << "a rest after the first volley";
        EXPECT_EQ(throws[30] - throws[29], 10) << "none after the third";
        EXPECT_EQ(atTheHero, away > 0 ? 40 : 20);
        if (away == 0) {
            Step(40);
            EXPECT_GT(reflected, 0) << "shells that fall about the core come back off its shield";
        }
    }
}

// Shells that fall back on a near hero's core leave it as beams along the line from the core through where
// they land; each is signed on that line, clear of the core, from its throw.
TEST_F(LunarCommandTest, AShellThatWillComeBackOffTheShieldSignsTheWayItsBeamLeaves) {
    WakeIt();
    boss->explodeTimer = 2;
    boss->shootTimer = RuvedEzurave::kFirstThrow;
    boss->currentCannonball = 0;
    player->position = boss->position + Vec2(60, 0);
    player->invincibilityTime = 100;
    Step();
    ASSERT_EQ(boss->currentCannonball, 1);
    const Vec2 landing = boss->cannonballTargetOffset[0];
    const Vec2 out = Normalized(landing - boss->position);
    int onTheLane = 0;
    for (const Warning& sign : Warning::Active()) {
        const Vec2 from = sign.position - boss->position;
        if (Length(from) > 100 && Dot(Normalized(from), out) > 0.95f) ++onTheLane;
    }
    EXPECT_EQ(onTheLane, 1);
}

// The bar stands still while the shield takes the blows, so the shield cracks as it wears, and stands whole
// again when a flinch raises it.
TEST_F(LunarCommandTest, TheShieldCracksAsItWearsAndIsWholeWhenRaisedAgain) {
    WakeIt();
    BossWeakpoint& shield = *boss->Shield();
    ASSERT_EQ(boss->shieldWear.Count(), 4);
    boss->ShaderUpdate();
    EXPECT_EQ(boss->shieldSprite->sprite, boss->shieldWear[0]);
    shield.health = boss->shieldWhole - 2;
    boss->ShaderUpdate();
    EXPECT_EQ(boss->shieldSprite->sprite, boss->shieldWear[1]) << "the first blow cracks it";
    shield.health = 1;
    boss->ShaderUpdate();
    EXPECT_EQ(boss->shieldSprite->sprite, boss->shieldWear[3]);
    shield.health = 0;
    boss->healthToFlinch = boss->health / 2;
    boss->health = boss->healthToFlinch;
    boss->InteractWithObjects();
    boss->ShaderUpdate();
    EXPECT_EQ(boss->shieldSprite->sprite, boss->shieldWear[0]);
}

TEST_F(LunarCommandTest, WhileTheShieldStandsTheCoreTakesNothingAndAFlinchRaisesTheShieldAgain) {
    WakeIt();
    BossWeakpoint& shield = *boss->Shield();
    const float health = boss->health;
    const Ref<TestStriker> striker = Place<TestStriker>("{TestStriker: {}, at: [0, -200]}");
    Step();
    striker->options.canBeBlocked = false;
    boss->hbWeakpoint.enabled = true;
    shield.health = 50;
    striker->Strike(boss->position, 20);
    boss->InteractWithObjects();
    EXPECT_EQ(boss->health, health) << "a blow that reaches the core behind a standing shield does nothing";

    shield.health = 0;
    shield.KO = true;
    boss->InteractWithObjects();
    EXPECT_TRUE(boss->hbWeakpoint.enabled);
    EXPECT_FALSE(boss->shieldSprite->IsEnabled());

    // A flinch that leaves it standing, as in a fight heavier than its own scene's.
    const float flinchAt = boss->health / 2;
    boss->healthToFlinch = flinchAt;
    boss->health = flinchAt;
    boss->chairState = 2;
    boss->InteractWithObjects();
    EXPECT_EQ(shield.health, RuvedEzurave::kShieldHealth);
    EXPECT_FALSE(shield.KO);
    EXPECT_FALSE(boss->hbWeakpoint.enabled);
    EXPECT_TRUE(boss->shieldSprite->IsEnabled());
    EXPECT_EQ(boss->invincibility, 60);
    EXPECT_EQ(boss->chairState, 4) << "the pilot winces";
    EXPECT_EQ(boss->healthToFlinch, flinchAt - 50);
}

TEST_F(LunarCommandTest, TheConsolesPetalsShowHealthInTenthsAndJitterWhileTheyCatchUp) {
    WakeIt();
    player->healthMax = 5;
    player->health = 3.5f;
    boss->InitializeHud();
    ASSERT_EQ(boss->maxPetals, 5);
    ASSERT_EQ(boss->maxShields, 10);
    boss->hudHealth = 3.0f;
    boss->ShaderUpdate();
    int offTheLine = 0;
    for (const Ref<HXHudDigit>& petal : boss->hudLifePetals) {
        EXPECT_EQ(petal->GetRenderer()->material, HXResources::material[HXResources::MATERIAL_FLASH_UI]);
        const float y = petal->object->LocalPosition().y;
        EXPECT_NEAR(y, -14, 2);
        offTheLine += y != -14;
    }
    EXPECT_GT(offTheLine, 2) << "the petals jitter while they catch up";
    boss->hudHealth = 3.5f;
    player->shieldHealth = 2;
    player->shieldID = 3;
    boss->ShaderUpdate();
    boss->ShaderUpdate();
    std::vector<int> shown;
    for (const Ref<HXHudDigit>& petal : boss->hudLifePetals) shown.push_back(petal->digitValue);
    EXPECT_EQ(shown, (std::vector<int>{10, 10, 10, 5, 0}));
    EXPECT_EQ(boss->hudLifePetals[0]->object->LocalPosition().y, -14);
    EXPECT_EQ(boss->hudShields[1]->digitValue, 3);
    EXPECT_EQ(boss->hudShields[2]->digitValue, 5);
}

// The intro fills the hero's energy as the console lights; from then on its meter, 74 pixels full, and its
// petals read the hero's energy and health, through the blasts of the shell too, until the console dies down.
TEST_F(LunarCommandTest, TheConsoleReadsTheHeroFromItsIntroToTheBlastsOfItsShell) {
    Hold(kRight);
    ASSERT_GE(StepUntil([&] { return boss->bossActivated; }, 1500), 0);
    Release(kRight);
    player->energy = 10;
    ASSERT_GE(StepUntil([&] { return boss->genericTimer >= 0.4f; }, 600), 0);
    EXPECT_EQ(player->energy, 100) << "filled as the console lights";
    WakeIt();
    const float empty = boss->energyMeterMaskStartX;
    const auto meter = [&] { return boss->energyMeterMask->LocalPosition().x; };
    player->energy = 50;
    Step();
    EXPECT_FLOAT_EQ(meter(), empty + player->energy * 74 / 100);

    boss->health = 0;
    boss->InteractWithObjects();
    ASSERT_EQ(boss->state, &BossBase::State_Death);
    Step(30);
    player->energy = 25;
    player->health = 1;
    const float shown = boss->hudHealth;
    Step(3);
    ASSERT_EQ(boss->state, &BossBase::State_Death);
    EXPECT_FLOAT_EQ(meter(), empty + player->energy * 74 / 100);
    EXPECT_LT(boss->hudHealth, shown) << "the petals follow the hero's health";
}

// From its idle chair the pilot laughs once at each knock-out of the hero.
TEST_F(LunarCommandTest, ThePilotLaughsAtAKnockedOutHero) {
    WakeIt();
    ASSERT_GE(StepUntil([&] { return boss->chairState == 2; }, 600), 0);
    player->health = 1;
    const auto hurtUntilOut = [&] {
        if (player->invincibilityTime <= 0) PendingHurt{.damage = 1}.On(*player, Reaching());
        return player->IsKOd();
    };
    ASSERT_GE(StepUntil(hurtUntilOut, 600), 0);
    ASSERT_GE(StepUntil([&] { return boss->animator->IsPlaying("Laugh"); }, 30), 0) << "it never laughed";
    EXPECT_EQ(boss->chairState, 4);
}

// The beam hurts 2 at once, and nothing while a hurt hero is still well guarded by its invincibility.
TEST_F(LunarCommandTest, TheBeamBurnsWithinTwoHundred) {
    WakeIt();
    KeepTheHeroAlive();
    player->position = boss->position + Vec2(150, 0);
    player->invincibilityTime = 0;
    player->healthDamage = 0;
    boss->CollisionCheck();
    EXPECT_EQ(player->healthDamage, 2);
    player->healthDamage = 0;
    player->invincibilityTime = 56;
    boss->CollisionCheck();
    EXPECT_EQ(player->healthDamage, 0);
    player->position = boss->position + Vec2(300, 0);
    player->invincibilityTime = 0;
    boss->CollisionCheck();
    EXPECT_EQ(player->healthDamage, 0) << "beyond its reach";
}

// As the console wakes and as it dies its screen fades as a screen does: the arena, its static and the core
// show through every fade, and no moment of either is a blank panel.
TEST_F(LunarCommandTest, ThroughItsIntroAndItsDefeatTheScreenShowsItsPictureUnderEveryFade) {
    constexpr int kFewestColours = 8;
    const auto watch = [&](auto until, std::string_view what) {
        int frames = 0;
        int fewest = 1 << 30;
        int fewestAt = 0;
        while (!until() && frames < 3000) {
            KeepTheHeroAlive();
            Step();
            if (++frames % 10 != 0 || !boss->darknessFade->object->IsActiveInScene()) continue;
            if (const int colours = ColoursInTheWindow(); colours < fewest) {
                fewest = colours;
                fewestAt = frames;
            }
        }
        EXPECT_GE(fewest, kFewestColours) << what << ", " << fewestAt << " frames in";
        Shoot(fmt::format("lunar_command_{}", what));
    };
    Hold(kRight);
    ASSERT_GE(StepUntil([&] { return boss->bossActivated; }, 1500), 0);
    Release(kRight);
    watch([&] { return boss->state != &RuvedEzurave::State_Intro; }, "intro");
    boss->health = 0;
    boss->InteractWithObjects();
    ASSERT_EQ(boss->state, &BossBase::State_Death);
    watch([&] { return !boss->object->IsActiveInScene(); }, "defeat");
}

TEST_F(LunarCommandTest, BeatenTheConsoleDiesDownTheCardComesAndTheJawsOpen) {
    WakeIt();
    boss->health = 0;
    boss->InteractWithObjects();
    ASSERT_EQ(boss->state, &BossBase::State_Death);
    EXPECT_FALSE(boss->crosshair->IsActive());
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return boss->state == &RuvedEzurave::State_Death2;
        },
        1200);
    ASSERT_EQ(boss->state, &RuvedEzurave::State_Death2);
    EXPECT_TRUE(player->lockedInput);
    // White to blue, then blue to black, a twentieth of a second each.
    StepUntil([&] { return boss->genericTimer >= 1.15f; }, 600);
    EXPECT_EQ(boss->console->color, Color(0, 0, 1, 1));
    StepUntil([&] { return boss->genericTimer >= 1.2f; }, 600);
    EXPECT_EQ(boss->console->color, Color(0, 0, 0, 1));
    StepUntil([&] { return CountActive<ItemStarCard>() > 0; }, 600);
    EXPECT_GT(CountActive<ItemStarCard>(), 0);
    BFVerticalDrop& jaws = *boss->jaws;
    StepUntil([&] { return !boss->object->IsActiveInScene(); }, 600);
    EXPECT_FALSE(boss->object->IsActiveInScene());
    EXPECT_GE(jaws.state, BFVerticalDrop::STATE_CANNON_CHARGE) << "the jaws open at the end";
    EXPECT_FALSE(player->lockedInput);
}

}  // namespace
}  // namespace headlong
